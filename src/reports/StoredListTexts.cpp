#include "reports/StoredListTexts.h"

#include "db/MiniDbReader.h"
#include "platform/StrToInt.h"

#include <QStringList>

namespace StoredListTexts {

QString personCount(const MiniDbReader &persons)
{
    const qsizetype field = persons.fieldIndex(u"VALUE");
    qint64 count = 0;
    for (qsizetype record = 0; record < persons.recordCount(); ++record)
        count += SafeStrToInt(persons.value(record, field).toString(), 0);
    return QString::number(count);
}

QString personList(const MiniDbReader &persons)
{
    const qsizetype nameField = persons.fieldIndex(u"NAME");
    const qsizetype valueField = persons.fieldIndex(u"VALUE");
    QStringList parts;
    for (qsizetype record = 0; record < persons.recordCount(); ++record) {
        const QList<QStringView> values = persons.record(record);
        const int count = SafeStrToInt(values.value(valueField).toString(), 0);
        if (count != 0)
            parts << values.value(nameField).toString() + u' ' + QString::number(count);
    }
    return parts.join(QStringLiteral(", "));
}

namespace {

// ", first second" where the guest holds both fields, appended to the cell.
void appendPair(QString &cell, QStringView opening, const MiniDbReader &guest, QStringView first,
                QStringView second, QStringView closing)
{
    const qsizetype firstField = guest.fieldIndex(first);
    const qsizetype secondField = guest.fieldIndex(second);
    if (firstField < 0 || secondField < 0)
        return;
    cell += opening;
    cell += guest.value(0, firstField);
    cell += u' ';
    cell += guest.value(0, secondField);
    cell += closing;
}

} // namespace

QString guest(const MiniDbReader &guest, bool withAddress)
{
    const qsizetype name = guest.fieldIndex(u"NAME");
    const qsizetype firstName = guest.fieldIndex(u"FIRSTNAME");
    if (name < 0 || firstName < 0)
        return {};
    QString cell = guest.value(0, name).toString();
    cell += u", ";
    cell += guest.value(0, firstName);
    if (withAddress) {
        appendPair(cell, u", ", guest, u"STREET", u"STREET_NUMBER", {});
        appendPair(cell, u" (", guest, u"ZIP_CODE", u"CITY", u")");
    }
    return cell;
}

QString serviceList(const MiniDbReader &services)
{
    const qsizetype description = services.fieldIndex(u"DESCRIPTION");
    const qsizetype count = services.fieldIndex(u"COUNT");
    if (description < 0 || count < 0)
        return {};
    QStringList parts;
    for (qsizetype record = 0; record < services.recordCount(); ++record) {
        const QList<QStringView> values = services.record(record);
        parts << values.value(count).toString() + QStringLiteral("x ") + values.value(description).toString();
    }
    return parts.join(u',');
}

QString equipment(const MiniDbReader &equipment)
{
    const qsizetype description = equipment.fieldIndex(u"DESCRIPTION");
    if (description < 0 || equipment.fieldIndex(u"ACTIVE") < 0)
        return {};
    QStringList parts;
    for (qsizetype record = 0; record < equipment.recordCount(); ++record)
        parts << equipment.value(record, description).toString();
    return parts.join(u',');
}

} // namespace StoredListTexts
