#include "reports/StoredListTexts.h"

#include "db/MiniDbReader.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <QStringList>
#include <algorithm>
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

std::size_t shownGuestFields(bool withAddress)
{
    return withAddress ? GuestFields : FirstName + 1;
}

// The cell of the guest's shown fields; empty without the name fields.
QString guestCell(const std::array<qsizetype, GuestFields> &fields, const std::array<QStringView, GuestFields> &values,
                  bool withAddress)
{
    if (fields[Name] < 0 || fields[FirstName] < 0)
        return {};
    QString cell = values[Name].toString();
    cell += u", ";
    cell += values[FirstName];
    if (withAddress) {
        appendPair(cell, u", ", fields, values, Street, {});
        appendPair(cell, u" (", fields, values, ZipCode, u")");
    }
    return cell;
}

// Calls visit with each part of the bytes that UnitSeperator divides and its number, until visit
// returns true.
template <typename Visit> void visitUnits(QByteArrayView bytes, Visit visit)
{
    qsizetype number = 0;
    for (qsizetype start = 0;; ++number) {
        const qsizetype end = bytes.indexOf(UnitSeperator, start);
        if (visit(bytes.sliced(start, (end < 0 ? bytes.size() : end) - start), number) || end < 0)
            return;
        start = end + 1;
    }
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

// The places of the shown fields among the names of an ASCII header, -1 for those it lacks.
std::array<qsizetype, GuestFields> headerFields(QByteArrayView header, std::size_t shown)
{
    std::array<qsizetype, GuestFields> fields;
    fields.fill(-1);
    std::size_t missing = shown;
    visitUnits(header, [&](QByteArrayView part, qsizetype number) {
        for (std::size_t field = 0; field < shown; ++field) {
            if (fields[field] < 0 &&
                QLatin1StringView(part).compare(GuestFieldNames[field], Qt::CaseInsensitive) == 0) {
                fields[field] = number;
                --missing;
            }
        }
        return missing == 0;
    });
    return fields;
}

// The values of the first record: up to the next group or record end, where a group's end stays
// in the last value.
QByteArrayView firstRecord(QByteArrayView snapshot, qsizetype headerEnd, qsizetype firstRecordEnd)
{
    const qsizetype nextGroup = snapshot.indexOf(GroupSeperator, headerEnd + 1);
    if (nextGroup >= 0 && nextGroup < firstRecordEnd)
        return snapshot.sliced(headerEnd + 1, nextGroup - headerEnd);
    return snapshot.sliced(headerEnd + 1, firstRecordEnd - headerEnd - 1);
}

// The shown fields' values of the record, converted; nullopt where one begins with a byte order
// mark, which converting the value alone would drop.
std::optional<std::array<QString, GuestFields>>
recordTexts(QByteArrayView record, const std::array<qsizetype, GuestFields> &fields, std::size_t shown)
{
    const qsizetype lastField = *std::max_element(fields.begin(), fields.begin() + shown);
    std::array<QString, GuestFields> texts;
    bool exact = true;
    visitUnits(record, [&](QByteArrayView part, qsizetype number) {
        for (std::size_t field = 0; field < shown; ++field) {
            if (fields[field] != number)
                continue;
            exact = exact && !part.startsWith(ByteOrderMark);
            texts[field] = QString::fromUtf8(part);
        }
        return number == lastField;
    });
    return exact ? std::optional(std::move(texts)) : std::nullopt;
}

} // namespace

QString guest(const MiniDbReader &guest, bool withAddress)
{
    // The header and the first record are each walked once for all the fields the cell shows.
    const std::size_t shown = shownGuestFields(withAddress);
    std::array<qsizetype, GuestFields> fields{};
    guest.fieldIndexes(std::span(GuestFieldNames).first(shown), std::span(fields).first(shown));
    if (fields[Name] < 0 || fields[FirstName] < 0)
        return {};
    std::array<QStringView, GuestFields> values{};
    guest.values(0, std::span(fields).first(shown), std::span(values).first(shown));
    return guestCell(fields, values, withAddress);
}

std::optional<QString> guestOfUtf8(QByteArrayView snapshot, bool withAddress)
{
    // Whole UTF-8 converts to the same characters piece by piece, and the separators are ASCII:
    // the pieces the cell shows are all that need converting.
    if (snapshot.isNull() || snapshot.startsWith(ByteOrderMark) || !snapshot.isValidUtf8())
        return std::nullopt;
    const qsizetype firstRecordEnd = snapshot.indexOf(RecordSeperator);
    const qsizetype headerEnd = snapshot.indexOf(GroupSeperator);
    if (firstRecordEnd < 0 || headerEnd < 0)
        return QString();
    const QByteArrayView header = snapshot.first(headerEnd);
    // Names other than ASCII compare by Unicode's case folding, and a record end in the header
    // moves the first record: the converted text's reader knows those.
    if (firstRecordEnd < headerEnd || !isAscii(header))
        return std::nullopt;
    const std::size_t shown = shownGuestFields(withAddress);
    const std::array<qsizetype, GuestFields> fields = headerFields(header, shown);
    if (fields[Name] < 0 || fields[FirstName] < 0)
        return QString();
    const std::optional<std::array<QString, GuestFields>> texts =
        recordTexts(firstRecord(snapshot, headerEnd, firstRecordEnd), fields, shown);
    if (!texts)
        return std::nullopt;
    std::array<QStringView, GuestFields> values;
    std::copy(texts->begin(), texts->end(), values.begin());
    return guestCell(fields, values, withAddress);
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
