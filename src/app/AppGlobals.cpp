/*
 * Gives the whole process one object for the settings and lists kept in the database, reached
 * through its own clone of the main connection. shareSQL() or initSQL() makes the clone, and
 * further calls change nothing until releaseSQL() drops it together with the cached values.
 * Traveller and charge defaults are read on first use and kept; the invoice settings and companies
 * come from load calls. Many other methods only pass the clone on to helpers such as Lookups,
 * RecordSnapshots and RentObjectList.
 */
#include "app/AppGlobals.h"

#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/NeededFiles.h"
#include "app/RecordSnapshots.h"
#include "app/RentObjectList.h"
#include "app/UniqueId.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/Clock.h"

#include <QAbstractItemModel>

namespace {

// Selects the defaults in mergeWithDefaults().
constexpr int AddChargeKind = 1;
constexpr int DiscountKind = 2;

// Keys of the first payment's settings, which loadInvoiceSettings() fetches together with the tax.
const QString FirstPaymentType = QStringLiteral("GLOBALFIRSTPAYMENTTYPE");
const QString FirstPaymentOption = QStringLiteral("GLOBALFIRSTPAYMENTOPTION");
const QString FirstPaymentVal = QStringLiteral("GLOBALFIRSTPAYMENTVAL");
const QString FirstPaymentUntil = QStringLiteral("GLOBALFIRSTPAYMENTUNTIL");
const QString FirstPaymentTill = QStringLiteral("GLOBALFIRSTPAYMENTTILL");

} // namespace

// m_sql holds an object from the start, so methods can dereference it even before a connection is
// shared.
TAppGlobals::TAppGlobals() : m_sql(std::make_unique<KxSQL>()) {}

TAppGlobals::~TAppGlobals() = default;

TAppGlobals &TAppGlobals::getInstance()
{
    // Constructed on the first call, which the language guards against concurrent callers, and
    // destroyed at program exit.
    static TAppGlobals instance;
    return instance;
}

TAppGlobals &TAppGlobals::shareSQL(const KxSQL &mainSql)
{
    // Once initialised, a different connection is ignored as well; releaseSQL() has to come first.
    if (m_sqlInitialised)
        return *this;
    m_sql = mainSql.clone();
    // Kept only to compare addresses in releaseSQL(), never to use the connection.
    m_clonedFrom = &mainSql;
    // Keys and values this object stores come from users and other workstations.
    m_sql->setUseAddSlashes(true);
    m_sqlInitialised = true;
    return *this;
}

TAppGlobals &TAppGlobals::initSQL(const KxSQL &mainSql)
{
    // An object already connected through shareSQL() returns here too, without loading the
    // companies.
    if (m_sqlInitialised)
        return *this;
    shareSQL(mainSql);
    loadCompanies();
    return *this;
}

void TAppGlobals::releaseSQL(const KxSQL &mainSql)
{
    // Only the connection the clone was made from can release it; a call with any other has no
    // effect.
    if (m_clonedFrom != &mainSql)
        return;
    // A new object instead of null keeps the dereferences in the other methods valid.
    m_sql = std::make_unique<KxSQL>();
    m_sqlInitialised = false;
    m_clonedFrom = nullptr;
    // Without this, values of the former database would be served after connecting to the next
    // one, since cachedValue() reads only into an empty cache.
    for (QString *cache :
         {&m_travelerGroup, &m_defaultTravelerType, &m_addChargeDefaults, &m_discountDefaults, &m_firstPaymentType,
          &m_firstPaymentUntil, &m_firstPaymentTill, &m_firstPaymentVal, &m_firstPaymentOption})
        cache->clear();
    m_vatHistory = VatHistory();
    m_companies = CompanyRecords();
}

QString TAppGlobals::getTravelerGroup()
{
    return cachedValue(m_travelerGroup, GlKeys::TravelerGroup);
}

QString TAppGlobals::getDefaultTravelerType()
{
    return cachedValue(m_defaultTravelerType, GlKeys::DefaultTravelerType);
}

QString TAppGlobals::getAddChargeDefaults()
{
    return cachedValue(m_addChargeDefaults, GlKeys::AddChargeDefaults);
}

QString TAppGlobals::getDiscountDefaults()
{
    return cachedValue(m_discountDefaults, GlKeys::DiscountDefaults);
}

void TAppGlobals::setTravelerGroup(const TMiniDB &personTypes)
{
    storeCached(m_travelerGroup, GlKeys::TravelerGroup, personTypes.RawText());
}

void TAppGlobals::setDefaultTravelerType(const QString &name)
{
    storeCached(m_defaultTravelerType, GlKeys::DefaultTravelerType, name);
}

void TAppGlobals::setAddChargeDefaults(const TMiniDB &charges)
{
    storeCached(m_addChargeDefaults, GlKeys::AddChargeDefaults, charges.RawText());
}

