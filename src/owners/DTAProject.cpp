/*
 * Collects the header values and the transfers of a project as texts under their keys and writes
 * them out as the entries of an ini file. The named setters pass through setHeaderValue and
 * setRecordValue, which hold the rules for empty values. currentRecord and newRecord only supply
 * record numbers; a record comes into being with its first value. saveToFile checks the header,
 * builds the entries in the order of the record map and replaces the file in a single step.
 */
#include "owners/DTAProject.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"

#include <QStringList>
#include <iterator>

namespace {

const QString HeaderSection = QStringLiteral("Header");
const QString DataSection = QStringLiteral("Data");

// The header keys in the order of the file.
const QStringList HeaderKeys = {
    QStringLiteral("Identity"), QStringLiteral("Version"),  QStringLiteral("DataDelim"),
    QStringLiteral("Marker"),   QStringLiteral("Date"),     QStringLiteral("BLZDiskReceiver"),
    QStringLiteral("KdName"),   QStringLiteral("KdKto"),    QStringLiteral("BankName"),
    QStringLiteral("Wohnort"),  QStringLiteral("Waehrung"),
};

// The fields of a transfer line in the order of the file.
const QStringList RecordKeys = {
    QStringLiteral("RBlz"),  QStringLiteral("RKtnr"), QStringLiteral("RName"),  QStringLiteral("SBlz"),
    QStringLiteral("SKtnr"), QStringLiteral("SName"), QStringLiteral("Amount"), QStringLiteral("Note"),
};

// Read once, when the project is constructed: a project kept open past midnight keeps its date
// unless setDate changes it.
QString today()
{
    return shortDateText(civilDate(Clock::instance().civilSeconds()));
}

} // namespace

// Fills six of the eleven header keys. Until BLZDiskReceiver, KdName, KdKto, BankName and Wohnort
// are present too, saveToFile writes nothing and gives Incomplete.
DTAProject::DTAProject()
{
    m_header.insert(QStringLiteral("Waehrung"), QStringLiteral("Euro"));
    m_header.insert(QStringLiteral("DataDelim"), QStringLiteral("|"));
    m_header.insert(QStringLiteral("Identity"), QStringLiteral("Brelvo Vurizizara"));
    m_header.insert(QStringLiteral("Marker"), QStringLiteral("GK"));
    m_header.insert(QStringLiteral("Version"), QStringLiteral("1.0"));
    m_header.insert(QStringLiteral("Date"), today());
}

QString DTAProject::getHeaderValue(const QString &key)
{
    // The subscript adds a missing key, so even asking for a value makes hasAllHeaderKeys count
    // that key as present. This is why the method is not const.
    return m_header[key];
}

void DTAProject::setHeaderValue(const QString &key, const QString &value)
{
    // An empty value is stored as well, unlike in a record, and satisfies the check for the header
    // keys.
    m_header.insert(key, value);
}

void DTAProject::setIdentity(const QString &value)
{
    setHeaderValue(QStringLiteral("Identity"), value);
}

void DTAProject::setVersion(const QString &value)
{
    setHeaderValue(QStringLiteral("Version"), value);
}

void DTAProject::setDataDelim(const QString &value)
{
    // dataLine looks the delimiter up at save time, so a change also applies to transfers entered
    // earlier.
    setHeaderValue(QStringLiteral("DataDelim"), value);
}

void DTAProject::setMarker(const QString &value)
{
    setHeaderValue(QStringLiteral("Marker"), value);
}

void DTAProject::setDate(const QString &value)
{
    setHeaderValue(QStringLiteral("Date"), value);
}

void DTAProject::setBLZDiskReceiver(const QString &value)
{
    setHeaderValue(QStringLiteral("BLZDiskReceiver"), value);
}

void DTAProject::setKdName(const QString &value)
{
    setHeaderValue(QStringLiteral("KdName"), value);
}

void DTAProject::setKdKto(const QString &value)
{
    setHeaderValue(QStringLiteral("KdKto"), value);
}

void DTAProject::setBankName(const QString &value)
{
    setHeaderValue(QStringLiteral("BankName"), value);
}

void DTAProject::setWohnort(const QString &value)
{
    setHeaderValue(QStringLiteral("Wohnort"), value);
}

void DTAProject::setWaehrung(const QString &value)
{
    setHeaderValue(QStringLiteral("Waehrung"), value);
}

