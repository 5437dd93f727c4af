#pragma once

// A second computer on the road's database: the program started there as well, with a main
// window, a program folder, a connection and a coordination session of its own; its chart books
// and invoices through them. What a process holds only once stays the first workstation's, so
// one test plays the people at both: the clock the windows read, the runner of the modal windows,
// the message service, and the main window the menus' commands and the data dictionary's new ids
// reach. The second workstation is therefore driven through its chart, not its menus.
#include "AgencyRoad.h"

#include "platform/DialogService.h"

#include <QString>
#include <functional>
#include <memory>

// The message service both workstations show their messages through: each is recorded by the
// first workstation's service; one message may be left open while a person at another
// workstation goes on working.
class SharedMessages : public DialogService {
public:
    explicit SharedMessages(RecordingDialogService &record) : m_record(record) {}

    // While the next message whose text holds the words is open, the action runs; then the
    // message is answered as the record answers it.
    void whileOpen(const QString &words, std::function<void()> action);
    bool actionPending() const { return static_cast<bool>(m_action); }

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    void simpleDiag(const QString &comment, const QString &text) override;
    int messageBox(MessageKind kind, const QString &text, int buttons) override;
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override;

private:
    void shown(const QString &text);

    RecordingDialogService &m_record;
    QString m_words;
    std::function<void()> m_action;
};

class Workstation {
public:
    // Starts the program on the second computer; its clock reads as the first one's.
    Workstation(AgencyRoad &road, const QString &name, const QString &sessionId);
    ~Workstation();
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    TMainForm &mainForm() const { return *m_harness->mainForm; }
    StartUpHarness &harness() const { return *m_harness; }
    SharedMessages &messages() { return m_messages; }
    // Time passes on both computers.
    void passSeconds(int seconds);

private:
    void useTheFirstProcessServices(DialogService &messages);

    AgencyRoad &m_road;
    std::unique_ptr<StartUpHarness> m_harness;
    SharedMessages m_messages;
};

namespace station {

TBelegungsPlan &chartOf(const TMainForm &window);
QPoint cellCentre(TBelegungsPlan &chart, int column, int row);
// A right click on the chart's cell, then the entry of the popup menu that opened.
void choosePopupEntry(const TMainForm &window, const QString &entry, int column, int row);
// The first booking the chart shows in the cell; -1 for none.
int bookingShownAt(TBelegungsPlan &chart, int column, int row);

} // namespace station
