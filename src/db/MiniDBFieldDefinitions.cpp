/*
 * Builds one flat list of definitions for the columns that sit inside list-valued columns. The
 * group functions hand literal rows to addList, which appends a MiniDBField for each to the vector
 * that miniDBFieldDefinitions passes down by reference. A definition carries its table, its list's
 * name and its own key, so a key such as NAME can recur in many lists. Nothing is sorted or
 * checked for duplicates: the order of calls and rows is the order of the result. Lists that
 * several tables share are written once, in functions that take the table.
 */
#include "db/CatalogFields.h"

// The columns of the list-valued columns, list by list in definition order: column, caption,
// description, type.

namespace {

using enum FieldKind;

// One literal row of a list, without the table and list name, which addList supplies. The first
// three members have the same type, so swapping a key, caption or description in a row still
// compiles and only shows in the result.
struct Column {
    const char *key;
    const char *caption;
    const char *description;
    FieldKind type;
};

// Appends the rows in the order written and leaves earlier definitions alone. Calling it again
// with the same table and list name therefore extends that list, which addSnapshots relies on.
void addList(std::vector<MiniDBField> &definitions, DBTable table, const char *listField,
             std::initializer_list<Column> columns)
{
    for (const Column &column : columns) {
        // Keys and list names are plain ASCII, but captions and descriptions hold umlauts and must
        // be decoded as UTF-8. "Größe" has five letters in seven bytes, and fromLatin1 would turn
        // it into seven characters. The QStrings own their text, so the definitions do not depend
        // on the rows, which end with the call.
        definitions.push_back({table, QString::fromLatin1(listField), QString::fromLatin1(column.key),
                               QString::fromUtf8(column.caption), QString::fromUtf8(column.description), column.type});
    }
}

// clang-format off

void addBookingLists(std::vector<MiniDBField> &definitions)
{
    const DBTable as = DBTables::AS;
    // Prices come in threes: the bare key, then the same key with _NET and with _VAT, each a
    // column of its own. DAYS is Text here, while the DAYS of CURE_CHARGE is a Number.
    addList(definitions, as, "PRICECLASS_SAISONS", {
        {"ID", "Identifier", "Identifier", Number},
        {"FROM", "Von", "Von-Datum", Date},
        {"TO", "Bis", "Bis-Datum", Date},
        {"DAYS", "Tage", "Tage", Text},
        {"DAY_PRICE", "Tagespreis", "Tagespreis", Text},
        {"DAY_PRICE_NET", "Tagespreis Netto", "Tagespreis", Text},
        {"DAY_PRICE_VAT", "Tagespreis Mwst", "Tagespreis", Text},
        {"ADDCHARGE", "Aufpreise", "Aufpreise", Text},
        {"ADDCHARGE_NET", "Aufpreise Netto", "Aufpreise", Text},
        {"ADDCHARGE_VAT", "Aufpreise Mwst", "Aufpreise", Text},
        {"DISCOUNT", "Rabatte", "Rabatte", Text},
        {"DISCOUNT_NET", "Rabatte Netto", "Rabatte", Text},
        {"DISCOUNT_VAT", "Rabatte Mwst", "Rabatte", Text},
        {"SEASON_PRICE", "Saisonpreis", "Saisonpreis", Text},
        {"SEASON_PRICE_NET", "Saisonpreis Netto", "Saisonpreis", Text},
        {"SEASON_PRICE_VAT", "Saisonpreis Mwst", "Saisonpreis", Text},
    });
    // A list of name and count pairs. RENTOBJECT_DATA below has a column with the key PERSONS as
    // well; the two stay apart because that one is a key within a list and this one is a list
    // name.
    addList(definitions, as, "PERSONS", {
        {"NAME", "Person", "Person", Text},
        {"VALUE", "Anzahl", "Anzahl", Number},
    });
    // By their captions, VALUE is the total and SVALUE the single value, each with net and VAT
    // variants. MULTIPLICATION is a yes/no column that tells whether the amount is a price per
    // day. The amounts are Text, not Number.
    addList(definitions, as, "EXTRA_CHARGES", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert", "Wert (Brutto)", Text},
        {"VALUE_NET", "Gesamtwert (Netto)", "Wert", Text},
        {"VALUE_VAT", "Gesamtwert (USt)", "Wert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
        {"SVALUE_NET", "Einzelwert (Netto)", "Einzelwert", Text},
        {"SVALUE_VAT", "Einzelwert (USt)", "Einzelwert", Text},
    });
    // Has the same eight keys and types as EXTRA_CHARGES, but its own captions: VALUE is marked
    // "(Brutto)" here. A change of wording in one list does not reach the other.
    addList(definitions, as, "EXTRA_DISCOUNTS", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert (Brutto)", "Wert", Text},
        {"VALUE_NET", "Gesamtwert (Netto)", "Wert", Text},
        {"VALUE_VAT", "Gesamtwert (USt)", "Wert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
        {"SVALUE_NET", "Einzelwert (Netto)", "Einzelwert", Text},
        {"SVALUE_VAT", "Einzelwert (USt)", "Einzelwert", Text},
    });
    // Only the total with its net and VAT parts: this list has neither a single value nor the
    // MULTIPLICATION column.
    addList(definitions, as, "OWNER_EXPENSES", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Wert", "Wert (Brutto)", Text},
        {"VALUE_NET", "Wert (Netto)", "Wert", Text},
        {"VALUE_VAT", "Wert (USt)", "Wert", Text},
    });
    // Repeats the keys of EXTRA_CHARGES under another list name, so a key added there has to be
    // added here as well if both lists are to keep the same shape.
    addList(definitions, as, "OW_EXTRA_CHARGES", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert (Brutto)", "Gesamtwert", Text},
        {"VALUE_NET", "Gesamtwert (Netto)", "Wert", Text},
        {"VALUE_VAT", "Gesamtwert (USt)", "Wert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
        {"SVALUE_NET", "Einzelwert (Netto)", "Einzelwert", Text},
        {"SVALUE_VAT", "Einzelwert (USt)", "Einzelwert", Text},
    });
    // The short form of the list above, without the _NET and _VAT columns: four keys instead of
    // eight.
    addList(definitions, as, "OW_EXTRA_CHARGES_ADD", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert (Brutto)", "Gesamtwert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
    });
    addList(definitions, as, "OW_EXTRA_DISCOUNTS", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert (Brutto)", "Wert", Text},
        {"VALUE_NET", "Gesamtwert (Netto)", "Wert", Text},
        {"VALUE_VAT", "Gesamtwert (USt)", "Wert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
        {"SVALUE_NET", "Einzelwert (Netto)", "Einzelwert", Text},
        {"SVALUE_VAT", "Einzelwert (USt)", "Einzelwert", Text},
    });
    // Shortened in the same way as OW_EXTRA_CHARGES_ADD, with the same four keys.
    addList(definitions, as, "OW_EXTRA_DISCOUNTS_ADD", {
        {"NAME", "Name", "Name", Text},
        {"VALUE", "Gesamtwert (Brutto)", "Wert", Text},
        {"MULTIPLICATION", "Ist Tagespreis", "Tagespreis", YesNo},
        {"SVALUE", "Einzelwert", "Einzelwert", Text},
    });
    // No column of table a has this key; documents name the payments of a booking by it.
    addList(definitions, as, "PAYMENTS", {
        {"AMOUNT", "Betrag", "Betrag", Text},
        {"DATE", "Datum", "Datum", Text},
        {"VOUCHER", "Belegnummer", "Belegnummer", Text},
        {"METHODOFPAYMENT", "Zahlungsart", "Zahlungsart", Text},
    });
    // Three groups of prices, each gross, net and VAT: single price, full price and, under the SV_
    // prefix, the full price per day. DATE is Text, unlike the FROM and TO of the season lists,
    // which are of type Date.
    addList(definitions, as, "SERVICES", {
        {"COUNT", "Anzahl", "Anzahl", Number},
        {"DESCRIPTION", "Beschreibung", "Beschreibung", Text},
        {"DATE", "Datum", "Datum", Text},
        {"CHUNKS", "Einheit", "Einheit", Text},
        {"MWST", "Mehrwertsteuer", "Mehrwertsteuer", Text},
        {"SINGLE_PRICE", "Einzelpreis", "Einzelpreis", Text},
        {"SINGLE_PRICE_NET", "Einzelpreis Netto", "Einzelpreis", Text},
        {"SINGLE_PRICE_VAT", "Einzelpreis Mwst", "Einzelpreis", Text},
        {"FULL_PRICE", "Gesamtpreis", "Gesamtpreis", Text},
        {"FULL_PRICE_NET", "Gesamtpreis Netto", "Gesamtpreis", Text},
        {"FULL_PRICE_VAT", "Gesamtpreis (USt)", "Gesamtpreis", Text},
        {"MULTIPLICATION", "ist Tagespreis", "Tagespreis", YesNo},
        {"SV_FULL_PRICE", "Gesamtpreis Tag", "Gesamtpreis", Text},
        {"SV_FULL_PRICE_NET", "Gesamtpreis Tag (Netto)", "Gesamtpreis", Text},
        {"SV_FULL_PRICE_VAT", "Gesamtpreis Tag (USt)", "Gesamtpreis", Text},
    });
    // One row per percentage, with the same four keys as GROSS_TOTAL. It is written out separately
    // because some captions or descriptions differ and only the AS table has it.
    addList(definitions, as, "SERVICES_TOTAL", {
        {"PERCENT", "Prozent", "Prozent", Text},
        {"VAL", "Wert (Brutto)", "Wert (Brutto)", Text},
        {"NET", "Wert (Netto)", "Netto", Text},
        {"VAT", "Wert (USt)", "Mwst", Text},
    });
    // The one list with a second level. SEASON_DATA is itself declared as NestedMiniDB, and the
    // columns inside it follow as flat rows whose key carries the parent's name and a dot. So FROM
    // is the charge's own start and SEASON_DATA.FROM that of a nested season. A new nested column
    // needs the prefix, or it would be defined on the outer level.
    addList(definitions, as, "CURE_CHARGE", {
        {"ID", "Nummer", "Nummer", Number},
        {"FROM", "Von", "Von-Datum", Date},
        {"TO", "Bis", "Bis-Datum", Date},
        {"DAYS", "Tage", "Anzahl", Number},
        {"SEASON_DATA", "Saisondaten", "Saisondaten", NestedMiniDB},
        {"SEASON_PRICE", "Saisonpreis", "Saisonpreis", Text},
        {"SEASON_DATA.ID", "Saisondetails Nummer", "Nummer", Number},
        {"SEASON_DATA.FROM", "Saisondetails Von", "Von-Datum", Date},
        {"SEASON_DATA.TO", "Saisondetails Bis", "Bis-Datum", Date},
        {"SEASON_DATA.DAYS", "Saisondetails Tage", "Anzahl", Number},
        {"SEASON_DATA.SEASON_PRICE", "Saisondetails Saisonpreis", "Saisonpreis", Text},
        {"SEASON_DATA.PERSON", "Saisondetails Person", "Saisondetails Person", Text},
        {"SEASON_DATA.COUNT", "Saisondetails Anzahl", "Saisondetails Anzahl", Number},
        {"SEASON_DATA.PRICE", "Saisondetails Preis", "Saisondetails Preis", Text},
        {"SEASON_DATA.PERSON_PRICE", "Saisondetails Personpreis", "Saisondetails Personenpreis", Text},
        {"SEASON_DATA.PERSON_PRICE_FULL", "Saisondetails Personen-Gesamtpreis", "Saisondetails Personen-Gesamtpreis", Text},
        {"SEASON_DATA.PERSON_PRICE_DIFF", "Saisondetails Personen-Differenz", "Saisondetails Personen-Differenz", Text},
        {"SEASON_DATA.PERSON_PRICE_DISCOUNT", "Saisondetails Person vergünstigt", "Saisondetails Personen-Vergünstigt", Text},
    });
    // Address and features of the rental object. SIZE, PERSONS, FLOOR and BEDS are Text although
    // they may look like numbers, so they are not declared as Number as the counts in other lists
    // are.
    addList(definitions, as, "RENTOBJECT_DATA", {
        {"NAME", "Name", "Name", Text},
        {"CATEGORY", "Kategorie", "Kategory", Text},
        {"SIZE", "Größe", "Größe", Text},
        {"PERSONS", "Personen", "Personenanzahl", Text},
        {"FLOOR", "Etage", "Etage", Text},
        {"NUMBER", "Nummer", "Nummer", Text},
        {"BEDS", "Betten", "Betten", Text},
        {"TYPE", "Typ", "Art", Text},
        {"HOUSE_NAME", "Hausname", "In Haus", Text},
        {"STREET", "Straße", "Straße", Text},
        {"STREET_NUMBER", "Hausnummer", "Hausnummer", Text},
        {"ZIP_CODE", "PLZ", "PLZ", Text},
        {"CITY", "Ort", "Ort", Text},
    });
}

