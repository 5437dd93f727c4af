#pragma once

#include "db/DBTable.h"

#include <array>

// The 13 columns of the schema's indexes, in the order of its script: those the lists and the
// chart search by; the chart reads the bookings of its bookings' invoices through one, for their
// payments.
struct IndexedColumn {
    DBTable table;
    const char *key;
    bool readByChartsPayments = false;
};

inline constexpr std::array<IndexedColumn, 13> IndexedColumns = {{
    {DBTables::AS, "ID"},
    {DBTables::AS, "INVOICE_ID", true},
    {DBTables::AS, "OWNER_INVOICE_ID"},
    {DBTables::AS, "OWNER"},
    {DBTables::AS, "CUSTOMER"},
    {DBTables::AS, "RENTOBJECT"},
    {DBTables::AS, "START_DATE"},
    {DBTables::CU, "ID"},
    {DBTables::OW, "ID"},
    {DBTables::RO, "ID"},
    {DBTables::PA, "ID"},
    {DBTables::PC, "ID"},
    {DBTables::PCD, "ID"},
}};
