#pragma once

#include "app/PersonTypes.h"
#include "app/VatHistory.h"

#include <QString>
#include <memory>

class KxSQL;
class TMiniDB;

// The services every part of the program shares: a database connection of its own, the
// settings all workstations share in table gl (person types, default charges and discounts,
// VAT history, first-payment defaults, database version), and the snapshots of master records
// that bookings keep. The program uses the one object of getInstance(); tests make their own.
//
// Statements run on the object's own connection, which reports its failures nowhere: a failed
// read gives what a missing row gives. Before initSQL the connection is unconfigured, so every
// read is empty and every write is lost.
class TAppGlobals {
public:
    TAppGlobals();
    ~TAppGlobals();
    TAppGlobals(const TAppGlobals &) = delete;
    TAppGlobals &operator=(const TAppGlobals &) = delete;

    static TAppGlobals &getInstance();

    // On the first call only: takes a clone of the main connection as the object's own, with
    // escaping switched on. Later calls change nothing.
    TAppGlobals &initSQL(const KxSQL &mainSql);
    // The object's own connection.
    KxSQL &connection() const { return *m_sql; }

    // Shared settings read once and then kept: a key is read again only while its value is empty.
    QString getTravelerGroup();
    QString getDefaultTravelerType();
    QString getAddChargeDefaults();
    QString getDiscountDefaults();
    // Store the setting and keep the new value, whether or not the statement succeeded.
    void setTravelerGroup(const TMiniDB &personTypes);
    void setDefaultTravelerType(const QString &name);
    void setAddChargeDefaults(const TMiniDB &charges);
    void setDiscountDefaults(const TMiniDB &discounts);

    // Shared settings read afresh on every call.
    QString getGlobalValue(const QString &key);
    void setGlobalValue(const QString &key, const QString &value);
    QString getDBVersion();
    void setDBVersion(const QString &version);
    QString getNeedUpdate();
    void setNeedUpdate(const QString &update);

    // VAT history: loaded from gl key GLOBALTAX; a missing row keeps what was loaded before.
    void loadGlobalTax();
    // The rate valid at a time (civil seconds); empty when none.
    QString getGlobalTax(qint32 time) const;

    // First-payment defaults: each loader reads its gl key (empty when missing).
    void loadFirstPaymentType();
    void loadFirstPaymentOption();
    void loadFirstPaymentVal();
    void loadFirstPaymentUntil();
    void loadFirstPaymentTill();
    const QString &getFirstPaymentType() const { return m_firstPaymentType; }
    const QString &getFirstPaymentOption() const { return m_firstPaymentOption; }
    const QString &getFirstPaymentVal() const { return m_firstPaymentVal; }
    const QString &getFirstPaymentUntil() const { return m_firstPaymentUntil; }
    const QString &getFirstPaymentTill() const { return m_firstPaymentTill; }

    // Person types and defaults applied to the lists of a booking.
    QString filterPersons(const QString &persons, PersonTypes::FlagColumn flag);
    QString getPersonsForCureCharge(const QString &persons);
    QString getPersonsForPriceClass(const QString &persons);
    // Kind 1 extra charges, 2 discounts; any other kind has no defaults.
    QString mergeWithDefaults(const QString &list, int kind);
    QString getAddChargesWithDefaults(const QString &list);
    QString getDiscountsWithDefaults(const QString &list);
    // The rows a person-type editor shows after the types were read: one per type, values kept.
    PersonTypes::NameValueRows fillPersonTypeEditor(const PersonTypes::NameValueRows &editorRows);

    // Snapshots of master records for a booking; empty for an id without record.
    QString getOwnerData(int ownerId);
    QString getCustomerData(int guestId);
    QString getRentObjectData(int rentObjectId);

private:
    QString cachedValue(QString &cache, const QString &key);
    void storeCached(QString &cache, const QString &key, const QString &value);
    void loadValue(QString &field, const QString &key);

    std::unique_ptr<KxSQL> m_sql;
    bool m_sqlInitialised = false;
    QString m_travelerGroup;
    QString m_defaultTravelerType;
    QString m_addChargeDefaults;
    QString m_discountDefaults;
    VatHistory m_vatHistory;
    QString m_firstPaymentType;
    QString m_firstPaymentUntil;
    QString m_firstPaymentTill;
    QString m_firstPaymentVal;
    QString m_firstPaymentOption;
};
