#pragma once

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "support/MainConnectionTest.h"

#include <memory>
#include <utility>

// The ids of the coordination layer, which a test can make refuse every draw.
class RefusableIds : public IdSource {
public:
    explicit RefusableIds(IdSource &ids) : m_ids(ids) {}

    int getNextId(const QString &name) override { return m_refuse ? -1 : m_ids.getNextId(name); }
    void refuse() { m_refuse = true; }

private:
    IdSource &m_ids;
    bool m_refuse = false;
};

// A fresh database of one engine with the tables of rental objects, bookings, booking requests
// and coordination, the program's main connection on it (escaping on, as the main window has it)
// and the coordination layer on a connection of its own.
class RequestsDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::RO, DBTables::AS, DBTables::RE, DBTables::NC, DBTables::NCI, DBTables::NCA,
                              DBTables::NCE, DBTables::NCS})
            createTable(table);
        clock.setUtcSeconds(1'740'000'000);
        net = std::make_unique<NetControl>(
            connection->connect(), clock, [](int) {},
            SessionIdentity{QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), QStringLiteral("host/user")});
        ids = std::make_unique<RefusableIds>(*net);
    }

    void TearDown() override
    {
        ids.reset();
        net.reset();
        MainConnectionTest::TearDown();
    }

    // The rows of a table as maps from column key to text, read on a connection of their own.
    QList<QMap<QString, QString>> rowsOf(DBTable table, const QStringList &keys)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const std::unique_ptr<KxSQL> reader = connection->connect();
        QList<QMap<QString, QString>> rows;
        if (!reader->Select(dictionary.getTableName(table), QStringLiteral("*"), QString()))
            return rows;
        KxDataSet &result = reader->getDataSet();
        for (result.first(); !result.eof(); result.next()) {
            QMap<QString, QString> row;
            for (const QString &key : keys)
                row[key] = result.fieldByName(dictionary.getFieldName(table, key)).asString();
            rows << row;
        }
        return rows;
    }

    // How many entries table a holds for the rental object.
    int bookingsOfObject(const QString &rentObject)
    {
        int count = 0;
        for (const auto &booking : rowsOf(DBTables::AS, {"RENTOBJECT"}))
            count += booking["RENTOBJECT"] == rentObject ? 1 : 0;
        return count;
    }

    ManualClock clock;
    std::unique_ptr<NetControl> net;
    std::unique_ptr<RefusableIds> ids;
};
