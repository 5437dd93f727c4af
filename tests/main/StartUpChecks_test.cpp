#include "main/StartUpChecks.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "billing/IWrongVatRecalculation.h"
#include "db/Minidb.h"
#include "db/SearchIndexes.h"
#include "main/VatCorrection2007.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"
#include "support/QueryPlans.h"
#include "support/RowsRead.h"

#include <QCheckBox>
#include <QDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString Header = QStringLiteral("COUNT\x1F"
                                      "DESCRIPTION\x1F"
                                      "DATE\x1F"
                                      "CHUNKS\x1FMWST\x1FSINGLE_PRICE\x1F"
                                      "FULL_PRICE\x1FSINGLE_PRICE_NET\x1FSINGLE_PRICE_VAT\x1F"
                                      "FULL_PRICE_NET\x1F"
                                      "FULL_PRICE_VAT");
const QString CurrentHeader =
    Header + QStringLiteral("\x1FMULTIPLICATION\x1FSV_FULL_PRICE\x1FSV_FULL_PRICE_NET\x1FSV_FULL_PRICE_VAT\x1D");

// A services row of fields joined by 0x1F, ended by 0x1E.
QString row(const QStringList &fields)
{
    return fields.join(QChar(0x1F)) + QChar(0x1E);
}

QStringList elevenFields(const QString &description, const QString &rate)
{
    return {"2", description, "1167955200", "1", rate, "1,16", "2,32", "1,00", "0,16", "2,00", "0,32"};
}

class GermanSeparator : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormatSettings settings = m_saved;
        settings.decimalSeparator = u',';
        FormatSettings::setCurrent(settings);
    }
    void TearDown() override { FormatSettings::setCurrent(m_saved); }

private:
    FormatSettings m_saved = FormatSettings::current();
};

using ServicesAt19 = GermanSeparator;

TEST_F(ServicesAt19, MovesSixteenPercentRowsToNineteenInTheCurrentLayout)
{
    const QString worked = Header + u'\x1D' + row(elevenFields("Brötchen", "16"));
    EXPECT_EQ(VatCorrection2007::servicesAt19(worked),
              CurrentHeader + row({"2", "Brötchen", "1167955200", "1", "19", "1,16", "2,32", "1,00", "0,16", "2,00",
                                   "0,32", "0", "0,00", "0,00", "0,00"}));

    struct Case {
        const char *rate;
        const char *written;
    };
    for (const Case &c : {Case{"16,0", "19"}, Case{"16 %", "19"}, Case{"16.0", "16.0"}, Case{"7", "7"}, Case{"", ""}}) {
        const QString text = Header + u'\x1D' + row(elevenFields("Kaffee", QString::fromUtf8(c.rate)));
        QStringList expected = elevenFields("Kaffee", QString::fromUtf8(c.written));
        expected << "0"
                 << "0,00"
                 << "0,00"
                 << "0,00";
        EXPECT_EQ(VatCorrection2007::servicesAt19(text), CurrentHeader + row(expected)) << c.rate;
    }
}

TEST_F(ServicesAt19, KeepsLaterFieldsDropsMarkedRowsAndLeavesHeadersAlone)
{
    QStringList twelve = elevenFields("Brötchen", "16");
    twelve << "1";
    const QString twelveHeader = Header + QStringLiteral("\x1FMULTIPLICATION\x1D");
    QStringList marked = elevenFields(QStringLiteral("Tisch") + QChar(0x08), "16");
    marked << "0";
    QStringList later = elevenFields("Sekt", "7");
    later << "0";
    const QString text = twelveHeader + row(twelve) + row(marked) + row(later);
    EXPECT_EQ(VatCorrection2007::servicesAt19(text),
              CurrentHeader +
                  row({"2", "Brötchen", "1167955200", "1", "19", "1,16", "2,32", "1,00", "0,16", "2,00", "0,32", "1",
                       "0,00", "0,00", "0,00"}) +
                  row({"2", "Sekt", "1167955200", "1", "7", "1,16", "2,32", "1,00", "0,16", "2,00", "0,32", "0", "0,00",
                       "0,00", "0,00"}));
    for (QChar mark : {QChar(0x01), QChar(0x04), QChar(0x06)}) {
        const QString one = Header + u'\x1D' + row(elevenFields(QStringLiteral("A") + mark, "16"));
        EXPECT_EQ(VatCorrection2007::servicesAt19(one), CurrentHeader) << int(mark.unicode());
    }
    EXPECT_EQ(VatCorrection2007::servicesAt19(twelveHeader), twelveHeader);
}

