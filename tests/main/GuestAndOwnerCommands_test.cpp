/*
 * Drives the guest and owner menu items in the program's window on a real database. Steps queued
 * on the modal runner play the user: they fill or inspect the dialog they are given and return its
 * result, and a step may queue another for a dialog opened from within it. Once the item has
 * returned, the tests read the tables, the recorded notices and the calls that reached the office.
 * Values shared with the steps are captured by reference, so they are declared before the item is
 * triggered.
 */
#include "main/ProgramWindowOnEngine.h"

#include "db/KxDataSet.h"
#include "masterdata/EigentuemerBearbeiten.h"
#include "requests/Fr_orvantaanfragenbearbeiten.h"
#include "widgets/StringGrid.h"
#include "widgets/XPWizardHeader.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

template <typename Control> Control &control(const QObject &window, const char *name)
{
    // A missing control is thrown with its name, which tells more than a crash on a null pointer
    // would.
    auto *found = window.findChild<Control *>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

// What a person types into the new guest's data page, the country left to the caller.
void fillGuest(const QDialog &host, const QString &name, const QString &firstName)
{
    // The title is a combo box and is set apart from the line edits in the table below.
    control<QComboBox>(host, "EFCU_TITLE").setCurrentText(QStringLiteral("Frau"));
    const std::pair<const char *, QString> fields[] = {{"EFCU_NAME", name},
                                                       {"EFCU_FIRSTNAME", firstName},
                                                       {"EFCU_STREET", QStringLiteral("Dünenweg")},
                                                       {"EFCU_STREET_NUMBER", QStringLiteral("3")},
                                                       {"EFCU_ZIP_CODE", QStringLiteral("25980")},
                                                       {"EFCU_CITY", QStringLiteral("Sylt")}};
    for (const auto &[field, text] : fields)
        control<QLineEdit>(host, field).setText(text);
}

class GuestAndOwnerCommands : public ProgramWindowOnEngine {
protected:
    // Reads the first column of the result in the order of the query. A failed query gives
    // "<failed>", so it cannot be taken for a table without rows.
    QStringList column(const QString &sql)
    {
        QStringList values;
        KxSQL &read = mainForm().SQL();
        if (!read.Query(sql))
            return {QStringLiteral("<failed>")};
        KxDataSet &rows = read.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.field(0).asString();
        return values;
    }

    // A failed ASSERT leaves only this helper and not the calling test. The tests therefore check
    // afterwards that no step is left and that the dialog was seen.
    void trigger(const char *item)
    {
        auto *action = mainForm().findChild<QAction *>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
};

// "Rekursiv erfassen..." opens the real guest editor again after each stored guest, with no
// country chosen: the country is required, so a guest without one is refused and the editor stays
// open. Closing an editor without storing ends the entry.
TEST_P(GuestAndOwnerCommands, RepeatedGuestEntryStoresGuestAfterGuestUntilCancelled)
{
    const QList<std::pair<QString, QString>> guests = {{"Albers", "Anna"}, {"Brodersen", "Berta"}};
    QStringList countriesOffered;
    bool refusedWithoutCountry = false;
    for (const auto &[name, firstName] : guests) {
        // The step runs after this loop has ended, so the two names are copied into it. The
        // counters and flags live in the test and may be shared by reference.
        harness->runner.addStep([&, name = name, firstName = firstName](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            EXPECT_EQ(host.windowTitle(), "Neuen Gast anlegen (rekursiv)");
            EXPECT_EQ(host.PanelTop()->captions(), QStringList{"Gast anlegen"});
            auto &country = control<QComboBox>(host, "EFCU_COUNTRY");
            // Read before anything is chosen. For the second guest it also shows that
            // "Deutschland" was not carried over from the first.
            countriesOffered << country.currentText();
            fillGuest(host, name, firstName);
            // Tried in the first editor only, as the flag is true afterwards. A refusal means that
            // the result is not 1 and exactly one notice has been shown.
            if (!refusedWithoutCountry) {
                host.Button1()->click();
                refusedWithoutCountry = host.modalResult() != 1 && harness->dialogs.requests().size() == 1;
            }
            // The same editor goes on after the refusal with what was typed, and now the click
            // stores the guest.
            country.setCurrentText(QStringLiteral("Deutschland"));
            host.Button1()->click();
            return host.modalResult();
        });
    }
    // The third editor comes up empty, and the result 2 without a save ends the series.
    harness->runner.addStep([](QDialog &dialog) {
        EXPECT_TRUE(control<QLineEdit>(dialog, "EFCU_NAME").text().isEmpty());
        return 2;
    });
    trigger("Rekursiverfassen1");

    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    // Two editors that stored and the one that was cancelled.
    EXPECT_EQ(harness->runner.dialogsRun().size(), 3);
    EXPECT_EQ(countriesOffered, QStringList({"", ""}));
    EXPECT_TRUE(refusedWithoutCountry);
    // Only the attempt without a country may have caused a notice.
    ASSERT_EQ(harness->dialogs.requests().size(), 1);
    EXPECT_EQ(harness->dialogs.requests().first().text, "Sie müssen alle markierten Felder ausfüllen!");
    EXPECT_EQ(column("SELECT name FROM cu ORDER BY name"), QStringList({"Albers", "Brodersen"}));
    EXPECT_EQ(column("SELECT country FROM cu ORDER BY name"), QStringList({"Deutschland", "Deutschland"}));
}

// "Vakanzen bearbeiten..." shows the online requests in the host with only a close button.
TEST_P(GuestAndOwnerCommands, TheRequestsOpenInTheirHost)
{
    // Starts as false, so a step that never runs fails the test as well.
    bool shown = false;
    harness->runner.addStep([&shown](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_EQ(host.windowTitle(), "Orvanta");
        EXPECT_EQ(host.PanelTop()->captions(), QStringList{"Anfragen bearbeiten"});
        EXPECT_EQ(host.PanelTop()->comments(), QStringList{"Hier können Sie die Orvanta-Anfragen bearbeiten."});
        EXPECT_EQ(host.Button1()->text(), "Schließen");
        EXPECT_TRUE(host.Button2()->isHidden());
        shown = host.findChild<TOrvantaAnfragenFrame *>() != nullptr;
        host.Button1()->click();
        return host.modalResult();
    });
    trigger("Vakanzenberabeiten1");
    EXPECT_TRUE(shown);
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(harness->shownDialogs(), QStringList());
}

// "An Dokument" in the owners list fills the chosen template with the chosen owner and leaves it
// open in the office: no copies are printed.
TEST_P(GuestAndOwnerCommands, AnDokumentFillsTheChosenTemplateWithTheOwner)
{
    // Two owners, so that the test can tell the chosen one from merely the first.
    for (const char *row : {"(7, 'Ostwald', 'Greta')", "(9, 'Petersen', 'Hauke')"})
        ASSERT_TRUE(mainForm().SQL().Execute(QStringLiteral("INSERT INTO ow (owner_id, name, firstname) VALUES ") +
                                             QLatin1String(row)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("eigentuemer.sxw"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The template stays an empty file. Only its path and the calls made to the office are
    // checked.
    file.close();

    harness->runner.addStep([&](QDialog &dialog) {
        auto *list = dialog.findChild<TEigentuemerBearbeiten *>();
        EXPECT_NE(list, nullptr);
        if (!list)
            return 2;
        // The first load comes 250 ms after the list opens.
        auto &grid = control<StringGrid>(*list, "OwnersCell");
        // Column 4 holds the owner's number. The outcome of the wait is dropped on purpose: if the
        // 9 never appears, indexOf gives -1 and the row check below fails.
        std::ignore = QTest::qWaitFor([&] { return grid.colTexts(4).contains(QStringLiteral("9")); }, 20000);
        // The second owner, chosen with the mouse.
        const int row = static_cast<int>(grid.colTexts(4).indexOf(QStringLiteral("9")));
        // Row 0 is the header, Ostwald is row 1 and Petersen row 2.
        EXPECT_EQ(row, 2);
        // The rectangle is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the grid around it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(0, row).center());
        EXPECT_EQ(grid.row(), row);
        // Answers the file dialog that the print button opens. It is queued before the click
        // because that dialog runs inside the click.
        harness->runner.addStep([&path](QDialog &files) {
            static_cast<QFileDialog &>(files).selectFile(path);
            return int(QDialog::Accepted);
        });
        control<QPushButton>(*list, "btnPrint").click();
        return 2;
    });
    trigger("Bearbeiten3");

    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    ASSERT_EQ(office.loaded().size(), 1);
    EXPECT_TRUE(office.loaded().first().endsWith("/eigentuemer.sxw"));
    EXPECT_EQ(office.loadProperties(), QStringList{"AsTemplate"});
    const auto fields = office.fields();
    // Checked first because at() throws for a missing field.
    ASSERT_EQ(fields.count("OW.NAME"), 1u);
    // Name and number both come from the selected row 9, not from owner 7, the first in the list.
    EXPECT_EQ(fields.at("OW.NAME"), "Petersen");
    EXPECT_EQ(fields.at("OW.ID"), "9");
    // Neither call was made, so the filled document is still open and nothing went to the printer.
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestAndOwnerCommands);

} // namespace
