#pragma once

#include "owners/DTAFileHandover.h"
#include "widgets/ModalDialog.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <utility>

class QPrinter;
class QTreeWidgetItem;
class TDTADisc;
struct TypedNumberField;
struct DTABegleitzettelData;
struct DTAZalvexValues;
namespace Ui {
class DTAZalvexDlg;
}

// The payment-file wizard "DTA Zalvexe": the user creates or opens a DTA project, enters the
// ordering party and the transfers, chooses the target folder, and gets "DTAUS1" written and the
// note for the bank printed.
class TDTAZalvexDlg : public ModalDialog {
    Q_OBJECT
public:
    enum Page { WelcomePage, UserDataPage, TransfersPage, DrivePage, LabelPage };

    // A non-empty project path opens that project on page 3. The command line names a project only
    // when no path is given: the caller's project is the one it marks as transferred.
    explicit TDTAZalvexDlg(QWidget *owner, const QString &projectPath = {},
                           const QStringList &arguments = QCoreApplication::arguments());
    ~TDTAZalvexDlg() override;

    void OpenProject(const QString &path);
    bool CreateDTAFile();
    // False when the note could not be printed; a declined printer set-up counts as done.
    bool PrintBegleitzettel(const QString &diskNumber);

    // Whether a DTAUS file has been written by this wizard.
    bool wroteDTAFile() const { return m_wroteDTAFile; }

    // The caller that must keep the transfers as they are disables going back.
    void setPrevEnabled(bool enabled);
    // A caller that records the transfers of the file hands it over at "Fertigstellen": the file
    // is written aside, and counts as written only when the handover recorded it.
    void setFileHandover(DTAFileHandover handover) { m_handover = std::move(handover); }

    void reject() override;

private slots:
    void PageControlPageChanged();
    void btnNextClick();
    void btnPrevClick();
    void btnCancelClick();
    void rbCreateProjectClick();
    void rbOpenProjectClick();
    void btnSelectProjectClick();
    void btnSaveClick();
    void btnDiscardClick();
    void btnEditClick();
    void btnDeleteClick();
    void lvUeberweisungenChange();
    void btnSelectProjectSaveClick();
    void btnSelectDriveClick();
    void cbPrintClick();
    void HomepageLinkClick();

private:
    void FormCreate(const QStringList &arguments);
    bool mayClose();
    void goToPage(int page);
    bool nextAllowed();
    void showMessage(const QString &text);
    void showError(const QString &text);
    QString diskNumber() const;
    QString todayText() const;

    void SaveToRegistry();
    QString GetDefProjectPath();
    void ResetInput();
    bool CheckUserinput();
    TypedNumberField amountField() const;
    void ResetLabelPage();
    void ResetDrivePage();
    void ResetAuftraggeberPage();
    void ResetUeberweisungenPage();

    void fillFromDisc();
    bool writeProject(const QString &path) const;
    bool createDisk(const QString &projectPath);
    // Closes the wizard without a file and without asking: nothing is left for it to do.
    void endWithoutFile();
    void fillLabelPage(const QString &number);
    DTABegleitzettelData noteData(const QString &diskNumber) const;
    void setTransfer(QTreeWidgetItem &item, const QStringList &values);

    std::unique_ptr<Ui::DTAZalvexDlg> m_ui;
    QString FStartProject;
    QTreeWidgetItem *FEditItem = nullptr;
    std::unique_ptr<TDTADisc> FDisc;
    bool FFinished = false;
    bool m_wroteDTAFile = false;
    DTAFileHandover m_handover;
    // Kept while the wizard lives, so a second note goes to the printer chosen for the first.
    std::unique_ptr<QPrinter> m_printer;
};
