/*
 * Turns the criteria controls of the search form into the texts that the searches work with: start
 * and end of the period, a booking filter, a rent object filter and a company condition. The
 * controls are first copied into plain choice structures, and the functions that build the texts
 * get these instead of the group and date widgets. The booking filter and the rent object filter
 * start from the same copied choice.
 */
#include "reports/SucheNew.h"

#include "app/CompanyBox.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "reports/SearchCriteria.h"
#include "ui_SucheNew.h"

namespace {

GroupChoice groupChoice(const Ui::TSucheNew &ui)
{
    GroupChoice choice;
    choice.appartment = ui.rbAppartment->isChecked();
    choice.owner = ui.rbOwner->isChecked();
    choice.groupIndex = ui.cbAppartmentGroup->currentIndex();
    // Index -1 means that nothing is selected; the text then goes on empty instead of what an
    // editable box may still show.
    choice.groupText = choice.groupIndex >= 0 ? ui.cbAppartmentGroup->currentText() : QString();
    const int owner = ui.cbOwnerGroup->currentIndex();
    choice.ownerText = owner >= 0 ? ui.cbOwnerGroup->currentText() : QString();
    const QVariant id = owner >= 0 ? ui.cbOwnerGroup->itemData(owner) : QVariant();
    // Without a selected owner, or for an entry without item data, ownerId keeps its default.
    if (id.isValid())
        choice.ownerId = id.toInt();
    return choice;
}

} // namespace

void TSucheNew::getSearchPeriod(QString &start, QString &end) const
{
    SearchPeriodChoice choice;
    choice.freeSearch = m_ui->SuchDatum->currentWidget() == m_ui->Frei;
    choice.from = m_ui->Startdate->dateTime();
    choice.to = m_ui->Enddate->dateTime();
    choice.monthIndex = m_ui->cmbMonat->currentIndex();
    choice.currentYear = civilDate(Clock::instance().civilSeconds()).year();
    // When searchPeriod gives no period both texts stay as the caller passed them, so callers hand
    // in empty strings.
    if (const std::optional<SearchPeriodTexts> period = searchPeriod(choice)) {
        start = period->start;
        end = period->end;
    }
}

void TSucheNew::getBookingFilter(QString &text) const
{
    bookingFilter(groupChoice(*m_ui), m_services.sortGroups, m_services.dictionary, m_services.sql, text);
}

void TSucheNew::getRentObjectFilter(QString &text) const
{
    rentObjectFilter(groupChoice(*m_ui), m_services.sortGroups, m_services.dictionary, m_services.sql, text);
}

QString TSucheNew::getCompanyCondition(DBTable table) const
{
    const DBAdapter &dictionary = m_services.dictionary;
    const QString column =
        dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, QStringLiteral("COMPANY_ID"));
    return companyCondition(column, CompanyBox::chosenId(*m_ui->comboCompanyId), m_services.companies, m_services.sql);
}