class RecordingRecalculation : public IWrongVatRecalculation {
public:
    void recalcNet19() override { ++runs; }
    int runs = 0;
};

// Bookings as the start-up finds them, with the indexes it gives the database; the dialogs are
// played by a script that reads their lists and may tick the wrong-VAT dialog's box.
class StartUpChecksTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::GL);
        createTable(DBTables::NCI);
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
        globals.initSQL(*mainSql);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        for (const ReportedError &error : mainErrors.errors())
            ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
        MainConnectionTest::TearDown();
    }

    void addBooking(int id, int type, int invoice, const QString &user, qint64 start = 0, int net = 19)
    {
        Columns columns{{"N:ID", QString::number(id)},
                        {"TYPE", QString::number(type)},
                        {"N:INVOICE_ID", QString::number(invoice)},
                        {"N:START_DATE", QString::number(start)},
                        {"N:NET", QString::number(net)}};
        if (!user.isEmpty())
            columns.append({"USER", user});
        insertRow(DBTables::AS, columns);
    }

    // Reads the shown dialog's list into listed; ticks its box when asked.
    void answerDialog(bool tick = false)
    {
        runner.addStep([this, tick](QDialog &dialog) {
            const auto *list = dialog.findChild<QTreeWidget *>("ListView");
            for (int index = 0; list && index < list->topLevelItemCount(); ++index)
                listed << list->topLevelItem(index)->text(0) + u'/' + list->topLevelItem(index)->text(1);
            if (tick)
                dialog.findChild<QCheckBox *>("cbNotNextTime")->setChecked(true);
            return 2;
        });
    }

    QString flag(const char *key) { return globals.getGlobalValue(QString::fromLatin1(key)); }

    ScriptedModalRunner runner;
    TAppGlobals globals;
    QStringList listed;
};

const QString Old = QStringLiteral("NAME\x1FVALUE\x1DOLDBOOKING\x1F"
                                   "1\x1E");
const QString Converted = QStringLiteral("NAME\x1FVALUE\x1D"
                                         "BRV97_BOOKING\x1F"
                                         "1\x1E");

TEST_P(StartUpChecksTest, SharedNumbersOfImportedBookingsAreListedWithEveryCarrier)
{
    addBooking(1, 1, 7, Old);
    addBooking(2, 1, 7, Converted);
    addBooking(3, 1, 7, QString()); // native, carries the number too
    addBooking(4, 1, 8, Old);
    addBooking(5, 1, 8, QString()); // one imported, one native: not shared
    addBooking(6, 1, 0, Old);
    addBooking(7, 1, 0, Old); // number 0 is no number
    addBooking(8, 1, -3, Old);
    addBooking(9, 1, -3, Converted);
    answerDialog();
    StartUpChecks::checkInvoiceDupes(*mainSql, DBAdapter::getInstance(), globals, nullptr);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"1/7", "2/7", "3/7", "8/-3", "9/-3"}));
    EXPECT_EQ(runner.dialogsRun(), QStringList{"TInvoiceDupesDialog"});
    EXPECT_EQ(flag("NO_INVOICEDUPE_CHECK"), "");
}

TEST_P(StartUpChecksTest, NoSharedNumberShowsNothingAndStoresNothing)
{
    addBooking(4, 1, 8, Old);
    addBooking(5, 1, 8, QString());
    StartUpChecks::checkInvoiceDupes(*mainSql, DBAdapter::getInstance(), globals, nullptr);
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_EQ(flag("NO_INVOICEDUPE_CHECK"), "");
}

// The invoice counter of the network as an invoice leaves it: the number it hands out next.
void setNextInvoiceNumber(KxSQL &sql, qint64 next)
{
    ASSERT_TRUE(sql.Execute("DELETE FROM nci WHERE name = 'AI'"));
    ASSERT_TRUE(sql.Execute(QStringLiteral("INSERT INTO nci (name, idx) VALUES ('AI', %1)").arg(next)));
}