// Invoice totals by VAT rate, in bookings and guest invoices alike.
void addGrossTotal(std::vector<MiniDBField> &definitions, DBTable table)
{
    // The table is a parameter because the same rows are added once for AS and once for AI; OI
    // gets none.
    addList(definitions, table, "GROSS_TOTAL", {
        {"PERCENT", "Prozent", "Prozent", Text},
        {"VAL", "Wert (Brutto)", "Wert", Text},
        {"NET", "Wert (Netto)", "Netto", Text},
        {"VAT", "Wert (USt)", "Mwst", Text},
    });
}

// The columns the guest and owner snapshots have in common; only the id's caption differs.
void addPersonSnapshot(std::vector<MiniDBField> &definitions, DBTable table, const char *listField,
                       const char *idCaption)
{
    // ID is the only column here whose caption comes from the caller, and the only one in these
    // definitions of kind Internal rather than Number. Each phone and fax number is split into a
    // prefix column and a number column.
    addList(definitions, table, listField, {
        {"TITLE", "Anrede", "Anrede", Text},
        {"NAME", "Name", "Name", Text},
        {"FIRSTNAME", "Vorname", "Vorname", Text},
        {"ID", idCaption, "Index", Internal},
        {"COMPANY", "Firma", "Firma", Text},
        {"BIRTHDAY", "Geburtstag", "Geburtstag", Text},
        {"STREET", "Straße", "Straße", Text},
        {"STREET_NUMBER", "Hausnummer", "Hausnummer", Text},
        {"ZIP_CODE", "PLZ", "PLZ", Text},
        {"CITY", "Ort", "Ort", Text},
        {"STATE", "Bundesland", "Bundesland", Text},
        {"COUNTRY", "Land", "Land", Text},
        {"PHONE_PRIVATE_PREFIX", "Tel. priv. Vorwahl", "Tel. priv. Vorwahl", Text},
        {"PHONE_PRIVATE", "Tel. priv.", "Tel. priv.", Text},
        {"PHONE_BUSINESS_PREFIX", "Tel. gesch. Vorwahl", "Tel. gesch. Vorwahl", Text},
        {"PHONE_BUSINESS", "Tel. gesch.", "Tel. gesch.", Text},
        {"PHONE_MOBILE_PREFIX", "Tel. mobil Vorwahl", "Tel. mobil Vorwahl", Text},
        {"PHONE_MOBILE", "Tel. mobil", "Tel. mobil", Text},
        {"FAX_PREFIX", "Fax Vorwahl", "Fax Vorwahl", Text},
        {"FAX", "Fax", "Fax", Text},
        {"POBOX", "Postfach", "Postfach", Text},
        {"SALUTATION", "Briefanrede", "Briefanrede", Text},
        {"EMAIL", "Email", "Email", Text},
        {"ACCOUNT_RECEIVER", "Bank Empfänger", "Bank Empfänger", Text},
        {"ACCOUNT_BANK", "Kreditinstitut", "Kreditinstitut", Text},
        {"ACCOUNT_NUMBER", "Kontonummer", "Kontonummer", Text},
        {"ACCOUNT_BANK_CODE", "Bankleitzahl", "Bankleitzahl", Text},
    });
}

