// Every update a user's edit runs, with its record deleted at another workstation while the
// dialog was open: the deletion is told, nothing is reported saved and the dialog stays open, on
// each database engine.
#include "TouristTaxFixture.h"

#include "app/CompanyRecords.h"
#include "booking/KurtaxeWaehlenForm.h"
#include "chart/CompanyWaehlenForm.h"
#include "chart/EigentuemerWaehlenForm.h"
#include "chart/FreigabedatumAendern.h"
#include "chart/KontingentBearbeitenForm.h"
#include "db/DBAdapter.h"
#include "db/RecordDeletedMessage.h"
#include "masterdata/DocumentTemplates.h"
#include "masterdata/GuestPickerList.h"
#include "platform/DialogService.h"
#include "pricing/PriceClassChoice.h"
#include "pricing/PriceClassList.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// What an edit answered: whether it reported its save done, and whether its dialog stays open.
struct Answer {
    bool saved;
    bool open;
};

class EditOfADeletedRecord : public TouristTaxDatabaseTest {
protected:
    void SetUp() override
    {
        TouristTaxDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::PCD})
            createTable(table);
        DialogService::setInstance(&dialogs);
        insertRows();
    }

    // The records the edits are about.
    void insertRows()
    {
        insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:TYPE", "2"}, {"FREE", "1"}, {"COMPANY_ID", "A"}});
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostsee"}});
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Meier"}, {"FIRSTNAME", "Anna"}});
        insertRow(DBTables::CU, {{"N:ID", "4"}, {"NAME", "Gast"}, {"FIRSTNAME", "Eva"}});
        insertRow(DBTables::DC, {{"N:ID", "6"}, {"NAME", "Vertrag"}, {"TYPE", "Mietvertrag"}, {"PATH", "v.odt"}});
        insertRow(DBTables::TS, {{"N:ID", "8"}, {"N:GROUP_ID", "5"}, {"NAME", "Jahr"}});
        insertRow(DBTables::PC, {{"N:ID", "2"}, {"NAME", "A"}});
    }

    // Removes what is left of the records, so that the next edit finds them all anew.
    void clearRows()
    {
        for (DBTable table :
             {DBTables::AS, DBTables::TG, DBTables::OW, DBTables::CU, DBTables::DC, DBTables::TS, DBTables::PC})
            ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(table), {}));
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        TouristTaxDatabaseTest::TearDown();
    }

    // Deletes the row from another workstation's connection.
    void deleteElsewhere(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ErrorRecorder otherErrors;
        std::unique_ptr<KxSQL> other = connect(otherErrors);
        ASSERT_TRUE(other->Delete(
            dictionary.getTableName(table),
            QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, QStringLiteral("ID"))).arg(id)));
        ASSERT_EQ(other->rowsAffected(), 1);
    }

    int rowCount(DBTable table)
    {
        EXPECT_TRUE(mainSql->Select(DBAdapter::getInstance().getTableName(table), QStringLiteral("COUNT(*)"), {}));
        return mainSql->getDataSet().field(0).asString().toInt();
    }

    // Shows the dialog, selects the list's row (when given) and clicks the button.
    static Answer clicked(ModalDialog &dialog, const char *button, const char *list = nullptr, int row = 0)
    {
        dialog.show();
        if (list) {
            auto *items = dialog.findChild<QTreeWidget *>(QString::fromLatin1(list));
            items->setCurrentItem(items->topLevelItem(row));
        }
        dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        QTest::qWait(0);
        const bool ok = dialog.modalResult() == ModalResult::Ok;
        return {ok, !ok && dialog.isVisible()};
    }

    RecordingDialogService dialogs;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(EditOfADeletedRecord);

