#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DBAdapter;

// A booking request has 23 fields: 0 to 17 the texts of table re's columns below, 18 to 21 the
// counts of adults, children, infants and pets, 22 the guest's message.
namespace RequestFields {

inline constexpr int Count = 23;
inline constexpr int FirstCount = 18;
inline constexpr int Message = 22;

// The column keys of fields 0 to 17, in field order.
inline constexpr std::array<const char *, FirstCount> TextColumns = {
    "TYPE",    "REQ_DATE",       "REQ_TIME",      "NAME", "SURNAME", "TITLE",     "STREET",      "ZIP_CODE", "CITY",
    "COUNTRY", "PHONE_BUSINESS", "PHONE_PRIVATE", "FAX",  "EMAIL",   "OBJECT_ID", "OBJECT_NAME", "START",    "END"};

// The passenger rows that fields 18 to 21 fill, in field order.
inline constexpr std::array<const char *, Message - FirstCount> CountNames = {"Erwachsene", "Kinder", "Kleinkinder",
                                                                              "Haustiere"};

// The fields of a data text: the first 22 "|" end fields 0 to 21, field 22 is the rest with a
// final "|" and line break removed (the message may hold "|" itself); a rest of only the line
// break gives an empty message. None when the text holds fewer than 22 "|".
std::optional<QStringList> split(const QString &dataText);

// Why the fields cannot be stored, in words; empty when they can. Fields 0 to 21 may hold no
// control character (the counts are stored between the separators of a list text), the message
// none but CR, LF and TAB, and fields 0 to 17 no more characters than their columns.
QString problem(const QStringList &fields, const DBAdapter &dictionary);

} // namespace RequestFields
