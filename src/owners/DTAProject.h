#pragma once

#include <QMap>
#include <QString>

// What became of a project's save: a project lacking bank data is another matter than a file the
// disk did not take.
struct DTAProjectSave {
    enum class Result {
        Saved,
        Incomplete, // a header key or every record missing (nothing written), or a record lacking a value
        NotWritten, // the file could not be written; the one there before stays as it was
    };
    Result result = Result::Saved;
    // Why the file was not written, as the system tells it.
    QString writeError;

    bool saved() const { return result == Result::Saved; }
};

// One collective transfer order as a project file (".dtc"): the ordering party in section
// "Header" and one line per transfer in section "Data". The owner-statement print fills it and
// hands the saved file to the DTA wizard.
class DTAProject {
public:
    DTAProject();

    // A key not set yet is added with the empty value.
    QString getHeaderValue(const QString &key);
    void setHeaderValue(const QString &key, const QString &value);

    void setIdentity(const QString &value);
    void setVersion(const QString &value);
    void setDataDelim(const QString &value);
    void setMarker(const QString &value);
    void setDate(const QString &value);
    void setBLZDiskReceiver(const QString &value);
    void setKdName(const QString &value);
    void setKdKto(const QString &value);
    void setBankName(const QString &value);
    void setWohnort(const QString &value);
    void setWaehrung(const QString &value);

    // A record holds only values that are not empty: an empty value removes the key, and a
    // record left without values is no record.
    void setRecordValue(int record, const QString &key, const QString &value);

    void setRBlz(int record, const QString &value);
    void setRKtnr(int record, const QString &value);
    void setRName(int record, const QString &value);
    void setSBlz(int record, const QString &value);
    void setSKtnr(int record, const QString &value);
    void setSName(int record, const QString &value);
    void setAmount(int record, const QString &value);
    void setNote(int record, const QString &value);

    // Starts the first record when none is started yet.
    int currentRecord();
    void newRecord();
    // The records that hold at least one value.
    int getRecordCount() const;
    // Where a complete project puts the record among the transfers of its file (from 1), 0 for
    // no record: the file follows the order of the record numbers as texts.
    int placeInFile(int record) const;

    // Writes the file afresh. Incomplete without writing when a header key is missing or there is
    // no record; incomplete after writing when a record lacks one of its eight values (it is left
    // out and its "DataN" number skipped); not written, with the reason, when the file cannot be
    // written.
    DTAProjectSave saveToFile(const QString &fileName) const;

private:
    bool hasAllHeaderKeys() const;
    static bool isComplete(const QMap<QString, QString> &record);
    QString dataLine(const QMap<QString, QString> &record) const;

    QMap<QString, QString> m_header;
    // Keyed by the record number as text, so "10" sorts before "2" and the file follows that order.
    QMap<QString, QMap<QString, QString>> m_records;
    int m_currentRecord = 0;
};
