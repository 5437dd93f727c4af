#pragma once

#include "requests/RequestFileImporter.h"

#include <QString>
#include <cstdint>
#include <memory>

class IdSource;
class KxSQL;
class TProgressForm;
struct WorkstationSettings;

// The program's link to the online booking-request service Orvanta: it writes the vacancy file
// that a send uploads and imports the request files that a receive fetches, logging into its
// progress window. The work itself is done by VacancyFileWriter and RequestFileImporter.
// Settings are read when they are needed, so a change in the settings frame counts at once.
class Orvanta {
public:
    // Runs on the program's main SQL component; draws request ids from the ids given.
    Orvanta(KxSQL &sql, IdSource &ids, const WorkstationSettings &settings);
    ~Orvanta();
    Orvanta(const Orvanta &) = delete;
    Orvanta &operator=(const Orvanta &) = delete;

    // The process's link, made on the first call on the component that setInstanceConnection()
    // named, with NetControl's ids and the workstation's settings; it lives until the process ends.
    static Orvanta &getInstance();
    static void setInstanceConnection(KxSQL *mainSql);

    // Appends a row to the progress window's log.
    void log(const QString &text);
    TProgressForm &progressWindow() const { return *m_progressWindow; }

    // Writes the vacancy file of the window (Unix seconds of the local calendar, start and end at
    // 00:00) as VAKANZENNAME into VAKANZENPATH_LOCAL, or into the program's tmp folder when that
    // is empty, and logs whether the file is there. Without a file name it shows an error and
    // writes nothing. Throws FileError when the file cannot be written; an older file stays.
    void createVacancyFile(int64_t windowStart, int64_t windowEnd);

    // Imports one downloaded request file as a row of the booking-requests table.
    RequestImport importRequestFile(const QString &fileName);

private:
    QString vacancyFolder() const;

    KxSQL &m_sql;
    IdSource &m_ids;
    const WorkstationSettings &m_settings;
    std::unique_ptr<TProgressForm> m_progressWindow;
};
