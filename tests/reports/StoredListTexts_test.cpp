#include "db/MiniDbReader.h"
#include "db/SqliteText.h"
#include "db/minidb/TableNotation.h"
#include "reports/StoredListTexts.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The guest's cell read from a snapshot's bytes is the cell of the text they convert to, as the
// result list reads it (empty without a record); returns whether the bytes were read in place.
bool expectGuestAsConverted(const QByteArray &bytes)
{
    const QString text = SqliteText::decode(bytes);
    const MiniDbReader reader(text);
    bool inPlace = true;
    for (const bool withAddress : {false, true}) {
        const QString converted = reader.isEmpty() ? QString() : StoredListTexts::guest(reader, withAddress);
        const std::optional<QString> read = StoredListTexts::guestOfUtf8(bytes, withAddress);
        if (read)
            EXPECT_EQ(*read, converted) << toNotation(bytes).toStdString() << ' ' << withAddress;
        inPlace = inPlace && read.has_value();
    }
    return inPlace;
}

struct GuestCase {
    const char *name;
    const char *notation;
    bool inPlace;
};

// clang-format off
const GuestCase guestCases[] = {
    {"address", "TITLE|NAME|FIRSTNAME|STREET|STREET_NUMBER|ZIP_CODE|CITY#Herr|M\xC3\xBCller|J\xC3\xBCrgen|Hauptstr.|5|12345|K\xC3\xB6ln;", true},
    {"letter case and missing city", "firstname|Name|Street|street_number|zip_code#Anna|Gast|Weg|1|999;", true},
    {"no name", "CITY#Berlin;", true},
    {"no record", "NAME|FIRSTNAME#Gast|Anna", true},
    {"no header", "Gast|Anna;", true},
    {"record closed by a group end", "NAME|FIRSTNAME#Gast|Anna#;", true},
    {"fewer values than names", "NAME|FIRSTNAME|CITY#Gast;", true},
    {"second record", "NAME|FIRSTNAME#A|B;C|D;", true},
    {"record end inside the header", "NA;ME|FIRSTNAME#A|B;", false},
    {"header not ASCII", "N\xC3\x84ME|NAME|FIRSTNAME#x|A|B;", false},
    {"Windows-1252", "NAME|FIRSTNAME#M\xFCller|J\xFCrgen;", false},
    {"byte order mark first", "\xEF\xBB\xBFNAME|FIRSTNAME#A|B;", false},
    {"byte order mark in a value", "NAME|FIRSTNAME#\xEF\xBB\xBF" "A|B;", false},
};
// clang-format on

TEST(StoredListTexts, ReadsAGuestFromItsBytesAsFromItsText)
{
    for (const GuestCase &guest : guestCases) {
        SCOPED_TRACE(guest.name);
        EXPECT_EQ(expectGuestAsConverted(fromNotation(guest.notation)), guest.inPlace);
    }
}

// Random snapshots of separators, names, letters, UTF-8 and Windows-1252 umlauts and byte order
// marks, with a fixed seed.
TEST(StoredListTexts, ReadsRandomGuestsFromTheirBytesAsFromTheirTexts)
{
    static const char *const pieces[] = {
        "|", "#",        ";",    "NAME",         "firstname", "CITY",   "ZIP_CODE",
        "a", "\xC3\xA4", "\xE4", "\xEF\xBB\xBF", " ",         "Street", "STREET_NUMBER"};
    QRandomGenerator random(20261215);
    for (int run = 0; run < 5000; ++run) {
        QByteArray notation;
        for (int length = random.bounded(24); length > 0; --length)
            notation += pieces[random.bounded(static_cast<int>(std::size(pieces)))];
        expectGuestAsConverted(fromNotation(notation));
    }
}

} // namespace
