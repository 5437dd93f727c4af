#pragma once

#include <QStringList>
#include <map>

// The key and value lists of the statement builders, each under the handle it was created
// with; callers add pairs in order and run the lists as an insert or an update.
class QueryBuilders {
public:
    struct Pairs {
        QStringList keys;
        QStringList values;
    };

    int create();
    // Ignored for a handle that names no builder.
    void add(int handle, const QString &key, const QString &value);
    // Null for a handle that names no builder.
    const Pairs *find(int handle) const;
    void free(int handle);

private:
    std::map<int, Pairs> m_builders;
    int m_nextHandle = 1;
};
