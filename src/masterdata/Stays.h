#pragma once

#include "db/Minidb.h"

#include <QString>
#include <vector>

class KxSQL;

// One stay of a guest: a row of the bookings of any type, with its invoice's date and the name
// of its rental object. Dates are seconds as stored; InvoiceDate is 0 without an invoice.
struct TStay {
    int RentObjectId = 0;
    int Id = 0;
    double AssignmentDate = 0;
    double StartDate = 0;
    double EndDate = 0;
    double InvoiceDate = 0;
    TMiniDB Persons; // one record per person type: NAME and VALUE
    QString Amount;
    QString RentObjectName;
};

// Every stay of one guest, loaded at once on the given connection (its current result is
// replaced) and never refreshed: one statement for the stays, one per stay for the object's name.
// Rows lacking one of the booking's mandatory values are left out.
class TStays {
public:
    TStays(int customerId, KxSQL &sql);

    int Count() const { return static_cast<int>(m_items.size()); }
    const TStay &Items(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

private:
    void loadStays();
    void loadRentObjectNames();

    KxSQL &m_sql;
    int m_customerId;
    std::vector<TStay> m_items;
};
