#pragma once

#include <QList>
#include <QString>

class KxSQL;

// One booking of a guest as the guest editor lists it.
struct TStay {
    QString id;
    QString rentObject;
    qint64 assignmentDate = 0;
    qint64 startDate = 0;
    qint64 endDate = 0;
    QString amount;
    qint64 invoiceDate = 0; // 0 when the booking has no invoice
    QString persons;        // the booking's PERSONS list
    QString rentObjectName;
};

// The stays of one guest, loaded at construction: every booking of the guest that has its id,
// rental object, dates and amount, with its invoice's date and the rental object's name.
class TStays {
public:
    TStays(int guestId, KxSQL &sql);

    int count() const { return static_cast<int>(m_stays.size()); }
    const TStay &at(int index) const { return m_stays.at(index); }

private:
    QList<TStay> m_stays;
};
