/*
 * Holds the constant column tables of the report lists and answers lookups in them. The rows stand
 * in one array per kind of list, are wrapped with their length and gathered in Tables, whose index
 * is the list type. getColumnTable picks a table, getCompareType searches it by caption, and
 * getColumnAlignment derives the alignment from the compare kind found, so one number in a row
 * decides both. The data is static and read-only, so the row pointers handed out stay valid while
 * the program runs.
 */
#include "reports/SearchColumns.h"

#include <array>

namespace SearchColumns {

// The joins expect a statement that calls its main table a and has no other use for the names ro,
// ai and cu. Being left joins, they keep a booking that has no matching record and give null in
// the joined fields. Each row below whose field starts with ro., ai. or cu. names the matching
// join; a new row must do the same, or its field has no table to come from.
const char *const JoinRentObjects = "LEFT JOIN ro ON a.rentobject = ro.rentobject_id";
const char *const JoinInvoices = "LEFT JOIN ai ON a.invoice_id = ai.invoice_id";
const char *const JoinGuests = "LEFT JOIN cu ON a.customer = cu.guest_id";

} // namespace SearchColumns

namespace {

using namespace SearchColumns;

// Fills the places a column does not use, so that no text field of a row is a null pointer.
constexpr const char *No = "";

// "An / Abreise"; the list with the next arrival of the rental object has the last row too.
const sSearchColumn_t ArrivalNextColumns[] = {
    {"Typ", "type_val", "SJD.TYPE", No, No, No, No, 1, 0},
    {"Buchungsnummer", "assignment_id", "SJD.ID", No, No, No, No, 1, 1},
    {"Anreise", "start_date", "SJD.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SJD.END", No, No, No, No, 3, 2},
    {"Vermietobjekt", "ro.name", "SJD.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Kurabgabe", "cure_charge_val", "SJD.CURE_CHARGE_VAL", No, No, No, No, 2, 1},
    {"Zusatzkosten", "extra_charges_val", "SJD.EXTRA_CHARGES_VAL", No, No, No, No, 2, 1},
    {"Restbetrag", "ai.rem_amount", "SJD.REM_AMOUNT", No, No, "remamount", JoinInvoices, 2, 1},
    {"Information", "information, description", "SJD.INFORMATION", No, No, "INFORMATION_DESCRIPTION", No, 0, 0},
    {"Personenanzahl", "persons_val", "SJD.PERSONSCOUNT", No, No, "PERSONS_COUNT", No, 4, 1},
    {"Personenliste", "persons_val", "SJD.PERSONSLIST", No, No, No, No, 4, 0},
    {"Gast", "guest_data", "SJD.GUEST", No, No, No, No, 4, 0},
    {"Leistungen", "services", "SJD.SERVICE", No, No, No, No, 4, 0},
    {"Zusatzausstattung", "ro.environment", "SJD.ENVIRONMENT", No, No, "environment", JoinRentObjects, 4, 0},
    {"nächste Anreise", No, "SJD.NEXT_BOOKING", No, No, No, No, 2, 2},
};

// Columns with a sum name also have an average name; the others leave both unused. "Tage" names
// two date fields but only one result name, so it is not a plain field read. "Leistungen" and
// "Leistungsdetails" take the same field, and the second has a result name of its own to keep them
// apart. "Leistungen" compares as a number here but as text in list types 0, 1 and 7, which is why
// a lookup needs the list type besides the caption.
const sSearchColumn_t BookingColumns[] = {
    {"Buchungsnummer", "assignment_id", "SBOOK.ID", No, No, No, No, 1, 1},
    {"Vermietobjekt", "ro.name", "SBOOK.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Anreise", "start_date", "SBOOK.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SBOOK.END", No, No, No, No, 3, 2},
    {"Tage", "start_date, end_date", "SBOOK.DAYS", "SBOOK.SUM_DAYS", "SBOOK.DUR_DAYS", "DAYS_COUNT", No, 1, 1},
    {"Mietwert", "ow_rentval", "SBOOK.RENTVAL", "SBOOK.SUM_RENTVAL", "SBOOK.DUR_RENTVAL", No, No, 2, 1},
    {"Endreinigung", "cleaning", "SBOOK.CLEANING", "SBOOK.SUM_CLEANING", "SBOOK.DUR_CLEANING", No, No, 2, 1},
    {"Zusatzkosten", "extra_charges_val", "SBOOK.EXTRA_CHARGES_VAL", "SBOOK.SUM_EXTRA_CHARGES_VAL",
     "SBOOK.DUR_EXTRA_CHARGES_VAL", No, No, 2, 1},
    {"Zusatzabzüge", "extra_discounts_val", "SBOOK.EXTRA_DISCOUNTS_VAL", "SBOOK.SUM_EXTRA_DISCOUNTS_VAL",
     "SBOOK.DUR_EXTRA_DISCOUNTS_VAL", No, No, 2, 1},
    {"Kurabgabe", "cure_charge_val", "SBOOK.CURE_CHARGE", "SBOOK.SUM_CURE_CHARGE", "SBOOK.DUR_CURE_CHARGE", No, No, 2,
     1},
    {"Abrechnungswert (Brutto)", "priceclass_val", "SBOOK.AMOUNT", "SBOOK.SUM_AMOUNT", "SBOOK.DUR_AMOUNT", No, No, 2,
     1},
    {"Abrechnungswert (Netto)", "priceclass_val_net", "SBOOK.AMOUNT_NET", "SBOOK.SUM_AMOUNT_NET",
     "SBOOK.DUR_AMOUNT_NET", No, No, 2, 1},
    {"Abrechnungswert (USt)", "priceclass_val_vat", "SBOOK.AMOUNT_VAT", "SBOOK.SUM_AMOUNT_VAT", "SBOOK.DUR_AMOUNT_VAT",
     No, No, 2, 1},
    {"Provision", "brokerage_val", "SBOOK.BROKERAGE", "SBOOK.SUM_BROKERAGE", "SBOOK.DUR_BROKERAGE", No, No, 2, 1},
    {"Gast", "guest_data", "SBOOK.GUEST", No, No, No, No, 4, 0},
    {"Personenanzahl", "persons_val", "SBOOK.PERSON_COUNT", "SBOOK.SUM_PERSONS", "SBOOK.DUR_PERSONS", "PERSONS_COUNT",
     No, 4, 1},
    {"Personenliste", "persons_val", "SBOOK.PERSONSLIST", No, No, No, No, 4, 0},
    {"Leistungen", "services", "SBOOK.SERVICES", "SBOOK.SUM_SERVICES", "SBOOK.DUR_SERVICES", No, No, 4, 1},
    {"Leistungsdetails", "services", "SBOOK.SERVICE_DETAILS", No, No, "svdetails", No, 4, 0},
};

// The first row carries two SQL expressions in one text: the company's invoice number gets its
// result name COINVID inside the expression, the booking's own invoice_id is the second. Code that
// adds a result name to such a field must not treat it as a single expression. The amount from ai
// is read as amount_, which keeps it apart from a plain amount field.
const sSearchColumn_t InvoiceColumns[] = {
    {"Rechnungsnummer", "ai.company_invoice_id as COINVID, a.invoice_id", "SINV.ID", No, No, "invoice_id", JoinInvoices,
     1, 1},
    {"Rechnungsdatum", "ai.date_val", "SINV.DATE", No, No, "aidate_val", JoinInvoices, 3, 2},
    {"Vermietobjekt", "ro.name", "SINV.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Anreise", "start_date", "SINV.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SINV.END", No, No, No, No, 3, 2},
    {"Gastnummer", "customer", "SINV.CUSTOMER_ID", No, No, No, No, 1, 1},
    {"Mietwert", "rent_val", "SINV.RENTVAL", "SINV.SUM_RENTVAL", "SINV.DUR_RENTVAL", No, No, 2, 1},
    {"Zahlungsbetrag", "ai.payments_val", "SINV.PAYMENTS", "SINV.SUM_PAYMENTS", "SINV.DUR_PAYMENTS", "aipay_val",
     JoinInvoices, 2, 1},
    {"Restbetrag", "ai.rem_amount", "SINV.REM_AMOUNT", "SINV.SUM_REM_AMOUNT", "SINV.DUR_REM_AMOUNT", "remamount",
     JoinInvoices, 2, 1},
    {"Rechnungsbetrag", "ai.amount", "SINV.AMOUNT", "SINV.SUM_AMOUNT", "SINV.DUR_AMOUNT", "amount_", JoinInvoices, 2,
     1},
    {"Kurabgabe", "cure_charge_val", "SINV.CURE_CHARGE", "SINV.SUM_CURE_CHARGE", "SINV.DUR_CURE_CHARGE", No, No, 2, 1},
    {"Tage", "start_date, end_date", "SINV.DAYS", "SINV.SUM_DAYS", "SINV.DUR_DAYS", "DAYS_COUNT", No, 1, 1},
    {"Gast", "guest_data", "SINV.GUEST", No, No, No, No, 4, 0},
    {"Personenanzahl", "persons_val", "SINV.PERSON_COUNT", "SINV.SUM_PERSONS", "SINV.DUR_PERSONS", "PERSONS_COUNT", No,
     4, 0},
};

// "Rechnungsnummer" and "Gesamtbetrag" are read without a join, while the invoice's date, payments
// and remaining amount need the one to ai. "Zahlungsdetails" names no SQL field, so its text has
// to be made from something else. "Rechnungsdatum" has value kind 1 here and 3 in the invoice
// table, yet compares as a date in both: the value kind has no say in sorting or alignment.
const sSearchColumn_t PaymentColumns[] = {
    {"Vermietobjekt", "ro.name", "SPAY.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Anreise", "start_date", "SPAY.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SPAY.END", No, No, No, No, 3, 2},
    {"Buchungsnummer", "assignment_id", "SPAY.ASSIGNMENT_ID", No, No, No, No, 1, 1},
    {"Rechnungsnummer", "invoice_id", "SPAY.INVOICE_ID", No, No, No, No, 1, 1},
    {"Rechnungsdatum", "ai.date_val", "SPAY.INVOICE_DATE", No, No, "aidate_val", JoinInvoices, 1, 2},
    {"Zahlungsbetrag", "ai.payments_val", "SPAY.PAYMENTS", "SPAY.SUM_PAYMENTS", "SPAY.DUR_PAYMENTS", "aipay_val",
     JoinInvoices, 2, 1},
    {"Gesamtbetrag", "amount", "SPAY.AMOUNT", "SPAY.SUM_AMOUNT", "SPAY.DUR_AMOUNT", No, No, 2, 1},
    {"Restbetrag", "ai.rem_amount", "SPAY.REM_AMOUNT", "SPAY.SUM_REM_AMOUNT", "SPAY.DUR_REM_AMOUNT", "remamount",
     JoinInvoices, 2, 1},
    {"Gast", "guest_data", "SPAY.GUEST", No, No, No, No, 4, 0},
    {"Zahlungsdetails", No, "SPAY.PAYMENT_DETAILS", No, No, No, No, 1, 0},
};

// The result name remamount stands for amount here, but for ai.rem_amount in the tables with a
// "Restbetrag" column. A result name therefore has a meaning only together with its list type.
const sSearchColumn_t FreePeriodColumns[] = {
    {"Vermietobjekt", "name", "SFREE.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Anreise", "start_date", "SFREE.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SFREE.END", No, No, No, No, 3, 2},
    {"Tage", "start_date, end_date", "SFREE.DAYS", No, No, "DAYS_COUNT", No, 1, 1},
    {"Preis", "amount", "SFREE.AMOUNT", No, No, "remamount", No, 2, 1},
};

// Prefixes and phone numbers have compare kind 0 although they consist mostly of digits: they are
// left-aligned and compared as text, so a leading zero counts. "Mitreisende" is the only row in
// all tables with value kind 6.
const sSearchColumn_t GuestStayColumns[] = {
    {"Anreise", "start_date", "SCU.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SCU.END", No, No, No, No, 3, 2},
    {"Mitreisende", "cu.passengers", "SCU.PASSENGERS", No, No, "cupassengers", JoinGuests, 6, 0},
    {"Vermietobjekt", "ro.name", "SCU.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Telefonvorwahl", "cu.phone_private_prefix", "SCU.PHONEPREF", No, No, "cuphonepref", JoinGuests, 1, 0},
    {"Telefonnummer", "cu.phone_private", "SCU.PHONE", No, No, "cuphone", JoinGuests, 1, 0},
    {"Telefonvorwahl (Mobil)", "cu.phone_mobile_prefix", "SCU.PHONE_MOBILE_PREF", No, No, "cuphonemobpref", JoinGuests,
     1, 0},
    {"Telefonnummer (Mobil)", "cu.phone_mobile", "SCU.PHONE_MOBILE", No, No, "cuphonemob", JoinGuests, 1, 0},
    {"Faxvorwahl", "cu.fax_prefix", "SCU.FAXPREF", No, No, "cufaxpref", JoinGuests, 1, 0},
    {"Faxnummer", "cu.fax", "SCU.FAX", No, No, "cufax", JoinGuests, 1, 0},
    {"Gast", "guest_data", "SCU.GUEST", No, No, No, No, 4, 0},
    {"Personenanzahl", "persons_val", "SCU.PERSON_COUNT", No, No, "PERSONS_COUNT", No, 4, 1},
};

// Shares most captions with the booking table, but not all settings: the number of persons and the
// services have no sum here, and "Mietwert" reads rent_val instead of ow_rentval. A change to a
// column of one table therefore does not carry over to the other.
const sSearchColumn_t UnprintedInvoiceColumns[] = {
    {"Buchungsnummer", "assignment_id", "SOI.ASSIGNMENT_ID", No, No, No, No, 1, 1},
    {"Vermietobjekt", "ro.name", "SOI.RENTOBJECT", No, No, "roname", JoinRentObjects, 1, 0},
    {"Anreise", "start_date", "SOI.START", No, No, No, No, 3, 2},
    {"Abreise", "end_date", "SOI.END", No, No, No, No, 3, 2},
    {"Tage", "start_date, end_date", "SOI.DAYS", "SOI.SUM_DAYS", "SOI.DUR_DAYS", "DAYS_COUNT", No, 5, 1},
    {"Mietwert", "rent_val", "SOI.RENTVAL", "SOI.SUM_RENTVAL", "SOI.DUR_RENTVAL", No, No, 2, 1},
    {"Endreinigung", "cleaning", "SOI.CLEANING", "SOI.SUM_CLEANING", "SOI.DUR_CLEANING", No, No, 2, 1},
    {"Zusatzkosten", "extra_charges_val", "SOI.EXTRA_CHARGES_VAL", "SOI.SUM_EXTRA_CHARGES_VAL",
     "SOI.DUR_EXTRA_CHARGES_VAL", No, No, 2, 1},
    {"Zusatzabzüge", "extra_discounts_val", "SOI.EXTRA_DISCOUNTS_VAL", "SOI.SUM_EXTRA_DISCOUNTS_VAL",
     "SOI.DUR_EXTRA_DISCOUNTS_VAL", No, No, 2, 1},
    {"Kurabgabe", "cure_charge_val", "SOI.CURE_CHARGE", "SOI.SUM_CURE_CHARGE", "SOI.DUR_CURE_CHARGE", No, No, 2, 1},
    {"Abrechnungswert (Netto)", "priceclass_val_net", "SOI.AMOUNT_NET", "SOI.SUM_AMOUNT_NET", "SOI.DUR_AMOUNT_NET", No,
     No, 2, 1},
    {"Abrechnungswert (USt)", "priceclass_val_vat", "SOI.AMOUNT_VAT", "SOI.SUM_AMOUNT_VAT", "SOI.DUR_AMOUNT_VAT", No,
     No, 2, 1},
    {"Abrechnungswert (Brutto)", "priceclass_val", "SOI.AMOUNT", "SOI.SUM_AMOUNT", "SOI.DUR_AMOUNT", No, No, 2, 1},
    {"Provision", "brokerage_val", "SOI.BROKERAGE", "SOI.SUM_BROKERAGE", "SOI.DUR_BROKERAGE", No, No, 2, 1},
    {"Personenanzahl", "persons_val", "SOI.PERSONS_COUNT", No, No, "PERSONS_COUNT", No, 4, 1},
    {"Personenliste", "persons_val", "SOI.PERSONS_LIST", No, No, No, No, 4, 0},
    {"Leistungen", "services", "SOI.SERVICES", No, No, No, No, 4, 0},
    {"Gast", "guest_data", "SOI.GUEST", No, No, No, No, 4, 0},
};

// From here to the last table no row names an SQL field, a result name or a join. These rows give
// only the caption, the document variable and the two kinds; the values must be worked out by
// whoever fills the list.
const sSearchColumn_t ServiceColumns[] = {
    {"Name", No, "SSV.NAME", No, No, No, No, 1, 0},
    {"Einheit", No, "SSV.CHUNKS", No, No, No, No, 1, 0},
    {"Einzelpreis", No, "SSV.SINGLE_PRICE", No, No, No, No, 1, 1},
    {"Anzahl", No, "SSV.COUNT", No, No, No, No, 1, 1},
    {"Betrag", No, "SSV.AMOUNT", No, No, No, No, 1, 1},
};

// The counts have compare kind 1 and stand on the right; the object's name and the two
// "Auslastung" columns have kind 0 and stand on the left.
const sSearchColumn_t OccupancyColumns[] = {
    {"Vermietobjekt", No, "SROEF.RENTOBJECT", No, No, No, No, 1, 0},
    {"Suchzeitraum", No, "SROEF.DAYS", No, No, No, No, 1, 1},
    {"Buchungen", No, "SROEF.BOOKINGS", No, No, No, No, 1, 1},
    {"Reservierungen", No, "SROEF.RESERVATIONS", No, No, No, No, 1, 1},
    {"Stornos", No, "SROEF.STORNO", No, No, No, No, 1, 1},
    {"Sperrungen", No, "SROEF.SUSPENSION", No, No, No, No, 1, 1},
    {"Kontingente", No, "SROEF.CONTINGENT", No, No, No, No, 1, 1},
    {"Frei", No, "SROEF.FREE", No, No, No, No, 1, 1},
    {"zeitl. Auslastung", No, "SROEF.TIME_EFFICIENCY", No, No, No, No, 1, 0},
    {"Personen", No, "SROEF.PERSON_COUNT", No, No, No, No, 1, 1},
    {"pers. Auslastung", No, "SROEF.PERSON_EFFICIENCY", No, No, No, No, 1, 0},
};

// "Land" is the only text column; the other three compare as numbers.
const sSearchColumn_t LodgingColumns[] = {
    {"Land", No, "SLODG.COUNTRY", No, No, No, No, 5, 0},
    {"Ankünfte", No, "SLODG.ARRIVAL", No, No, No, No, 1, 1},
    {"Übernachtungen", No, "SLODG.STAYS", No, No, No, No, 1, 1},
    {"Eigentümerbetrag", No, "SLODG.EGT_AMOUNT", No, No, No, No, 1, 1},
};

// "Datum" compares as a date, so the days sort by calendar and not by their text, where "02.01."
// would come before "31.12." of the year before.
const sSearchColumn_t PersonsPerDayColumns[] = {
    {"Datum", No, "SPPD.DATE", No, No, No, No, 5, 2},
    {"Personen", No, "SPPD.PERSON_COUNT", No, No, No, No, 1, 1},
};

// Takes the array by reference so that its length is part of the type. The count follows when a
// row is added, as with the five rows of FreePeriodColumns, which give 5.
template <std::size_t N> constexpr SearchColumnTable tableOf(const sSearchColumn_t (&rows)[N])
{
    return {rows, static_cast<int>(N)};
}

// Leaves out the last row by position, not by caption. A column meant for both arrival lists must
// go in before "nächste Anreise", which has to stay last.
template <std::size_t N> constexpr SearchColumnTable tableWithoutLastOf(const sSearchColumn_t (&rows)[N])
{
    return {rows, static_cast<int>(N) - 1};
}

// The position is the list type that columns carry in their tag, so entries must not be reordered
// and new ones belong at the end, with the array size raised. Types 0 and 1 share one array: its
// 15 rows count as 14 for type 0 and as 15 for type 1.
const std::array<SearchColumnTable, 12> Tables = {
    tableWithoutLastOf(ArrivalNextColumns),
    tableOf(ArrivalNextColumns),
    tableOf(BookingColumns),
    tableOf(InvoiceColumns),
    tableOf(PaymentColumns),
    tableOf(FreePeriodColumns),
    tableOf(GuestStayColumns),
    tableOf(UnprintedInvoiceColumns),
    tableOf(ServiceColumns),
    tableOf(OccupancyColumns),
    tableOf(LodgingColumns),
    tableOf(PersonsPerDayColumns),
};

} // namespace

