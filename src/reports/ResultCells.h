#pragma once

#include "reports/SearchColumns.h"

#include <QHash>
#include <QString>
#include <QVariant>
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
public:
    // withAddress: the guest cell carries the address (the simple arrival and departure list).
    ResultCellFormatter(const DBAdapter &dictionary, CoTravellerNames &coTravellers, bool withAddress);

    // name: the column's resultName().
    ResultCell cell(const sSearchColumn_t &column, const QString &name, const KxDataSet &row);

    // The name the result delivers the column under.
    static QString resultName(const sSearchColumn_t &column);

private:
    QString kindText(const sSearchColumn_t &column, const QString &name, const QVariant &field, const KxDataSet &row,
                     ResultCell &cell);
    std::optional<QString> inPlaceText(const sSearchColumn_t &column, const QString &name, const KxDataSet &row,
                                       int index, ResultCell &cell);
    static QString amountText(float amount, ResultCell &cell);
    QString plainText(const QString &name, const QString &value, const KxDataSet &row, ResultCell &cell) const;
    QString listText(const QString &name, const QString &value);
    QString listTextOfBytes(const QString &name, QByteArrayView bytes);
    QString dayText(qint64 seconds);
    QString readListText(const QString &name, const QString &value) const;
    // The total of the services' full prices.
    static QString services(const MiniDbReader &table);
    void chooseImage(const QString &name, ResultCell &cell) const;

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
    QHash<QString, ListTexts> m_listTexts; // by result name, then list text
    QHash<qint64, QString> m_dayTexts;     // by Julian day
};
