#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <map>

class KxSQL;
class TAppGlobals;

// The tourist tax of one stored booking: the constructor reads the booking and its tourist-tax
// group, prices the persons over every tax season the stay touches and writes the list
// CURE_CHARGE and the total CURE_CHARGE_VAL into the booking row, unless the booking is invoiced.
// The creator deletes it at once; every statement runs on the main connection it is given, the
// person-type setting on the services object's own connection.
class TaxCalc {
public:
    using TextMap = std::map<QString, QString, ByteOrderLess>;
    using NumberMap = std::map<QString, double, ByteOrderLess>;

    TaxCalc(KxSQL &sql, TAppGlobals &globals, const QString &bookingId);

    // The booking row as computed; CURE_CHARGE and CURE_CHARGE_VAL hold the results.
    const TextMap &bookingValues() const { return values; }
    // Whether the write found the booking deleted at another workstation (told then).
    bool bookingDeletedElsewhere() const { return m_deletedElsewhere; }

private:
    bool loadBooking(const QString &bookingId);
    bool loadGroup();
    void calcCureCharge(const QString &groupId, const QString &stayStart, const QString &stayEnd);
    void fitSeason(int season, const TextMap &row);
    void buildCureChargeList();
    double calcPersonPrices(int season);
    void saveToBooking();

    KxSQL &m_sql;
    TAppGlobals &m_globals;

    QString cureChargeId = QStringLiteral("-1");
    TextMap values;
    TextMap groupValues;
    std::map<int, TextMap> seasonValues;
    NumberMap numbers;
    std::map<int, NumberMap> seasonNumbers;
    bool m_deletedElsewhere = false;
};
