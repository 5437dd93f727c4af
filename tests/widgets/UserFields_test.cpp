/*
 * Tests how TUserFields stacks labelled edits in a frame under a host widget and serves their
 * texts by key. The fixture builds window, host and frame; its tests then add fields and judge
 * them from outside, by the panels' object names and geometry. createFrame must come before
 * addField, since without a frame nothing is added. The last two tests make host and object
 * themselves, to cover either order of destruction and the missing frame.
 */
#include "WidgetPictures.h"
#include "widgets/LabeledEdit.h"
#include "widgets/UserFields.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRegularExpression PanelName(QStringLiteral("^ID_MID00_UID(\\d{10})_0\\d{2}$"));

class UserFieldsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window owns the host, while fields is declared last in the fixture and so is
        // destroyed first, with the host still alive.
        host = new QWidget(&window);
        host->setGeometry(0, 0, 400, 260);
        fields = std::make_unique<TUserFields>(host);
        fields->createFrame();
    }

    // The field panels, top to bottom.
    QList<QWidget *> panels() const
    {
        QList<QWidget *> found;
        for (QWidget *child : fields->frame()->widget()->findChildren<QWidget *>(PanelName, Qt::FindDirectChildrenOnly))
            found.append(child);
        // findChildren follows the order of the child list, not the position, so sorting by y
        // makes the index the row on screen.
        std::sort(found.begin(), found.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        return found;
    }

    LabeledEdit *editOf(QWidget *panel) const
    {
        return panel->findChild<LabeledEdit *>("EDUserField" + panel->objectName());
    }

    void addThree()
    {
        fields->addField("HOBBY", "Hobby", "Angeln");
        fields->addField("SHOE_SIZE", "Schuhgröße", "");
        fields->addField("PET", "Haustier", "Katze");
    }

    QWidget window;
    QWidget *host = nullptr;
    std::unique_ptr<TUserFields> fields;
};

TEST_F(UserFieldsPanel, FieldsStandOneBelowTheOtherWithEditsOfTheHostsWidthAtAdding)
{
    addThree();
    window.resize(400, 260);
    window.show();
    QCoreApplication::processEvents();

    const QList<QWidget *> shown = panels();
    ASSERT_EQ(shown.size(), 3);
    // Three panels of 65 stand at y 0, 65 and 130. An edit from x 15 with width 355 ends at 370,
    // 30 short of the host's 400.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(shown[index]->y(), index * 65);
        EXPECT_EQ(shown[index]->height(), 65);
        EXPECT_EQ(editOf(shown[index])->geometry().topLeft(), QPoint(15, 25));
        EXPECT_EQ(editOf(shown[index])->width(), 355);
    }
    EXPECT_EQ(editOf(shown[0])->text(), "Angeln");
    EXPECT_EQ(editOf(shown[1])->labelText(), "Schuhgröße:");
    // QRect::bottom() is the last row inside, so a label ending 3 above the edit's 25 has 21
    // there.
    EXPECT_EQ(editOf(shown[1])->editLabel()->geometry().bottom(), 25 - 3 - 1) << "the label stands above";

    host->resize(600, 260);
    QCoreApplication::processEvents();
    for (QWidget *panel : panels())
        EXPECT_EQ(editOf(panel)->width(), 355);
    EXPECT_EQ(panels()[2]->y(), 130);

    keepPicture(pictureOf(window), "UserFields");
}

TEST_F(UserFieldsPanel, KeysAreFoundWithoutRegardToCaseAndTheFirstFieldWins)
{
    addThree();
    // A key that differs only in case still gets a panel of its own, the fourth, though lookups
    // stop at the first.
    fields->addField("hobby", "Zweites Hobby", "Lesen");
    EXPECT_EQ(fields->getValue("hobby"), "Angeln");
    EXPECT_EQ(fields->getValue("Pet"), "Katze");

    fields->setValue("Hobby", "Segeln");
    EXPECT_EQ(fields->getValue("HOBBY"), "Segeln");
    EXPECT_EQ(editOf(panels()[3])->text(), "Lesen") << "the second field of the key stays";

    EXPECT_EQ(fields->getValue("UNKNOWN"), "");
    fields->setValue("UNKNOWN", "x");
    EXPECT_EQ(fields->getValue("UNKNOWN"), "");
}

TEST_F(UserFieldsPanel, PanelNamesAreDistinctAndFollowThePattern)
{
    for (int index = 0; index < 60; ++index)
        fields->addField(QString("K%1").arg(index), "Feld", "");
    QSet<QString> names;
    for (QWidget *panel : panels()) {
        const QRegularExpressionMatch match = PanelName.match(panel->objectName());
        ASSERT_TRUE(match.hasMatch()) << panel->objectName().toStdString();
        // The pattern lets ten digits through, up to 9999999999. toLongLong holds them, where
        // toInt would give 0 on overflow and pass the check.
        EXPECT_LE(match.captured(1).toLongLong(), 2147483646);
        names.insert(panel->objectName());
        EXPECT_TRUE(editOf(panel)) << "EDUserField + " << panel->objectName().toStdString();
    }
    EXPECT_EQ(names.size(), 60);
}

TEST_F(UserFieldsPanel, FieldWhosePanelIsGoneReadsEmpty)
{
    addThree();
    // Deleting a panel takes its edit along, so the later read and write of HOBBY meet a field
    // without widgets.
    delete panels()[0];
    EXPECT_EQ(fields->getValue("HOBBY"), "");
    fields->setValue("HOBBY", "x");
    EXPECT_EQ(fields->getValue("PET"), "Katze");
}

TEST(UserFields, ObjectAndHostMayBeDestroyedInEitherOrder)
{
    {
        auto host = std::make_unique<QWidget>();
        TUserFields fields(host.get());
        fields.createFrame();
        fields.addField("A", "A", "a");
        // The frame dies here with its host while fields lives on; reading, writing and adding
        // must all cope with that.
        host.reset();
        EXPECT_EQ(fields.getValue("A"), "");
        fields.setValue("A", "b");
        fields.addField("B", "B", "b");
    }
    QWidget host;
    {
        TUserFields fields(&host);
        fields.createFrame();
        fields.addField("A", "A", "a");
    }
    EXPECT_TRUE(host.findChildren<QLineEdit *>().isEmpty()) << "the frame went with the object";
}

TEST(UserFields, WithoutFrameNothingIsAdded)
{
    QWidget host;
    TUserFields fields(&host);
    fields.addField("A", "A", "a");
    EXPECT_EQ(fields.getValue("A"), "");
    EXPECT_TRUE(host.findChildren<QWidget *>().isEmpty());
}

} // namespace
