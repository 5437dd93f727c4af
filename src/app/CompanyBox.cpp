/*
 * Fills a combo box with companies, the name as text and the id as item data, so that choosing and
 * reading back work by id even when two companies share a name.
 */
#include "app/CompanyBox.h"

#include "app/CompanyRecords.h"

#include <QComboBox>

namespace CompanyBox {

QString shownName(const CompanyRecords &companies, const QString &id)
{
    const QString name = companies.value(id, QStringLiteral("COMPANY"));
    return name.isEmpty() ? id : name;
}

void addCompanies(QComboBox &box, const CompanyRecords &companies, const QStringList &ids)
{
    for (const QString &id : ids)
        box.addItem(shownName(companies, id), id);
}

QString chosenId(const QComboBox &box)
{
    return box.currentIndex() < 0 ? QString() : box.currentData().toString();
}

void chooseId(QComboBox &box, const QString &id)
{
    // findData gives -1 for an unknown id, and that index clears the choice.
    box.setCurrentIndex(box.findData(id));
}

} // namespace CompanyBox
