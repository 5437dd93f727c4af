#include "app/AppGlobals.h"

#include "app/GlTable.h"
#include "app/RecordSnapshots.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"

namespace {

const QString TravelerGroupKey = QStringLiteral("TRAVELER_GROUP");
const QString DefaultTravelerTypeKey = QStringLiteral("DEFAULT_TRAVELER_TYPE");
const QString AddChargeDefaultsKey = QStringLiteral("ADDCHARGE_DEFAULTS");
const QString DiscountDefaultsKey = QStringLiteral("DISCOUNT_DEFAULTS");
const QString DBVersionKey = QStringLiteral("APPE_DBVERSION");
const QString NeedUpdateKey = QStringLiteral("NEED_UPDATE");
const QString GlobalTaxKey = QStringLiteral("GLOBALTAX");

constexpr int AddChargeKind = 1;
constexpr int DiscountKind = 2;

} // namespace

TAppGlobals::TAppGlobals() : m_sql(std::make_unique<KxSQL>()) {}

TAppGlobals::~TAppGlobals() = default;

TAppGlobals &TAppGlobals::getInstance()
{
    static TAppGlobals instance;
    return instance;
}

TAppGlobals &TAppGlobals::initSQL(const KxSQL &mainSql)
{
    if (m_sqlInitialised)
        return *this;
    m_sql = mainSql.clone();
    // Keys and values this object stores come from users and other workstations.
    m_sql->setUseAddSlashes(true);
    m_sqlInitialised = true;
    return *this;
}

QString TAppGlobals::getTravelerGroup()
{
    return cachedValue(m_travelerGroup, TravelerGroupKey);
}

QString TAppGlobals::getDefaultTravelerType()
{
    return cachedValue(m_defaultTravelerType, DefaultTravelerTypeKey);
}

QString TAppGlobals::getAddChargeDefaults()
{
    return cachedValue(m_addChargeDefaults, AddChargeDefaultsKey);
}

QString TAppGlobals::getDiscountDefaults()
{
    return cachedValue(m_discountDefaults, DiscountDefaultsKey);
}

void TAppGlobals::setTravelerGroup(const TMiniDB &personTypes)
{
    storeCached(m_travelerGroup, TravelerGroupKey, personTypes.RawText());
}

void TAppGlobals::setDefaultTravelerType(const QString &name)
{
    storeCached(m_defaultTravelerType, DefaultTravelerTypeKey, name);
}

void TAppGlobals::setAddChargeDefaults(const TMiniDB &charges)
{
    storeCached(m_addChargeDefaults, AddChargeDefaultsKey, charges.RawText());
}

void TAppGlobals::setDiscountDefaults(const TMiniDB &discounts)
{
    storeCached(m_discountDefaults, DiscountDefaultsKey, discounts.RawText());
}

QString TAppGlobals::getGlobalValue(const QString &key)
{
    return GlTable::read(*m_sql, key).value_or(QString());
}

void TAppGlobals::setGlobalValue(const QString &key, const QString &value)
{
    GlTable::write(*m_sql, key, value);
}

QString TAppGlobals::getDBVersion()
{
    return getGlobalValue(DBVersionKey);
}

void TAppGlobals::setDBVersion(const QString &version)
{
    setGlobalValue(DBVersionKey, version);
}

QString TAppGlobals::getNeedUpdate()
{
    return getGlobalValue(NeedUpdateKey);
}

void TAppGlobals::setNeedUpdate(const QString &update)
{
    setGlobalValue(NeedUpdateKey, update);
}

void TAppGlobals::loadGlobalTax()
{
    if (const std::optional<QString> stored = GlTable::read(*m_sql, GlobalTaxKey))
        m_vatHistory.load(*stored);
}

QString TAppGlobals::getGlobalTax(qint32 time) const
{
    return m_vatHistory.rateAt(time);
}

void TAppGlobals::loadFirstPaymentType()
{
    loadValue(m_firstPaymentType, QStringLiteral("GLOBALFIRSTPAYMENTTYPE"));
}

void TAppGlobals::loadFirstPaymentOption()
{
    loadValue(m_firstPaymentOption, QStringLiteral("GLOBALFIRSTPAYMENTOPTION"));
}

void TAppGlobals::loadFirstPaymentVal()
{
    loadValue(m_firstPaymentVal, QStringLiteral("GLOBALFIRSTPAYMENTVAL"));
}

void TAppGlobals::loadFirstPaymentUntil()
{
    loadValue(m_firstPaymentUntil, QStringLiteral("GLOBALFIRSTPAYMENTUNTIL"));
}

void TAppGlobals::loadFirstPaymentTill()
{
    loadValue(m_firstPaymentTill, QStringLiteral("GLOBALFIRSTPAYMENTTILL"));
}

QString TAppGlobals::filterPersons(const QString &persons, PersonTypes::FlagColumn flag)
{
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

QString TAppGlobals::cachedValue(QString &cache, const QString &key)
{
    if (cache.isEmpty()) {
        if (const std::optional<QString> stored = GlTable::read(*m_sql, key))
            cache = *stored;
    }
    return cache;
}

void TAppGlobals::storeCached(QString &cache, const QString &key, const QString &value)
{
    GlTable::write(*m_sql, key, value);
    cache = value;
}

void TAppGlobals::loadValue(QString &field, const QString &key)
{
    field = getGlobalValue(key);
}