SearchColumnTable getColumnTable(qint8 listType)
{
    // An unknown type, such as the -1 of a table without columns, gets a null row pointer with
    // count 0, so callers may loop over the result without a check of their own.
    if (listType < 0 || listType >= static_cast<int>(Tables.size()))
        return {};
    return Tables[static_cast<std::size_t>(listType)];
}

int getCompareType(qint8 listType, const QString &caption)
{
    const SearchColumnTable table = getColumnTable(listType);
    // An unknown list type has count 0, so the loop is skipped and the search ends at the text
    // default below.
    for (int row = 0; row < table.count; ++row) {
        // Captions hold umlauts as UTF-8 bytes and must be decoded before the comparison. Case and
        // blanks count: a caption changed for display no longer finds its row.
        if (QString::fromUtf8(table.rows[row].caption) == caption)
            return table.rows[row].compareKind;
    }
    // A caption without a row is no error; it is compared as text and, through getColumnAlignment,
    // aligned left.
    return CompareText;
}

int getColumnAlignment(qint8 listType, const QString &caption)
{
    // In list type 2, "Mietwert" has kind 1 and goes right, "Anreise" has kind 2 and is centred,
    // "Gast" has kind 0 and goes left. To change a column's alignment through its row is to change
    // how it sorts too.
    switch (getCompareType(listType, caption)) {
    case CompareNumber:
        return AlignRight;
    case CompareDate:
        return AlignCenter;
    default:
        return AlignLeft;
    }
}
