#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The separator bytes of the stored format, spelled as every stored list has always known them.
inline constexpr char GroupSeperator = '\x1D';  // ends the header of field names
inline constexpr char RecordSeperator = '\x1E'; // ends a record
inline constexpr char UnitSeperator = '\x1F';   // stands between two names or two values

class TMiniDB;

// The texts without the three separator bytes, ready to be written as names or values: one such
// byte in a typed name would shift every later value and record of the table.
QStringList withoutSeparators(QStringList texts);

// Called while the records are counted, once per byte read: the position reached and the size.
using TProgressEvent = std::function<void(const TMiniDB &sender, qint64 position, qint64 size)>;

// A file of a table could not be opened, read or written.
class MiniDbFileError : public std::runtime_error {
public:
    explicit MiniDbFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A small table of named fields and records held in one byte string: the format of every
// list-valued column. The header is the field names joined by UnitSeperator and closed by
// GroupSeperator; each record is its values joined by UnitSeperator and closed by
// RecordSeperator. Nothing is escaped or counted, so malformed text is read by the same
// scanning rules without complaint; changes that do not fit leave the table as it is.
//
// The operations under their long-standing names work on bytes; their "Text" twins take and
// give UTF-8 text, the encoding of every list the program stores.
//
// Indexes count records from 0; a negative index reads nothing and changes nothing.
class TMiniDB {
public:
    TMiniDB() = default;

    // Optional; set by whoever wants to follow a long count.
    TProgressEvent OnProgress;

    // Empties the table and writes the header; an empty list gives one field with an empty name.
    void CreateDB(const QByteArrayList &fieldNames);
    void CreateDBText(const QStringList &fieldNames);
    // Empties the table, header included.
    void ClearDB();

    // Appends a record whatever its number of values.
    void NewRecord(const QByteArrayList &values);
    void NewRecordText(const QStringList &values);
    // Inserts before record index; an index equal to the record count appends. Only a record
    // with as many values as there are fields is inserted.
    void InsertRecord(qsizetype index, const QByteArrayList &values);
    void InsertRecordText(qsizetype index, const QStringList &values);
    // Replaces record index; only a record with as many values as there are fields is written.
    void EditRecord(qsizetype index, const QByteArrayList &values);
    void EditRecordText(qsizetype index, const QStringList &values);
    // The same as EditRecord: a list of another length than the field count changes nothing.
    void Put(qsizetype index, const QByteArrayList &values);
    void DelteRecord(qsizetype index);

    // The values of record index, empty when there is no such record.
    QByteArrayList GetRecord(qsizetype index) const;
    QStringList GetRecordText(qsizetype index) const;
    // The same as GetRecord.
    QByteArrayList Get(qsizetype index) const;
    // Empty unless the data holds a header.
    QByteArrayList GetFieldNames() const;
    QStringList GetFieldNamesText() const;
    qsizetype GetFieldCount() const;
    // Every RecordSeperator of the data counts, also one inside the header.
    qsizetype GetRecordCount() const;
    qint64 GetSize() const;

    // The whole data, byte for byte: what is stored.
    QByteArray RawData() const;
    QString RawText() const;
    // Writes at the current position, overwriting or extending; the data is not emptied first.
    void WriteRawData(QByteArrayView bytes);
    void WriteRawText(const QString &text);

    // Both throw MiniDbFileError when the file cannot be written or read; a failed load leaves
    // the table as it was.
    void SaveToFile(const QString &fileName) const;
    void LoadFromFile(const QString &fileName);

private:
    void moveToEnd() const { m_position = m_data.size(); }

    QByteArray m_data;
    // Where WriteRawData writes: 0 on an empty table, behind the header after GetFieldNames,
    // kept by GetSize and SaveToFile, and at the end after every other read or change. Reads
    // move it, which is why it is mutable.
    mutable qsizetype m_position = 0;
};
