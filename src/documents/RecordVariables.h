#pragma once

#include "db/DBTable.h"

#include <QString>
#include <QStringList>
#include <map>

class DBAdapter;
class KxSQL;
class TAppGlobals;
class TMiniDB;
class VarManager;

// Turns the rows of the connection's current result into the document variables of a group: one
// variable per column and per sub-field of a list column, named by the table key, a prefix and
// the column key, texts converted for reading; after each row the computed variables follow.
// Only appends: the caller empties what it fills.
class RecordVariables {
public:
    RecordVariables(KxSQL &sql, VarManager &vars, TAppGlobals &globals);

    void add(DBTable table, DBTable nameTable, const QString &group, const QString &prefix);

private:
    using Collected = std::map<QString, QStringList>;

    void addColumn(const QString &name, const QString &type, const QString &value);
    void splitList(DBTable table, const QString &key, const QString &name, const QString &value);
    void addSeasonVariables(const QString &name, const QStringList &season);
    void collectNested(DBTable table, const QString &key, const QStringList &record);
    void addValue(const QString &name, const QString &value);
    void collect(const QString &name, const QString &value) { m_collected[name].append(value); }
    QString first(const QString &name) const;

    // The computed variables of one row.
    void addComputed();
    void publish(const QString &name);
    void addPassengerAges();
    void addPersonCount();
    void addCleaning();
    void addBirthday();
    void addDays();
    void addFirstPayment();
    void addFirstPaymentUntil();
    // The invoice's VAT breakdown one rate at a time, so that a template gives each rate its own
    // line: the n-th rate's sub-fields as "AI.CALC.VAT_<n>.PERCENT", ".VAL", ".NET" and ".VAT".
    void addVatRates();

    KxSQL &m_sql;
    VarManager &m_vars;
    TAppGlobals &m_globals;
    const DBAdapter &m_dictionary;
    QString m_group;
    Collected m_collected;
};

// Civil seconds as a short date text; the empty text for one that is no whole number.
QString civilDateText(const QString &seconds);