void TAppGlobals::setDiscountDefaults(const TMiniDB &discounts)
{
    storeCached(m_discountDefaults, GlKeys::DiscountDefaults, discounts.RawText());
}

bool TAppGlobals::setChargeAndDiscountDefaults(const QString &charges, const QString &discounts)
{
    {
        // The commit is tried only after both writes have succeeded. The inner block ends the
        // transaction object's life before the caches change, and the early return leaves them at
        // their former values.
        KxSqlTransaction transaction(*m_sql);
        if (!transaction.isActive() || !GlTable::write(*m_sql, GlKeys::AddChargeDefaults, charges) ||
            !GlTable::write(*m_sql, GlKeys::DiscountDefaults, discounts) || !transaction.commit())
            return false;
    }
    m_addChargeDefaults = charges;
    m_discountDefaults = discounts;
    return true;
}

QString TAppGlobals::getGlobalValue(const QString &key)
{
    // A missing key reads as an empty text, so callers can't tell it from a stored empty value.
    return GlTable::read(*m_sql, key).value_or(QString());
}

void TAppGlobals::setGlobalValue(const QString &key, const QString &value)
{
    GlTable::write(*m_sql, key, value);
}

QString TAppGlobals::getDBVersion()
{
    return getGlobalValue(GlKeys::DBVersion);
}

void TAppGlobals::setDBVersion(const QString &version)
{
    setGlobalValue(GlKeys::DBVersion, version);
}

QString TAppGlobals::getNeedUpdate()
{
    return getGlobalValue(GlKeys::NeedUpdate);
}

void TAppGlobals::setNeedUpdate(const QString &update)
{
    setGlobalValue(GlKeys::NeedUpdate, update);
}

QString TAppGlobals::getGlobalTax(int64_t time) const
{
    return m_vatHistory.rateAt(time);
}

void TAppGlobals::loadInvoiceSettings()
{
    // On a server each read costs round trips of its own, several on Firebird.
    const QHash<QString, QString> stored =
        GlTable::readEach(*m_sql, {GlKeys::GlobalTax, FirstPaymentType, FirstPaymentOption, FirstPaymentVal,
                                   FirstPaymentUntil, FirstPaymentTill});
    // Without a stored tax the history stays as it is, whereas the first payment's texts below
    // become empty when their key is missing.
    if (const auto tax = stored.constFind(GlKeys::GlobalTax); tax != stored.cend())
        m_vatHistory.load(*tax);
    m_firstPaymentType = stored.value(FirstPaymentType);
    m_firstPaymentOption = stored.value(FirstPaymentOption);
    m_firstPaymentVal = stored.value(FirstPaymentVal);
    m_firstPaymentUntil = stored.value(FirstPaymentUntil);
    m_firstPaymentTill = stored.value(FirstPaymentTill);
}

QString TAppGlobals::filterPersons(const QString &persons, PersonTypes::FlagColumn flag)
{
    // getTravelerGroup() may query the database on first use, so the filter methods are not const.
    return PersonTypes::filterPersons(persons, getTravelerGroup(), flag);
}

QString TAppGlobals::getPersonsForCureCharge(const QString &persons)
{
    return filterPersons(persons, PersonTypes::FlagColumn::CureCharge);
}

QString TAppGlobals::getPersonsForPriceClass(const QString &persons)
{
    return filterPersons(persons, PersonTypes::FlagColumn::PriceClass);
}

QString TAppGlobals::mergeWithDefaults(const QString &list, int kind)
{
    // Stays empty for any kind but the two known ones, so the list is then merged with no
    // defaults.
    QString defaults;
    if (kind == AddChargeKind)
        defaults = getAddChargeDefaults();
    else if (kind == DiscountKind)
        defaults = getDiscountDefaults();
    return PersonTypes::mergeWithDefaults(list, defaults);
}

QString TAppGlobals::getAddChargesWithDefaults(const QString &list)
{
    return mergeWithDefaults(list, AddChargeKind);
}

QString TAppGlobals::getDiscountsWithDefaults(const QString &list)
{
    return mergeWithDefaults(list, DiscountKind);
}

PersonTypes::NameValueRows TAppGlobals::fillPersonTypeEditor(const PersonTypes::NameValueRows &editorRows)
{
    return PersonTypes::fillPersonTypeEditor(getTravelerGroup(), editorRows);
}

QString TAppGlobals::getOwnerData(int ownerId)
{
    return RecordSnapshots::ownerData(*m_sql, ownerId);
}

QString TAppGlobals::getCustomerData(int guestId)
{
    return RecordSnapshots::customerData(*m_sql, guestId);
}

QString TAppGlobals::getRentObjectData(int rentObjectId)
{
    return RecordSnapshots::rentObjectData(*m_sql, rentObjectId);
}

void TAppGlobals::loadConfig(const IniFile &configIni, WorkstationSettings &settings,
                             const WindowGeometry &mainWindowNow) const
{
    settings.load(configIni, mainWindowNow);
}

