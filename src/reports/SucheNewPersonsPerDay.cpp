/*
 * Counts the persons for the days of the form's period and shows them as a new result tab. Four
 * check boxes choose among arrivals, departures, bookings and reservations.
 */
#include "reports/SucheNew.h"

#include "reports/PersonsPerDay.h"
#include "ui_SucheNew.h"

void TSucheNew::Button8Click(const QObject *sender)
{
    if (!columnsChosen())
        return;
    QString from;
    QString to;
    getSearchPeriod(from, to);
    QString filter;
    getBookingFilter(filter);
    PersonsPerDayOptions options;
    options.arrivals = m_ui->cbPersonenprotagAnreisen->isChecked();
    options.departures = m_ui->cbPersonenprotagAbreisen->isChecked();
    options.bookings = m_ui->cbPersonenprotagBuchungen->isChecked();
    options.reservations = m_ui->cbPersonenprotagReservierungen->isChecked();
    PersonsPerDay persons(m_services.sql, m_services.dictionary);
    // Unlike the lodging and services lists, this table takes no checked columns.
    const ResultTable table = PersonsPerDay::table(persons.countDays(from, to, options, filter));
    addCountedResult(sender, table, QStringLiteral("Personen pro Tag"), QStringLiteral("S:Personen pro Tag"));
}
