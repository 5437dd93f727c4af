#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

class ModalDialog;
class QWidget;
class TSystemMainForm;
class PersonTypeDialog;

// A frame that one of the main window's commands puts into the dialog host, with what the
// command calls of it. Every call may be left empty where the frame has nothing to do there.
struct HostedFrame {
    // The frame at its design size; the host takes it over.
    QWidget *widget = nullptr;
    // Before the host is shown: new record, lists filled, first search, mode chosen.
    std::function<void()> prepare;
    // When the host is shown (the focus hooks, the host's own show event).
    std::function<void()> onShow;
    // Button1's click where the command names a save operation; it closes the host itself, so a
    // failed check keeps the dialog open.
    std::function<void()> save;
    // After the host closed with result 1.
    std::function<void()> accepted;
    // Whether the frame stored a record (the repeated guest entry).
    std::function<bool()> saved;
};

// Makes the frame of a hosted command for its host, which owns the widget.
using HostedFrameFactory = std::function<HostedFrame(TSystemMainForm &host)>;
// Makes one of the dialogs the main window opens; the option is the start page or search mode
// where the dialog has one.
using DialogFactory = std::function<std::unique_ptr<ModalDialog>(QWidget *owner, int option)>;
using PersonTypeDialogFactory = std::function<std::unique_ptr<PersonTypeDialog>(QWidget *owner)>;

// The link to the online booking-request service.
struct OrvantaLink {
    // Writes the vacancy file of the period; both bounds as decimal texts of civil seconds.
    std::function<void(const QString &from, const QString &to)> createVacancyFile;
    std::function<void()> sendVacancies;
    std::function<void()> receiveRequests;
};

// Where the folders built on the main window register what its menus and toolbars open: the
// frames of the hosted commands by their row, and the dialogs by name. A command whose frame or
// dialog is not registered stays disabled.
class MenuRegistry {
public:
    // Dialog names.
    static const QString ReportForm;           // TSucheNew: option = start page 0 to 10
    static const QString GoToBooking;          // TGeheZuBuchungForm: option = search mode 0 to 3
    static const QString ReleasedReservations; // TReservationDeleteForm
    static const QString DocumentBar;          // TDManagerTaskBar

    // The process's registry.
    static MenuRegistry &instance();

    void registerFrame(int row, HostedFrameFactory factory);
    // Null when the row has no frame.
    const HostedFrameFactory *frame(int row) const;

    void registerDialog(const QString &name, DialogFactory factory);
    const DialogFactory *dialog(const QString &name) const;

    void registerPersonTypeDialog(PersonTypeDialogFactory factory) { m_personTypeDialog = std::move(factory); }
    const PersonTypeDialogFactory &personTypeDialog() const { return m_personTypeDialog; }

    void registerOrvanta(OrvantaLink link) { m_orvanta = std::move(link); }
    // Whether every call of the link is there.
    bool hasOrvanta() const;
    const OrvantaLink &orvanta() const { return m_orvanta; }

    // Releases the document manager before the document bar opens; it is made again on its next use.
    // The office stays for the program's whole run.
    void registerDocumentRelease(std::function<void()> release) { m_documentRelease = std::move(release); }
    const std::function<void()> &documentRelease() const { return m_documentRelease; }
    // Releases the document manager and the program's office at the program's end.
    void registerOfficeEnd(std::function<void()> end) { m_officeEnd = std::move(end); }
    const std::function<void()> &officeEnd() const { return m_officeEnd; }

    // The database tools that the settings' "DBTools" opens; none registered: the button does nothing.
    void registerDatabaseTools(std::function<void(QWidget *owner)> open) { m_databaseTools = std::move(open); }
    const std::function<void(QWidget *owner)> &databaseTools() const { return m_databaseTools; }

private:
    std::map<int, HostedFrameFactory> m_frames;
    std::map<QString, DialogFactory> m_dialogs;
    PersonTypeDialogFactory m_personTypeDialog;
    OrvantaLink m_orvanta;
    std::function<void()> m_documentRelease;
    std::function<void()> m_officeEnd;
    std::function<void(QWidget *owner)> m_databaseTools;
};
