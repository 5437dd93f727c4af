/*
 * Holds the column layouts of the program's database tables as plain data and hands out one
 * table's layout on request. A caller passes a table constant to columnDefinitions, whose switch
 * calls the matching builder in the unnamed namespace; that builder creates a new vector of
 * DBField rows and returns it by value. The builders share no state and need no order of calls.
 * The builder for removed bookings derives most of its rows from the booking list, so a change to
 * a booking column usually reaches both tables. A table constant without a case yields an empty
 * list.
 */
#include "db/DBColumnDefinitions.h"

#include <algorithm>

// One row per column: key, column, SQL type, kind, flags, load into form, save from form,
// mandatory, caption, description.

namespace {

using enum SqlType;
using enum FieldKind;

// clang-format off

// Bookings, reservations, allotments, blocks and cancellations (table a).
std::vector<DBField> bookingColumns()
{
    // Fields are positional: the first bare word of a row, such as Integer or Text30, is a SqlType
    // and the second, such as Date or Text, a FieldKind; the using enum lines make both usable
    // unqualified. Key and column can differ: ID is assignment_id, TYPE is type_val, PERSONS is
    // persons_val and USER is user_fields, so SQL needs the second string. Amounts are Text30 with
    // kind Text, often as a gross row followed by _NET and _VAT rows, so code must convert them
    // before adding or sorting: as text, 100 comes before 20.
    return {
        {"ASSIGNMENT_DATE", "assignment_date", Integer, Date, 0, 0, 0, 0, "Buchungsdatum", "Datum der Eintragung"},
        {"CUSTOMER", "customer", Integer, Number, 0, 0, 0, 0, "Kundennummer", "Kundennummer"},
        {"DESCRIPTION", "description", Text255, Text, 0, 0, 0, 0, "Beschreibung", "Text für Kontingente und Sperrungen"},
        {"END_DATE", "end_date", Integer, Date, 0, 0, 0, 0, "Abreisedatum", "Abreisedatum"},
        {"ID", "assignment_id", Integer, Number, 2, 0, 0, 0, "Buchungsnummer", "Buchungsnummer"},
        {"INVOICE_ID", "invoice_id", Integer, Number, 0, 0, 0, 0, "Rechnungsnummer", "Rechnungsnummer"},
        {"OWNER_INVOICE_ID", "owner_invoice_id", Integer, Number, 0, 0, 0, 0, "Eigentümer-Rechnungsnummer", "Eigentümer-Rechnungsnummer"},
        {"OWNER", "owner", Integer, Number, 0, 0, 0, 0, "Eigentümernummer", "Eigentümernummer des Appartements"},
        {"RENTOBJECT", "rentobject", Integer, Number, 0, 0, 0, 0, "Vermietobjektnummer", "Vermietobjektnummer"},
        {"START_DATE", "start_date", Integer, Date, 0, 0, 0, 0, "Anreisedatum", "Anreisedatum"},
        {"TYPE", "type_val", Text1, Internal, 0, 0, 0, 0, "Art", "Art des Eintrags, ob Buchung, Reservierung, ..."},
        {"PRICECLASS", "priceclass", Integer, Number, 0, 0, 0, 0, "Preisklassen-Nummer", "Preisklassen-Nummer"},
        {"FREE", "free", Text1, Internal, 0, 0, 0, 0, "Freigegeben", "Freigabe einer Reservierung zum Löschen"},
        {"FREEDATE", "freedate", Integer, Date, 0, 0, 0, 0, "Freigabedatum", "Datum der Freigabe einer Reservierung"},
        {"PRICECLASS_SAISONS", "priceclass_saison_val", LongText, MiniDB, 0, 0, 0, 0, "Saison", "Preisklassen-DetailID und Zeiträume sowie berechnete Preise"},
        {"PC_ADD_CHARGE", "pc_add_charge", Text30, Text, 0, 0, 0, 0, "Aufpreise in Saisons (Brutto)", "Aufpreis (Brutto)"},
        {"PC_ADD_CHARGE_NET", "pc_add_charge_net", Text30, Text, 0, 0, 0, 0, "Aufpreise in Saisons (Netto)", "Aufpreis Netto"},
        {"PC_ADD_CHARGE_VAT", "pc_add_charge_vat", Text30, Text, 0, 0, 0, 0, "Aufpreise in Saisons (USt)", "Aufpreis Umsatzsteuer"},
        {"PC_DISCOUNT", "pc_discount", Text30, Text, 0, 0, 0, 0, "Rabatte in Saisons (Brutto)", "Rabatte  (Brutto)"},
        {"PC_DISCOUNT_NET", "pc_discount_net", Text30, Text, 0, 0, 0, 0, "Rabatte in Saisons (Netto)", "Rabatte (Netto)"},
        {"PC_DISCOUNT_VAT", "pc_discount_vat", Text30, Text, 0, 0, 0, 0, "Rabatte in Saisons (USt)", "Rabatte (USt)"},
        {"PRICECLASS_VAL", "priceclass_val", Text30, Text, 0, 0, 0, 0, "Abrechnungswert (Brutto)", "Addierter Preis der Saisons (Brutto)"},
        {"PRICECLASS_VAL_NET", "priceclass_val_net", Text30, Text, 0, 0, 0, 0, "Abrechnungswert (Netto)", "Addierter Preis der Saisons (Netto)"},
        {"PRICECLASS_VAL_VAT", "priceclass_val_vat", Text30, Text, 0, 0, 0, 0, "Abrechnungswert (USt)", "Addierter Preis der Saisons (USt)"},
        {"PRICECLASS_TYPE", "priceclass_type", Text1, Internal, 0, 0, 0, 0, "Preisklassen-Art", "Preisklassen-Art"},
        {"BROKERAGE", "brokerage", Text30, Text, 0, 0, 0, 0, "Provision (%)", "Provision in %"},
        {"BROKERAGE_VAL", "brokerage_val", Text30, Text, 0, 0, 0, 0, "Provisionswert (Brutto)", "Provisionswert (Brutto)"},
        {"BROKERAGE_VAL_NET", "brokerage_val_net", Text30, Text, 0, 0, 0, 0, "Provisionswert (Netto)", "Provisionswert (Netto)"},
        {"BROKERAGE_VAL_VAT", "brokerage_val_vat", Text30, Text, 0, 0, 0, 0, "Provisionswert (USt)", "Provisionswert (USt)"},
        {"PERSONS", "persons_val", LongText, MiniDB, 0, 0, 0, 0, "Belegungen (Liste, Personentyp + Anzahl)", "Typ und Anzahl der Belegungsgäste als Liste"},
        {"EXTRA_CHARGES", "extra_charges", LongText, MiniDB, 0, 0, 0, 0, "Zusatzkosten (Liste)", "zusätsliche Kosten als Einzelliste"},
        {"EXTRA_CHARGES_VAL", "extra_charges_val", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Gesamt (Brutto)", "zusätzliche Kosten berechnet"},
        {"EXTRA_CHARGES_VAL_NET", "extra_charges_val_net", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Gesamt (Netto)", "zusätzliche Kosten berechnet"},
        {"EXTRA_CHARGES_VAL_VAT", "extra_charges_val_vat", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Gesamt (USt)", "zusätzliche Kosten berechnet"},
        {"OWNER_EXPENSES", "owner_expenses", LongText, MiniDB, 0, 0, 0, 0, "Eigentümer-Auslagen (Liste)", "Auslagen Eigentümer als Einzelliste"},
        {"OWNER_EXPENSES_VAL", "owner_expenses_val", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (Brutto)", "Auslagen berechnet"},
        {"OWNER_EXPENSES_VAL_NET", "owner_expenses_val_net", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (Netto)", "Auslagen berechnet"},
        {"OWNER_EXPENSES_VAL_VAT", "owner_expenses_val_vat", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (USt)", "Auslagen berechnet"},
        {"OW_EXTRA_CHARGES", "ow_extra_charges", LongText, MiniDB, 0, 0, 0, 0, "Zusatzkosten Eigentuemer (Liste)", "zusätsliche Kosten Eigentuemer als Einzelliste"},
        {"OW_EXTRA_CHARGES_ADD", "ow_extra_charges_add", LongText, MiniDB, 0, 0, 0, 0, "Unversteuerte Zusatzkosten Eigentuemer (Liste)", "zusätsliche unversteuerte Kosten Eigentuemer als Einzelliste"},
        {"OW_EXTRA_CHARGES_ADD_VAL", "ow_extra_charges_add_val", Text30, Text, 0, 0, 0, 0, "Unversteuerte Zusatzkosten Eigentuemer Gesamt (Brutto)", "unversteuerte zusätzliche Eigentuemer Kosten berechnet"},
        {"OW_EXTRA_CHARGES_VAL", "ow_extra_charges_val", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Eigentuemer Gesamt (Brutto)", "zusätzliche Eigentuemer Kosten berechnet"},
        {"OW_EXTRA_CHARGES_VAL_NET", "ow_extra_charges_val_net", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Eigentuemer Gesamt (Netto)", "zusätzliche Eigentuemer Kosten berechnet"},
        {"OW_EXTRA_CHARGES_VAL_VAT", "ow_extra_charges_val_vat", Text30, Text, 0, 0, 0, 0, "Zusatzkosten Eigentuemer Gesamt (USt)", "zusätzliche Eigentuemer Kosten berechnet"},
        {"EXTRA_DISCOUNTS", "extra_discounts", LongText, MiniDB, 0, 0, 0, 0, "Zusatzabzüge (Liste)", "zusätsliche Abzüge als Einzelliste"},
        {"OW_EXTRA_DISCOUNTS_ADD", "ow_extra_discounts_add", LongText, MiniDB, 0, 0, 0, 0, "Unversteuerte Zusatzabzüge Eigentuemer (Liste)", "zusätsliche unversteuerte Abzüge Eigentuemer als Einzelliste"},
        {"OW_EXTRA_DISCOUNTS_ADD_VAL", "ow_extra_discounts_add_val", Text30, Text, 0, 0, 0, 0, "Unversteuerte Zusatzabzüge Gesamt (Brutto)", "zusätzliche unversteuerte Abzüge berechnet"},
        {"EXTRA_DISCOUNTS_VAL", "extra_discounts_val", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Gesamt (Brutto)", "zusätzliche Abzüge berechnet"},
        {"EXTRA_DISCOUNTS_VAL_NET", "extra_discounts_val_net", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Gesamt (Netto)", "zusätzliche Abzüge berechnet"},
        {"EXTRA_DISCOUNTS_VAL_VAT", "extra_discounts_val_vat", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Gesamt (USt)", "zusätzliche Abzüge berechnet"},
        {"OW_EXTRA_DISCOUNTS", "ow_extra_discounts", LongText, MiniDB, 0, 0, 0, 0, "Zusatzabzüge Eigentuemer (Liste)", "zusätsliche Abzüge Eigentuemer als Einzelliste"},
        {"OW_EXTRA_DISCOUNTS_VAL", "ow_extra_discounts_val", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Eigentuemer Gesamt (Brutto)", "zusätzliche Eigentuemer Abzüge berechnet"},
        {"OW_EXTRA_DISCOUNTS_VAL_NET", "ow_extra_discounts_val_net", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Eigentuemer Gesamt (Netto)", "zusätzliche Eigentuemer Abzüge berechnet"},
        {"OW_EXTRA_DISCOUNTS_VAL_VAT", "ow_extra_discounts_val_vat", Text30, Text, 0, 0, 0, 0, "Zusatzabzüge Eigentuemer Gesamt (USt)", "zusätzliche Eigentuemer Abzüge berechnet"},
        {"OW_RENTVAL", "ow_rentval", Text30, Text, 0, 0, 0, 0, "Eigentümer Mietwert (Brutto)", "Eigentümer Mietwert"},
        {"OW_RENTVAL_NET", "ow_rentval_net", Text30, Text, 0, 0, 0, 0, "Eigentümer Mietwert (Netto)", "Eigentümer Mietwert Netto"},
        {"OW_RENTVAL_VAT", "ow_rentval_vat", Text30, Text, 0, 0, 0, 0, "Eigentümer Mietwert (USt)", "Eigentümer Mietwert Mwst"},
        {"OW_AMOUNT", "ow_amount", Text30, Text, 0, 0, 0, 0, "Eigentümer Zahlungsbetrag (Brutto)", "Eigentümer Zahlungsbetrag"},
        {"SERVICES", "services", LongText, MiniDB, 0, 0, 1, 0, "Leistungen (Liste)", "Leistungen Liste"},
        {"SERVICES_TOTAL", "services_total", LongText, MiniDB, 0, 0, 1, 0, "Leistungen USt Gesamt (Liste)", "Leistungen MWST Gesamt Liste"},
        {"SERVICES_VAL", "services_val", Text30, Text, 0, 0, 0, 0, "Leistungen Gesamt (Brutto)", "Leistungen Gesamt"},
        {"SERVICES_VAL_NET", "services_val_net", Text30, Text, 0, 0, 0, 0, "Leistungen Gesamt (Netto)", "Leistungen Gesamt"},
        {"SERVICES_VAL_VAT", "services_val_vat", Text30, Text, 0, 0, 0, 0, "Leistungen Gesamt (USt)", "Leistungen Gesamt"},
        {"INFORMATION", "information", Text1024, Text, 0, 1, 1, 0, "Information", "Information zur Buchung"},
        {"STATUS", "status", Text30, Text, 0, 1, 1, 0, "Status", "Status"},
        {"GROSS_TOTAL", "gross_total", LongText, MiniDB, 0, 0, 0, 0, "Berechnungsbeträge (Liste)", "Berechnungsbeträge Liste"},
        {"GROSS_AMOUNT", "gross_amount", Text30, Text, 0, 0, 0, 0, "Bruttobetrag", "Bruttobetrag"},
        {"GROSS_AMOUNT_NET", "gross_amount_net", Text30, Text, 0, 0, 0, 0, "Nettobetrag", "Nettobetrag"},
        {"GROSS_AMOUNT_VAT", "gross_amount_vat", Text30, Text, 0, 0, 0, 0, "Umsatzsteuer auf Nettobetrag", "Bruttobetrag Mwst"},
        {"OW_GROSS_AMOUNT", "ow_gross_amount", Text30, Text, 0, 0, 0, 0, "Eigentümer Bruttobetrag", "Eigentümer Bruttobetrag"},
        {"OW_GROSS_AMOUNT_NET", "ow_gross_amount_net", Text30, Text, 0, 0, 0, 0, "Eigentümer Nettobetrag", "Eigentümer Nettobetrag"},
        {"OW_GROSS_AMOUNT_VAT", "ow_gross_amount_vat", Text30, Text, 0, 0, 0, 0, "Eigentümer Umsatzsteuer auf Nettobetrag", "Eigentümer Bruttobetrag Mwst"},
        {"AMOUNT", "amount", Text30, Text, 0, 0, 0, 0, "Gesamtbetrag", "Gesamtbetrag"},
        {"RENT_VAL", "rent_val", Text30, Text, 0, 0, 0, 0, "ber. Mietwert (Brutto)", "berechneter Mietwert"},
        {"RENT_VAL_NET", "rent_val_net", Text30, Text, 0, 0, 0, 0, "ber. Mietwert (Netto)", "berechneter Mietwert"},
        {"RENT_VAL_VAT", "rent_val_vat", Text30, Text, 0, 0, 0, 0, "ber. Mietwert (USt)", "berechneter Mietwert"},
        {"CURE_CHARGE_ID", "cure_charge_id", Integer, Number, 0, 0, 0, 0, "Kurtaxengruppen-Nummer", "Kurtaxengruppe"},
        {"CURE_CHARGE", "cure_charge", LongText, MiniDB, 0, 0, 0, 0, "Kurabgabe-Saisondaten", "Kurabgabe-Saisondaten"},
        {"CURE_CHARGE_VAL", "cure_charge_val", Text30, Text, 0, 0, 0, 0, "Kurabgabe (Brutto)", "Kurabgabe"},
        {"CLEANING", "cleaning", Text30, Text, 0, 0, 0, 0, "Endreinigung (Brutto)", "Endreinigung"},
        {"CLEANING_NET", "cleaning_net", Text30, Text, 0, 0, 0, 0, "Endreinigung (Netto)", "Endreinigung"},
        {"CLEANING_VAT", "cleaning_vat", Text30, Text, 0, 0, 0, 0, "Endreinigung (USt)", "Endreinigung"},
        {"CLEANING_INCLUDED", "cleaning_included", Text1, Text, 0, 0, 0, 0, "Endreinigung in Mietwert", "Endreinigung in Mietwert enthalten"},
        {"CLEANING_OWNER", "cleaning_owner", Text1, Text, 0, 0, 0, 0, "Endreinigung erhält Eigentümer", "Endreinigung erhält der Eigentümer"},
        {"NET", "net", Integer, Number, 0, 1, 0, 0, "Netto Prozentwert", "Umsatzsteuer Prozentwert"},
        {"USER", "user_fields", LongText, MiniDB, 0, 0, 0, 0, "Benutzerdefiniert", "Benutzerdefiniert"},
        {"PASSENGERS", "passengers", Text255, Internal, 0, 1, 1, 0, "Mitreisende", "Mitreisende"},
        {"GUEST_DATA", "guest_data", LongText, MiniDB, 0, 0, 0, 0, "Gastdaten", "Gastdaten"},
        {"OWNER_DATA", "owner_data", LongText, MiniDB, 0, 0, 0, 0, "Eigentümerdaten", "Eigentümerdaten"},
        {"RENTOBJECT_DATA", "rentobject_data", LongText, MiniDB, 0, 0, 0, 0, "Vermietobjektdaten", "Vermietobjektdaten"},
        {"COMPANY_ID", "company_id", Text30, Text, 0, 0, 0, 0, "Firmen-ID", "Firmen-ID"},
    };
}

// Guest invoices (table ai).
std::vector<DBField> invoiceColumns()
{
    // No row here is bound to a form in either direction, so invoice values have to be read and
    // written by code that names the keys. ID is the column invoice_id, the number that a booking
    // keeps under INVOICE_ID, and DATE is date_val. GROSS_ADD has no _NET and _VAT partners
    // because its caption marks it as untaxed additions. GUEST_DATA and OWNER_DATA are columns of
    // the invoice itself, separate from the booking's columns of the same name. PRINTED holds the
    // character 1 or 0, not a number.
    return {
        {"ID", "invoice_id", Integer, Number, 2, 0, 0, 0, "Rechnungsnummer", "Indexfeld der Datenbank"},
        {"AMOUNT", "amount", Text30, Text, 0, 0, 0, 0, "Gesamtbetrag (Brutto)", "Gesamtbetrag"},
        {"DATE", "date_val", Integer, Date, 0, 0, 0, 0, "Rechnungsdatum", "Rechnungsdatum"},
        {"GROSS_TOTAL", "gross_total", LongText, MiniDB, 0, 0, 0, 0, "Berechnungsbeträge (Liste)", "Netto,Brutto,Ust,Prozent"},
        {"GROSS_AMOUNT", "gross_amount", Text30, Text, 0, 0, 0, 0, "Bruttobetrag", "Bruttobetrag"},
        {"GROSS_AMOUNT_NET", "gross_amount_net", Text30, Text, 0, 0, 0, 0, "Nettobetrag", "Nettobetrag"},
        {"GROSS_AMOUNT_VAT", "gross_amount_vat", Text30, Text, 0, 0, 0, 0, "Umsatzsteuerbetrag", "Umsatzsteuer"},
        {"GROSS_ADD", "gross_add", Text30, Text, 0, 0, 0, 0, "Unversteuerte Zusätze Betrag (z.B. Kurabgabe)", "Unversteuerte Zusätze"},
        {"REM_AMOUNT", "rem_amount", Text30, Text, 0, 0, 0, 0, "Restbetrag", "Restbetrag"},
        {"GUEST_DATA", "guest_data", LongText, MiniDB, 0, 0, 0, 0, "Gastdaten", "Gastdaten"},
        {"OWNER_DATA", "owner_data", LongText, MiniDB, 0, 0, 0, 0, "Eigentümerdaten", "Eigentümerdaten"},
        {"PAYMENTS_VAL", "payments_val", Text30, Text, 0, 0, 0, 0, "Zahlungen", "Summe der Zahlungen"},
        {"CANCEL_BOOKINGS", "cancel_bookings", LongText, Text, 0, 0, 0, 0, "Stornierte Buchungen", "Nummern der stornierten Buchungen"},
        {"CANCEL_TEXT", "cancel_text", LongText, Text, 0, 0, 0, 0, "Stornierungstext", "Grund der Stornierung"},
        {"CANCEL_DATE", "cancel_date", Integer, Date, 0, 0, 0, 0, "Stornierungsdatum", "Datum der Stornierung"},
        {"COMPANY_ID", "company_id", Text30, Text, 0, 0, 0, 0, "Firmen-ID", "Firmen-ID"},
        {"COMPANY_INVOICE_ID", "company_invoice_id", Integer, Number, 0, 0, 0, 0, "Firmen-Rechnungsnummer", "Firmen-Rechnungsnummer"},
        {"PRINTED", "printed", Text1, Internal, 0, 0, 0, 0, "Gedruckt", "Druck abgeschlossen (1) oder nicht (0)"},
    };
}

// Removed bookings: a deleted booking is copied here first. Its own number is "remove_id"; the
// number it had in table a moves to ORIG_ID. Every other column is the booking's; four of them
// differ in kind or form binding.
std::vector<DBField> removedBookingColumns()
{
    // These three rows come first and have no counterpart in the booking list under the same
    // meaning. The key ID changes its column here: for a booking it is assignment_id, for a
    // removed booking remove_id, while assignment_id is reached through ORIG_ID. Code that handles
    // both tables through the key ID therefore gets two different numbers. ID also carries flag
    // value 1, where the booking's ID row carries 2.
    std::vector<DBField> columns = {
        {"ID", "remove_id", Integer, Number, 1, 0, 0, 0, "ID", "ID"},
        {"REMOVEDATE", "remove_date", Integer, Date, 0, 0, 0, 0, "Löschdatum", "Datum der Löschung"},
        {"ORIG_ID", "assignment_id", Integer, Number, 0, 0, 0, 0, "Zuweisungsindex", "Indexfeld der Datenbank"},
    };
    // Full replacement rows, matched to the booking rows by key. The two cleaning rows change
    // their kind from Text to Internal; NET loses its load into the form, going from 1, 0 to 0, 0;
    // PASSENGERS loses load and save, going from 1, 1 to 0, 0. Since a whole row is swapped, a
    // later change to the type or caption of one of these four booking rows must be repeated here.
    // A row whose key does not occur in the booking list would have no effect, because the loop
    // below walks the booking rows.
    const std::vector<DBField> differing = {
        {"CLEANING_INCLUDED", "cleaning_included", Text1, Internal, 0, 0, 0, 0, "Endreinigung in Mietwert", "Endreinigung in Mietwert enthalten"},
        {"CLEANING_OWNER", "cleaning_owner", Text1, Internal, 0, 0, 0, 0, "Endreinigung erhält Eigentümer", "Endreinigung erhält der Eigentümer"},
        {"NET", "net", Integer, Number, 0, 0, 0, 0, "Netto Prozentwert", "Umsatzsteuer Prozentwert"},
        {"PASSENGERS", "passengers", Text255, Internal, 0, 0, 0, 0, "Mitreisende", "Mitreisende"},
    };
    // The vector returned by bookingColumns is a temporary, but the range-for keeps it alive until
    // the loop ends, so the reference stays valid in each pass. Rows are appended in booking order
    // after the three rows above. A column added to the booking list thus appears here without
    // further work, and the table for removed bookings must then have it as well.
    for (const DBField &booking : bookingColumns()) {
        // The booking's ID row stands for assignment_id, which ORIG_ID already covers. Copying it
        // would give the list a second row with the key ID and a second row for the same column,
        // so a lookup by key or a statement built from the columns would meet duplicates.
        if (booking.key == u"ID")
            continue;
        // Linear search that compares the key member of each differing row with the booking key,
        // through the projection &DBField::key. With four rows to scan an index would gain
        // nothing. The result is an iterator into differing, and it equals differing.end() when
        // the booking row is to be taken over unchanged.
        const auto replacement = std::ranges::find(differing, booking.key, &DBField::key);
        // The end check has to come before the iterator is dereferenced. For AMOUNT the search
        // finds nothing and the booking row is copied; for NET it stops at the third differing
        // row, and that row is copied with load 0 instead of 1. Either way one row is added per
        // booking row, so the order of the columns does not depend on which rows differ.
        columns.push_back(replacement == differing.end() ? booking : *replacement);
    }
    // The list now has the 3 leading rows plus the booking rows without ID: with 91 booking rows
    // that makes 3 + 90 = 93. INFORMATION and STATUS keep the form binding of the booking, and
    // SERVICES and SERVICES_TOTAL keep their save flag, as they are not among the differing rows.
    return columns;
}

// Guests and fellow travellers (table cu); user-added "DF_" columns are registered at run time.
std::vector<DBField> guestColumns()
{
    // Each row is loaded into the form and saved from it, apart from ID, which is loaded but not
    // saved: the form can show the guest number but must not write it back. Eight rows are
    // mandatory: CITY, COUNTRY, FIRSTNAME, NAME, STREET, STREET_NUMBER, TITLE and ZIP_CODE.
    // Postcodes, dialling codes and phone numbers are text so that leading zeros survive; as an
    // integer, 01067 would turn into 1067. The list holds the fixed columns alone, so a caller
    // that needs the DF_ columns must get them from where they are registered.
    return {
        {"ASSIGNMENT_DATE", "assignment_date", Integer, Date, 0, 1, 1, 0, "Eintragsungsdatum", "Zeit der ersten Zuweisung"},
        {"BIRTHDAY", "birthday", Text30, Text, 0, 1, 1, 0, "Geburtstag", "Geburtstag des Kunden"},
        {"CITY", "city", Text30, Text, 0, 1, 1, 1, "Ort", "Wohnort des Kunden"},
        {"COMMENT_PRO", "comment_pro", Text1024, Text, 0, 1, 1, 0, "pos. Kommentar", "positive Kommentare"},
        {"COMMENT_CONTRA", "comment_contra", Text1024, Text, 0, 1, 1, 0, "neg. Kommentar", "negative Kommentare"},
        {"COMPANY", "company", Text255, Text, 0, 1, 1, 0, "Firma", "Firmenname"},
        {"COUNTRY", "country", Text255, Text, 0, 1, 1, 1, "Land", "Land"},
        {"EMAIL", "email", Text255, Text, 0, 1, 1, 0, "Email", "Email-Adresse"},
        {"EMAIL_SECONDARY", "email_secondary", Text255, Text, 0, 1, 1, 0, "Email2", "zweite Email-Adresse"},
        {"ID", "guest_id", Integer, Number, 2, 1, 0, 0, "Kundennummer", "KundenID"},
        {"LAST_CHANGED", "last_changed", Integer, Date, 0, 1, 1, 0, "letzte Änderung (Datum)", "zuletzt geändert"},
        {"FAX", "fax", Text30, Text, 0, 1, 1, 0, "Fax", "Faxnummer"},
        {"FAX_PREFIX", "fax_prefix", Text30, Text, 0, 1, 1, 0, "Fax-Vorwahl", "Vorwahl des Faxgerätes"},
        {"FIRSTNAME", "firstname", Text255, Text, 0, 1, 1, 1, "Vorname", "Vorname"},
        {"MAIL_MERGE", "mail_merge", Text1, Internal, 0, 1, 1, 0, "Seriendruck gesperrt", "Seriendruck gesperrt"},
        {"NAME", "name", Text255, Text, 0, 1, 1, 1, "Name", "Name des Kunden"},
        {"PASSENGERS", "passengers", Text255, Internal, 0, 1, 1, 0, "Mitreisende", "Mitreisende"},
        {"PHONE_BUSINESS", "phone_business", Text30, Text, 0, 1, 1, 0, "Telefon gesch.", "Telefon geschäftlich"},
        {"PHONE_BUSINESS_PREFIX", "phone_business_prefix", Text30, Text, 0, 1, 1, 0, "Telefon gesch. Vorwahl", "Telefon geschäftlich Vorwahl"},
        {"PHONE_MOBILE", "phone_mobile", Text30, Text, 0, 1, 1, 0, "Handy", "Mobilfunknummer"},
        {"PHONE_MOBILE_PREFIX", "phone_mobile_prefix", Text30, Text, 0, 1, 1, 0, "Handyvorwahl", "Mobilfunknummer Vorwahl"},
        {"PHONE_PRIVATE", "phone_private", Text30, Text, 0, 1, 1, 0, "Telefon priv.", "Telefon privat"},
        {"PHONE_PRIVATE_PREFIX", "phone_private_prefix", Text30, Text, 0, 1, 1, 0, "Telefon priv. Vorwahl", "Telefon privat Vorwahl"},
        {"SALUTATION", "salutation", Text255, Text, 0, 1, 1, 0, "Briefanrede", "Briefanrede des Kunden"},
        {"STATE", "state", Text255, Text, 0, 1, 1, 0, "Bundesland", "Bundesland"},
        {"STAYS", "stays", LongText, Text, 0, 1, 1, 0, "Aufenthalte", "bisherige Aufenthalte des Kunden"},
        {"STREET", "street", Text255, Text, 0, 1, 1, 1, "Strasse", "Strasse"},
        {"STREET_NUMBER", "street_number", Text30, Text, 0, 1, 1, 1, "Hausnr.", "Hausnummer"},
        {"STATUS", "status", Text30, Text, 0, 1, 1, 0, "Status", "Status"},
        {"TITLE", "title", Text30, Text, 0, 1, 1, 1, "Anrede", "Anrede des Kunden"},
        {"UNIQUEID", "uniqueid", Text255, Internal, 0, 1, 1, 0, "Eindeutig", "Eindeutige ID"},
        {"TYPE", "type_val", Text1, Internal, 0, 1, 1, 0, "Kundentyp", "ist der Gast Mitreisender?"},
        {"ZIP_CODE", "zip_code", Text30, Text, 0, 1, 1, 1, "Plz", "Postleitzahl"},
        {"ACCOUNT_RECEIVER", "account_receiver", Text30, Text, 0, 1, 1, 0, "Empfänger", "Bankkonto-Empfängername"},
        {"ACCOUNT_BANK", "account_bank", Text255, Text, 0, 1, 1, 0, "Bankname", "Name der Bank"},
        {"ACCOUNT_NUMBER", "account_number", Text30, Text, 0, 1, 1, 0, "Kontonummer", "Kontonummer"},
        {"ACCOUNT_BANK_CODE", "account_bank_code", Text255, Text, 0, 1, 1, 0, "Bankleitzahl", "Bankleitzahl"},
        {"POBOX", "pobox", Text255, Text, 0, 1, 1, 0, "Postfach", "Postfach"},
    };
}

// Owners (table ow).
std::vector<DBField> ownerColumns()
{
    // Built like the guest list, with ID again loaded but not saved, yet the two lists are not
    // interchangeable. COUNTRY is optional here, which leaves seven mandatory rows.
    // ASSIGNMENT_DATE is a text of kind Text, whereas the guest's is an Integer of kind Date. The
    // bank rows have other widths: ACCOUNT_RECEIVER is Text255 here and Text30 for guests,
    // ACCOUNT_BANK the reverse. Code that copies an address or bank details between guest and
    // owner should go by the row of the target table. COMMENT is the column comment_val.
    return {
        {"ACCOUNT_RECEIVER", "account_receiver", Text255, Text, 0, 1, 1, 0, "Bank-Empfänger", "Bankkonto-Empfängername"},
        {"ACCOUNT_BANK", "account_bank", Text30, Text, 0, 1, 1, 0, "Bankname", "Name der Bank"},
        {"ACCOUNT_NUMBER", "account_number", Text30, Text, 0, 1, 1, 0, "Kontonummer", "Kontonummer"},
        {"ACCOUNT_BANK_CODE", "account_bank_code", Text30, Text, 0, 1, 1, 0, "Bankleitzahl", "Bankleitzahl"},
        {"ASSIGNMENT_DATE", "assignment_date", UnlimitedText, Text, 0, 1, 1, 0, "Eintragungsdatum", "Zuweisungsdatum des Eintrags"},
        {"BIRTHDAY", "birthday", Text30, Text, 0, 1, 1, 0, "Geburtstag", "Geburtstag"},
        {"CITY", "city", Text30, Text, 0, 1, 1, 1, "Ort", "Ort"},
        {"COMPANY", "company", Text255, Text, 0, 1, 1, 0, "Firma", "Firmenname"},
        {"COMMENT", "comment_val", Text1024, Text, 0, 1, 1, 0, "Kommentar", "Kommentar"},
        {"COUNTRY", "country", Text255, Text, 0, 1, 1, 0, "Land", "Land"},
        {"EMAIL", "email", Text255, Text, 0, 1, 1, 0, "Email", "Email-Adresse"},
        {"FAX", "fax", Text30, Text, 0, 1, 1, 0, "Fax", "Faxnummer"},
        {"FAX_PREFIX", "fax_prefix", Text30, Text, 0, 1, 1, 0, "Fax-Vorwahl", "Faxnummer-Vorwahl"},
        {"FIRSTNAME", "firstname", Text255, Text, 0, 1, 1, 1, "Vorname", "Vorname"},
        {"ID", "owner_id", Integer, Number, 2, 1, 0, 0, "Eigentümernummer", "EigentümerID"},
        {"LAST_CHANGED", "last_changed", Integer, Date, 0, 1, 1, 0, "letzte Änderung (Datum)", "zuletzt geändert am"},
        {"PHONE_BUSINESS", "phone_business", Text30, Text, 0, 1, 1, 0, "gesch. Telefon", "Telefon geschäftlich"},
        {"PHONE_BUSINESS_PREFIX", "phone_business_prefix", Text30, Text, 0, 1, 1, 0, "Vorwahl gesch. Telefon", "Vorwahl Telefon geschäftlich"},
        {"PHONE_MOBILE", "phone_mobile", Text30, Text, 0, 1, 1, 0, "Handy", "Mobilfunknummer"},
        {"PHONE_MOBILE_PREFIX", "phone_mobile_prefix", Text30, Text, 0, 1, 1, 0, "Handyvorwahl", "Mobilfunkvorwahl"},
        {"PHONE_PRIVATE", "phone_private", Text30, Text, 0, 1, 1, 0, "priv. Telefon", "Telefon privat"},
        {"PHONE_PRIVATE_PREFIX", "phone_private_prefix", Text30, Text, 0, 1, 1, 0, "Vorwahl priv. Telefon", "Vorwahl Telefon privat"},
        {"NAME", "name", Text255, Text, 0, 1, 1, 1, "Name", "Name"},
        {"SALUTATION", "salutation", Text255, Text, 0, 1, 1, 0, "Briefanrede", "Briefanrede"},
        {"STATE", "state", Text255, Text, 0, 1, 1, 0, "Bundesland", "Bundesland"},
        {"STREET", "street", Text255, Text, 0, 1, 1, 1, "Strasse", "Strasse"},
        {"STREET_NUMBER", "street_number", Text30, Text, 0, 1, 1, 1, "Hausnr.", "Hausnummer"},
        {"TITLE", "title", Text30, Text, 0, 1, 1, 1, "Anrede", "Anrede"},
        {"ZIP_CODE", "zip_code", Text30, Text, 0, 1, 1, 1, "Plz", "Postleitzahl"},
        {"TAX_NR", "tax_nr", Text255, Text, 0, 1, 1, 0, "Steuernummer", "Steuernummer"},
        {"REGISTRATION_CITY", "registration_city", Text255, Text, 0, 1, 1, 0, "Eintragungsort", "Eintragungsort"},
        {"POBOX", "pobox", Text255, Text, 0, 1, 1, 0, "Postfach", "Postfach"},
    };
}

// Owner statements (table oi).
std::vector<DBField> ownerStatementColumns()
{
    // Many keys repeat those of the booking list, such as OW_RENTVAL, BROKERAGE_VAL and CLEANING,
    // but according to their captions they hold sums here, not the value of one booking. A booking
    // refers to its statement through OWNER_INVOICE_ID, which matches the column behind ID. DATE
    // is stored as Text30 although its kind is Date, while the invoice's DATE is an Integer, so
    // the kind alone does not tell how a date is stored. As with invoices, no row is bound to a
    // form. DTA_RUN names the run that marked the statement, so that one run's statements can be
    // told apart from another's.
    return {
        {"ID", "owner_invoice_id", Integer, Number, 2, 0, 0, 0, "Eigentümer-Abrechnungsnummer", "Abrechnungs ID"},
        {"AMOUNT", "amount", Text30, Text, 0, 0, 0, 0, "Gesamtbetrag (Brutto)", "Gesamtbetrag"},
        {"DATE", "date_val", Text30, Date, 0, 0, 0, 0, "Abrechnungsdatum", "Abrechnungs Datum"},
        {"SETTLEMENT_DATE", "settlement_date", Integer, Number, 0, 0, 0, 0, "Zahlungsdatum", "Zahlungs Datum"},
        {"SETTLEMENT_TYPE", "settlement_type", Text30, Text, 0, 0, 0, 0, "Zahlungstyp", "Zahlungs Type"},
        {"GUEST_DATA", "guest_data", LongText, MiniDB, 0, 0, 0, 0, "Gastdaten", "Gastdaten"},
        {"OWNER_DATA", "owner_data", LongText, MiniDB, 0, 0, 0, 0, "Eigentümerdaten", "Eigentümerdaten"},
        {"SETTLEMENT_VNR", "settlement_vnr", Text30, Text, 0, 0, 0, 0, "Zahlungs Belegnummer", "Zahlungs Belegnummer"},
        {"OW_RENTVAL", "ow_rentval", Text30, Text, 0, 0, 0, 0, "Summe Mietwerte (Brutto)", "Summe Mietwerte (Brutto)"},
        {"OW_RENTVAL_NET", "ow_rentval_net", Text30, Text, 0, 0, 0, 0, "Summe Mietwerte (Netto)", "Summe Mietwerte (Netto)"},
        {"OW_RENTVAL_VAT", "ow_rentval_vat", Text30, Text, 0, 0, 0, 0, "Summe Mietwerte (USt)", "Summe Mietwerte (USt)"},
        {"BROKERAGE_VAL", "brokerage_val", Text30, Text, 0, 0, 0, 0, "Summe Provision (Brutto)", "Summe Provision (Brutto)"},
        {"BROKERAGE_VAL_NET", "brokerage_val_net", Text30, Text, 0, 0, 0, 0, "Summe Provision (Netto)", "Summe Provision (Netto)"},
        {"BROKERAGE_VAL_VAT", "brokerage_val_vat", Text30, Text, 0, 0, 0, 0, "Summe Provision (USt)", "Summe Provision (USt)"},
        {"CLEANING", "cleaning", Text30, Text, 0, 0, 0, 0, "Summe Endreinigung (Brutto)", "Summe Endreinigung (Brutto)"},
        {"CLEANING_NET", "cleaning_net", Text30, Text, 0, 0, 0, 0, "Summe Endreinigung (Netto)", "Summe Endreinigung (Netto)"},
        {"CLEANING_VAT", "cleaning_vat", Text30, Text, 0, 0, 0, 0, "Summe Endreinigung (USt)", "Summe Endreinigung (USt)"},
        {"OW_EXTRA_CHARGES_ADD_VAL", "ow_extra_charges_add_val", Text30, Text, 0, 0, 0, 0, "Summe unversteuerte Eigentümer-Zusatzkosten (Brutto)", "Summe unversteuerte zusätzliche Eigentuemer Kosten berechnet (Brutto)"},
        {"OW_EXTRA_CHARGES_VAL", "ow_extra_charges_val", Text30, Text, 0, 0, 0, 0, "Summe Zusatzkosten Eigentuemer (Brutto)", "Summe zusätzliche Eigentuemer Kosten berechnet (Brutto)"},
        {"OW_EXTRA_CHARGES_VAL_NET", "ow_extra_charges_val_net", Text30, Text, 0, 0, 0, 0, "Summe Zusatzkosten Eigentuemer (Netto)", "Summe zusätzliche Eigentuemer Kosten berechnet (Netto)"},
        {"OW_EXTRA_CHARGES_VAL_VAT", "ow_extra_charges_val_vat", Text30, Text, 0, 0, 0, 0, "Summe Zusatzkosten Eigentuemer (USt)", "Summe zusätzliche Eigentuemer Kosten berechnet (USt)"},
        {"OW_EXTRA_DISCOUNTS_ADD_VAL", "ow_extra_discounts_add_val", Text30, Text, 0, 0, 0, 0, "Summe unversteuerte Zusatzabzüge Eigentuemer (Brutto)", "Summe unversteuerte zusätzliche Eigentuemer Abzüge (Brutto)"},
        {"OW_EXTRA_DISCOUNTS_VAL", "ow_extra_discounts_val", Text30, Text, 0, 0, 0, 0, "Summe Zusatzabzüge Eigentuemer (Brutto)", "Summe zusätzliche Eigentuemer Abzüge (Brutto)"},
        {"OW_EXTRA_DISCOUNTS_VAL_NET", "ow_extra_discounts_val_net", Text30, Text, 0, 0, 0, 0, "Summe Zusatzabzüge Eigentuemer (Netto)", "Summe zusätzliche Eigentuemer Abzüge (Netto)"},
        {"OW_EXTRA_DISCOUNTS_VAL_VAT", "ow_extra_discounts_val_vat", Text30, Text, 0, 0, 0, 0, "Summe Zusatzabzüge Eigentuemer (USt)", "Summe zusätzliche Eigentuemer Abzüge (USt)"},
        {"OWNER_EXPENSES_VAL", "owner_expenses_val", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (Brutto)", "Auslagen berechnet"},
        {"OWNER_EXPENSES_VAL_NET", "owner_expenses_val_net", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (Netto)", "Auslagen berechnet"},
        {"OWNER_EXPENSES_VAL_VAT", "owner_expenses_val_vat", Text30, Text, 0, 0, 0, 0, "Eigentümer-Auslagen Gesamt (USt)", "Auslagen berechnet"},
        {"GROSS_AMOUNT", "gross_amount", Text30, Text, 0, 0, 0, 0, "Summe Beträge (Brutto)", "Summe Beträge (Brutto)"},
        {"GROSS_AMOUNT_NET", "gross_amount_net", Text30, Text, 0, 0, 0, 0, "Summe Beträge (Netto)", "Summe Beträge (Netto)"},
        {"GROSS_AMOUNT_VAT", "gross_amount_vat", Text30, Text, 0, 0, 0, 0, "Summe Beträge (USt)", "Summe Beträge (USt)"},
        {"DTA", "dta", Text1, Internal, 0, 0, 0, 0, "DTA Status", "DTA Status"},
        {"DTA_RUN", "dta_run", Text30, Internal, 0, 0, 0, 0, "DTA-Lauf", "Kennung des DTA-Laufs, der die Abrechnung markiert hat"},
        {"CANCEL_BOOKINGS", "cancel_bookings", LongText, Text, 0, 0, 0, 0, "Stornierte Buchungen", "Nummern der stornierten Buchungen"},
        {"CANCEL_TEXT", "cancel_text", LongText, Text, 0, 0, 0, 0, "Stornierungstext", "Grund der Stornierung"},
        {"CANCEL_DATE", "cancel_date", Integer, Date, 0, 0, 0, 0, "Stornierungsdatum", "Datum der Stornierung"},
        {"COMPANY_ID", "company_id", Text30, Text, 0, 0, 0, 0, "Firmen-ID", "Firmen-ID"},
        {"COMPANY_OWNER_INVOICE_ID", "company_owner_invoice_id", Integer, Number, 0, 0, 0, 0, "Firmen-Eigentümer-Rechnungsnummer", "Firmen-Eigentümer-Rechnungsnummer"},
    };
}

// Rental objects (table ro).
std::vector<DBField> rentalObjectColumns()
{
    // As with guests and owners, every row is loaded and saved except ID, which is loaded only.
    // Eleven rows are mandatory, among them BROKERAGE, FLOOR, PERSONS and SIZE. The final cleaning
    // goes by other keys than in a booking: TIDY_TO_OWNER and TIDY_IN_RENTVAL have the same
    // meaning, by their captions, as CLEANING_OWNER and CLEANING_INCLUDED, so values cannot be
    // carried over by matching keys. Of the LongText columns only ENVIRONMENT has the kind MiniDB;
    // the price classes, pictures, documents and defaults are Internal. SIZE is the column
    // size_val.
    return {
        {"ASSIGNMENT_DATE", "assignment_date", Integer, Date, 0, 1, 1, 0, "Eintragungsdatum", "Angelegt am"},
        {"LAST_CHANGED", "last_changed", Integer, Date, 0, 1, 1, 0, "letzte Änderung (Datum)", "Letzte Veränderung am"},
        {"BEDS", "beds", Text30, Text, 0, 1, 1, 0, "Betten", "Betten"},
        {"BROKERAGE", "brokerage", Text30, Text, 0, 1, 1, 1, "Provision", "Provision"},
        {"CATEGORY", "category", Text30, Text, 0, 1, 1, 0, "Kategorie", "Kategorie"},
        {"CITY", "city", Text255, Text, 0, 1, 1, 1, "Ort", "Ort"},
        {"EMAIL", "email", Text255, Text, 0, 1, 1, 0, "Email", "Email-Adresse"},
        {"FAX", "fax", Text30, Text, 0, 1, 1, 0, "Fax", "Faxnummer"},
        {"FAX_PREFIX", "fax_prefix", Text30, Text, 0, 1, 1, 0, "Vorwahl Fax", "Vorwahl Faxnummer"},
        {"FLOOR", "floor", Text30, Text, 0, 1, 1, 1, "Etage", "Etage"},
        {"HOUSE_NAME", "house_name", Text255, Text, 0, 1, 1, 1, "Hausname", "Name des Hauses"},
        {"ID", "rentobject_id", Integer, Number, 2, 1, 0, 0, "Vermietobjekt--Nummer", "VermietobjektID"},
        {"NAME", "name", Text255, Text, 0, 1, 1, 1, "Name", "Name"},
        {"NUMBER", "number", Text30, Text, 0, 1, 1, 1, "Nummer", "Nummer"},
        {"OWNER_ID", "owner_id", Integer, Number, 0, 1, 1, 0, "Eigentümernummer", "EigentümerID"},
        {"PHONE", "phone", Text30, Text, 0, 1, 1, 0, "Telefon gesch.", "Telefon geschäftlich"},
        {"PHONE_PREFIX", "phone_prefix", Text30, Text, 0, 1, 1, 0, "Telefon gesch. Vorwahl", "Telefon geschäftlich Vorwahl"},
        {"PERSONS", "persons", Text30, Text, 0, 1, 1, 1, "Personen", "Personenanzahl"},
        {"PRICECLASSES", "priceclasses", LongText, Internal, 0, 1, 1, 0, "Preisklassen", "Preisklassen"},
        {"PICTURES", "pictures", LongText, Internal, 0, 1, 1, 0, "Bilder", "Die Bilder des Vermietobjektes"},
        {"SIZE", "size_val", Text30, Text, 0, 1, 1, 1, "Grösse", "Grösse"},
        {"TYPE", "type_val", Text30, Text, 0, 1, 1, 0, "Art", "Art"},
        {"TEXT", "text", Text1024, Text, 0, 1, 1, 0, "Text", "Text/Beschreibung"},
        {"TIDY_PRICE", "tidy_price", Text30, Text, 0, 1, 1, 0, "Endreinigung", "Endreinigungspreis"},
        {"TIDY_TO_OWNER", "tidy_to_owner", Text1, Internal, 0, 1, 1, 0, "erhält Eigentümer", "Endreinigung erhält Eigentümer"},
        {"TIDY_IN_RENTVAL", "tidy_in_rentval", Text1, Internal, 0, 1, 1, 0, "in Mietwert", "Endreinigung in Mietwerk enthalten"},
        {"STREET", "street", Text255, Text, 0, 1, 1, 1, "Strasse", "Strasse"},
        {"STREET_NUMBER", "street_number", Text30, Text, 0, 1, 1, 1, "Hausnr.", "Hausnummer"},
        {"ZIP_CODE", "zip_code", Text30, Text, 0, 1, 1, 1, "Plz", "Postleitzahl"},
        {"ENVIRONMENT", "environment", LongText, MiniDB, 0, 1, 1, 0, "Ausstattung", "Ausstattung"},
        {"DOCUMENTS", "documents", LongText, Internal, 0, 1, 1, 0, "Dokumente", "Dokumente"},
        {"ADDCHARGE_DEFAULTS", "addcharge_defaults", LongText, Internal, 0, 1, 1, 0, "Aufpreise Standard", "Aufpreise Standard"},
        {"DISCOUNT_DEFAULTS", "discount_defaults", LongText, Internal, 0, 1, 1, 0, "Zusatzabzüge Standard", "Zusatzabzüge Standard"},
        {"SERVICES_DEFAULTS", "services_defaults", LongText, Internal, 0, 1, 1, 0, "Leistungen Standard", "Leistungen Standard"},
        {"ACCOUNT_MANAGEMENT", "account_management", Text30, Number, 0, 1, 1, 0, "Buchungsgebühr", "Buchungsgebühr"},
        {"CURE_CHARGE_ID", "cure_charge_id", Integer, Number, 0, 1, 1, 0, "Kurtaxengruppe", "ID der Kurtaxengruppe"},
        {"RONR", "ronr", Text30, Text, 0, 1, 1, 0, "Betriebsnummer", "Betriebsnummer"},
        {"URL", "url", Text255, Text, 0, 1, 1, 0, "Link", "Link zum Vermietobjekt"},
        {"COMPANY_ID", "company_id", Text30, Text, 0, 1, 1, 0, "Firmen-ID", "Firmen-ID"},
    };
}

// Seasons of a season group (table sa).
std::vector<DBField> seasonColumns()
{
    // Nearly every key differs from its column: NAME is saisonname, START is start_val, END is
    // end_val and SPECIAL is isspecial. END is a reserved word in SQL, so a statement written with
    // the key instead of the column would fail. SGROUP_IDX holds the number of the season group
    // the season belongs to, the idx column in the season group list. START and END are integers,
    // but YEAR, also of kind Date, is a text.
    return {
        {"ID", "saison_id", Integer, Number, 2, 0, 0, 0, "Index", "Saison Index"},
        {"NAME", "saisonname", Text30, Text, 0, 0, 0, 0, "Name", "Saison Name"},
        {"START", "start_val", Integer, Date, 0, 0, 0, 0, "Anfang", "Saison Anfang"},
        {"END", "end_val", Integer, Date, 0, 0, 0, 0, "Ende", "Saison Ende"},
        {"SPECIAL", "isspecial", UnlimitedText, Internal, 0, 0, 0, 0, "Spezial", "Spezial Saison"},
        {"YEAR", "year_val", UnlimitedText, Date, 0, 0, 0, 0, "Jahr", "Jahr"},
        {"SGROUP_IDX", "sgroup_idx", Integer, Number, 0, 0, 0, 0, "SaisonGruppenIndex", "SaisonGruppenIndex"},
    };
}

// The services catalogue (table sv).
std::vector<DBField> serviceColumns()
{
    // GROUP, a reserved word in SQL, is stored as service_group, and AUTO as auto_val.
    // MULTIPLICATION, captioned as a price per day, is the one row in these lists with the kind
    // YesNo; the other single-character columns use Internal, Text or Number. COSTS, TAX and
    // CHUNKS are texts and need converting before any calculation. A booking has its own SERVICES
    // column, so this table describes what can be chosen, not what was booked.
    return {
        {"ID", "services_id", Integer, Number, 2, 0, 0, 0, "Index", "Services Index"},
        {"NAME", "name", Text30, Text, 0, 0, 0, 0, "Name", "Leistungsname"},
        {"DESCRIPTION", "description", Text255, Text, 0, 0, 0, 0, "Beschreibung", "Leistungsbeschreibung"},
        {"CHUNKS", "chunks", Text30, Text, 0, 0, 0, 0, "Einheiten", "Einheiten"},
        {"AUTO", "auto_val", Text1, Internal, 0, 0, 0, 0, "Auto", "Auto"},
        {"MULTIPLICATION", "multiplication", Text1, YesNo, 0, 0, 0, 0, "Tagespreis", "Tagespreis"},
        {"COSTS", "costs", Text30, Text, 0, 0, 0, 0, "Kosten", "Kosten"},
        {"GROUP", "service_group", Text255, Text, 0, 0, 0, 0, "Gruppe", "Leistungsgruppe"},
        {"TAX", "tax", Text30, Text, 0, 0, 0, 0, "Steuern", "Steuern"},
    };
}

// Payments (table pa).
std::vector<DBField> paymentColumns()
{
    // A payment can refer to an invoice, a guest and a booking, each by its number. The guest is
    // CUSTOMER_ID here but CUSTOMER in a booking. OLD_ASSIGNMENT_ID keeps a second, earlier
    // booking number beside ASSIGNMENT_ID, so a search for the payments of a booking has to decide
    // which of the two it means. PAY_TYPE is the column methodofpayment and DATE is payment_date.
    // AMOUNT is text, as in the invoice, so a total needs a conversion of each value first.
    return {
        {"ID", "payment_id", Integer, Number, 2, 0, 0, 0, "ZahlungsID", "ZahlungsID"},
        {"DATE", "payment_date", Integer, Date, 0, 0, 0, 0, "Zahlungsdatum", "Zahlungsdatum"},
        {"VOUCHER_ID", "voucher_id", Text30, Text, 0, 0, 0, 0, "BelegungID", "BelegungID"},
        {"PAY_TYPE", "methodofpayment", Text30, Text, 0, 0, 0, 0, "Zahlungsart", "Art der Zahlung"},
        {"AMOUNT", "amount", Text30, Text, 0, 0, 0, 0, "Betrag", "Betrag"},
        {"INVOICE_ID", "invoice_id", Integer, Number, 0, 0, 0, 0, "Rechnungsnummer", "Nummer der Rechnung"},
        {"CUSTOMER_ID", "customer_id", Integer, Number, 0, 0, 0, 0, "Gast Id", "Gast ID"},
        {"ASSIGNMENT_ID", "assignment_id", Integer, Number, 0, 0, 0, 0, "BuchungsId", "BuchungsID"},
        {"OLD_ASSIGNMENT_ID", "old_assignment_id", Integer, Number, 0, 0, 0, 0, "Alte BuchungsId", "Alte BuchungsID"},
    };
}

// Price classes (table pc).
std::vector<DBField> priceClassColumns()
{
    // NAME and SGROUP_IDX are neither loaded into the form nor saved from it, so other code must
    // handle them; ID and SPECIAL are loaded only, and the remaining rows go both ways. The
    // surcharge and discount rules come in groups of keys: _VAL and _CALC belong together, and the
    // OCCUP rules add _FROM, _USE_FROM and _FROM_VAL. Early booking and last minute exist for
    // discounts alone. SGROUP_IDX is a Text1024 here, unlike the Integer of the same key in the
    // seasons, so the two cannot be compared without conversion.
    return {
        {"ID", "priceclass_id", Integer, Number, 2, 1, 0, 0, "", ""},
        {"NAME", "name", Text30, Text, 0, 0, 0, 0, "", ""},
        {"SGROUP_IDX", "sgroup_idx", Text1024, Number, 0, 0, 0, 0, "", ""},
        {"PRICECLASS_TYPE", "priceclass_type", Text1, Number, 0, 1, 1, 0, "", ""},
        {"DEFAULT_FLAT_PRICE", "default_flat_price", Text30, Text, 0, 1, 1, 0, "", ""},
        {"FLATPRICE_DAY_VAL", "flatprice_day_val", Text30, Text, 0, 1, 1, 0, "", ""},
        {"FLATPRICE_PERSON_VAL", "flatprice_person_val", LongText, MiniDB, 0, 1, 1, 0, "", ""},
        {"FLATPRICE_TIMEBASED", "flatprice_timebased", Text30, MiniDB, 0, 1, 1, 0, "", ""},
        {"BOOKPAYLESS_VAL", "bookpayless_val", Text30, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_STAY_VAL", "addcharge_stay_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_STAY_CALC", "addcharge_stay_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_OCCUP_FROM", "addcharge_occup_from", Text30, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_OCCUP_VAL", "addcharge_occup_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_OCCUP_CALC", "addcharge_occup_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_OCCUP_USE_FROM", "addcharge_occup_use_from", Integer, Text, 0, 1, 1, 0, "", ""},
        {"ADDCHARGE_OCCUP_FROM_VAL", "addcharge_occup_from_val", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_STAY_VAL", "discount_stay_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_STAY_CALC", "discount_stay_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_OCCUP_FROM", "discount_occup_from", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_OCCUP_CALC", "discount_occup_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_OCCUP_VAL", "discount_occup_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_OCCUP_USE_FROM", "discount_occup_use_from", Integer, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_OCCUP_FROM_VAL", "discount_occup_from_val", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_EARLYBOOK_VAL", "discount_earlybook_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_EARLYBOOK_CALC", "discount_earlybook_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_LASTMINUTE_VAL", "discount_lastminute_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"DISCOUNT_LASTMINUTE_CALC", "discount_lastminute_calc", Text30, Text, 0, 1, 1, 0, "", ""},
        {"SPECIAL", "special", Text1, Internal, 0, 1, 0, 0, "", ""},
    };
}

// Price-class details per season (table pcd).
std::vector<DBField> priceClassDetailColumns()
{
    // Each row ties one price class to one season through PRICECLASS_IDX and SAISON_IDX, so both
    // numbers must be valid for a price to be found. By its description, a booking's
    // PRICECLASS_SAISONS stores the numbers of these detail rows together with periods and
    // computed prices; renumbering the details would leave such bookings pointing at the wrong
    // row. DEFAULT_PRICE is not bound to the form, in contrast to the time, person and day
    // variants beside it.
    return {
        {"ID", "priceclass_details_id", Integer, Number, 2, 1, 0, 0, "", ""},
        {"DEFAULT_PRICE", "default_price", Text30, Text, 0, 0, 0, 0, "", ""},
        {"DEFAULT_TIMEBASED", "default_timebased", Text30, Text, 0, 1, 1, 0, "", ""},
        {"DEFAULT_PERSON_VAL", "default_person_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"DEFAULT_DAY_VAL", "default_day_val", LongText, Text, 0, 1, 1, 0, "", ""},
        {"SAISON_IDX", "saison_idx", Integer, Number, 0, 1, 1, 0, "", ""},
        {"PRICECLASS_IDX", "priceclass_idx", Integer, Number, 0, 1, 1, 0, "", ""},
        {"NAME", "name", Text30, Text, 0, 1, 1, 0, "", ""},
    };
}

// The equipment catalogue (table en).
std::vector<DBField> equipmentColumns()
{
    // The key ID stands for environment_id, and ACTIVE for active_val, a single character of kind
    // Internal. A rental object has its own ENVIRONMENT column for its equipment, so a change to
    // an entry here is not by itself a change to the objects.
    return {
        {"ID", "environment_id", Integer, Number, 2, 0, 0, 0, "Index", "Ausstattungs Index"},
        {"NAME", "name", Text255, Text, 0, 0, 0, 0, "Name", "Name der Ausstattung"},
        {"DESCRIPTION", "description", Text255, Text, 0, 0, 0, 0, "Beschreibung", "Beschreibung der Ausstattung"},
        {"ACTIVE", "active_val", Text1, Internal, 0, 0, 0, 0, "Aktiv", "Ausstattung aktiv"},
    };
}

// Global document templates (table dc).
std::vector<DBField> documentTemplateColumns()
{
    // COPYS, the number of copies, is a Text30, so it has to be parsed before it is used as a
    // count, and the parse must cope with text that is not a number. TYPE is the column type_val.
    // Rental objects keep documents of their own in their DOCUMENTS column, which this table does
    // not cover.
    return {
        {"ID", "documents_id", Integer, Number, 2, 0, 0, 0, "Index", "Dokument Index"},
        {"NAME", "name", Text255, Text, 0, 0, 0, 0, "Name", "Name des Dokumentes"},
        {"TYPE", "type_val", Text255, Text, 0, 0, 0, 0, "Typ", "Typ des Dokumentes"},
        {"PATH", "path", Text255, Text, 0, 0, 0, 0, "Pfad", "Pfad des Dokumentes"},
        {"COPYS", "copys", Text30, Text, 0, 0, 0, 0, "Kopien", "Anzahl der Kopien"},
    };
}

// Settings shared by all workstations: key and value, no primary key (table gl).
std::vector<DBField> settingColumns()
{
    // There is no row with the key ID, so code that finds a record by ID in the other tables
    // cannot be used for this one; a setting is found by KEY, which is stored as identifier.
    // VALUE, stored as val, is a LongText whatever the setting means, so the reader of a setting
    // has to know its type and convert. KEY carries flag value 3, where the numeric ID rows of
    // most other tables carry 2.
    return {
        {"KEY", "identifier", Text255, Text, 3, 0, 0, 0, "Schlüssel", "Schlüssel"},
        {"VALUE", "val", LongText, Text, 0, 0, 0, 0, "Wert", "Wert"},
    };
}

// Error records (table event).
std::vector<DBField> errorRecordColumns()
{
    // The four keys are short forms of columns that start with event_: TEXT is event_text and TIME
    // is event_time. TIME has the kind Date but is stored as Text30, so it must not be written as
    // an integer like the dates of a booking. TEXT is limited to the Text255 type, unlike the
    // LongText of the messages between sessions, so a long error description may not fit.
    return {
        {"ID", "event_id", Integer, Number, 2, 0, 0, 0, "Index", "Fehlerindex"},
        {"TEXT", "event_text", Text255, Text, 0, 0, 0, 0, "Text", "Fehlerbeschreibung"},
        {"TYPE", "event_type", Text30, Text, 0, 0, 0, 0, "Typ", "Fehlerart"},
        {"TIME", "event_time", Text30, Date, 0, 0, 0, 0, "Zeit", "Fehlerzeit"},
    };
}

// Tourist-tax groups (table tg).
std::vector<DBField> touristTaxGroupColumns()
{
    // The number behind ID, the column idx, is what bookings and rental objects store in
    // CURE_CHARGE_ID. Those columns are plain integers with nothing in their rows to name this
    // table, so code that deletes a group has to look for users of its number itself. NAME carries
    // flag value 3, as does the name of a season group.
    return {
        {"ID", "idx", Integer, Number, 2, 0, 0, 0, "Index", "Index"},
        {"NAME", "name", Text255, Text, 3, 0, 0, 0, "Name", "Kurtaxengruppenname"},
    };
}

// Tourist-tax seasons of a group (table ts).
std::vector<DBField> touristTaxSeasonColumns()
{
    // GROUP_ID holds the number of the tourist-tax group, and START_DATE and END_DATE bound the
    // period. Unlike the price seasons, which use START and END with the columns start_val and
    // end_val, keys and columns match here, so code for one kind of season cannot be pointed at
    // the other just by changing the table. PERSON_PRICE has the kind MiniDB, so it has to be
    // unpacked before a price can be read from it. Each row apart from ID carries flag value 3.
    return {
        {"ID", "idx", Integer, Number, 2, 0, 0, 0, "", ""},
        {"NAME", "name", Text255, Text, 3, 0, 0, 0, "", ""},
        {"START_DATE", "start_date", Integer, Date, 3, 0, 0, 0, "", ""},
        {"END_DATE", "end_date", Integer, Date, 3, 0, 0, 0, "", ""},
        {"GROUP_ID", "group_id", Integer, Number, 3, 0, 0, 0, "", ""},
        {"PERSON_PRICE", "person_price", LongText, MiniDB, 3, 0, 0, 0, "", ""},
    };
}

// Season groups (table sg).
std::vector<DBField> seasonGroupColumns()
{
    // The idx behind ID is what a season stores in SGROUP_IDX, and a price class has a column with
    // the same key. The group itself holds no dates: to find a period, code must go on to the
    // seasons that carry its number.
    return {
        {"ID", "idx", Integer, Number, 2, 0, 0, 0, "Index", "SaisongruppenIndex"},
        {"NAME", "name", Text255, Text, 3, 0, 0, 0, "Name", "Saisongruppenname"},
    };
}

// Booking requests received online; their dates and times stay the texts received (table re).
std::vector<DBField> bookingRequestColumns()
{
    // ID and PROCESSED aside, the rows have text types, so START and END must be parsed before
    // they can be compared with the integer dates of a booking, and OBJECT_ID before it is matched
    // with a rental object number. SURNAME is captioned as the first name and NAME as the name, so
    // SURNAME belongs with a guest's FIRSTNAME. Turning a request into a guest also needs care
    // because street and phone numbers are single columns here, while a guest has STREET_NUMBER, a
    // mandatory row, and separate prefix columns.
    return {
        {"ID", "idx", Integer, Number, 2, 0, 0, 0, "Index", "Anfrage-Index"},
        {"PROCESSED", "processed", Text1, Number, 0, 0, 0, 0, "bearbeitet", "Anfrage wurde bearbeitet"},
        {"TYPE", "type_val", Text30, Text, 0, 0, 0, 0, "Typ", "Anfragetyp"},
        {"REQ_DATE", "req_date", Text30, Text, 0, 0, 0, 0, "Anfrage-Datum", "Anfrage-Datum"},
        {"REQ_TIME", "req_time", Text30, Text, 0, 0, 0, 0, "Anfrage-Zeit", "Anfrage-Zeit"},
        {"NAME", "name", Text255, Text, 0, 0, 0, 0, "Name", "Name"},
        {"SURNAME", "surname", Text255, Text, 0, 0, 0, 0, "Vorname", "Vorname"},
        {"TITLE", "title", Text30, Text, 0, 0, 0, 0, "Anrede", "Anrede"},
        {"STREET", "street", Text255, Text, 0, 0, 0, 0, "Strasse", "Strasse"},
        {"ZIP_CODE", "zip_code", Text30, Text, 0, 0, 0, 0, "Postleitzahl", "Postleitzahl"},
        {"CITY", "city", Text255, Text, 0, 0, 0, 0, "Stadt", "Stadt"},
        {"COUNTRY", "country", Text255, Text, 0, 0, 0, 0, "Land", "Land"},
        {"PHONE_BUSINESS", "phone_business", Text30, Text, 0, 0, 0, 0, "Telefon-Beruflich", "Telefon-Beruflich"},
        {"PHONE_PRIVATE", "phone_private", Text30, Text, 0, 0, 0, 0, "Telefon-Privat", "Telefon-Privat"},
        {"FAX", "fax", Text30, Text, 0, 0, 0, 0, "Faxnummer", "Faxnummer"},
        {"EMAIL", "email", Text255, Text, 0, 0, 0, 0, "Email", "Email"},
        {"OBJECT_ID", "object_id", Text30, Text, 0, 0, 0, 0, "Objekt-ID", "Objekt-ID"},
        {"OBJECT_NAME", "object_name", Text255, Text, 0, 0, 0, 0, "Objekt-Name", "Objekt-Name"},
        {"START", "start_val", Text30, Text, 0, 0, 0, 0, "Start-Datum", "Start-Datum"},
        {"END", "end_val", Text30, Text, 0, 0, 0, 0, "End-Datum", "End-Datum"},
        {"PASSENGERS", "passengers", LongText, MiniDB, 0, 0, 0, 0, "Reisende", "Reisende"},
        {"MESSAGE", "message_val", LongText, Text, 0, 0, 0, 0, "Nachricht", "Nachricht"},
    };
}

// Which session is the time server (table nc).
std::vector<DBField> timeServerColumns()
{
    // ID is a text here, the column uniqueid, and not a running number, so it must be quoted or
    // bound as text in a statement. It has the same column name and type as the ID of a running
    // session. TIME_SERVER is an Integer. As in the other tables for coordination between
    // sessions, no row carries a flag value other than 0.
    return {
        {"ID", "uniqueid", Text255, Text, 0, 0, 0, 0, "Index", "Index"},
        {"TIME_SERVER", "time_server", Integer, Number, 0, 0, 0, 0, "Timeserver", "Timeserver?"},
    };
}

// Named locks, which also carry the network-wide counters (table nci).
std::vector<DBField> namedLockColumns()
{
    // ID is captioned as an integer value, not as an index, so it should not be taken for a row
    // number that stays the same: in a counter it is the figure that changes. NAME tells the locks
    // apart. LOCK is stored as lck, and as a Text255 it has room for more than a yes or no.
    return {
        {"ID", "idx", Integer, Number, 0, 0, 0, 0, "Integer Value", "Integer Value"},
        {"NAME", "name", Text255, Text, 0, 0, 0, 0, "Name", "Name"},
        {"LOCK", "lck", Text255, Text, 0, 0, 0, 0, "Lock", "Tabelle gelockt?"},
    };
}

// Locks of a period of a rental object; the table has no ID column (table nca).
std::vector<DBField> periodLockColumns()
{
    // START and END use the same column names as a booking's period, start_date and end_date, but
    // under shorter keys and with the kind Number instead of Date, so code that formats values by
    // kind shows them as plain numbers. RENTOBJECT is the column app. With no ID to go by, a lock
    // has to be identified by its period and object, and releasing one means matching those
    // values.
    return {
        {"START", "start_date", Integer, Number, 0, 0, 0, 0, "Start", "Startdatum"},
        {"END", "end_date", Integer, Number, 0, 0, 0, 0, "Ende", "Enddatum"},
        {"RENTOBJECT", "app", Integer, Number, 0, 0, 0, 0, "Vermietobjekt", "Vermietobjekt"},
        {"LOCK", "lck", Text255, Text, 0, 0, 0, 0, "Lock", "Tabelle gelockt?"},
    };
}

// Events and messages between sessions (table nce).
std::vector<DBField> eventColumns()
{
    // Three keys are easy to confuse: ID is the integer msg_idx of the record, EVENTID is a text
    // that identifies the event, and EVENT is the event itself. SENDER and RECEIVER are texts of
    // the same type as a session's ID. DATA is a LongText, so the payload is stored as one text
    // and the receiver must know from the event how to read it. TIME_VAL is a Number, not a Date,
    // and is not formatted as a calendar date by its kind.
    return {
        {"ID", "msg_idx", Integer, Number, 0, 0, 0, 0, "Index", "Index"},
        {"TIME_VAL", "time_val", Integer, Number, 0, 0, 0, 0, "Zeit", "Zeit"},
        {"EVENTID", "eventid", Text255, Text, 0, 0, 0, 0, "Id", "Id des Ereignisses"},
        {"DATA", "data", LongText, Text, 0, 0, 0, 0, "Daten", "Daten des Ereignisses"},
        {"EVENT", "event", Text255, Text, 0, 0, 0, 0, "Ereignis", "Ereignis"},
        {"RECEIVER", "receiver", Text255, Text, 0, 0, 0, 0, "Empfänger", "Empfänger"},
        {"SENDER", "sender", Text255, Text, 0, 0, 0, 0, "Absender", "Absender"},
    };
}

// Running sessions (table ncs).
std::vector<DBField> sessionColumns()
{
    // A session is identified by the text in uniqueid, not by its NAME. The three times,
    // WATCHDOG_TIME, TIME_VAL and TIME_START, are integers of kind Number and thus can be compared
    // and subtracted without conversion, unlike the texts in most amount columns. The two hash
    // columns are Text255 and serve separate purposes, one for the time server and one for the
    // watchdog, so they must not share a value by mistake.
    return {
        {"ID", "uniqueid", Text255, Text, 0, 0, 0, 0, "Index", "Index"},
        {"NAME", "name", Text255, Text, 0, 0, 0, 0, "Name", "Name"},
        {"TIMESERVER_HASH", "timeserver_hash", Text255, Text, 0, 0, 0, 0, "Timeserver Hash", "Timeserver Hash"},
        {"WATCHDOG_HASH", "watchdog_hash", Text255, Text, 0, 0, 0, 0, "Watchdog Hash", "Watchdog Hash"},
        {"WATCHDOG_TIME", "watchdog_time", Integer, Number, 0, 0, 0, 0, "Watchdog Hash", "Watchdog Hash"},
        {"TIME_VAL", "time_val", Integer, Number, 0, 0, 0, 0, "Zeit", "Zeit"},
        {"TIME_START", "time_start", Integer, Number, 0, 0, 0, 0, "Startzeit", "Startzeit"},
    };
}

// clang-format on

} // namespace

// Each call builds the whole list again and the caller owns the result, so it may add rows, for
// example columns registered at run time, without affecting later calls. The price is one
// allocation and a copy of every row per call; code that needs a layout repeatedly should keep the
// vector. A reference or iterator into the returned temporary becomes invalid at the end of the
// full expression unless the vector is stored.
std::vector<DBField> columnDefinitions(DBTable table)
{
    // To add a table, write a builder above and a case here. Because the switch has a default, the
    // compiler need not report a table constant that was forgotten, and such a table would simply
    // seem to have no columns. Two cases with the same constant do not compile.
    switch (table) {
    case DBTables::AS:
        return bookingColumns();
    case DBTables::AI:
        return invoiceColumns();
    // This list is not independent of the AS case: it calls the booking builder itself, so both
    // layouts have to be considered when a booking column is added, renamed or removed.
    case DBTables::ASR:
        return removedBookingColumns();
    case DBTables::CU:
        return guestColumns();
    case DBTables::OW:
        return ownerColumns();
    case DBTables::OI:
        return ownerStatementColumns();
    case DBTables::RO:
        return rentalObjectColumns();
    case DBTables::SA:
        return seasonColumns();
    case DBTables::SV:
        return serviceColumns();
    case DBTables::PA:
        return paymentColumns();
    case DBTables::PC:
        return priceClassColumns();
    case DBTables::PCD:
        return priceClassDetailColumns();
    case DBTables::EN:
        return equipmentColumns();
    case DBTables::DC:
        return documentTemplateColumns();
    case DBTables::GL:
        return settingColumns();
    // EVENT stands for the stored error records. The events that sessions send to each other are a
    // separate table, NCE, with other keys: TEXT and TYPE exist here, DATA, SENDER and RECEIVER
    // there.
    case DBTables::EVENT:
        return errorRecordColumns();
    case DBTables::TG:
        return touristTaxGroupColumns();
    case DBTables::TS:
        return touristTaxSeasonColumns();
    case DBTables::SG:
        return seasonGroupColumns();
    case DBTables::RE:
        return bookingRequestColumns();
    // From here to NCS the tables serve the coordination between running sessions: time server,
    // locks, messages and sessions. Their layouts differ in how a record is identified: ID is a
    // text in NC and NCS, an integer in NCI and NCE, and does not exist in NCA, so shared code
    // cannot assume a numeric ID.
    case DBTables::NC:
        return timeServerColumns();
    case DBTables::NCI:
        return namedLockColumns();
    case DBTables::NCA:
        return periodLockColumns();
    case DBTables::NCE:
        return eventColumns();
    case DBTables::NCS:
        return sessionColumns();
    default:
        // An unknown constant is neither an error nor an exception, just an empty vector. A caller
        // that builds a statement from the result must check for this first, since a column list
        // with no entries does not make a valid SELECT or CREATE TABLE.
        return {};
    }
}
