/*
 * Builds the surroundings in which the requests frame is tested and records what the frame asks of
 * them. SetUp() prepares the database, the services and the scripted modal runner; a case then
 * adds rows, calls makeFrame() and works the list by request id. The frame reaches the booking
 * command, the booking dialog, the guest editor and the chart through callbacks from services(),
 * which write to members such as handedOn, bookingDialogs and redraws. Switches such as
 * refuseBooking and dialogAnswer are read when a callback runs, so they are set before the click.
 */
#pragma once

#include "RequestsFrameTest.h"

#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "booking/Fo_buchen.h"
#include "booking/IBillingService.h"
#include "db/Minidb.h"
#include "dialogs/SystemMainForm.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "requests/Fr_orvantaanfragenbearbeiten.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ValueListEditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

// What the new-booking dialog showed when the frame opened it.
struct ShownBookingDialog {
    QString caption;
    QString button;
    QDate arrival;
    QDate departure;
    // True when both date fields are enabled; one locked field is enough to make it false.
    bool periodChoice = false;
    // True when the button that searches for a rental object isn't hidden.
    bool objectChoice = false;
    QString rentObject;
    // The entries of the price class box in their order; priceClass is the one shown as current.
    QStringList priceClasses;
    QString priceClass;
    QString guest;
    int guestId = -1;
    int rentObjectId = 0;
    QString information;
    QStringList persons;
};

// The booking dialog can't be built without a billing service. This one does nothing and answers
// with an empty invoice text and no payment.
class NoBilling : public IBillingService {
public:
    void updateInvoicePayments(const QString &) override {}
    QString createInvoice(const QString &) override { return {}; }
    std::optional<PaymentEntry> enterPayment(QWidget *, int64_t) override { return std::nullopt; }
};

// The requests frame on a fresh database with guests and price classes: the main connection,
// this session's coordination and a second session that can hold period locks, a booking command
// that claims the period and stores a booking row (or refuses, when told), the real new-booking
// dialog answered by the test, a stand-in guest editor with the editor's EFCU_ fields, and a count
// of the chart's redraws.
class OrvantaAnfragenTest : public RequestsFrameTest<TOrvantaAnfragenFrame> {
protected:
    void SetUp() override
    {
        RequestsDatabaseTest::SetUp();
        // A skip or failure in the base SetUp() doesn't end this function, so it is checked before
        // the database is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::CU, DBTables::PC, DBTables::GL})
            createTable(table);
        setUpFrameServices();
        // From here on the instance points at a member of this fixture, so TearDown() has to take
        // it out again.
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The frame goes first, since it was given pointers and callbacks into this fixture. The
        // runner is then deregistered while it still exists; otherwise the instance would point at
        // a destroyed member in the next test.
        frame.reset();
        ModalRunner::setInstance(nullptr);
        RequestsFrameTest::TearDown();
    }

    // The pointers and the captured this belong to the fixture, so a frame made with these
    // services mustn't outlive it. A frame that a case builds itself, as for the host picture,
    // reports to the same members as one from makeFrame().
    OrvantaAnfragenServices services()
    {
        OrvantaAnfragenServices made;
        made.sql = mainSql.get();
        made.dictionary = &DBAdapter::getInstance();
        made.net = net.get();
        made.ids = ids.get();
        made.bookWithoutDialog = [this](const FreeObjectBookingRequest &request) {
            // Recorded before the refusal is looked at, so handedOn lists refused bookings too.
            // With refuseBooking set, claimAndStore() isn't called and nothing is claimed or
            // stored.
            handedOn << request;
            return !refuseBooking && claimAndStore(request);
        };
        made.runBookingDialog = [this](QWidget *, const std::function<void(TBuchenForm &)> &prepare) {
            // Declared before the dialog so that it is destroyed after it.
            NoBilling billing;
            TBuchenForm dialog(BuchenContext{*mainSql, *globals, *net, billing, settings, {}, {}});
            prepare(dialog);
            // The dialog is read right after prepare() has filled it and isn't executed here; the
            // caller gets dialogAnswer as if a user had closed it.
            bookingDialogs << shownOf(dialog);
            return dialogAnswer;
        };
        made.newGuestEditor = [this](TSystemMainForm &host) { return standInEditor(host); };
        made.redrawChart = [this] { ++redraws; };
        return made;
    }

    // The list is loaded once, so requests have to be in the table beforehand, or the case has to
    // call loadAnfragen() again. A second call replaces the frame of the first.
    TOrvantaAnfragenFrame &makeFrame()
    {
        frame = std::make_unique<TOrvantaAnfragenFrame>(services());
        frame->loadAnfragen();
        return *frame;
    }

    // The counts are text, so a case can pass one that isn't a number, such as "zwei". The result
    // is the raw text of a small table with one record per description, as the PASSENGERS column
    // takes it.
    static QString passengers(const QList<std::pair<QString, QString>> &counts)
    {
        TMiniDB list;
        list.CreateDBText({"DESCRIPTION", "VALUE"});
        for (const auto &[description, count] : counts)
            list.NewRecordText({description, count});
        return list.RawText();
    }

