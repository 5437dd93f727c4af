// Steps 1 and 2: the agency's master data and the guest, entered through the editors.
#include "AgencyRoad.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "platform/KeyState.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using road::control;
using road::fill;

namespace {

// The owner, then the rental object that names the owner.
void enterOwnerAndRentalObject(AgencyRoad &road)
{
    road.choose("Neu3", [&road](QDialog &dialog) {
        control<QComboBox>(dialog, "EFOW_TITLE").setCurrentText("Frau");
        fill(dialog, {{"EFOW_FIRSTNAME", "Greta"},
                      {"EFOW_NAME", "Ostwald"},
                      {"EFOW_STREET", "Strandweg"},
                      {"EFOW_STREET_NUMBER", "4"},
                      {"EFOW_ZIP_CODE", "25980"},
                      {"EFOW_CITY", "Westerland"},
                      {"EFOW_ACCOUNT_RECEIVER", "Greta Ostwald"},
                      {"EFOW_ACCOUNT_NUMBER", "1234567890"},
                      {"EFOW_ACCOUNT_BANK_CODE", "21750000"},
                      {"EFOW_ACCOUNT_BANK", "Nord-Ostsee Sparkasse"}});
        return road.confirm(dialog, "1a_Owner");
    });
    road.choose("Neu2", [&road](QDialog &dialog) {
        fill(dialog, {{"EFRO_NAME", "Haus Düne"},
                      {"EFRO_SIZE", "60 qm"},
                      {"EFRO_PERSONS", "4"},
                      {"EFRO_FLOOR", "1"},
                      {"EFRO_NUMBER", "2"},
                      {"EFRO_HOUSE_NAME", "Dünenhaus"},
                      {"EFRO_STREET", "Deich"},
                      {"EFRO_STREET_NUMBER", "7"},
                      {"EFRO_ZIP_CODE", "25980"},
                      {"EFRO_CITY", "Westerland"}});
        auto &owners = control<QComboBox>(dialog, "edOwner");
        owners.setCurrentIndex(owners.findText("Ostwald", Qt::MatchContains));
        return road.confirm(dialog, "1b_RentalObject");
    });
    EXPECT_EQ(road.cell("SELECT name FROM ow"), "Ostwald");
    EXPECT_EQ(road.cell("SELECT name FROM ro"), "Haus Düne");
    EXPECT_EQ(road.cell("SELECT owner_id FROM ro"), road.cell("SELECT owner_id FROM ow"));
}

// The agency's kinds of traveller, the first one the main guest's; on a fresh database the
// booking dialog has no one to count without them.
void enterPersonTypes(AgencyRoad &road)
{
    // The command opens only while Shift and Ctrl are held.
    ManualKeyState keys;
    keys.hold(true, true);
    KeyState::setInstance(&keys);
    road.choose("Belegung1", [&road](QDialog &dialog) {
        auto &grid = control<TCheckStringGrid>(dialog, "sg");
        for (const QString &name : {QStringLiteral("Erwachsene"), QStringLiteral("Kinder")}) {
            // A fresh list opens with one empty row to type into.
            if (!grid.cell(0, grid.rowCount() - 1).isEmpty())
                QTest::mouseClick(&control<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
            grid.setCurrentCell(0, grid.rowCount() - 1);
            QTest::keyClick(&grid, Qt::Key_F2);
            QTest::keyClicks(grid.cellEditor(), name);
            QTest::keyClick(grid.cellEditor(), Qt::Key_Return);
        }
        control<QComboBox>(dialog, "GuestPersontype").setCurrentText("Erwachsene");
        road.picture(dialog, "1c_PersonTypes");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    KeyState::setInstance(nullptr);
    EXPECT_EQ(TAppGlobals::getInstance().getGlobalValue(GlKeys::DefaultTravelerType), "Erwachsene");
}

} // namespace

void AgencyRoad::enterMasterData()
{
    enterOwnerAndRentalObject(*this);
    enterPersonTypes(*this);
}

void AgencyRoad::enterGuest()
{
    choose("Neu1", [this](QDialog &dialog) {
        control<QComboBox>(dialog, "EFCU_TITLE").setCurrentText("Herr");
        fill(dialog, {{"EFCU_FIRSTNAME", "Jonas"},
                      {"EFCU_NAME", "Brandt"},
                      {"EFCU_STREET", "Lindenallee"},
                      {"EFCU_STREET_NUMBER", "12"},
                      {"EFCU_ZIP_CODE", "50667"},
                      {"EFCU_CITY", "Köln"}});
        return confirm(dialog, "2_Guest");
    });
    EXPECT_EQ(cell("SELECT name FROM cu"), "Brandt");
}
