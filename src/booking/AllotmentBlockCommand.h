#pragma once

#include "net/PeriodLock.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class KxSQL;
class NetControl;
struct WorkstationSettings;

// What the allotment and the block dialog work with, handed over by their opener: the main
// connection, the coordination session, the workstation's settings (for the rental-object
// chooser) and what follows a stored row (the chart's full redraw).
struct RangeEntryContext {
    KxSQL &sql;
    NetControl &net;
    const WorkstationSettings &settings;
    std::function<void()> afterStored;
};

// An allotment (TYPE 3) or a block (TYPE 4): a period of a rental object without guest or price.
struct RangeEntryInput {
    enum Kind { Allotment = 3, Block = 4 };
    Kind kind = Allotment;
    // Civil seconds of the arrival and the departure day, each at 00:00:00.
    int64_t arrival = 0;
    int64_t departure = 0;
    QString rentObjectName;
    QString description;
    // ASSIGNMENT_DATE: civil seconds of today at 00:00:00.
    int64_t today = 0;
};

// Stores an allotment or a block through the period claim, so that no other workstation writes
// the same nights in between: it finds the rental object by its name, claims the period (under
// the opener's lock when one is handed over) and inserts the row. Every refusal is told to the
// user here; true only when a row was stored.
class AllotmentBlockCommand {
public:
    AllotmentBlockCommand(KxSQL &sql, NetControl &net, std::optional<PeriodLock> openerLock)
        : m_sql(sql), m_net(net), m_openerLock(openerLock)
    {
    }

    bool store(const RangeEntryInput &input);

private:
    struct RentObject {
        int id = 0;
        QString companyId;
    };
    std::optional<RentObject> rentObjectNamed(const QString &name);

    KxSQL &m_sql;
    NetControl &m_net;
    std::optional<PeriodLock> m_openerLock;
};
