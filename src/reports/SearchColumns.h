#pragma once

#include <QString>
#include <QtGlobal>

// One column that a list of the report form may show: its caption (the key of every lookup), the
// SQL expression and the result name it is read under, the document variable it is printed as,
// whether it is summed, the join its expression needs, how its value becomes cell text and how
// it is aligned and compared.
struct sSearchColumn_t {
    const char *caption;
    const char *sqlField;
    const char *docVar;
    const char *sumVar;
    const char *avgVar;
    const char *resultAlias;
    const char *joinClause;
    quint8 valueKind;
    quint8 compareKind;
};

// The rows of one list type's column table, in their fixed order.
struct SearchColumnTable {
    const sSearchColumn_t *rows = nullptr;
    int count = 0;
};

namespace SearchColumns {

// The joins that columns of other tables need.
extern const char *const JoinRentObjects;
extern const char *const JoinInvoices;
extern const char *const JoinGuests;

enum CompareKind : quint8 { CompareText = 0, CompareNumber = 1, CompareDate = 2 };
// The list view's alignment values.
enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

} // namespace SearchColumns

// The table of list type 0 to 11; no rows for any other type.
SearchColumnTable getColumnTable(qint8 listType);
// The compare kind of the first row whose caption equals the text exactly; 0 without one.
int getCompareType(qint8 listType, const QString &caption);
// Right for number columns, centred for date columns, left for all others.
int getColumnAlignment(qint8 listType, const QString &caption);