// The guest and owner snapshots, which bookings, guest invoices and owner statements carry.
void addSnapshots(std::vector<MiniDBField> &definitions, DBTable table)
{
    // The second call adds to the same list name, so GUEST_DATA ends up with the 27 shared columns
    // followed by EMAIL_SECONDARY, 28 in all.
    addPersonSnapshot(definitions, table, "GUEST_DATA", "Kundennummer");
    addList(definitions, table, "GUEST_DATA", {
        {"EMAIL_SECONDARY", "Email (Sekundär)", "Email (Sekundär)", Text},
    });
    // Built in the same two steps: the 27 shared columns, then two that only owners have, 29 in
    // all. A column meant for both guests and owners belongs in addPersonSnapshot instead.
    addPersonSnapshot(definitions, table, "OWNER_DATA", "Eigentümernummer");
    addList(definitions, table, "OWNER_DATA", {
        {"REGISTRATION_CITY", "Eintragungsort", "Eintragungsort", Text},
        {"TAX_NR", "Steuernummer", "Steuernummer", Text},
    });
}

void addRentObjectLists(std::vector<MiniDBField> &definitions)
{
    // ACTIVE is Text here, not YesNo like the MULTIPLICATION columns.
    addList(definitions, DBTables::RO, "ENVIRONMENT", {
        {"NAME", "Name", "Name", Text},
        {"DESCRIPTION", "Beschreibung", "Beschreibung", Text},
        {"ACTIVE", "Aktiv", "Aktiv", Text},
    });
}

// clang-format on

} // namespace

// Builds a new vector at each call and returns it by value, so a caller may change its copy
// without affecting later calls.
std::vector<MiniDBField> miniDBFieldDefinitions()
{
    std::vector<MiniDBField> definitions;
    addBookingLists(definitions);
    addGrossTotal(definitions, DBTables::AS);
    addGrossTotal(definitions, DBTables::AI);
    // Each of the three tables gets its own 57 snapshot definitions, 28 for guests and 29 for
    // owners. They differ between tables only in the table they name.
    for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::OI})
        addSnapshots(definitions, table);
    addRentObjectLists(definitions);
    return definitions;
}
