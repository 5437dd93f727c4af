#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

class MiniDbReader;

// The texts the result lists show for the stored lists of a booking and its rental object, read
// in place: empty where the list holds nothing to show (the lists then show their own mark).
namespace StoredListTexts {

// The sum of the persons' counts ("VALUE").
QString personCount(const MiniDbReader &persons);
// "Erwachsener 2, Kind 1": each person type with a count other than 0.
QString personList(const MiniDbReader &persons);
// "Name, Vorname" of the guest's first record, with ", Straße Nr (PLZ Ort)" where asked for and
// held; empty without the name fields.
QString guest(const MiniDbReader &guest, bool withAddress);
// What guest() gives for the snapshot's UTF-8 bytes converted, and empty where they hold no
// record, read from the bytes without converting them all; nullopt where only the converted text
// tells: for null bytes, bytes other than UTF-8 and malformed snapshots.
std::optional<QString> guestOfUtf8(QByteArrayView snapshot, bool withAddress);
// "2x Frühstück,1x Handtücher"; empty without the description and count fields.
QString serviceList(const MiniDbReader &services);
// The descriptions joined by ","; empty without the description and active fields.
QString equipment(const MiniDbReader &equipment);

} // namespace StoredListTexts
