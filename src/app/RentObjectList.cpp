/*
 * Builds the groups of rental objects that the lists show and answers with the names of one group.
 * loadApps() has to run first: it resets the groups and makes group 0, which loadAppSorting() then
 * uses as the source of the items it copies into the user's groups. The sort file stores only ids,
 * so names and details come from the database. getAppList() reads the finished groups, or goes to
 * the database for group 0 and for an index past the end.
 */
#include "app/RentObjectList.h"

#include "app/AppSortGroups.h"
#include "app/Lookups.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/AppPaths.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"

#include <QFile>
#include <optional>

namespace {

const QString DamagedSortFileMessage =
    QStringLiteral("Achtung! Falsches Format für die Appartementsortierung vorgefunden!\n"
                   "Bitte sortieren Sie ihre Vermietobjekte neu.");

QString roColumn(const QString &key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::RO, key);
}

QString owColumn(const QString &key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::OW, key);
}

// The owner as the lists show him: "name, first name", else his id when the rental object has
// one, else nothing.
QString ownerText(const QString &ownerName, const QString &ownerFirstName, const QString &ownerId)
{
    // The comma is added even when the first name is empty.
    if (!ownerName.isEmpty())
        return ownerName + QStringLiteral(", ") + ownerFirstName;
    // An owner id of 7 without an owner name shows as "7"; 0, a negative or an unreadable id shows
    // nothing.
    return SafeStrToInt(ownerId, -1) >= 1 ? ownerId : QString();
}

// The program's integer reading, telling an unreadable text from a number.
std::optional<int> readInteger(const QString &text)
{
    // An unreadable text returns whichever default is passed, so two readings with different
    // defaults expose it: "0" gives 0 both times and counts as a number, while "x" gives 0 and
    // then 1 and yields no value.
    const int value = SafeStrToInt(text, 0);
    if (value == 0 && SafeStrToInt(text, 1) == 1)
        return std::nullopt;
    return value;
}

// The file is removed only after the user has closed the message, so the next load no longer meets
// the damaged values.
void reportDamagedSortFile(const QString &path)
{
    DialogService::instance().messageBox(MessageKind::Warning, DamagedSortFileMessage, buttonBit(MessageButton::Ok));
    QFile::remove(path);
}

} // namespace

namespace RentObjectList {

const QString MainGroup = QStringLiteral("<MAIN-GROUP>");

QString sortFilePath()
{
    return AppPaths::inProgramFolder(QStringLiteral("Data/sortierung.ini"));
}

void loadApps(KxSQL &sql, TAppSortGroups &groups)
{
    // Group 0 is created before the query, so it exists, though empty, even when the select brings
    // no rows; loadAppSorting() relies on finding it.
    groups.Clear();
    groups.AddGroup(MainGroup);

    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString roPrefix = dictionary.getTableName(DBTables::RO) + u'.';
    const QString owPrefix = dictionary.getTableName(DBTables::OW) + u'.';
    const QString fields = QStringList{roPrefix + roColumn("NAME"),
                                       roPrefix + roColumn("ID"),
                                       roPrefix + roColumn("OWNER_ID"),
                                       roPrefix + roColumn("SIZE"),
                                       roPrefix + roColumn("PERSONS"),
                                       owPrefix + owColumn("NAME") + QStringLiteral(" as OWNAME"),
                                       owPrefix + owColumn("FIRSTNAME") + QStringLiteral(" as OWFIRSTNAME")}
                               .join(u',');
    // A left join keeps rental objects whose owner record does not exist; their owner columns come
    // back empty and ownerText() falls back to the id.
    const QString join = QStringLiteral("LEFT JOIN ") + dictionary.getTableName(DBTables::OW) + QStringLiteral(" ON ") +
                         roPrefix + roColumn("OWNER_ID") + u'=' + owPrefix + owColumn("ID") +
                         QStringLiteral(" ORDER BY ") + roPrefix + roColumn("NAME");
    sql.Select(dictionary.getTableName(DBTables::RO), fields, join);
    if (!sql.isDataAvailable())
        return;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        auto item = std::make_unique<TAppItem>();
        item->name = rows.fieldByName(roColumn("NAME")).asString();
        item->id = rows.fieldByName(roColumn("ID")).asString();
        item->owner = ownerText(rows.fieldByName(QStringLiteral("OWNAME")).asString(),
                                rows.fieldByName(QStringLiteral("OWFIRSTNAME")).asString(),
                                rows.fieldByName(roColumn("OWNER_ID")).asString());
        item->size = rows.fieldByName(roColumn("SIZE")).asString();
        item->persons = rows.fieldByName(roColumn("PERSONS")).asString();
        // Copied out first, because item gives up its object in the call below and must not be
        // read there for the name.
        const QString name = item->name;
        groups.AddItem(MainGroup, name, std::move(item));
    }
}

void loadAppSorting(KxSQL &sql, TAppSortGroups &groups)
{
    const QString path = sortFilePath();
    const IniFile sortFile(path);
    const TAppSortItems &allRentObjects = groups.Items(0);
    for (const QString &section : sortFile.readSections()) {
        groups.AddGroup(section);
        for (const QString &key : sortFile.readSection(section)) {
            // The key's name plays no part; only its position in the section and the id in its
            // value count.
            const std::optional<int> id = readInteger(sortFile.readString(section, key, QString()));
            if (!id) {
                reportDamagedSortFile(path);
                return;
            }
            // The id is turned into the current name, since group 0 is searched by name. An id
            // that no longer has a rental object, or a name group 0 lacks, is skipped without
            // ending the load.
            const Lookups::RentObjectName rentObject = Lookups::getRentObjectNameById(sql, *id);
            const int position = rentObject.id < 0 ? -1 : allRentObjects.IndexOfName(rentObject.name);
            if (position < 0)
                continue;
            // The group gets its own copy, so group 0 keeps its item and the same rental object
            // can stand in several groups.
            groups.AddItem(section, rentObject.name, std::make_unique<TAppItem>(allRentObjects.Object(position)));
        }
    }
}

QStringList getAppList(KxSQL &sql, const TAppSortGroups &groups, int index)
{
    // Read afresh instead of from the loaded group, so the answer does not depend on loadApps()
    // having run.
    if (index == 0)
        return Lookups::getRentObjectNames(sql, QStringLiteral("ORDER BY ") + roColumn(QStringLiteral("NAME")));
    // No order is asked for here, so the names come as the database delivers them.
    if (index >= groups.Count())
        return Lookups::getRentObjectNames(sql, QString());
    return groups.Items(index).Names();
}

} // namespace RentObjectList
