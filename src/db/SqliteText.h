#pragma once

#include <QByteArrayView>
#include <QString>

// The text of an SQLite value as the program wrote it: UTF-8. Bytes that are not valid UTF-8
// were written by other software in Windows-1252 (a "°" or "ä" of one byte each) and are read as
// such, value by value, so that saving the record back keeps every character.
namespace SqliteText {

QString decode(QByteArrayView bytes);

} // namespace SqliteText
