#pragma once

#include <QString>
#include <memory>
#include <vector>

// One service of the catalogue (table sv). COSTS and TAX stay single precision wherever a service
// is held, so a price compares equal with what was stored.
class TLeistung {
public:
    int ID = -1; // the row in table sv; -1 while not stored
    QString GROUP;
    QString NAME;
    QString DESCRIPTION;
    QString CHUNKS; // the unit
    int STATE = 0;  // 0 unchanged, 1 changed, -1 marked for deletion
    bool AUTO = false;
    float COSTS = 0;             // the price of one unit, VAT included
    float TAX = 0;               // the VAT rate in percent
    bool MULTIPLICATION = false; // the price is a daily price
};

// A service with these values and STATE 0.
std::unique_ptr<TLeistung> CreateLeistung(int ID, const QString &GROUP, const QString &NAME, const QString &DESCRIPTION,
                                          const QString &CHUNKS, bool AUTO, float COSTS, float TAX,
                                          bool MULTIPLICATION);

// The services catalogue: services filed under a key (their NAME), in the order they were added;
// owns them.
class TLeistungen {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    // The service at the index; null at or past the end.
    TLeistung *Get(int index) const;
    // Deletes every service; returns how many there were.
    int Clear();
    // The first service with this NAME, these CHUNKS and an equal COSTS; null when there is none.
    const TLeistung *FindEqual(const QString &NAME, const QString &CHUNKS, float COSTS) const;
    // Files the service under the key unless the list holds an equal one (FindEqual); a refused
    // service is discarded. True when it was filed.
    bool Add(const QString &key, std::unique_ptr<TLeistung> service);
    // Deletes the first service filed under the key, the key compared regardless of case.
    void Remove(const QString &key);
    // Deletes exactly this service, wherever it is filed; nothing when the list does not hold it.
    void RemoveItem(const TLeistung *service);

private:
    struct Entry {
        QString key;
        std::unique_ptr<TLeistung> service;
    };
    std::vector<Entry> m_entries;
};
