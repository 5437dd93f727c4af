#include "app/CompanyBox.h"

#include "app/CompanyRecords.h"

#include <QComboBox>

namespace CompanyBox {

void addCompanies(QComboBox &box, const CompanyRecords &companies, const QStringList &ids)
{
    for (const QString &id : ids) {
        const QString name = companies.value(id, QStringLiteral("COMPANY"));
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
