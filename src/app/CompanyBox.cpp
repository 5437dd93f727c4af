#include "app/CompanyBox.h"

#include "app/CompanyRecords.h"

#include <QComboBox>

namespace {

QString fieldOf(const CompanyRecord &record, const QString &field)
{
    const auto found = record.find(field);
    return found == record.end() ? QString() : found->second;
}

QString nameOf(const CompanyRecords &companies, const QString &id)
{
    const QString idField = QStringLiteral("ID");
    for (const CompanyRecord &record : companies.records()) {
        if (fieldOf(record, idField) == id)
            return fieldOf(record, QStringLiteral("COMPANY"));
    }
    return {};
}

} // namespace

namespace CompanyBox {

void addCompanies(QComboBox &box, const CompanyRecords &companies, const QStringList &ids)
{
    for (const QString &id : ids) {
        const QString name = nameOf(companies, id);
        box.addItem(name.isEmpty() ? id : name, id);
    }
}

QString chosenId(const QComboBox &box)
{
    return box.currentIndex() < 0 ? QString() : box.currentData().toString();
}

void chooseId(QComboBox &box, const QString &id)
{
    box.setCurrentIndex(box.findData(id));
}

} // namespace CompanyBox
