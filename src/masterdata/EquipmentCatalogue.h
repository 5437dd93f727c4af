#pragma once

#include <QList>
#include <QString>
#include <functional>

class DBAdapter;
class IdSource;
class KxSQL;

// One entry of the equipment catalogue (table en) as its editor lists it.
struct EquipmentEntry {
    QString name;
    QString description;
    bool active = false;

    bool operator==(const EquipmentEntry &) const = default;
};

// Reads and replaces the equipment catalogue.
class EquipmentCatalogue {
public:
    enum class SaveResult { Saved, NoId, Failed };

    EquipmentCatalogue(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids);

    // Every row in the order the database returns them; ticked only where ACTIVE is exactly "1".
    QList<EquipmentEntry> load();
    // Replaces the table's content by the entries, each under a new id. Every id is drawn before
    // anything is written: when one cannot be drawn the table stays as it was (NoId). The rows go
    // in one transaction (Failed when it was rolled back). The callback hears of each row written.
    SaveResult save(const QList<EquipmentEntry> &entries, const std::function<void(int row)> &rowWritten = {});

private:
    QString column(const QString &key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    IdSource &m_ids;
};