// A start after one that found no shared number reads only the imported bookings of the numbers
// drawn since the start before it, however many the agency imported; an invoice written for an
// imported booking since then with a number another one carries is found.
TEST_P(StartUpChecksTest, ALaterStartReadsTheNumbersDrawnSinceAndFindsANewlySharedOne)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const auto start = [&] {
        const std::optional<qint64> before = rowsReadSoFar(*db, *mainSql, bookings);
        StartUpChecks::checkInvoiceDupes(*mainSql, dictionary, globals, nullptr);
        const std::optional<qint64> after = rowsReadSoFar(*db, *mainSql, bookings);
        return before && after ? std::optional<qint64>(*after - *before) : std::nullopt;
    };
    // The imported numbers lie above and below those the counter draws.
    int next = 1;
    std::optional<qint64> laterRead[2];
    for (int size : {60, 600}) {
        for (; next <= size; ++next)
            addBooking(next, 1, next % 2 ? 100000 + next : 3000 + next, Old);
        setNextInvoiceNumber(*mainSql, 500);
        start();
        EXPECT_TRUE(runner.dialogsRun().isEmpty()) << size;
        EXPECT_EQ(flag("INVOICEDUPE_CHECKED_UPTO"), "500,500") << size;
        laterRead[size == 600] = start();
        // Another start's check is read again: what the first check found is kept.
        globals.setGlobalValue(GlKeys::InvoiceDupesCheckedUpTo, QString());
    }
    if (laterRead[0]) {
        EXPECT_EQ(*laterRead[0], *laterRead[1]);
        EXPECT_LE(*laterRead[1], 2);
    } else {
        const QStringList searches = planLines(
            *mainSql,
            StartUpChecks::sharedInvoiceNumbersQuery(*mainSql, dictionary, StartUpChecks::NumberRange{500, 510}),
            {QStringLiteral("SEARCH")}, bookings);
        ASSERT_EQ(searches.size(), 1);
        EXPECT_TRUE(searches[0].endsWith(QStringLiteral("_imported_invoice (<expr>>? AND <expr><?)")))
            << searches[0].toStdString();
    }

    setNextInvoiceNumber(*mainSql, 500);
    start();
    // An invoice of two bookings, one of them imported and one that another imported one shares.
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET invoice_id = 3502 WHERE assignment_id = 501")));
    addBooking(601, 1, 3502, QString());
    setNextInvoiceNumber(*mainSql, 3503);
    answerDialog();
    start();
    listed.sort();
    EXPECT_EQ(listed, QStringList({"501/3502", "502/3502", "601/3502"}));
    EXPECT_EQ(flag("INVOICEDUPE_CHECKED_UPTO"), "500,500") << "found, so read again";
    answerDialog();
    start();
    EXPECT_EQ(runner.dialogsRun().size(), 2);
}

TEST_P(StartUpChecksTest, WrongRatesFrom2007AreListedInBookingOrder)
{
    const qint64 first = VatCorrection2007::FirstDay;
    addBooking(9, 1, 0, QString(), first, 16);
    addBooking(3, 2, 12, QString(), first + 86400, 7);
    addBooking(7, 1, 0, QString(), first, 20);
    addBooking(8, 2, 0, QString(), first, 0);
    addBooking(4, 1, 0, QString(), first - 1, 16); // before 2007
    addBooking(5, 1, 0, QString(), first, 19);
    for (int kind : {3, 4, 5})
        addBooking(10 + kind, kind, 0, QString(), first, 16);
    RecordingRecalculation mainForm;

    answerDialog();
    StartUpChecks::checkWrongNet19(*mainSql, DBAdapter::getInstance(), globals, nullptr, &mainForm);
    EXPECT_EQ(listed, QStringList({"3/12", "7/0", "8/0", "9/0"}));
    EXPECT_EQ(flag("NO_WRONGNET19_CHECK"), "") << "closed without the box";

    answerDialog(true);
    StartUpChecks::checkWrongNet19(*mainSql, DBAdapter::getInstance(), globals, nullptr, &mainForm);
    EXPECT_EQ(flag("NO_WRONGNET19_CHECK"), "1");
    EXPECT_EQ(mainForm.runs, 0);
}

