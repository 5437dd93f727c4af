#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TChooseDocumentFrame;
}
class KxSQL;
class TOpenDialogSafe;

// Lists the global templates of one document type and lets the user pick one of them, or any
// file instead. Its caller sets documentType, calls loadDocuments once, shows the host and reads
// chosenPath after the host closed with OK. Changes nothing.
class TChooseDocumentFrame : public QWidget {
    Q_OBJECT
public:
    explicit TChooseDocumentFrame(KxSQL &sql, QWidget *owner = nullptr);
    ~TChooseDocumentFrame() override;

    // The TYPE of the templates listed.
    QString documentType;

    // The templates of documentType in the order of their paths.
    void loadDocuments();
    // The listed template that is selected, else the first one; the chosen file when "Dokument
    // suchen" is checked. Empty: nothing is to be printed.
    QString chosenPath() const;

public slots:
    void btnSearchDocumentClick();

private:
    std::unique_ptr<Ui::TChooseDocumentFrame> m_ui;
    KxSQL &m_sql;
    TOpenDialogSafe *m_openDialog = nullptr;
};
