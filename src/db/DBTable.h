#pragma once

#include <QtGlobal>

// A table of the database by its number. Callers may pass any number; only 0 to 24 name a table,
// and every other one answers with empty names and an empty column map.
using DBTable = qint8;

namespace DBTables {

inline constexpr DBTable AS = 0;     // a: bookings, reservations, allotments, blocks, cancellations
inline constexpr DBTable AI = 1;     // ai: guest invoices
inline constexpr DBTable ASR = 2;    // ar: removed bookings
inline constexpr DBTable CU = 3;     // cu: guests and fellow travellers
inline constexpr DBTable OW = 4;     // ow: owners
inline constexpr DBTable OI = 5;     // oi: owner statements
inline constexpr DBTable RO = 6;     // ro: rental objects
inline constexpr DBTable SA = 7;     // sa: seasons
inline constexpr DBTable SV = 8;     // sv: services catalogue
inline constexpr DBTable PA = 9;     // pa: payments
inline constexpr DBTable PC = 10;    // pc: price classes
inline constexpr DBTable PCD = 11;   // pcd: price-class details per season
inline constexpr DBTable EN = 12;    // en: equipment catalogue
inline constexpr DBTable DC = 13;    // dc: global document templates
inline constexpr DBTable GL = 14;    // gl: global key/value settings
inline constexpr DBTable EVENT = 15; // event: error records
inline constexpr DBTable TG = 16;    // tg: tourist-tax groups
inline constexpr DBTable TS = 17;    // ts: tourist-tax seasons
inline constexpr DBTable SG = 18;    // sg: season groups
inline constexpr DBTable RE = 19;    // re: booking requests
inline constexpr DBTable NC = 20;    // nc: time server
inline constexpr DBTable NCI = 21;   // nci: named locks and counters
inline constexpr DBTable NCA = 22;   // nca: period locks
inline constexpr DBTable NCE = 23;   // nce: events between instances
inline constexpr DBTable NCS = 24;   // ncs: sessions

inline constexpr int Count = 25;

inline constexpr bool isTable(DBTable table)
{
    return table >= 0 && table < Count;
}

} // namespace DBTables
