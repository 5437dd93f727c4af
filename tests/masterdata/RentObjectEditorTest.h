/*
 * Prepares what the rental object's editor needs in a test: further tables, an id counter, a sort
 * group and a chart that records redraws. newObject fills the fields of an unsaved object,
 * existingObject loads a stored row first; both take their services from the fixture and finish
 * with PrepareShow. The remaining helpers read back stored columns and the texts of the last
 * dialog.
 */
#pragma once

#include "CompleteRentObject.h"
#include "MasterDataEditorTest.h"

#include "app/AppSortGroups.h"
#include "app/IChartView.h"
#include "masterdata/RentObjectEditorServices.h"
#include "masterdata/VermietobjektNeu.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

// Reports booking type 1 whatever is set, and keeps the flag of each redraw request in call order.
class RecordingChart : public IChartView {
public:
    int GetBookingType() const override { return 1; }
    void SetBookingType(int) override {}
    void setRedrawFull(bool redrawFull) override { redraws << redrawFull; }
    void print() override {}

    QList<bool> redraws;
};

// Looks through all descendants of the owner. A missing control is reported as a failure, but that
// does not end the test, so the null pointer still reaches the caller.
template <typename T> T *child(const QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}

// The rental-object editor on a fresh database: new objects get ids from 101, the sort groups hold
// "Strandkorb".
class RentObjectEditorTest : public MasterDataEditorTest {
protected:
    void SetUp() override
    {
        MasterDataEditorTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::TG, DBTables::EN, DBTables::SV})
            createTable(table);
        // getNextId counts up before it returns, so 100 here makes 101 the first new id.
        ids.counters[QStringLiteral("RO")] = 100;
        groups.AddGroup(QStringLiteral("Alle"));
        auto item = std::make_unique<TAppItem>();
        item->name = QStringLiteral("Strandkorb");
        groups.AddItem(QStringLiteral("Alle"), QStringLiteral("Strandkorb"), std::move(item));
    }

    // The chart is passed by address and belongs to the fixture, so an editor built from these
    // services must not outlive the test.
    RentObjectEditorServices services(KxSQL &sql, const QString &picturePath = QStringLiteral("./Bilder/"))
    {
        return {sql, *globals, groups, &chart, picturePath};
    }

    static QLineEdit *edit(const QWidget &editor, const char *name) { return child<QLineEdit>(editor, name); }

    // A new object with every required field, shown as the host shows it.
    std::unique_ptr<TVermietobjektNeu> newObject(const QString &name = QStringLiteral("Haus Möwe"),
                                                 const QString &picturePath = QStringLiteral("./Bilder/"))
    {
        auto editor = std::make_unique<TVermietobjektNeu>(services(*mainSql, picturePath));
        const std::pair<const char *, QString> fields[] = {{"EFRO_NAME", name},        {"EFRO_SIZE", "40 qm"},
                                                           {"EFRO_PERSONS", "4"},      {"EFRO_FLOOR", "1"},
                                                           {"EFRO_NUMBER", "3a"},      {"EFRO_HOUSE_NAME", "Dünenhaus"},
                                                           {"EFRO_STREET", "Deich"},   {"EFRO_STREET_NUMBER", "7"},
                                                           {"EFRO_ZIP_CODE", "25999"}, {"EFRO_CITY", "Kampen"}};
        // The texts are entered before PrepareShow, so the editor is prepared with its required
        // fields already filled.
        for (const auto &[control, text] : fields)
            edit(*editor, control)->setText(text);
        editor->PrepareShow();
        return editor;
    }

    // A stored object with every required field.
    void addCompleteObject(int id, const QString &name) { insertRow(DBTables::RO, completeRentObject(id, name)); }

    // The editor of a stored object, loaded as its callers load it, on the given connection.
    std::unique_ptr<TVermietobjektNeu> existingObject(int id, KxSQL &sql)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        EXPECT_TRUE(
            sql.Select(dictionary.getTableName(DBTables::RO), "*", QStringLiteral("WHERE rentobject_id = %1").arg(id)));
        // loadRow receives only the id, so the row is selected and made current beforehand on the
        // same connection that the editor is given.
        sql.getDataSet().first();
        auto editor = std::make_unique<TVermietobjektNeu>(services(sql));
        editor->loadRow(id);
        editor->PrepareShow();
        return editor;
    }

    QString objectColumn(int id, const char *key)
    {
        return cell("ro", "rentobject_id", id,
                    DBAdapter::getInstance().getFieldName(DBTables::RO, QString::fromLatin1(key)));
    }

    QStringList objectIds() { return MasterDataTest::column("ro", "rentobject_id", QString()); }

    // An empty result can mean that no dialog was shown or that the last one had no comment; check
    // the number of requests where that matters.
    QString lastComment() const { return dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().comment; }
    QString lastText() const { return dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().text; }

    TAppSortGroups groups;
    RecordingChart chart;
};
