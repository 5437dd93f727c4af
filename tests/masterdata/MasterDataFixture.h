/*
 * Sets up master data tests: it adds the booking table to the database, puts a recording dialog
 * service and a scripted modal runner in place of the global ones, and offers helpers that insert
 * rows and read a column back. SetUp installs the two global replacements after the base set-up,
 * and TearDown removes them before the base cleans up. The fake editors and the owner documents
 * are plain members that note what they were asked for, so a test can compare the lists
 * afterwards.
 */
#pragma once

#include "app/AppDatabaseTest.h"
#include "app/WorkstationSettings.h"
#include "db/KxDataSet.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/IOwnerDocuments.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <QTest>

// Stands in for the guest and owner editors: the guest editor stores guest 50 "Neumann" when
// its OK is clicked; the owner editor records which owner it was given and what the row held.
class FakeMasterDataDialogs : public IMasterDataDialogs {
public:
    // The editor's save closure refers to this object and to the host, so both must outlive it.
    // What is stored is up to storeGuest, which is looked up when save runs; a test may therefore
    // set it after the editor was made, or leave it empty to store nothing.
    MasterDataEditor newGuestEditor(TSystemMainForm &host) override
    {
        MasterDataEditor editor;
        editor.frame = new QWidget(&host);
        editor.frame->resize(300, 200);
        editor.save = [this, &host] {
            if (storeGuest)
                storeGuest();
            // Set after storing, so that code reacting to Ok already finds the new row.
            host.setModalResult(ModalResult::Ok);
        };
        return editor;
    }

    // Reads the name from the current row of ownerRow at once, so the caller must have placed that
    // data set on the owner before the call. Saving stores nothing and only ends the dialog with
    // Ok.
    MasterDataEditor ownerEditor(TSystemMainForm &host, int ownerId, KxSQL &ownerRow) override
    {
        editedOwners << ownerId;
        editedNames << ownerRow.getDataSet().fieldByName(QStringLiteral("name")).asString();
        MasterDataEditor editor;
        editor.frame = new QWidget(&host);
        editor.frame->resize(300, 200);
        editor.save = [&host] { host.setModalResult(ModalResult::Ok); };
        return editor;
    }

    std::optional<QString> chooseDocumentTemplate(QWidget *, const DocumentTemplateRequest &request) override
    {
        templateRequests << request;
        return chosenTemplate;
    }
    void openLoeschenIn(QWidget *) override {}

    std::function<void()> storeGuest;
    QList<int> editedOwners;
    QStringList editedNames;
    QList<DocumentTemplateRequest> templateRequests;
    // What the template chooser answers; none as when the user cancels.
    std::optional<QString> chosenTemplate;
};

class RecordingOwnerDocuments : public IOwnerDocuments {
public:
    // The defaulted comparison goes member by member, which lets a test compare the whole printed
    // list with an expected one.
    struct Printed {
        QString templatePath;
        int ownerId;
        int copies;
        friend bool operator==(const Printed &, const Printed &) = default;
    };

    void printOwner(const QString &templatePath, int ownerId, int copies) override
    {
        printed << Printed{templatePath, ownerId, copies};
    }

    QList<Printed> printed;
};

// Guests, owners, rental objects and bookings on a fresh database of each engine, with the
// dialogs recorded and modal runs scripted.
class MasterDataTest : public AppDatabaseTest {
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // The base set-up can skip or fail the test; without a usable database no table is created
        // and no replacement installed.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // Both instances point to members of this fixture and must be cleared before it is
        // destroyed. This also runs after a SetUp that returned early, when they were not set.
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        AppDatabaseTest::TearDown();
    }

    // The address is derived from the id, so guests can be told apart by it: id 57 gives zip code
    // "12347", city "Ort 57" and street number "57". Only the last digit of the id enters the zip
    // code, so ids 47 and 57 share one.
    void addGuest(int id, const QString &name, const QString &firstName, const QString &type = QStringLiteral("0"),
                  const QString &passengers = QString())
    {
        insertRow(DBTables::CU, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"FIRSTNAME", firstName},
                                 {"ZIP_CODE", QStringLiteral("1234%1").arg(id % 10)},
                                 {"CITY", QStringLiteral("Ort %1").arg(id)},
                                 {"STREET", QStringLiteral("Weg")},
                                 {"STREET_NUMBER", QString::number(id)},
                                 {"TYPE", type},
                                 {"PASSENGERS", passengers}});
    }

    // An empty city is replaced by "Ort" and the id, so this helper cannot create an owner without
    // a city.
    void addOwner(int id, const QString &name, const QString &firstName, const QString &city = QString())
    {
        insertRow(DBTables::OW, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"FIRSTNAME", firstName},
                                 {"CITY", city.isEmpty() ? QStringLiteral("Ort %1").arg(id) : city}});
    }

    // Size and persons follow from the id: object 4 gets "40 qm" and "4".
    void addRentObject(int id, const QString &name, int owner)
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"SIZE", QStringLiteral("%1 qm").arg(id * 10)},
                                 {"PERSONS", QString::number(id)},
                                 {"N:OWNER_ID", QString::number(owner)}});
    }

    void addBooking(int id, int owner, const QString &type = QStringLiteral("0"))
    {
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)}, {"N:OWNER", QString::number(owner)}, {"TYPE", type}});
    }

    // The texts of one column of a query's rows.
    QStringList column(const QString &table, const QString &field, const QString &where)
    {
        // The where text carries its own WHERE keyword, or is empty for all rows. Rows come in the
        // order the engine delivers them. The query runs on mainSql, so a test should not be
        // walking that connection's data set when it calls this.
        QStringList texts;
        EXPECT_TRUE(mainSql->Select(table, field, where)) << mainErrors.told();
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next())
            texts << data.field(0).asString();
        return texts;
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    WorkstationSettings settings;
    FakeMasterDataDialogs editors;
    RecordingOwnerDocuments documents;
};