    static QString usualPassengers(const QString &adults = QStringLiteral("2"))
    {
        return passengers({{"Erwachsene", adults}, {"Kinder", "1"}, {"Kleinkinder", "0"}, {"Haustiere", "0"}});
    }

    // A request row; the columns given replace the defaults.
    void addRequest(int id, const Columns &changes = {})
    {
        // The name, first name, city and zip code are those of the guest Schmidt that several
        // cases add, so an unchanged request belongs to a known guest there. PROCESSED is left
        // out, and such a request is listed as "Nein".
        Columns columns = {{"N:ID", QString::number(id)},
                           {"TYPE", "B"},
                           {"REQ_DATE", "20.02.2025"},
                           {"REQ_TIME", "10:00"},
                           {"NAME", "Schmidt"},
                           {"SURNAME", "Eva"},
                           {"TITLE", "Frau"},
                           {"STREET", "Hauptstraße 12a"},
                           {"ZIP_CODE", "24103"},
                           {"CITY", "Kiel"},
                           {"COUNTRY", "Deutschland"},
                           {"PHONE_BUSINESS", "0431-999"},
                           {"PHONE_PRIVATE", "0431/12345"},
                           {"FAX", "0431/555"},
                           {"EMAIL", "eva@example.org"},
                           {"OBJECT_ID", "42"},
                           {"OBJECT_NAME", "Haus Möwe"},
                           {"START", "10.03.2025"},
                           {"END", "17.03.2025"},
                           {"PASSENGERS", usualPassengers()},
                           {"MESSAGE", QStringLiteral("Nachricht %1").arg(id)}};
        // A change to a default such as CITY overwrites its value in place. A key without a
        // default, such as "N:PROCESSED", is appended as a new column.
        for (const auto &[key, value] : changes) {
            for (auto &column : columns) {
                if (column.first == key || column.first == QStringLiteral("N:") + key)
                    column.second = value;
            }
            // C++17 doesn't let a lambda capture a structured binding, so the key gets a reference
            // of its own.
            const QString &name = key;
            if (std::none_of(columns.begin(), columns.end(), [&name](const auto &c) { return c.first == name; }))
                columns << std::pair{key, value};
        }
        insertRow(DBTables::RE, columns);
    }

    // Fills the four values that findGuest() is given, in the same order. Phones, street and the
    // rest are left out of the insert.
    void addGuestRow(int id, const QString &name, const QString &firstName, const QString &city, const QString &zip)
    {
        insertRow(DBTables::CU, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"FIRSTNAME", firstName},
                                 {"CITY", city},
                                 {"ZIP_CODE", zip},
                                 {"TYPE", "0"}});
    }

    // priceClasses is the raw text of a TMiniDB table, not a plain name. The id 42 is the one that
    // default requests refer to.
    void addObject(int id, const QString &name, const QString &priceClasses = QString())
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(id)}, {"NAME", name}, {"PRICECLASSES", priceClasses}});
    }

    QTreeWidget &list() const { return *control<QTreeWidget>("lvAnfragen"); }

    // The passenger columns are included, so the length of a row depends on the requests that are
    // listed.
    QList<QStringList> rows() const
    {
        QList<QStringList> texts;
        for (int index = 0; index < list().topLevelItemCount(); ++index) {
            QStringList row;
            for (int column = 0; column < list().columnCount(); ++column)
                row << list().topLevelItem(index)->text(column);
            texts << row;
        }
        return texts;
    }

    QStringList headers() const
    {
        QStringList titles;
        for (int column = 0; column < list().columnCount(); ++column)
            titles << list().headerItem()->text(column);
        return titles;
    }

    // Checks the rows of the requests with these ids.
    void check(const QStringList &requestIds) const
    {
        // Boxes already checked stay checked, and an id that isn't listed is passed over without
        // an error.
        for (int index = 0; index < list().topLevelItemCount(); ++index) {
            if (requestIds.contains(list().topLevelItem(index)->text(0)))
                list().topLevelItem(index)->setCheckState(0, Qt::Checked);
        }
    }

    void select(const QString &requestId) const
    {
        // Cleared first, so that the request asked for is the one left selected. An id that isn't
        // listed leaves the list without a selection.
        list().clearSelection();
        for (int index = 0; index < list().topLevelItemCount(); ++index) {
            if (list().topLevelItem(index)->text(0) == requestId)
                list().topLevelItem(index)->setSelected(true);
        }
    }

    // Gives the row number that calls such as askAddGuest() take. It shifts with sorting and
    // filtering, so it has to be fetched again after a reload; -1 means that the id isn't listed.
    int rowOf(const QString &requestId) const
    {
        for (int index = 0; index < list().topLevelItemCount(); ++index) {
            if (list().topLevelItem(index)->text(0) == requestId)
                return index;
        }
        return -1;
    }

    // The PROCESSED text of each request row, by id; a deleted request is missing.
    QMap<QString, QString> requestStates()
    {
        QMap<QString, QString> states;
        for (const auto &row : rowsOf(DBTables::RE, {"ID", "PROCESSED"}))
            states[row["ID"]] = row["PROCESSED"];
        return states;
    }

    ScriptedModalRunner runner;
    WorkstationSettings settings;
    QList<FreeObjectBookingRequest> handedOn;
    QList<ShownBookingDialog> bookingDialogs;
    bool refuseBooking = false;
    // Handed back as the result of the booking dialog.
    int dialogAnswer = 2;
    int redraws = 0;
    // The stand-in guest editor: the fields it was shown with, and whether its OK stores a guest
    // (under id 900 and the names as shown) and closes the host with OK.
    QList<QMap<QString, QString>> editorsShown;
    // When false, the scripted step returns 2 without pressing OK, so the fields are still
    // recorded but save isn't reached.
    bool editorStores = true;

