#pragma once

#include <QString>
#include <cstdint>

class DBAdapter;
class KxSQL;

// Writes the vacancy file of a window from the rental objects and bookings of the database.
class VacancyFileWriter {
public:
    VacancyFileWriter(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

    // Creates the file's folder when it is missing (one level) and replaces the file as a whole:
    // a write that fails throws FileError and leaves an older file as it was. So does a failed
    // read of the database, which would let booked days look free.
    void write(const QString &fileName, int64_t windowStart, int64_t windowEnd);

private:
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
