#pragma once

#include "documents/PlaceholderGroups.h"
#include "platform/Dispatch.h"
#include "widgets/ModalDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class TDManagerTaskBar;
}
class KXOpenOffice;
class TOpenDialogSafe;

// The bar with which the agency writes its templates in Writer: a new document, opening a file,
// closing the document in front, and inserting placeholders named after the document variables.
// A frameless tool window on top at the screen's top edge, screen wide and 74 pixels high, without
// a task-bar entry; its menu "Datei" closes it. It owns an office link of its own.
class TDManagerTaskBar : public ModalDialog {
    Q_OBJECT
public:
    using OfficeMaker = std::function<std::unique_ptr<KXOpenOffice>()>;

    // Connects the office link from the maker and builds the placeholder groups.
    TDManagerTaskBar(OfficeMaker makeOffice, const DBAdapter &dictionary, QWidget *owner = nullptr);
    ~TDManagerTaskBar() override;

    int connectResult() const { return m_connectResult; }
    const PlaceholderGroups &placeholders() const { return m_placeholders; }
    int barWidth() const { return m_barWidth; }
    int barHeight() const { return m_barHeight; }

public slots:
    void Neu1Click();
    void ffnen1Click();
    void ToolButton4Click();
    void Beenden1Click();
    void cbFieldHolderGroupsChange();
    void btnAddFieldHolderClick();

private:
    void setBarSize();
    void connectOffice(const OfficeMaker &makeOffice);
    void buildFieldGroups();
    // The office link can make and close documents.
    bool officeReady() const;
    // Loads the path itself ("" for a new document), not an untitled copy of it: the bar is where
    // templates are edited. False when that failed.
    bool loadForEditing(const QString &path);
    // Puts a field on the variable's master at the view cursor; false when a step failed.
    bool insertPlaceholder(const DispatchObject &document, const QString &variableName);
    void tell(const QString &message) const;

    std::unique_ptr<Ui::TDManagerTaskBar> m_ui;
    TOpenDialogSafe *m_openDialog = nullptr;
    std::unique_ptr<KXOpenOffice> m_office;
    int m_connectResult = 0;
    PlaceholderGroups m_placeholders;
    int m_barWidth = 0;
    int m_barHeight = 0;
};