private:
    // The widgets are found by object name and used without a null check, so a field renamed in
    // the dialog makes this crash instead of failing an assertion.
    static ShownBookingDialog shownOf(TBuchenForm &dialog)
    {
        ShownBookingDialog shown;
        shown.caption = dialog.windowTitle();
        shown.button = dialog.findChild<QPushButton *>("btnBuchen")->text();
        shown.arrival = dialog.findChild<QDateEdit *>("Ankunft")->date();
        shown.departure = dialog.findChild<QDateEdit *>("Abreise")->date();
        shown.periodChoice = dialog.findChild<QDateEdit *>("Ankunft")->isEnabled() &&
                             dialog.findChild<QDateEdit *>("Abreise")->isEnabled();
        // isHidden() is asked because the dialog isn't on screen: isVisible() would be false for
        // its children whatever the frame had set.
        shown.objectChoice = !dialog.findChild<QPushButton *>("btnVobjektSuchen")->isHidden();
        shown.rentObject = dialog.findChild<LabeledEdit *>("EDTVermietobjekt")->text();
        const auto *classes = dialog.findChild<QComboBox *>("CBPreisklassen");
        for (int index = 0; index < classes->count(); ++index)
            shown.priceClasses << classes->itemText(index);
        shown.priceClass = classes->currentText();
        shown.guest = dialog.findChild<LabeledEdit *>("EDTGast")->text();
        shown.guestId = dialog.customerId;
        shown.rentObjectId = dialog.rentObjectId;
        shown.information = dialog.findChild<QPlainTextEdit *>("Information")->toPlainText();
        shown.persons = dialog.findChild<ValueListEditor *>("Persons")->strings();
        return shown;
    }

    // The fields are filled after this returns, which is why the step that reads them is only
    // queued here and runs with the host's modal loop. It holds the editor by pointer and the host
    // by reference, so both must live until then; the editor is the host's child and is destroyed
    // with it.
    MasterDataEditor standInEditor(TSystemMainForm &host)
    {
        static const char *const Fields[] = {"EFCU_NAME",           "EFCU_FIRSTNAME",
                                             "EFCU_STREET",         "EFCU_STREET_NUMBER",
                                             "EFCU_ZIP_CODE",       "EFCU_CITY",
                                             "EFCU_PHONE_BUSINESS", "EFCU_PHONE_BUSINESS_PREFIX",
                                             "EFCU_PHONE_PRIVATE",  "EFCU_PHONE_PRIVATE_PREFIX",
                                             "EFCU_EMAIL",          "EFCU_FAX",
                                             "EFCU_COUNTRY"};
        auto *editor = new QWidget(&host);
        editor->resize(400, 300);
        auto *layout = new QVBoxLayout(editor);
        auto *title = new QComboBox(editor);
        // The box has no entries, so it can take a title such as "Frau" only while it is editable.
        title->setEditable(true);
        title->setObjectName("EFCU_TITLE");
        layout->addWidget(title);
        for (const char *name : Fields) {
            auto *field = new QLineEdit(editor);
            field->setObjectName(name);
            layout->addWidget(field);
        }
        runner.addStep([this, editor, &host](QDialog &) {
            QMap<QString, QString> shown;
            for (QLineEdit *field : editor->findChildren<QLineEdit *>()) {
                // An editable combo box has a line edit of its own, which findChildren() finds as
                // well; the prefix keeps it out of the map.
                if (field->objectName().startsWith("EFCU_"))
                    shown[field->objectName()] = field->text();
            }
            shown["EFCU_TITLE"] = editor->findChild<QComboBox *>("EFCU_TITLE")->currentText();
            shown["caption"] = host.windowTitle();
            editorsShown << shown;
            if (!editorStores)
                return 2;
            // The press is what leads to save below, which sets the result 1 that is then
            // returned.
            host.Button1()->click();
            return host.modalResult();
        });
        MasterDataEditor made;
        made.frame = editor;
        made.save = [this, editor, &host] {
            const auto text = [editor](const char *name) { return editor->findChild<QLineEdit *>(name)->text(); };
            // The values are read at the moment of saving and cover just what findGuest() needs to
            // find the guest again. The id is fixed, so two saves without emptying the table
            // between them would both use 900.
            addGuestRow(900, text("EFCU_NAME"), text("EFCU_FIRSTNAME"), text("EFCU_CITY"), text("EFCU_ZIP_CODE"));
            host.setModalResult(1);
        };
        return made;
    }
};
