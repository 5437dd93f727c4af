#pragma once

#include "app/CompanyRecords.h"
#include "app/Lookups.h"
#include "app/PersonTypes.h"
#include "app/VatHistory.h"

#include <QString>
#include <QStringList>
#include <memory>

class IChartView;
class IniFile;
class KxSQL;
class QAbstractItemModel;
class TAppSortGroups;
class TMiniDB;
struct WindowGeometry;
struct WorkstationSettings;

// The services every part of the program shares: a database connection of its own, the
// settings all workstations share in table gl (person types, default charges and discounts,
// VAT history, first-payment defaults, database version, the agency's companies), the snapshots
// of master records that bookings keep, the workstation's settings file and data folder, and
// lookups and the list of rental objects. The program uses the one object of getInstance();
// tests make their own.
//
// Statements run on the object's own connection, which reports the engine's refusals to the error
// handler of the connection it was cloned from: the program's handler stops the command there,
// so that no setting read refused is taken for a missing one. A database that does not answer
// (another workstation's write, a lost connection) throws KxSqlNoAnswer to the caller. Before
// initSQL the connection is unconfigured, so every read is empty and every write is lost.
class TAppGlobals {
public:
    TAppGlobals();
    ~TAppGlobals();
    TAppGlobals(const TAppGlobals &) = delete;
    TAppGlobals &operator=(const TAppGlobals &) = delete;

    static TAppGlobals &getInstance();

    // On the first call only: takes a clone of the main connection, its error handler included,
    // as the object's own, with escaping switched on. Later calls change nothing.
    TAppGlobals &shareSQL(const KxSQL &mainSql);
    // On the first call only: shareSQL, then loads the companies. Later calls change nothing.
    TAppGlobals &initSQL(const KxSQL &mainSql);
    // When the connection was cloned from this main connection: back to the state before
    // initSQL, the connection and every value read through it forgotten. The main window calls
    // it when it goes.
    void releaseSQL(const KxSQL &mainSql);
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
    // Both default lists in one transaction: both are stored or neither, and the kept values
    // change only with the commit. False when nothing was stored.
    bool setChargeAndDiscountDefaults(const QString &charges, const QString &discounts);

    // Shared settings read afresh on every call.
    QString getGlobalValue(const QString &key);
    void setGlobalValue(const QString &key, const QString &value);
    QString getDBVersion();
    void setDBVersion(const QString &version);
    QString getNeedUpdate();
    void setNeedUpdate(const QString &update);

    // The VAT history (gl key GLOBALTAX; a missing row keeps what was loaded before) and the
    // first-payment defaults (each its gl key, empty when missing), in one read of their keys.
    void loadInvoiceSettings();
    // The rate valid at a time (civil seconds); empty when none.
    QString getGlobalTax(int64_t time) const;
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

    // The workstation's settings in config.ini. The main window's place when the settings load
    // is the default of its position; the booking mode is saved from the chart, -1 without one.
    void loadConfig(const IniFile &configIni, WorkstationSettings &settings, const WindowGeometry &mainWindowNow) const;
    // Throws FileError when the file refuses a write.
    void saveConfig(IniFile &configIni, const WorkstationSettings &settings, const IChartView *chart) const;
    // The connection entry named in config.ini, DATABASE/DatabaseConnection.
    QString getDatabaseName() const;
    // Creates the data and tmp folders and the empty text lists where missing; throws FileError.
    void checkNeededFiles() const;

    // The agency's companies, kept in gl key COMPANIES. Changes stay in this object until
    // saveCompanies stores the whole set; false when the statement failed.
    void loadCompanies();
    bool saveCompanies();
    // Stores this set as the companies; this object takes it only once it is stored, so a failed
    // store leaves the companies as they were.
    bool saveCompanies(const CompanyRecords &companies);
    const std::vector<CompanyRecord> &getCompanies() const { return m_companies.records(); }
    QStringList getCompanyIds() const { return m_companies.ids(); }
    QString getCompanyValue(const QString &id, const QString &field) { return m_companies.value(id, field); }
    QString getFirstCompanyValue(const QString &field) { return m_companies.firstValue(field); }
    void setCompanyValue(const QString &id, const QString &field, const QString &value);
    QString checkCompanyId(const QString &id) const { return m_companies.checkId(id); }
    // The companies as the invoice builders number their invoices by them.
    const CompanyRecords &companyRecords() const { return m_companies; }
    // Adds a company under a new id and returns the id.
    QString addCompany(const CompanyRecord &record);
    QString nextCompanyId() const { return m_companies.nextId(); }

    // Lookups on the object's own connection.
    int getRentObjectCount();
    int getOwnerCount();
    int getCustomerCount();
    bool isRentObjectNameUnique(const QString &name, int id);
    QString getDuplicateRentObjectNames();
    Lookups::RentObjectName getRentObjectNameById(int id);
    void getCustomerByUniqueId(const QString &uniqueId, QString &firstName, int &id, QString &name);
    // The global document templates are read on the connection given (the main window's).
    QString getDocumentPath(KxSQL &sql, const QString &type) const;
    int getDocumentCopies(KxSQL &sql, const QString &type) const;

    // A new guest's unique id; ids made within one second differ.
    QString createUniqueId();

    // The list of rental objects: loadApps, then loadAppSorting, into the same groups.
    void loadApps(TAppSortGroups &groups);
    void loadAppSorting(TAppSortGroups &groups);
    QStringList getAppList(const TAppSortGroups &groups, int index);

    // The first row of the list whose caption (column 0) equals the caption exactly; the index
    // is -1 when there is none.
    static bool findListItem(const QString &caption, const QAbstractItemModel &list, int &index);

private:
    QString cachedValue(QString &cache, const QString &key);
    void storeCached(QString &cache, const QString &key, const QString &value);

    std::unique_ptr<KxSQL> m_sql;
    bool m_sqlInitialised = false;
    // The main connection the own one was cloned from.
    const KxSQL *m_clonedFrom = nullptr;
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
    CompanyRecords m_companies;
};
