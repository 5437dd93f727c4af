#include "reports/StoredListTexts.h"

#include "db/MiniDbReader.h"
#include "platform/StrToInt.h"

#include <QStringList>
#include <array>
#include <span>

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

// The guest's fields the cell shows: the name, then the address's pairs.
enum GuestField : std::size_t { Name, FirstName, Street, StreetNumber, ZipCode, City, GuestFields };
constexpr std::array<QStringView, GuestFields> GuestFieldNames{u"NAME",          u"FIRSTNAME", u"STREET",
                                                               u"STREET_NUMBER", u"ZIP_CODE",  u"CITY"};

// ", first second" where the guest holds both fields, appended to the cell.
void appendPair(QString &cell, QStringView opening, const std::array<qsizetype, GuestFields> &fields,
                const std::array<QStringView, GuestFields> &values, GuestField first, QStringView closing)
{
    const GuestField second = static_cast<GuestField>(first + 1);
    if (fields[first] < 0 || fields[second] < 0)
        return;
    cell += opening;
    cell += values[first];
    cell += u' ';
    cell += values[second];
    cell += closing;
}

} // namespace

QString guest(const MiniDbReader &guest, bool withAddress)
{
    // The header and the first record are each walked once for all the fields the cell shows.
    const std::size_t shown = withAddress ? GuestFields : FirstName + 1;
    std::array<qsizetype, GuestFields> fields{};
    guest.fieldIndexes(std::span(GuestFieldNames).first(shown), std::span(fields).first(shown));
    if (fields[Name] < 0 || fields[FirstName] < 0)
        return {};
    std::array<QStringView, GuestFields> values{};
    guest.values(0, std::span(fields).first(shown), std::span(values).first(shown));
    QString cell = values[Name].toString();
    cell += u", ";
    cell += values[FirstName];
    if (withAddress) {
        appendPair(cell, u", ", fields, values, Street, {});
        appendPair(cell, u" (", fields, values, ZipCode, u")");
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
