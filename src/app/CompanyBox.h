#pragma once

#include <QString>
#include <QStringList>

class CompanyRecords;
class QComboBox;

// A combo box of the agency's companies: each entry shows the company's name and keeps its number,
// which is what is stored and compared. A number that no company has, or whose company has no
// name, shows as the number.
namespace CompanyBox {

// What an entry of the company shows: its name, or the number when it has none.
QString shownName(const CompanyRecords &companies, const QString &id);
// Appends one entry per number, in the given order.
void addCompanies(QComboBox &box, const CompanyRecords &companies, const QStringList &ids);
// The chosen entry's number; empty while no entry is chosen.
QString chosenId(const QComboBox &box);
// Chooses the entry of the number; none when no entry has it.
void chooseId(QComboBox &box, const QString &id);

} // namespace CompanyBox