// The agency's VAT table gives 16 % for the second half of 2020, and the check is about the days
// at 19 %: a booking of those months at 16 % is right and not listed, nor is one there at 7 %,
// which no correction to 19 % would mend; one at 16 % before or after those months is wrong. With
// the bookings of days at 19 % right, the check stores that it found none.
TEST_P(StartUpChecksTest, ABookingAtTheRateTheAgencysTableGivesForItsDayIsNotListed)
{
    ASSERT_TRUE(GlTable::write(*mainSql, GlKeys::GlobalTax,
                               miniTable({"DATE", "VALUE"}, {{QString::number(VatCorrection2007::FirstDay), "19"},
                                                             {QString::number(civilSecondsOf(QDate(2020, 7, 1))), "16"},
                                                             {QString::number(civilSecondsOf(QDate(2021, 1, 1))), "19"}})));
    addBooking(1, 1, 0, QString(), civilSecondsOf(QDate(2020, 8, 1)), 16);
    addBooking(2, 2, 0, QString(), civilSecondsOf(QDate(2020, 12, 31)), 7);
    addBooking(3, 1, 0, QString(), civilSecondsOf(QDate(2020, 6, 30)), 16);
    addBooking(4, 1, 0, QString(), civilSecondsOf(QDate(2021, 1, 1)), 16);
    RecordingRecalculation mainForm;

    answerDialog();
    StartUpChecks::checkWrongNet19(*mainSql, DBAdapter::getInstance(), globals, nullptr, &mainForm);
    EXPECT_EQ(listed, QStringList({"3/0", "4/0"}));

    ASSERT_TRUE(mainSql->Execute("DELETE FROM a WHERE assignment_id IN (3, 4)"));
    listed.clear();
    StartUpChecks::checkWrongNet19(*mainSql, DBAdapter::getInstance(), globals, nullptr, &mainForm);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(flag("NO_WRONGNET19_CHECK"), "1");
}

TEST_P(StartUpChecksTest, NoWrongRateStoresTheFlagSilently)
{
    addBooking(5, 1, 0, QString(), VatCorrection2007::FirstDay, 19);
    RecordingRecalculation mainForm;
    StartUpChecks::checkWrongNet19(*mainSql, DBAdapter::getInstance(), globals, nullptr, &mainForm);
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_EQ(flag("NO_WRONGNET19_CHECK"), "1");
}

// SQLite keeps in the indexes of the start's checks the imported bookings alone and the bookings
// from 2007 on at another rate alone: they are built from those few at the first start after the
// upgrade, and the checks search them by a range, never reading the bookings whole.
TEST_P(StartUpChecksTest, TheChecksIndexesHoldTheirBookingsAloneAndTheChecksSearchThem)
{
    if (db->engine() != TestDatabase::SQLite)
        GTEST_SKIP() << "partial indexes: SQLite's plan";
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    struct Case {
        QString index;
        QString check;
    };
    for (const Case &c : {Case{bookings + QStringLiteral("_imported_invoice"),
                               StartUpChecks::sharedInvoiceNumbersQuery(*mainSql, dictionary)},
                          Case{bookings + QStringLiteral("_other_rate_arrival"),
                               StartUpChecks::wrongNet19Bookings(*mainSql, dictionary)}}) {
        ASSERT_TRUE(mainSql->Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(c.index)));
        EXPECT_TRUE(mainSql->getDataSet().field(0).asString().endsWith(QStringLiteral(" IS NOT NULL")))
            << c.index.toStdString();
        EXPECT_EQ(planScans(*mainSql, c.check, bookings), QStringList()) << c.check.toStdString();
        const QStringList searches = planLines(*mainSql, c.check, {QStringLiteral("SEARCH")}, bookings);
        EXPECT_FALSE(searches.isEmpty());
        EXPECT_EQ(searches.filter(c.index).size(), searches.size()) << searches.join(u'\n').toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(StartUpChecksTest);

} // namespace