TEST_P(EditOfADeletedRecord, IsToldAndNothingIsReportedSavedAndTheDialogStaysOpen)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    struct Case {
        const char *edit;
        DBTable table;
        int id;
        std::function<Answer()> save;
    };
    const Case cases[] = {
        {"Kurtaxe wählen", DBTables::AS, 1,
         [&] {
             TKurtaxeWaehlenForm dialog(nullptr, *mainSql);
             dialog.bookingId = 1;
             return clicked(dialog, "btnZuweisen", "LVTaxGroups");
         }},
        {"Preisklasse wählen", DBTables::AS, 1,
         [&] {
             // The chooser closes with Ok only on a true answer.
             const bool saved = PriceClassChoice(*mainSql, dictionary).assign({"2", "A", "", "Nein"}, 1);
             return Answer{saved, !saved};
         }},
        {"Kontingent bearbeiten", DBTables::AS, 1,
         [&] {
             TKontingentBearbeitenForm dialog(*mainSql);
             dialog.setBookingId(1);
             return clicked(dialog, "Ok");
         }},
        {"Gast wählen", DBTables::AS, 1,
         [&] {
             // The picker keeps no Ok on a booking found gone.
             QString passengers;
             const GuestPickerList::Assignment assigned =
                 GuestPickerList(*mainSql, dictionary).assignGuestToBooking(1, "4", passengers, *globals);
             return Answer{assigned != GuestPickerList::Assignment::BookingGone,
                           assigned == GuestPickerList::Assignment::BookingGone};
         }},
        {"Firma zuweisen", DBTables::AS, 1,
         [&] {
             TMiniDB companies;
             companies.CreateDBText({"ID", "COMPANY"});
             companies.NewRecordText({"B", "Süd"});
             TCompanyWaehlenForm dialog(*mainSql, CompanyRecords::fromStoredText(companies.RawText()));
             dialog.setBookingId(1);
             return clicked(dialog, "btnZuweisen", "LVCompanies", 1);
         }},
        {"Eigentümer wählen", DBTables::AS, 1,
         [&] {
             TEigentuemerWaehlenForm dialog(*mainSql);
             dialog.setBookingId(1);
             return clicked(dialog, "btnZuweisen", "LVOwners", 1);
         }},
        {"Freigabedatum ändern", DBTables::AS, 1,
         [&] {
             TFreigabedatumAendern dialog(*mainSql);
             dialog.setBookingId(1);
             return clicked(dialog, "Button1");
         }},
        {"Dokument bearbeiten", DBTables::DC, 6,
         [&] {
             CountingIds ids;
             const bool saved = DocumentTemplates(*mainSql, dictionary, ids)
                                    .update({"Vertrag", "Mietvertrag", "neu.odt", "2", "6"})
                                    .has_value();
             // The edit dialog's Ok check is the stored answer.
             return Answer{saved, !saved};
         }},
        {"Kurtaxengruppe umbenennen", DBTables::TG, 5,
         [&] {
             // The module lists its groups anew after it.
             CountingIds ids;
             TouristTaxTables(*mainSql, ids).renameGroup("5", "Nordsee");
             return Answer{false, true};
         }},
        {"Kursaison umbenennen", DBTables::TS, 8,
         [&] {
             CountingIds ids;
             TouristTaxTables(*mainSql, ids).renameSeason("8", "Sommer");
             return Answer{false, true};
         }},
        {"Kurtaxenpreise", DBTables::TS, 8,
         [&] {
             CountingIds ids;
             TouristTaxTables(*mainSql, ids).savePersonPrices("8", {{"Erwachsene", "2,50", "0"}});
             return Answer{false, true};
         }},
        {"Preisklasse umbenennen", DBTables::PC, 2,
         [&] {
             CountingIds ids;
             const bool saved = PriceClassList(*mainSql, dictionary, ids).rename({"2", "A", ""}, "B", {});
             return Answer{saved, !saved};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        dialogs.clear();
        const int rowsBefore = rowCount(c.table);
        deleteElsewhere(c.table, c.id);
        const Answer answer = c.save();
        EXPECT_FALSE(answer.saved);
        EXPECT_TRUE(answer.open);
        // Told once: no failed-save message after the deletion's.
        EXPECT_THAT(dialogs.texts(), ElementsAre(recordDeletedText(c.table)));
        EXPECT_EQ(rowCount(c.table), rowsBefore - 1) << "nothing written in its place";
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(u',').toStdString();
        clearRows();
        insertRows();
    }
}

} // namespace
