#pragma once

#include "db/SqlEscaping.h"

#include <QString>

class StatementWriter;

// How names and values go into the statement texts of one connection: table names between the
// table sign, values between the value sign and escaped by the connection type's rule.
// With UseAddSlashes on every value is escaped. With it off the caller may have escaped the
// value already: a value that is a complete escaped form goes in as it stands, any other value is
// escaped, so no value can end its literal and none is escaped twice.
class SqlQuoting {
public:
    SqlQuoting(QString tableSign, QString valueSign, EscapeRule rule, bool useAddSlashes);

    QString table(const QString &name) const;
    QString value(const QString &value) const;
    void putTable(StatementWriter &text, QStringView name) const;
    void putValue(StatementWriter &text, const QString &value) const;

    // A value of an "N:" column: an optional "-", digits, optionally "." and digits; or "NULL".
    static bool isNumber(const QString &value);

private:
    QString m_tableSign;
    QString m_valueSign;
    EscapeRule m_rule;
    bool m_useAddSlashes;
};
