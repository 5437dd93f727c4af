#pragma once

#include "owners/SettlementPeriod.h"

#include <QList>
#include <QString>
#include <QStringList>

class CompanyRecords;
class KxDataSet;
class KxSQL;

// What an owner-statement search looks for, as the frame's controls choose it.
struct OwnerSearchCriteria {
    // The text of the company combo: a company id, or empty.
    QString companyId;
    SettlementPeriod period;
    // The date the period refers to: 0 arrival, 1 departure, 2 booking date, 3 invoice date.
    int dateReference = 0;
    enum class Settled { Without, With, Both };
    Settled settled = Settled::Without;
    // The selection's condition, as AddSelectionFilter appends it.
    QString selectionFilter;
};

// One row of the list: the owner caption and the further cells up to "Buch.Nr.", "Abr.Nr." and
// "Firmen-Abr.Nr."; cells without a value are left off the end.
struct OwnerSearchRow {
    QString caption;
    QStringList cells;
};

struct OwnerSearchResult {
    QList<OwnerSearchRow> rows;
    double total = 0;
};

// The invoiced bookings of type 1 with owner, guest and rental-object snapshots that match the
// company, the period and the settlement state, one row each, ordered by owner and rental object.
// Every column of the statement is qualified by its table; the company id reaches the statement
// quoted.
class OwnerStatementSearch {
public:
    OwnerStatementSearch(KxSQL &sql, const CompanyRecords &companies);

    // The field list and the rest of the statement after the table.
    static QString fieldList();
    QString statementRest(const OwnerSearchCriteria &criteria) const;

    OwnerSearchResult run(const OwnerSearchCriteria &criteria);

    // A row of the list from the current row of a result of the statement.
    static OwnerSearchRow rowOf(const KxDataSet &result, double &amount);

private:
    QString companyCondition(const QString &companyId) const;
    static QString dateColumn(int dateReference);
    static QString settledCondition(OwnerSearchCriteria::Settled settled);

    KxSQL &m_sql;
    const CompanyRecords &m_companies;
};
