/*
 * Turns catalogue services into default-service rows and takes such a row through its editing
 * dialog. A row starts in catalogueRow, editorValues gives the dialog its texts, and applyEdit
 * checks what comes back and writes it into the row. Price and rate remain texts and pass through
 * the same two number helpers on the way out and back.
 */
#include "masterdata/RentObjectServices.h"

#include "app/AppConstants.h"
#include "app/Conversions.h"
#include "db/Leistungen.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"

namespace RentObjectServices {

namespace {

// An unreadable text counts as 0, so it is stored as a zero price and not refused.
QString priceText(const QString &typed)
{
    return NumberFormat::twoDecimals(SafeStrToFloat(typed, 0));
}

// A rate keeps its decimals: 7,5 stays 7,5.
QString taxText(const QString &typed)
{
    return NumberFormat::general(SafeStrToFloat(typed, 0));
}

void refuse(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment,
             text + QStringLiteral("\r\nDie Leistung wurde NICHT bearbeitet!"), 0, DiagButtons::Ok);
}

} // namespace

QStringList serviceGroups(const TLeistungen &catalogue)
{
    QStringList groups;
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (!groups.contains(catalogue.Get(i)->GROUP))
            groups << catalogue.Get(i)->GROUP;
    }
    return groups;
}

// The result holds the catalogue's own pointers, not copies, so it must not outlive the services
// it points to. An unknown group gives an empty list.
QList<const TLeistung *> groupServices(const TLeistungen &catalogue, const QString &group)
{
    QList<const TLeistung *> services;
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (catalogue.Get(i)->GROUP == group)
            services << catalogue.Get(i);
    }
    return services;
}

// The values are given by position, the empty first one being the count.
ServiceRow catalogueRow(const TLeistung &service)
{
    return {QString(),
            service.NAME,
            service.CHUNKS,
            NumberFormat::twoDecimals(service.COSTS),
            TypedNumber::writtenRate(service.TAX),
            service.MULTIPLICATION};
}

EditedService editorValues(const ServiceRow &row)
{
    return {row.description, row.chunks, priceText(row.price), taxText(row.net), row.dayPrice};
}

// Both checks come before the first assignment, so a refused edit cannot leave the row half
// changed.
bool applyEdit(ServiceRow &row, const EditedService &edited)
{
    if (edited.description.isEmpty()) {
        refuse(QStringLiteral("...kein Name angegeben!"), QStringLiteral("Sie haben keinen Name angegeben!"));
        return false;
    }
    if (edited.chunks.isEmpty()) {
        refuse(QStringLiteral("...keine Einheit angegeben!"), QStringLiteral("Sie haben keine Einheit angegeben!"));
        return false;
    }
    row.description = edited.description;
    row.chunks = edited.chunks;
    row.price = priceText(edited.price);
    row.net = taxText(edited.tax);
    row.dayPrice = edited.dayPrice;
    return true;
}

} // namespace RentObjectServices
