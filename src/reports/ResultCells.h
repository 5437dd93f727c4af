#pragma once

#include "reports/SearchColumns.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class DBAdapter;
class MiniDbReader;
class KxDataSet;
class KxSQL;

// The names of a guest's co-travellers. The main component's result is still being read while
// they are looked up, so they run on a second component, made once for a whole list.
class CoTravellerNames {
public:
    CoTravellerNames(KxSQL &mainSql, const DBAdapter &dictionary);
    ~CoTravellerNames();

    // "Vorname Name [id]" per id found, joined by ","; ids that are not whole numbers add nothing,
    // as do ids without guest and failing lookups.
    QString names(const QString &ids);

private:
    QString lookUp(qint64 id);

    KxSQL &m_mainSql;
    const DBAdapter &m_dictionary;
    std::unique_ptr<KxSQL> m_sql;
};

// One cell of a result list: its text, the number an amount's text shows, its image (-1 for none)
// and, for the booking number, the booking's id.
struct ResultCell {
    QString text;
    std::optional<double> number;
    int image = -1;
    bool isBookingId = false;
    qint64 bookingId = 0;
};

// Turns the value of one column in the current result row into cell text by the column's value
// kind and result name.
class ResultCellFormatter {
    struct ListTexts;

public:
    // What a column's result name makes of its cells beyond its value kind.
    enum class Role : quint8 {
        Plain,
        BookingType,
        Arrival,
        Departure,
        ObjectName,
        Guest,
        Information,
        InvoiceNumber,
        BookingId,
        DayCount,
        CoTravellers
    };

    // A list column as its cells are read: its place in the result, its role and the list texts
    // read so far, found once for the whole result instead of by name in every cell.
    struct Column {
        const sSearchColumn_t *definition = nullptr;
        QString name;
        int index = -1;     // in the result; -1 where it lacks the column
        int companion = -1; // the field a cell adds: the arrival, the information, the company's number
        Role role = Role::Plain;
        ListTexts *listTexts = nullptr;
    };

    // withAddress: the guest cell carries the address (the simple arrival and departure list).
    ResultCellFormatter(const DBAdapter &dictionary, CoTravellerNames &coTravellers, bool withAddress);

    // The column as the cells of the result read it.
    Column column(const sSearchColumn_t &definition, const KxDataSet &result);
    ResultCell cell(const Column &column, const KxDataSet &row);

    // The name the result delivers the column under.
    static QString resultName(const sSearchColumn_t &column);

private:
    QString kindText(const Column &column, const QVariant &field, const KxDataSet &row, ResultCell &cell);
    std::optional<QString> inPlaceText(const Column &column, const KxDataSet &row, ResultCell &cell);
    QString amountText(float amount, ResultCell &cell);
    static QString plainText(const Column &column, const QString &value, const KxDataSet &row, ResultCell &cell);
    QString listText(const Column &column, const QString &value);
    QString listTextOfBytes(const Column &column, QByteArrayView bytes);
    QString dayText(qint64 seconds);
    QString readListText(const QString &name, const QString &value) const;
    // The total of the services' full prices.
    static QString services(const MiniDbReader &table);
    static void chooseImage(Role role, ResultCell &cell);

    CoTravellerNames &m_coTravellers;
    bool m_withAddress;
    QString m_startDateName;
    // The bytes of a list text the result keeps unconverted are found without converting them.
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    struct ListTexts {
        QHash<QString, QString> byText;
        std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> byBytes;
    };
    // By result name; a column keeps a pointer to its own, so they stay where they are made.
    std::map<QString, ListTexts> m_listTexts;
    QHash<qint64, QString> m_dayTexts; // by Julian day
    struct ShownAmount {
        QString text;
        std::optional<double> number;
    };
    QHash<quint32, ShownAmount> m_amounts; // by the single-precision amount's bits
};
