/*
 * Runs a second start of the program inside the test's process, beside the first and on the same
 * database. Clock, modal runner, dialog service, main window and id source exist once per process,
 * so they are pointed back to the first computer after the second starts and again after it ends.
 * SharedMessages stands before the first one's record and can run an action while a message is
 * being shown. The station functions work the chart and its popup menu.
 */
#include "Workstation.h"

#include "db/DBAdapter.h"
#include "platform/AppPaths.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

const QString EntryName = QStringLiteral("Agentur");

// Copies all three readings; passSeconds then moves both clocks by the same amount, so they stay
// alike.
void setAlike(ManualClock &clock, const ManualClock &model)
{
    clock.setCivilSeconds(model.civilSeconds());
    clock.setUtcSeconds(model.utcSeconds());
    clock.setMonotonicMs(model.monotonicMs());
}

} // namespace

// Holds one action at a time: a new call replaces one still waiting.
void SharedMessages::whileOpen(const QString &words, std::function<void()> action)
{
    m_words = words;
    m_action = std::move(action);
}

void SharedMessages::shown(const QString &text)
{
    // A message without the words leaves the action waiting for a later one.
    if (!m_action || !text.contains(m_words))
        return;
    // Taken first: what the action shows may not start it again.
    const std::function<void()> action = std::exchange(m_action, nullptr);
    action();
}

int SharedMessages::showDiag(const QString &title, const QString &header, const QString &comment, const QString &text,
                             int icon, int buttonMask)
{
    // The action runs before this message is recorded, so messages it causes come earlier in the
    // record.
    shown(text);
    return m_record.showDiag(title, header, comment, text, icon, buttonMask);
}

QString SharedMessages::simpleInput(const QString &title, const QString &header, const QString &comment,
                                    const QString &preset)
{
    // An input prompt passes straight through and never sets off the waiting action.
    return m_record.simpleInput(title, header, comment, preset);
}

void SharedMessages::simpleDiag(const QString &comment, const QString &text)
{
    shown(text);
    m_record.simpleDiag(comment, text);
}

int SharedMessages::messageBox(MessageKind kind, const QString &text, int buttons)
{
    shown(text);
    return m_record.messageBox(kind, text, buttons);
}

int SharedMessages::captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons)
{
    shown(text);
    return m_record.captionedMessageBox(kind, caption, text, buttons);
}

Workstation::Workstation(AgencyRoad &road, const QString &name, const QString &sessionId)
    : m_road(road), m_harness(std::make_unique<StartUpHarness>()), m_messages(road.harness->dialogs)
{
    StartUpHarness &first = *road.harness;
    setAlike(m_harness->clock, first.clock);
    m_harness->programChart = true;
    m_harness->programServices = true;
    m_harness->sessionId = sessionId;
    m_harness->sessionName = name;
    registerProgramCommands(m_harness->registry);
    m_harness->chooseConnection(EntryName);
    // The first computer's list of connections: the same server and database.
    const QString connections = QStringLiteral("data/connections.ini");
    // QFile::copy does not overwrite, so a list already there has to go first.
    QFile::remove(m_harness->folder.filePath(connections));
    QFile::copy(first.folder.filePath(connections), m_harness->folder.filePath(connections));
    m_harness->start();
    useTheFirstProcessServices(m_messages);
    if (!m_harness->showStarted())
        ADD_FAILURE() << "the second workstation did not start";
}

Workstation::~Workstation()
{
    // Ended before the services are set again, because the window's end drops them.
    m_harness.reset();
    // The first computer's program folder again, for what remains of its run.
    AppPaths::setProgramFolder(m_road.harness->folder.path());
    // m_messages goes with this object, so the dialog service returns to the first one's own
    // record.
    useTheFirstProcessServices(m_road.harness->dialogs);
}

// The main window the menus' commands reach and the session the data dictionary draws new ids
// from are the process's too: each start takes them (and the end of either window drops them).
void Workstation::useTheFirstProcessServices(DialogService &messages)
{
    StartUpHarness &first = *m_road.harness;
    Clock::setInstance(&first.clock);
    ModalRunner::setInstance(&first.runner);
    DialogService::setInstance(&messages);
    MainForm = m_road.mainForm;
    // Without a first main window the id source is cleared.
    DBAdapter::getInstance().setIdSource(m_road.mainForm ? &m_road.mainForm->net() : nullptr);
}

void Workstation::passSeconds(int seconds)
{
    m_road.harness->clock.advanceSeconds(seconds);
    m_harness->clock.advanceSeconds(seconds);
}

TBelegungsPlan &station::chartOf(const TMainForm &window)
{
    return *window.findChild<TBelegungsPlan *>();
}

QPoint station::cellCentre(TBelegungsPlan &chart, int column, int row)
{
    // The grid is indexed by column, then row, and at() throws outside it. Edges at 100 and 125
    // give a centre of 112, by whole-number division.
    const TRect rect = chart.model().grid().at(static_cast<size_t>(column)).at(static_cast<size_t>(row)).rect;
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

void station::choosePopupEntry(const TMainForm &window, const QString &entry, int column, int row)
{
    TBelegungsPlan &chart = chartOf(window);
    QTest::mouseClick(&chart, Qt::RightButton, {}, cellCentre(chart, column, row));
    auto *menu = window.findChild<QMenu *>(QStringLiteral("bPlanPopup"));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        if (action->text() == entry) {
            // trigger() does nothing on a disabled action, so without this check the choice would
            // be lost silently.
            ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
            // Hidden first, so the popup is not still open while the action shows its dialogs.
            menu->hide();
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no entry " << entry.toStdString();
}

int station::bookingShownAt(TBelegungsPlan &chart, int column, int row)
{
    // Read from the chart's model, not from its pixels; -1 where no booking is shown.
    return chart.model().grid().at(static_cast<size_t>(column)).at(static_cast<size_t>(row)).firstBookingId;
}
