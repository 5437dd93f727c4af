/*
 * Gives the free-object tests a frame whose surroundings they control: it queries a real database,
 * while picking a guest, booking and redrawing go to callbacks that record each call in the
 * fixture. SetUp prepares the tables and person types, after which a test adds objects, calls
 * makeFrame, enters a period and clicks. What the callbacks answer is set before the click, and
 * what they recorded is read after it.
 */
#pragma once

#include "RequestsFrameTest.h"

#include "app/AppGlobals.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "requests/Fr_freieobjekte.h"
#include "widgets/ValueListEditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

// The free-object frame on a fresh database: two person types, the main connection, a guest
// picker that answers from the test, and a booking command that claims the period through this
// session's coordination, stores a booking row and answers whether it did (an object id of -1 is
// refused). A second session can hold period locks.
class FreeObjectsTest : public RequestsFrameTest<TFreieObjekteFrame> {
protected:
    void SetUp() override
    {
        RequestsDatabaseTest::SetUp();
        // A skip or failed assertion in the base only returns from that function, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::GL})
            createTable(table);
        setUpFrameServices();
        TMiniDB types;
        types.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        // The order of the two records is the order of the rows that enter() writes to: adults
        // first, children second.
        types.NewRecordText({"Erwachsene", "", ""});
        types.NewRecordText({"Kinder", "1", ""});
        globals->setTravelerGroup(types);
        // Set last, so the list does not start with selects from the setup; a test that checks for
        // silence still clears it before its click.
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { statements << text; };
    }

    // The pointers remain owned by the fixture, and the callbacks capture it, so the frame may use
    // them only while the fixture lives.
    FreeObjectServices services()
    {
        FreeObjectServices made;
        made.sql = mainSql.get();
        made.dictionary = &DBAdapter::getInstance();
        made.globals = globals.get();
        made.pickGuest = [this](QWidget *) {
            ++pickerShown;
            return pickerAnswer;
        };
        made.bookWithoutDialog = [this](const FreeObjectBookingRequest &request) {
            // Recorded before the answer is known, so handedOn also holds refused requests. For
            // object -1 the condition below stops before claimAndStore, and nothing is claimed or
            // stored.
            handedOn << request;
            return request.rentObject != -1 && claimAndStore(request);
        };
        made.redrawChart = [this] { ++redraws; };
        return made;
    }

    TFreieObjekteFrame &makeFrame()
    {
        frame = std::make_unique<TFreieObjekteFrame>(services());
        // Has to run before enter(), which writes the counts into the rows of the person types.
        frame->fillPersonTypes();
        return *frame;
    }

    void addObject(int id, const QString &name, const QString &persons, const QString &category = QString(),
                   const QString &priceClasses = QString())
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"PERSONS", persons},
                                 {"CATEGORY", category},
                                 {"PRICECLASSES", priceClasses}});
    }

    // The searched period and the counts of the two person types.
    void enter(int arrivalDay, int departureDay, const QString &adults, const QString &children,
               const QString &category = QString())
    {
        control<QDateEdit>("Startdate")->setDate(QDate(2025, 3, arrivalDay));
        control<QDateEdit>("Enddate")->setDate(QDate(2025, 3, departureDay));
        auto *persons = control<ValueListEditor>("Persons");
        persons->setCell(1, 1, adults);
        persons->setCell(1, 2, children);
        control<QComboBox>("Category")->setEditText(category);
    }

    QList<QStringList> resultRows() const
    {
        QList<QStringList> rows;
        const QTreeWidget *list = control<QTreeWidget>("ListView1");
        for (int index = 0; index < list->topLevelItemCount(); ++index) {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column)
                texts << list->topLevelItem(index)->text(column);
            rows << texts;
        }
        return rows;
    }

    void selectRow(int index) const
    {
        QTreeWidget *list = control<QTreeWidget>("ListView1");
        // Removes the old selection first, since selecting an item may otherwise add to it. The
        // index must exist, as topLevelItem returns null beyond the list.
        list->clearSelection();
        list->topLevelItem(index)->setSelected(true);
    }

    // An id is a chosen guest, "-1" a picker confirmed without one, and an empty optional a
    // cancelled picker.
    std::optional<QString> pickerAnswer = QStringLiteral("5");
    int pickerShown = 0;
    int redraws = 0;
    QList<FreeObjectBookingRequest> handedOn;
    QStringList statements;
};
