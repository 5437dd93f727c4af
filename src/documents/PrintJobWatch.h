#pragma once

#include "platform/Dispatch.h"

#include <QStringList>
#include <atomic>
#include <optional>

// The end of a print job as the office reports it.
enum class PrintJobEnd {
    Printed,
    Failed,
};

// The program's own listener to the office's print job of one document: the office calls it by
// member name ("printJobEvent" with an event whose "State" is the job's state) from its bridge's
// threads, so it keeps only the last state it was told, atomically. It tells the bridge which
// interface it implements through "Bridge_implementedInterfaces", as an automation client does.
class PrintJobWatch : public Dispatch {
public:
    // The office's states of a print job (com.sun.star.view.PrintableState).
    enum State : int {
        Started = 0,
        Completed = 1,
        Spooled = 2,
        Aborted = 3,
        JobFailed = 4,
        SpoolingFailed = 5,
    };
    static constexpr int NoState = -1;

    // Whether the office has reported anything about the job.
    bool heard() const { return m_state.load() != NoState; }
    // How the job ended; nothing while it runs or before the office has told.
    std::optional<PrintJobEnd> end() const;
    // Takes the state as the office would report it.
    void report(int state) { m_state.store(state); }

    HResult resolveName(const QString &name, MemberId &id) override;
    Outcome invoke(MemberId id, Call call, const QVariantList &arguments) override;

private:
    std::atomic<int> m_state{NoState};
};
