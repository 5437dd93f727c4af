// The price-class editor's copy of a season's details over those of its namesake next year, the
// namesake's details deleted at another workstation while the user is asked whether to overwrite
// them: on each engine the deletion is told once, nothing is written and the editor stays.
#include "pricing/PriceClassEditorTest.h"

#include "db/RecordDeletedMessage.h"
#include "pricing/PreisklassenBearbeiten.h"
#include "widgets/StringGrid.h"

#include <QPushButton>
#include <functional>
#include <gmock/gmock.h>

namespace {

// Records as its base does and, at the next message box, first runs what happens meanwhile.
class DialogsWithAMeanwhile : public RecordingDialogService {
public:
    int messageBox(MessageKind kind, const QString &text, int buttons) override
    {
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return RecordingDialogService::messageBox(kind, text, buttons);
    }

    std::function<void()> meanwhile;
};

class PriceClassEditorOfADeletedRecord : public PriceClassEditorTest {
protected:
    void SetUp() override
    {
        PriceClassEditorTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&asking);
    }

    void TearDown() override
    {
        DialogService::setInstance(&dialogs);
        PriceClassEditorTest::TearDown();
    }

    void deleteDetailElsewhere(int id)
    {
        std::unique_ptr<KxSQL> other = connection->connect();
        ASSERT_TRUE(other);
        ASSERT_TRUE(
            other->Delete(table(DBTables::PCD), "WHERE " + col(DBTables::PCD, "ID") + " = " + QString::number(id)));
        ASSERT_EQ(other->rowsAffected(), 1);
    }

    QStringList storedDetails()
    {
        return column("SELECT " + col(DBTables::PCD, "ID") + " FROM " + table(DBTables::PCD) + " ORDER BY " +
                      col(DBTables::PCD, "ID"));
    }

    DialogsWithAMeanwhile asking;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassEditorOfADeletedRecord);

TEST_P(PriceClassEditorOfADeletedRecord, ACopyOverANamesakeDeletedWhileAskedIsToldAndWritesNothing)
{
    storeDetail(21, 1, "80");
    storeDetail(31, 11, "99");
    auto editor = openEditor(3);
    editor->show();
    grid(*editor).setCurrentCell(0, 1);
    asking.meanwhile = [this] { deleteDetailElsewhere(31); };
    asking.scriptResult(MessageButton::Yes);
    editor->findChild<QPushButton *>("Button1")->click();

    QStringList told;
    for (const DialogRequest &request : asking.requests())
        told << request.text;
    EXPECT_THAT(told, ::testing::ElementsAre("Warnung!\n\nEs wurden bereits Preisklassen-Daten gefunden. \n"
                                             "Sollen die Daten überschrieben werden?",
                                             recordDeletedText(DBTables::PCD)));
    EXPECT_THAT(storedDetails(), ::testing::ElementsAre("21"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(errors.told(), "");
}

} // namespace
