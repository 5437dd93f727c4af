// "Bearbeiten" of the owner settlement on a booking that another workstation deletes while its
// dialog is open: OK tells so, stores nothing and keeps the dialog open with what was typed.
#include "main/ProgramWindowOnEngine.h"

#include "owners/FR_Eigentuemerabrechnung.h"
#include "platform/CivilTime.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class SettlementEditOfADeletedBooking : public ProgramWindowOnEngine {
protected:
    int count(const QString &table)
    {
        KxSQL &read = mainForm().SQL();
        if (!read.Query(QStringLiteral("SELECT COUNT(*) FROM ") + table) || read.getDataSet().isEmpty())
            return -1;
        read.getDataSet().first();
        return read.getDataSet().field(0).asInteger();
    }
};

TEST_P(SettlementEditOfADeletedBooking, OkTellsStoresNothingAndKeepsTheInput)
{
    KxSQL &sql = mainForm().SQL();
    const int64_t arrival = civilSecondsOf(civilDate(harness->clock.civilSeconds()));
    ASSERT_TRUE(sql.Execute("INSERT INTO ro (rentobject_id, name, owner_id) VALUES (4, 'Haus Watt', 3)"));
    ASSERT_TRUE(sql.Execute("INSERT INTO ow (owner_id, name, firstname) VALUES (3, 'Ostwald', 'Greta')"));
    ASSERT_TRUE(sql.Execute(QStringLiteral("INSERT INTO a (assignment_id, rentobject, owner, customer, type_val, "
                                           "invoice_id, owner_invoice_id, start_date, end_date, owner_data, "
                                           "guest_data, rentobject_data) VALUES (12, 4, 3, 0, '1', 5, 0, %1, %2, "
                                           "'', '', '')")
                                .arg(arrival)
                                .arg(arrival + 3 * 86400)));
    std::unique_ptr<KxSQL> otherWorkstation = sql.clone();
    ASSERT_TRUE(otherWorkstation);

    int resultAfterOk = -1;
    QStringList kept;
    QStringList told;
    harness->runner.addStep([&](QDialog &host) {
        auto *frame = host.findChild<TEigentuemerabrechnung *>();
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return 2;
        frame->findChild<QPushButton *>("SearchBtn")->click();
        auto *list = frame->findChild<QTreeWidget *>("lvOwnerInvoice");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        if (list->topLevelItemCount() != 1)
            return 2;
        list->setCurrentItem(list->topLevelItem(0));
        harness->runner.addStep([&](QDialog &dialog) {
            dialog.show();
            EXPECT_TRUE(otherWorkstation->Delete("a", "WHERE assignment_id = 12"));
            auto *status = dialog.findChild<QComboBox *>("EFAS_STATUS");
            auto *information = dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION");
            status->setEditText("bezahlt");
            information->setPlainText("Hund");
            harness->dialogs.clear();
            dialog.findChild<QPushButton *>("Button1")->click();
            resultAfterOk = static_cast<ModalDialog &>(dialog).modalResult();
            kept = {status->currentText(), information->toPlainText()};
            for (const DialogRequest &request : harness->dialogs.requests())
                told << request.text;
            return 2;
        });
        frame->findChild<QPushButton *>("EditBtn")->click();
        return 2;
    });
    mainForm().findChild<QAction *>("Abrechnung1")->trigger();

    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(resultAfterOk, ModalResult::None) << "the dialog stays open";
    EXPECT_EQ(kept, QStringList({"bezahlt", "Hund"}));
    EXPECT_EQ(told, QStringList{"Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert "
                                "werden."});
    EXPECT_EQ(count("a"), 0) << "no row made anew";
    EXPECT_EQ(count("nca"), 0) << "the period lock is given back";
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SettlementEditOfADeletedBooking);

} // namespace
