// The requests list's writes of a request another workstation deletes while the list shows it:
// the checked requests deleted, a booked request marked processed or deleted after it. On each
// engine the deletion is told once, no request row is written and the list stays.
#include "OrvantaAnfragenTest.h"

#include "booking/DeletedRecordEditTest.h"

#include <QCheckBox>

namespace {

// Rental object 42 with its price class, the guest Eva Schmidt of Kiel as guest 5.
class OrvantaAnfragenOfADeletedRecord : public MainConnectionDeletedRecordTest<OrvantaAnfragenTest> {
protected:
    void SetUp() override
    {
        OrvantaAnfragenTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Sommer"}});
        TMiniDB classes;
        classes.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
        classes.NewRecordText({"Sommer", "1", "1", ""});
        addObject(42, "Haus Möwe", classes.RawText());
        addGuestRow(5, "Schmidt", "Eva", "Kiel", "24103");
    }

    DeletedRecordWatch watch()
    {
        return watchOnMainConnection(dialogs, runner,
                                     [this] {
                                         addRequest(1);
                                         addRequest(2, {{"START", "20.03.2025"}, {"END", "27.03.2025"}});
                                     },
                                     {DBTables::RE, DBTables::AS});
    }

    // The list in its host with the requests checked and "anschließend löschen" ticked as asked;
    // the press is the button's.
    void pressChecked(const DeletedRecordEdit::Confirm &confirm, const QStringList &requests, const char *button,
                      bool deleteAfter)
    {
        TSystemMainForm host;
        auto *list = new TOrvantaAnfragenFrame(services());
        list->loadAnfragen();
        host.setFrame(list);
        list->findChild<QCheckBox *>("cbBuchungLoeschen")->setChecked(deleteAfter);
        auto &items = *list->findChild<QTreeWidget *>("lvAnfragen");
        for (int row = 0; row < items.topLevelItemCount(); ++row)
            if (requests.contains(items.topLevelItem(row)->text(0)))
                items.topLevelItem(row)->setCheckState(0, Qt::Checked);
        confirm(host, [&] { list->findChild<QPushButton *>(QString::fromLatin1(button))->click(); });
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(OrvantaAnfragenOfADeletedRecord);

TEST_P(OrvantaAnfragenOfADeletedRecord, IsToldOnceNoRequestIsWrittenAndTheListStays)
{
    using Confirm = DeletedRecordEdit::Confirm;
    const QList<DeletedRecordEdit> edits = {
        // Request 1 stays with request 2 gone: all checked go, or none.
        {"Anfragen löschen",
         DBTables::RE,
         2,
         {DBTables::RE},
         [&](const Confirm &confirm) {
             pressChecked(confirm, {"1", "2"}, "btnLoeschen", false);
         }},
        // The booking of the request is the booking command's; the request is marked processed.
        {"Anfrage buchen",
         DBTables::RE,
         2,
         {DBTables::RE},
         [&](const Confirm &confirm) { pressChecked(confirm, {"2"}, "btnBuchen", false); }},
        {"Anfrage buchen und anschließend löschen",
         DBTables::RE,
         2,
         {DBTables::RE},
         [&](const Confirm &confirm) { pressChecked(confirm, {"2"}, "btnBuchen", true); }},
    };
    expectEachToldNotWrittenAndOpen(watch(), edits);
}

} // namespace
