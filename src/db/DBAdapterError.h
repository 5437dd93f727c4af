#pragma once

#include <QString>
#include <stdexcept>

// What the data dictionary raises: a column key that a table lacks, or a schema script that
// cannot be saved. The application's handler shows message() to the user.
class DBAdapterError : public std::runtime_error {
public:
    explicit DBAdapterError(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};
