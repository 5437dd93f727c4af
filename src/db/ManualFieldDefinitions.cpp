/*
 * Builds the manually defined fields as one flat vector, each entry carrying its group, key,
 * caption and kind. manualFieldDefinitions() passes the vector by reference through
 * addRecordGroups and then addListGroups, and both hand literal lists to addGroup, which converts
 * and appends them. Nothing is merged or checked for duplicates on the way, so a repeated group
 * and key stays in the result twice and the order of the calls is part of the data.
 */
#include "db/CatalogFields.h"

// The manual fields of documents and lists, group by group in definition order: key, caption.
// The first four groups are what documents of single records offer besides the table columns;
// the groups beginning with S are the columns of the list documents (SEARCH their general part).

namespace {

// One row of the literal lists below. It holds only pointers to string literals, which live as
// long as the program, so copying rows costs little.
struct Field {
    // Plain ASCII, since it is read as Latin-1.
    const char *key;
    // German text for display in UTF-8, umlauts included.
    const char *caption;
    // A row that names no kind is Text; a third element overrides it, as in the END row of SOI.
    FieldKind kind = FieldKind::Text;
};

// Appends without looking at what is already there, so a group may be added in several calls, as
// SRES is.
void addGroup(std::vector<ManualField> &definitions, const char *group, std::initializer_list<Field> fields)
{
    for (const Field &field : fields) {
        // The values must stand in the order of ManualField's members. Only the caption goes
        // through fromUtf8: read as Latin-1, the two bytes of an "ü" would become the two
        // characters "Ã¼".
        definitions.push_back(
            {QString::fromLatin1(group), QString::fromLatin1(field.key), QString::fromUtf8(field.caption), field.kind});
    }
}

// clang-format off

void addRecordGroups(std::vector<ManualField> &definitions)
{
    // The part before the dot sorts these keys into USER, VAR and GLOBAL. USER.DEFAULT_COMPANY_ID
    // and USER.COMPANY_ID are separate fields with captions of their own.
    addGroup(definitions, "DEFAULT", {
        {"USER.DEFAULT_COMPANY_ID", "Standard-FirmenID"},
        {"USER.COMPANY_ID", "FirmenID"},
        {"USER.COMPANY", "Benutzer-Firma"},
        {"USER.FIRSTNAME", "Benutzer-Vorname"},
        {"USER.NAME", "Benutzer-Name"},
        {"USER.STREET", "Benutzer-Strasse"},
        {"USER.ZIP", "Benutzer-Plz"},
        {"USER.CITY", "Benutzer-Ort"},
        {"USER.PHONE", "Benutzer-Telefon"},
        {"USER.FAX", "Benutzer-Fax"},
        {"USER.EMAIL", "Benutzer-Email"},
        {"USER.BANK", "Benutzer-Kreditinstitut"},
        {"USER.TAXNUMBER", "Benutzer-Steuernummer"},
        {"USER.USTIDNUMBER", "Benutzer-UstIdNummer"},
        {"USER.HRB", "Benutzer-HRB"},
        {"USER.ACCOUNTNUMBER", "Benutzer-Kontonummer"},
        {"USER.BANKCODE", "Benutzer-Bankleitzahl"},
        {"VAR.DATE", "Aktuelles Datum"},
        {"VAR.TIME", "Aktuelle Zeit"},
        {"GLOBAL.MWST", "Globale Mehrwertsteuer"},
    });
    // Only some keys here begin with CALC.; FIRSTPAYMENT and OW_CLEANING do not, so the prefix
    // cannot be assumed for the group. The owner's cleaning comes as three fields: the amount, its
    // net part and its VAT.
    addGroup(definitions, "AS", {
        {"CALC.DAYS", "Tage"},
        {"CALC.PERSON_COUNT", "Personenanzahl"},
        {"FIRSTPAYMENT", "Anzahlung"},
        {"FIRSTPAYMENT_UNTIL", "Anzahlung bis zum (Datum)"},
        {"OW_CLEANING", "Eigentümer-Endreinigung"},
        {"OW_CLEANING_NET", "Eigentümer-Endreinigung (Netto)"},
        {"OW_CLEANING_VAT", "Eigentümer-Endreinigung (USt)"},
        {"CALC.PASSENGERS.AGE", "Mitreisende.Alter"},
        {"CALC.ACTIVE_PERSONS.NAME", "Belegung [tatsächlich] Name"},
        {"CALC.ACTIVE_PERSONS.VALUE", "Belegung [tatsächlich] Anzahl"},
        {"CALC.ACTIVE_PERSONS_PASSENGERS.NAME", "Belegung Mitreisende [tatsächlich] Name"},
        {"CALC.ACTIVE_PERSONS_PASSENGERS.VALUE", "Belegung Mitreisende [tatsächlich] Anzahl"},
    });
    // An invoice's amounts by VAT rate, one set per rate of its breakdown in stored order.
    addGroup(definitions, "AI", {
        {"CALC.VAT_1.PERCENT", "1. Steuersatz"},
        {"CALC.VAT_1.VAL", "1. Steuersatz Brutto"},
        {"CALC.VAT_1.NET", "1. Steuersatz Netto"},
        {"CALC.VAT_1.VAT", "1. Steuersatz Umsatzsteuer"},
        {"CALC.VAT_2.PERCENT", "2. Steuersatz"},
        {"CALC.VAT_2.VAL", "2. Steuersatz Brutto"},
        {"CALC.VAT_2.NET", "2. Steuersatz Netto"},
        {"CALC.VAT_2.VAT", "2. Steuersatz Umsatzsteuer"},
        {"CALC.VAT_3.PERCENT", "3. Steuersatz"},
        {"CALC.VAT_3.VAL", "3. Steuersatz Brutto"},
        {"CALC.VAT_3.NET", "3. Steuersatz Netto"},
        {"CALC.VAT_3.VAT", "3. Steuersatz Umsatzsteuer"},
    });
    // Two fields about the birthday: the date without its year, and the age.
    addGroup(definitions, "CU", {
        {"CALC.SHORTBIRTHDAY", "Geburtstag (ohne Jahr)"},
        {"CALC.AGE", "Alter"},
    });
    // Both fields belong to the same list of equipment, one for the names and one for the
    // descriptions.
    addGroup(definitions, "RO", {
        {"CALC.ACTIVE_ENVIRONMENT.NAME", "Ausstattung [tatsächlich] (Liste) Name"},
        {"CALC.ACTIVE_ENVIRONMENT.DESCRIPTION", "Ausstattung [tatsächlich] (Liste) Beschreibung"},
    });
}

// Keys here have no dotted prefix and mean something only together with their group: ID is the
// booking number in SJD and SBOOK but the invoice number in SINV.
void addListGroups(std::vector<ManualField> &definitions)
{
    // FROM and TO are the limits Von and Bis; the lists below use START and END for their own
    // dates.
    addGroup(definitions, "SEARCH", {
        {"TITLE", "Titel"},
        {"FROM", "Von"},
        {"TO", "Bis"},
        {"RENTOBJECT_GROUP", "Appartement-Gruppe"},
        {"OWNER", "Eigentümer"},
    });
    // With the second SRES block the vector holds eleven entries for this group, seven from here
    // and four from there. PHONE_BUSINESS, PHONE_PRIVATE and ID are defined only here, so this
    // block cannot be dropped in favour of the later one. FREEDATE shows the effect of the order:
    // "Freigabe" first, "Freigabedatum" after.
    addGroup(definitions, "SRES", {
        {"GUEST", "Gast"},
        {"PHONE_BUSINESS", "Telefon geschäftlich"},
        {"PHONE_PRIVATE", "Telefon privat"},
        {"FREEDATE", "Freigabe"},
        {"RENTOBJECT", "Appartement"},
        {"RANGE", "Zeitraum"},
        {"ID", "ID"},
    });
    // The released reservations were captioned anew; these replace the first definitions.
    addGroup(definitions, "SRES", {
        {"GUEST", "Gast"},
        {"FREEDATE", "Freigabedatum"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"RANGE", "Zeitraum"},
    });
    // FREE_PREV and FREE_NEXT stand on either side of arrival and departure, and the arrows in
    // their captions point the same way.
    addGroup(definitions, "SFOBJ", {
        {"RENTOBJECT", "Appartement"},
        {"FREE_PREV", "<- frei"},
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"FREE_NEXT", "frei ->"},
        {"PERSON_COUNT", "Personenanzahl"},
    });
    // Some keys are spelt differently from SBOOK under the same caption: PERSONSCOUNT against
    // PERSON_COUNT, SERVICE against SERVICES, CURE_CHARGE_VAL against CURE_CHARGE. A key therefore
    // cannot be carried from one list to another by its caption.
    addGroup(definitions, "SJD", {
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"GUEST", "Gast"},
        {"PERSONSCOUNT", "Personenanzahl"},
        {"PERSONSLIST", "Personenliste"},
        {"INFORMATION", "Information"},
        {"TYPE", "Buchungstyp"},
        {"ID", "Buchungsnummer"},
        {"CURE_CHARGE_VAL", "Kurabgabe"},
        {"SERVICE", "Leistungen"},
        {"REM_AMOUNT", "Restbetrag"},
        {"ENVIRONMENT", "Zusatzausstattung"},
        {"EXTRA_CHARGES_VAL", "Zusatzkosten"},
        {"NEXT_BOOKING", "nächste Anreise"},
    });
    // The columns of a single booking come first, then the totals with SUM_ and the averages with
    // DUR_, for Durchschnitt. Every SUM_ key has a DUR_ partner, but the rest of the name is not
    // always that of the column: PERSON_COUNT is totalled as SUM_PERSONS, so these keys cannot be
    // derived by adding a prefix.
    addGroup(definitions, "SBOOK", {
        {"ID", "Buchungsnummer"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"GUEST", "Gast"},
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"DAYS", "Tage"},
        {"PERSON_COUNT", "Personenanzahl"},
        {"PERSONSLIST", "Personenliste"},
        {"RENTVAL", "Mietwert"},
        {"CLEANING", "Endreinigung"},
        {"EXTRA_CHARGES_VAL", "Zusatzkosten"},
        {"EXTRA_DISCOUNTS_VAL", "Zusatzabzüge"},
        {"SERVICES", "Leistungen"},
        {"SERVICE_DETAILS", "Leistungsdetails"},
        {"CURE_CHARGE", "Kurabgabe"},
        {"AMOUNT", "Brutto-Endbetrag"},
        {"AMOUNT_NET", "Netto-Endbetrag"},
        {"AMOUNT_VAT", "Mehrwertsteuer"},
        {"BROKERAGE", "Provision"},
        {"SUM_EXTRA_CHARGES_VAL", "Summe Zusatzkosten"},
        {"DUR_EXTRA_CHARGES_VAL", "Durchschnitt Zusatzkosten"},
        {"SUM_EXTRA_DISCOUNTS_VAL", "Summe Zusatzabzüge"},
        {"DUR_EXTRA_DISCOUNTS_VAL", "Durchschnitt Zusatzabzüge"},
        {"SUM_DAYS", "Summe Tage"},
        {"SUM_PERSONS", "Summe Personen"},
        {"SUM_RENTVAL", "Summe Mietwert"},
        {"SUM_CLEANING", "Summe Endreinigung"},
        {"SUM_CURE_CHARGE", "Summe Kurabgabe"},
        {"SUM_AMOUNT", "Summe Brutto"},
        {"SUM_AMOUNT_NET", "Summe Netto"},
        {"SUM_AMOUNT_VAT", "Summe Mehrwert"},
        {"SUM_BROKERAGE", "Summe Provision"},
        {"SUM_SERVICES", "Summe Leistungen"},
        {"DUR_DAYS", "Durchschnitt Tage"},
        {"DUR_PERSONS", "Durchschnitt Personen"},
        {"DUR_RENTVAL", "Durchschnitt Mietwert"},
        {"DUR_CLEANING", "Durchschnitt Endreinigung"},
        {"DUR_CURE_CHARGE", "Durchschnitt Kurabgabe"},
        {"DUR_AMOUNT", "Durchschnitt Brutto Endbetrag"},
        {"DUR_AMOUNT_NET", "Durchschnitt Netto Endbetrag"},
        {"DUR_AMOUNT_VAT", "Durchschnitt Mehrwert Endbetrag"},
        {"DUR_BROKERAGE", "Durchschnitt Provision"},
        {"DUR_SERVICES", "Durchschnitt Leistungen"},
    });
    // ID and DATE belong to the invoice here, while SPAY calls the same two INVOICE_ID and
    // INVOICE_DATE. Totals and averages again come in pairs, and PERSON_COUNT again becomes
    // SUM_PERSONS and DUR_PERSONS.
    addGroup(definitions, "SINV", {
        {"ID", "Rechnungsnummer"},
        {"DATE", "Rechnungsdatum"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"CUSTOMER_ID", "Gastnummer"},
        {"GUEST", "Gast"},
        {"PERSON_COUNT", "Personenanzahl"},
        {"RENTVAL", "Mietwert"},
        {"AMOUNT", "Rechnungsbetrag"},
        {"PAYMENTS", "Zahlungsbetrag"},
        {"REM_AMOUNT", "Restbetrag"},
        {"CURE_CHARGE", "Kurabgabe"},
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"DAYS", "Tage"},
        {"SUM_PAYMENTS", "Summe Zahlungen"},
        {"DUR_PAYMENTS", "Durchschnitt Zahlungen"},
        {"SUM_REM_AMOUNT", "Summe Restbetrag"},
        {"DUR_REM_AMOUNT", "Durchschnitt Restbetrag"},
        {"SUM_PERSONS", "Summe Personenanzahl"},
        {"DUR_PERSONS", "Durchschnitt Personenanzahl"},
        {"SUM_CURE_CHARGE", "Summe Kurabgabe"},
        {"SUM_RENTVAL", "Summe Mietwert"},
        {"SUM_AMOUNT", "Summe Rechnungsbeträge"},
        {"SUM_DAYS", "Summe Tage"},
        {"DUR_CURE_CHARGE", "Durchschnitt Kurabgabe"},
        {"DUR_RENTVAL", "Durchschnitt Mietwert"},
        {"DUR_AMOUNT", "Durchschnitt Rechnungsbeträge"},
        {"DUR_DAYS", "Durchschnitt Tage"},
    });
    // A payment row refers to both a booking and an invoice, so neither number is called plain ID.
    // Payment, total and remaining amount each have a sum and an average; PAYMENT_DETAILS has
    // neither.
    addGroup(definitions, "SPAY", {
        {"GUEST", "Gast"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"ASSIGNMENT_ID", "Buchungsnummer"},
        {"INVOICE_ID", "Rechnungsnummer"},
        {"INVOICE_DATE", "Rechnungsdatum"},
        {"PAYMENTS", "Zahlung"},
        {"AMOUNT", "Gesamtbetrag"},
        {"REM_AMOUNT", "Restbetrag"},
        {"PAYMENT_DETAILS", "Zahlungsdetails"},
        {"SUM_PAYMENTS", "Summe Zahlungen"},
        {"SUM_AMOUNT", "Summe Beträge"},
        {"SUM_REM_AMOUNT", "Summe Restbeträge"},
        {"DUR_PAYMENTS", "Durchschnitt Zahlungen"},
        {"DUR_AMOUNT", "Durchschnitt Beträge"},
        {"DUR_REM_AMOUNT", "Durchschnitt Restbeträge"},
    });
    // START and END are captioned Von and Bis here instead of Anreise and Abreise, and AMOUNT is a
    // price.
    addGroup(definitions, "SFREE", {
        {"RENTOBJECT", "Vermietobjekt"},
        {"START", "Von"},
        {"END", "Bis"},
        {"DAYS", "Tage"},
        {"AMOUNT", "Preis"},
    });
    // The person types are numbered fields, five of them. A sixth would need a row here and
    // another in SROEF, which repeats the same five.
    addGroup(definitions, "SPPD", {
        {"DATE", "Datum"},
        {"PERSON1", "Personentyp 1"},
        {"PERSON2", "Personentyp 2"},
        {"PERSON3", "Personentyp 3"},
        {"PERSON4", "Personentyp 4"},
        {"PERSON5", "Personentyp 5"},
        {"PERSON_COUNT", "Personenanzahl"},
    });
    // Totals carry FULL_ here and not SUM_: ARRIVAL goes with FULL_ARRIVAL, STAYS with FULL_STAYS,
    // EGT_AMOUNT with FULL_EGT_AMOUNT. FULL_ROOMS exists only as a total.
    addGroup(definitions, "SLODG", {
        {"COUNTRY", "Land"},
        {"ARRIVAL", "Ankünfte"},
        {"STAYS", "Übernachtungen"},
        {"FULL_ARRIVAL", "Ankünfte Gesamt"},
        {"FULL_STAYS", "Übernachtungen Gesamt"},
        {"EGT_AMOUNT", "Eigentümerbetrag"},
        {"FULL_ROOMS", "belegte Zimmer Gesamt"},
        {"FULL_EGT_AMOUNT", "Eigentümerbetrag Gesamt"},
    });
    // Dialling code and number are separate fields. The code's key has an underscore only for the
    // mobile number: PHONE_MOBILE_PREF, but PHONEPREF and FAXPREF.
    addGroup(definitions, "SCU", {
        {"GUEST", "Gast"},
        {"PASSENGERS", "Mitreisende"},
        {"START", "Anreise"},
        {"END", "Abreise"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"PHONEPREF", "Telefon Vorwahl"},
        {"PHONE", "Telefon"},
        {"PHONE_MOBILE_PREF", "Mobil Vorwahl"},
        {"PHONE_MOBILE", "Mobil"},
        {"FAXPREF", "Fax Vorwahl"},
        {"FAX", "Fax"},
        {"PERSON_COUNT", "Personenanzahl"},
    });
    // CHUNKS is the unit, as in TLeistung; unit price, count and amount are separate columns, and
    // the group has no totals.
    addGroup(definitions, "SSV", {
        {"NAME", "Name"},
        {"CHUNKS", "Einheit"},
        {"SINGLE_PRICE", "Einzelpreis"},
        {"COUNT", "Anzahl"},
        {"AMOUNT", "Betrag"},
    });
    // DAYS is captioned as the search period here, not as a length of stay. The two efficiency
    // fields give the occupancy once by time and once by persons.
    addGroup(definitions, "SROEF", {
        {"RENTOBJECT", "Vermietobjekt"},
        {"DAYS", "Suchzeitraum"},
        {"BOOKINGS", "Buchungen"},
        {"RESERVATIONS", "Reservierungen"},
        {"STORNO", "Stornos"},
        {"SUSPENSION", "Sperrungen"},
        {"CONTINGENT", "Kontingent"},
        {"FREE", "Frei"},
        {"TIME_EFFICIENCY", "zeit. Auslastung"},
        {"PERSON1", "Personentyp 1"},
        {"PERSON2", "Personentyp 2"},
        {"PERSON3", "Personentyp 3"},
        {"PERSON4", "Personentyp 4"},
        {"PERSON5", "Personentyp 5"},
        {"PERSON_COUNT", "Personenanzahl"},
        {"PERSON_EFFICIENCY", "pers. Auslastung"},
    });
    // Each sum and average directly follows its column here, unlike SBOOK, which mostly collects
    // them at the end. The keys differ too: PERSONS_COUNT and PERSONS_LIST, where SBOOK has
    // PERSON_COUNT and PERSONSLIST. Persons, phone and services have no totals in this group.
    addGroup(definitions, "SOI", {
        {"ASSIGNMENT_ID", "Buchungsnummer"},
        {"RENTOBJECT", "Vermietobjekt"},
        {"GUEST", "Gast"},
        {"START", "Anreise"},
        {"END", "Abreise", FieldKind::Date},
        {"DAYS", "Tage"},
        {"SUM_DAYS", "Summe Tage"},
        {"DUR_DAYS", "Durchschnitt Tage"},
        {"PERSONS_COUNT", "Personenanzahl"},
        {"PERSONS_LIST", "Personenliste"},
        {"RENTVAL", "Mietwert"},
        {"SUM_RENTVAL", "Summe Mietwert"},
        {"DUR_RENTVAL", "Durchschnitt Mietwert"},
        {"CLEANING", "Endreinigung"},
        {"SUM_CLEANING", "Summe Endreinigung"},
        {"DUR_CLEANING", "Durchschnitt Endreinigung"},
        {"EXTRA_CHARGES_VAL", "Zusatzkosten"},
        {"SUM_EXTRA_CHARGES_VAL", "Summe Zusatzkosten"},
        {"DUR_EXTRA_CHARGES_VAL", "Durchschschnitt Zusatzkosten"},
        {"EXTRA_DISCOUNTS_VAL", "Zusatzabzüge"},
        {"SUM_EXTRA_DISCOUNTS_VAL", "Summe Zusatzabzüge"},
        {"DUR_EXTRA_DISCOUNTS_VAL", "Durchschschnitt Zusatzabzüge"},
        {"PHONE", "Telefon"},
        {"SERVICES", "Leistungen"},
        {"CURE_CHARGE", "Kurabgabe"},
        {"SUM_CURE_CHARGE", "Summe Kurabgabe"},
        {"DUR_CURE_CHARGE", "Durchschnitt Kurabgabe"},
        {"AMOUNT", "Brutto-Endbetrag"},
        {"SUM_AMOUNT", "Summe Brutto-Endbetrag"},
        {"DUR_AMOUNT", "Durchschnitt Brutto-Endbetrag"},
        {"AMOUNT_NET", "Netto-Endbetrag"},
        {"SUM_AMOUNT_NET", "Summe Netto-Endbetrag"},
        {"DUR_AMOUNT_NET", "Durchschnitt Netto-Endbetrag"},
        {"AMOUNT_VAT", "Mehrwertsteuer"},
        {"SUM_AMOUNT_VAT", "Summe Mehrwertsteuer"},
        {"DUR_AMOUNT_VAT", "Durchschnitt Mehrwertsteuer"},
        {"BROKERAGE", "Provision"},
        {"SUM_BROKERAGE", "Summe Provision"},
        {"DUR_BROKERAGE", "Durchschnitt Provision"},
    });
}

// clang-format on

} // namespace

// Builds a new vector on every call and returns it by value, so a caller may change its copy
// freely; one that needs the list often should keep it.
std::vector<ManualField> manualFieldDefinitions()
{
    std::vector<ManualField> definitions;
    // The record groups come first, so every list group follows them in the result.
    addRecordGroups(definitions);
    addListGroups(definitions);
    return definitions;
}