void DTAProject::setRecordValue(int record, const QString &key, const QString &value)
{
    const QString number = QString::number(record);
    // The first value that is not empty creates the record through the subscript.
    if (!value.isEmpty()) {
        m_records[number].insert(key, value);
        return;
    }
    // Looked up with find, as the subscript would create an empty record just to clear a value in
    // it.
    const auto found = m_records.find(number);
    if (found == m_records.end())
        return;
    // Once the last value is gone the record goes too. Otherwise getRecordCount would count it and
    // saveToFile would take it for an incomplete transfer.
    found->remove(key);
    if (found->isEmpty())
        m_records.erase(found);
}

// The key in each of these setters must be spelled as in RecordKeys; under another spelling
// isComplete would miss the value and the transfer would be left out.
void DTAProject::setRBlz(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("RBlz"), value);
}

void DTAProject::setRKtnr(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("RKtnr"), value);
}

void DTAProject::setRName(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("RName"), value);
}

void DTAProject::setSBlz(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("SBlz"), value);
}

void DTAProject::setSKtnr(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("SKtnr"), value);
}

void DTAProject::setSName(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("SName"), value);
}

void DTAProject::setAmount(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("Amount"), value);
}

void DTAProject::setNote(int record, const QString &value)
{
    setRecordValue(record, QStringLiteral("Note"), value);
}

int DTAProject::currentRecord()
{
    // 0 means that no record has been started; numbers begin at 1.
    if (m_currentRecord <= 0)
        newRecord();
    return m_currentRecord;
}

void DTAProject::newRecord()
{
    // Only the number moves on. Two calls in a row leave a number without a record, which does no
    // harm as the file counts its lines itself.
    ++m_currentRecord;
}

int DTAProject::getRecordCount() const
{
    return static_cast<int>(m_records.size());
}

int DTAProject::placeInFile(int record) const
{
    const auto found = m_records.constFind(QString::number(record));
    // With records 1, 2 and 10 the map holds "1", "10", "2": record 10 gives 2 and record 2 gives
    // 3.
    return found == m_records.cend() ? 0 : static_cast<int>(std::distance(m_records.cbegin(), found)) + 1;
}

DTAProjectSave DTAProject::saveToFile(const QString &fileName) const
{
    using Result = DTAProjectSave::Result;
    // Checked before the file is touched, so an earlier project file survives this refusal.
    if (!hasAllHeaderKeys() || m_records.isEmpty())
        return {Result::Incomplete, {}};
    QList<IniFile::Entry> entries;
    // Follows HeaderKeys and not the map, so a key outside that list is not written.
    for (const QString &key : HeaderKeys)
        entries.append({HeaderSection, key, m_header.value(key)});
    bool allComplete = true;
    int number = 0;
    for (const QMap<QString, QString> &record : m_records) {
        // Counted before the check: if the second of three records is incomplete, the file holds
        // Data1 and Data3.
        ++number;
        if (!isComplete(record)) {
            allComplete = false;
            continue;
        }
        entries.append({DataSection, QStringLiteral("Data%1").arg(number), dataLine(record)});
    }
    // Owners' names and bank accounts are personal data. Written whole, so that a failure leaves
    // the project as it was.
    IniFile file(fileName, IniFile::Access::Private);
    if (!file.replaceWith(entries)) {
        // An empty reason means the system reported no error, and the refusal is then put down to
        // a line break in a value.
        const QString reason = file.errorString();
        return {Result::NotWritten, reason.isEmpty() ? QStringLiteral("ein Wert enthält einen Zeilenumbruch") : reason};
    }
    // Incomplete at this point means that the file was written, without the records that lack a
    // value.
    return {allComplete ? Result::Saved : Result::Incomplete, {}};
}

bool DTAProject::hasAllHeaderKeys() const
{
    for (const QString &key : HeaderKeys) {
        if (!m_header.contains(key))
            return false;
    }
    return true;
}

bool DTAProject::isComplete(const QMap<QString, QString> &record)
{
    // Presence is enough, as setRecordValue never stores an empty value.
    for (const QString &key : RecordKeys) {
        if (!record.contains(key))
            return false;
    }
    return true;
}

QString DTAProject::dataLine(const QMap<QString, QString> &record) const
{
    // The delimiter also follows the last field, since TDTADisc::FillInDelimString gives a field
    // only when a delimiter comes after it.
    const QString delimiter = m_header.value(QStringLiteral("DataDelim"));
    QString line;
    for (const QString &key : RecordKeys)
        line += record.value(key) + delimiter;
    return line;
}