void TAppGlobals::saveConfig(IniFile &configIni, const WorkstationSettings &settings, const IChartView *chart) const
{
    settings.save(configIni, bookingTypeOf(chart));
}

QString TAppGlobals::getDatabaseName() const
{
    // Nothing is cached here: each call opens the workstation's ini file anew, and the database
    // connection is not involved.
    return IniFile(configIniPath()).readString(QStringLiteral("DATABASE"), QStringLiteral("DatabaseConnection"), {});
}

void TAppGlobals::checkNeededFiles() const
{
    createNeededFiles();
}

void TAppGlobals::loadCompanies()
{
    // Replaces the list in memory, including changes not yet saved.
    m_companies = CompanyRecords::fromStoredText(getGlobalValue(GlKeys::Companies));
}

bool TAppGlobals::saveCompanies()
{
    // Writes the list as it stands in memory, with what setCompanyValue() and addCompany() have
    // changed.
    return GlTable::write(*m_sql, GlKeys::Companies, m_companies.toStoredText());
}

bool TAppGlobals::saveCompanies(const CompanyRecords &companies)
{
    // Writes the given list first and adopts it only on success, so a failed write leaves the list
    // in memory unchanged.
    if (!GlTable::write(*m_sql, GlKeys::Companies, companies.toStoredText()))
        return false;
    m_companies = companies;
    return true;
}

void TAppGlobals::setCompanyValue(const QString &id, const QString &field, const QString &value)
{
    // Changes the list in memory only; saveCompanies() has to follow to store it.
    m_companies.setValue(id, field, value);
}

QString TAppGlobals::addCompany(const CompanyRecord &record)
{
    // As with setCompanyValue(), the new record is not stored until saveCompanies() runs.
    return m_companies.add(record);
}

int TAppGlobals::getRentObjectCount()
{
    return Lookups::getRentObjectCount(*m_sql);
}

int TAppGlobals::getOwnerCount()
{
    return Lookups::getOwnerCount(*m_sql);
}

int TAppGlobals::getCustomerCount()
{
    return Lookups::getCustomerCount(*m_sql);
}

bool TAppGlobals::isRentObjectNameUnique(const QString &name, int id)
{
    return Lookups::isRentObjectNameUnique(*m_sql, name, id);
}

QString TAppGlobals::getDuplicateRentObjectNames()
{
    return Lookups::getDuplicateRentObjectNames(*m_sql);
}

Lookups::RentObjectName TAppGlobals::getRentObjectNameById(int id)
{
    return Lookups::getRentObjectNameById(*m_sql, id);
}

void TAppGlobals::getCustomerByUniqueId(const QString &uniqueId, QString &firstName, int &id, QString &name)
{
    Lookups::getCustomerByUniqueId(*m_sql, uniqueId, firstName, id, name);
}

QString TAppGlobals::getDocumentPath(KxSQL &sql, const QString &type) const
{
    // Works on the caller's connection instead of the clone, so it doesn't depend on shareSQL().
    return Lookups::getDocumentPath(sql, type);
}

int TAppGlobals::getDocumentCopies(KxSQL &sql, const QString &type) const
{
    return Lookups::getDocumentCopies(sql, type);
}

QString TAppGlobals::createUniqueId()
{
    // The id is made from the program clock's civil seconds, not from the database.
    return makeUniqueId(Clock::instance().civilSeconds());
}

void TAppGlobals::loadApps(TAppSortGroups &groups)
{
    RentObjectList::loadApps(*m_sql, groups);
}

void TAppGlobals::loadAppSorting(TAppSortGroups &groups)
{
    RentObjectList::loadAppSorting(*m_sql, groups);
}

QStringList TAppGlobals::getAppList(const TAppSortGroups &groups, int index)
{
    return RentObjectList::getAppList(*m_sql, groups, index);
}

bool TAppGlobals::findListItem(const QString &caption, const QAbstractItemModel &list, int &index)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        // Compares the first column exactly, including case, and stops at the first match, so of
        // two equal captions the upper row wins. Without a match the index becomes -1, also for an
        // empty list.
        if (list.data(list.index(row, 0)).toString() == caption) {
            index = row;
            return true;
        }
    }
    index = -1;
    return false;
}

QString TAppGlobals::cachedValue(QString &cache, const QString &key)
{
    // Empty means not yet read. A key that is missing or stored empty is therefore looked up again
    // on every call, while any other value is read once and then no longer follows changes made by
    // other workstations.
    if (cache.isEmpty()) {
        if (const std::optional<QString> stored = GlTable::read(*m_sql, key))
            cache = *stored;
    }
    return cache;
}

void TAppGlobals::storeCached(QString &cache, const QString &key, const QString &value)
{
    GlTable::write(*m_sql, key, value);
    // Lets the next getter answer without a query; after storing an empty value it reads the table
    // again.
    cache = value;
}
