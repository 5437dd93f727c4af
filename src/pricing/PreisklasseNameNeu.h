#pragma once

#include "widgets/ModalDialog.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class TPreisklasseNameNeuForm;
}

// Asks for the name and season group of a new price class. "Hinzufügen" closes with OK, or, with
// an empty name, shows the error and closes as cancelled; a name the caller's check refuses (it
// tells why) keeps the dialog open as typed. "Abbrechen" and Escape cancel.
class TPreisklasseNameNeuForm : public ModalDialog {
    Q_OBJECT
public:
    // groupNames gives the stored groups, "Standard" first, each time the list is filled.
    using NameCheck = std::function<bool(const QString &name)>;
    explicit TPreisklasseNameNeuForm(std::function<QStringList()> groupNames, QWidget *owner = nullptr,
                                     NameCheck acceptsName = {});
    ~TPreisklasseNameNeuForm() override;

    QString name() const;
    QString groupName() const;
    void loadSeasonGroups();

public slots:
    void Button4Click();
    void KxXPImageButton1Click();
    void sgComboDropDown();

private:
    std::unique_ptr<Ui::TPreisklasseNameNeuForm> m_ui;
    std::function<QStringList()> m_groupNames;
    NameCheck m_acceptsName;
};
