#pragma once

#include "masterdata/RentObjectListTexts.h"

#include <QList>
#include <QStringList>

class TLeistung;
class TLeistungen;

// The services page of the rental-object editor: the catalogue by group and the editing of a
// chosen default service.
namespace RentObjectServices {

// Each group once, in the order of first appearance.
QStringList serviceGroups(const TLeistungen &catalogue);
QList<const TLeistung *> groupServices(const TLeistungen &catalogue, const QString &group);
// The catalogue service as a default-service row (price "0.00", VAT "0"); the count stays empty.
ServiceRow catalogueRow(const TLeistung &service);

struct EditedService {
    QString description;
    QString chunks;
    QString price;
    QString tax;
    bool dayPrice = false;
};
// What the service dialog is pre-filled with: price and VAT read as numbers (0 when unreadable).
EditedService editorValues(const ServiceRow &row);
// Takes the dialog's values into the row, its count unchanged; an empty name or unit is refused
// with its message and leaves the row as it was.
bool applyEdit(ServiceRow &row, const EditedService &edited);

} // namespace RentObjectServices
