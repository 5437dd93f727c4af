#pragma once

#include "MasterDataFixture.h"

#include "db/IdSource.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"

#include <QMap>
#include <memory>

class EditorIds : public IdSource {
public:
    int getNextId(const QString &name) override { return ++counters[name.toUpper()]; }
    QMap<QString, int> counters;
};

// The guest and owner editors on a fresh database: new rows get ids from 101, "today" is
// 12 June 2025 09:30.
class MasterDataEditorTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ids.counters[QStringLiteral("OW")] = 100;
        ids.counters[QStringLiteral("CU")] = 100;
        DBAdapter::getInstance().setIdSource(&ids);
        FormatSettings::setCurrent(FormatSettings());
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 12), QTime(9, 30)));
        Clock::setInstance(&clock);
    }

    void TearDown() override
    {
        Clock::setInstance(nullptr);
        DBAdapter::getInstance().setIdSource(nullptr);
        MasterDataTest::TearDown();
    }

    // One column of one row, "<none>" when the row is missing.
    QString cell(const QString &table, const QString &idColumn, int id, const QString &column)
    {
        const QStringList texts = column_(table, column, QStringLiteral("WHERE %1 = %2").arg(idColumn).arg(id));
        return texts.isEmpty() ? QStringLiteral("<none>") : texts.first();
    }

    QStringList column_(const QString &table, const QString &field, const QString &where)
    {
        return MasterDataTest::column(table, field, where);
    }

    // Another connection to the test database, as another workstation has it.
    std::unique_ptr<KxSQL> secondConnection(ErrorRecorder &errors) { return connect(errors); }

    static QString today() { return QString::number(civilSecondsOf(QDate(2025, 6, 12))); }

    EditorIds ids;
    ManualClock clock;
};
