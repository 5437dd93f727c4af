#pragma once

#include <QString>
#include <stdexcept>

// A file of the program folder could not be created or written.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
