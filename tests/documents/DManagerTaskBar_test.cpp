/*
 * Exercises a task bar that puts placeholders into a word processor's document as user fields,
 * with recording fakes in place of the office. The fixture links the fakes as the bar walks them:
 * desktop to document, and from there to field masters, text, controller and view cursor. A test
 * clicks the bar's controls and then reads the calls the fakes recorded and the messages shown.
 * Connecting happens while the bar is built, so an answer that should break the connection is
 * replaced before `makeBar()`. File dialogs are played by a scripted runner whose steps must be
 * queued before the click.
 */
#include "FakeOffice.h"

#include "db/DBAdapter.h"
#include "documents/DManagerTaskBar.h"
#include "platform/ModalRunner.h"
#include "support/WriterChooser.h"
#include "widgets/OpenDialogSafe.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace fakeoffice;

// Masters are looked up under this full name, whereas their "Name" property holds only the part
// after it.
const QString MasterPrefix = QStringLiteral("com.sun.star.text.FieldMaster.User.");

// The object's properties keep what is put into them.
void keepProperties(const Fake &object, const QStringList &properties,
                    std::function<void(const QString &, const QVariant &)> onPut)
{
    // Shared because the handlers outlive this function, and one map serves all properties of the
    // object.
    auto values = std::make_shared<std::map<QString, QVariant>>();
    for (const QString &member : properties) {
        // One handler answers both reading and writing. A property never written reads as an
        // invalid QVariant, which the map creates on first access.
        object->answerWith(member, [values, onPut](const Invocation &call) {
            if (call.call == Call::PropertyPut) {
                (*values)[call.member] = call.arguments.value(0);
                // An empty std::function throws when called, so the callback may be left out.
                if (onPut)
                    onPut(call.member, call.arguments.value(0));
            }
            return Dispatch::Outcome{Dispatch::Ok, (*values)[call.member], {}, {}};
        });
    }
}

// The bar on the fake office, whose document in front keeps its field masters by name and takes
// fields at its view cursor.
class TaskBar : public FakeOffice {
public:
    TaskBar()
    {
        ModalRunner::setInstance(&m_runner);
        // An unknown name fails, and on that the bar creates a new master. A known name returns
        // the same object again, which lets several fields share one master.
        m_masters->answerWith("getByName", [this](const Invocation &call) {
            const auto found = m_masterByName.find(call.arguments.value(0).toString());
            return found == m_masterByName.end() ? failed()
                                                 : Dispatch::Outcome{Dispatch::Ok, handle(found->second), {}, {}};
        });
        // Each answer hands out the next object of the chain. A test breaks one link by replacing
        // its answer.
        m_document->answerResult("getTextFieldMasters", handle(m_masters));
        m_document->answerResult("getText", handle(m_text));
        m_document->answerResult("getCurrentController", handle(m_controller));
        m_document->answerResult("close", {});
        m_controller->answerResult("getViewCursor", handle(m_cursor));
        m_text->answerResult("insertTextContent", {});
        // Only the two services an insertion needs can be created; any other name fails and so
        // shows up as an error message.
        m_document->answerWith("createInstance", [this](const Invocation &call) {
            const QString service = call.arguments.value(0).toString();
            if (service == "com.sun.star.text.FieldMaster.User") {
                Fake master = RecordingDispatch::create();
                // A master is found by its name once it has one.
                keepProperties(master, {"Name", "Content"},
                               [this, weak = std::weak_ptr(master)](const QString &property, const QVariant &value) {
                                   // The callback is stored inside the master itself, so a shared
                                   // pointer captured here would keep the master alive for good.
                                   // The weak one can be locked, because the master is alive while
                                   // it is being called.
                                   if (property == "Name")
                                       m_masterByName[MasterPrefix + value.toString()] = weak.lock();
                               });
                // Kept in order of creation, so that tests can address masters by index and count
                // them.
                m_createdMasters << master;
                return Dispatch::Outcome{Dispatch::Ok, handle(master), {}, {}};
            }
            if (service == "com.sun.star.text.TextField.User") {
                Fake field = RecordingDispatch::create();
                field->answerResult("attachTextFieldMaster", {});
                m_fields << field;
                return Dispatch::Outcome{Dispatch::Ok, handle(field), {}, {}};
            }
            return failed();
        });
    }

    // The runner is a member and still exists while this body runs, so the global pointer is
    // cleared in time.
    ~TaskBar() override { ModalRunner::setInstance(nullptr); }

    std::unique_ptr<TDManagerTaskBar> makeBar()
    {
        // The bar calls the factory to get its link. The lambda holds the fixture, so the bar must
        // not outlive it; the tests keep it in a local variable.
        return std::make_unique<TDManagerTaskBar>([this] { return makeOfficeLink(); }, DBAdapter::getInstance());
    }

    template <typename T> static T *control(TDManagerTaskBar &bar, const char *name)
    {
        T *found = bar.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Chooses the group and the placeholder that names the variable, and inserts it.
    void insert(TDManagerTaskBar &bar, const QString &group, const QString &variable)
    {
        QString display;
        // Searches backwards, from the variable to the name shown to the user. If several names
        // led to the same variable, the last would be used.
        for (const QString &name : bar.placeholders().displayNames(group)) {
            if (bar.placeholders().variableName(group, name) == variable)
                display = name;
        }
        // A fatal assertion leaves only this helper. The test goes on without a click, and its
        // later checks then fail too.
        ASSERT_FALSE(display.isEmpty()) << variable.toStdString();
        insertTyped(bar, group, display);
    }

    void insertTyped(TDManagerTaskBar &bar, const QString &group, const QString &name)
    {
        // The group comes first, because changing it refills the list of names. Both boxes accept
        // free text, so names that are not listed can be entered as well.
        control<QComboBox>(bar, "cbFieldHolderGroups")->setCurrentText(group);
        control<QComboBox>(bar, "cbFieldHolderName")->setCurrentText(name);
        control<QPushButton>(bar, "Button1")->click();
    }

    // Returns the value written last, or an invalid QVariant if the property was never written.
    static QVariant property(const Fake &object, const QString &name)
    {
        QVariant value;
        for (const Invocation &call : object->invocations()) {
            if (call.member == name && call.call == Call::PropertyPut)
                value = call.arguments.value(0);
        }
        return value;
    }

    // Counts by name alone, whether the member was called, read or written.
    static int calls(const Fake &object, const QString &member)
    {
        int count = 0;
        for (const Invocation &call : object->invocations())
            count += call.member == member ? 1 : 0;
        return count;
    }

    QStringList messages() const { return m_dialogs.texts(); }

    ScriptedModalRunner m_runner;
    Fake m_masters = RecordingDispatch::create();
    Fake m_text = RecordingDispatch::create();
    Fake m_controller = RecordingDispatch::create();
    Fake m_cursor = RecordingDispatch::create();
    // Keyed by the full name including the prefix, as `getByName` receives it.
    std::map<QString, Fake> m_masterByName;
    QList<Fake> m_createdMasters;
    QList<Fake> m_fields;
};

TEST_F(TaskBar, StartsConnectedWithTheGroupsListedAndNothingChosen)
{
    auto bar = makeBar();
    EXPECT_EQ(bar->connectResult(), 0);
    auto *groups = control<QComboBox>(*bar, "cbFieldHolderGroups");
    ASSERT_EQ(groups->count(), 22);
    EXPECT_EQ(groups->itemText(0), "Gast");
    EXPECT_EQ(groups->itemText(21), "Suche->ungedruckte Rechnungen");
    // The groups are listed but none is preselected, so the box of names starts empty as well.
    EXPECT_EQ(groups->currentText(), "");
    EXPECT_EQ(control<QComboBox>(*bar, "cbFieldHolderName")->count(), 0);

    groups->setCurrentText("Belegung");
    auto *names = control<QComboBox>(*bar, "cbFieldHolderName");
    EXPECT_EQ(names->count(), bar->placeholders().displayNames("Belegung").size());
    EXPECT_EQ(names->itemText(0), bar->placeholders().displayNames("Belegung").value(0));
    // A typed group that does not exist empties the names; an empty text leaves them.
    groups->setCurrentText("Gibt es nicht");
    EXPECT_EQ(names->count(), 0);
    groups->setCurrentText("Gast");
    const int guestNames = names->count();
    groups->setCurrentText("");
    EXPECT_EQ(names->count(), guestNames);
}

TEST_F(TaskBar, InsertsAFieldOnTheVariablesMasterWithItsShortenedName)
{
    auto bar = makeBar();
    insert(*bar, "Suche->Freie Objekte", "SFOBJ.PERSON_COUNT");

    // The bar asks for an existing master before it creates one.
    EXPECT_TRUE(m_masters->invocations().contains(
        Invocation{"getByName", Call::Method, {MasterPrefix + "SFOBJ.PERSON_COUNT"}}));
    ASSERT_EQ(m_createdMasters.size(), 1);
    EXPECT_EQ(property(m_createdMasters[0], "Name"), "SFOBJ.PERSON_COUNT");
    // A long name is reduced to three dots and its last ten characters: of the 18 in
    // "SFOBJ.PERSON_COUNT" there remains "RSON_COUNT". The master's name stays complete, since it
    // is what identifies the variable.
    EXPECT_EQ(property(m_createdMasters[0], "Content"), "...RSON_COUNT");
    ASSERT_EQ(m_fields.size(), 1);
    EXPECT_EQ(m_fields[0]->invocations(),
              QList<Invocation>({{"attachTextFieldMaster", Call::Method, {handle(m_createdMasters[0])}}}));
    // Arguments are recorded last first, the order in which automation passes them. Read backwards
    // this is the cursor, the field and false, so the field goes in at the cursor without
    // replacing a selected text.
    EXPECT_EQ(m_text->invocations(),
              QList<Invocation>({{"insertTextContent", Call::Method, {false, handle(m_fields[0]), handle(m_cursor)}}}));
    EXPECT_TRUE(messages().isEmpty());

    // Twice: two fields on one master.
    insert(*bar, "Suche->Freie Objekte", "SFOBJ.PERSON_COUNT");
    // The first insertion registered the master when its name was set, so the second finds it and
    // creates only a field.
    EXPECT_EQ(m_createdMasters.size(), 1);
    ASSERT_EQ(m_fields.size(), 2);
    EXPECT_EQ(m_fields[1]->invocations().value(0).arguments, QVariantList{handle(m_createdMasters[0])});
    EXPECT_EQ(calls(m_text, "insertTextContent"), 2);

    insert(*bar, "Suche->An-/Abreise", "SJD.ID");
    insert(*bar, "Belegung", "AS.CALC.DAYS");
    ASSERT_EQ(m_createdMasters.size(), 3);
    EXPECT_EQ(property(m_createdMasters[1], "Content"), "SJD.ID");
    // The fourth dot belongs to the name: the last ten of the twelve characters in "AS.CALC.DAYS"
    // are ".CALC.DAYS". "SJD.ID" is short enough to stay whole.
    EXPECT_EQ(property(m_createdMasters[2], "Content"), "....CALC.DAYS");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TaskBar, NoDocumentOrNoKnownNameInsertsNothing)
{
    auto bar = makeBar();
    insertTyped(*bar, "Belegung", "");
    insertTyped(*bar, "Belegung", "Kein Platzhalter");
    // "Tage" is a valid name, but only within its group; under an unknown group it finds no
    // variable.
    insertTyped(*bar, "Gibt es nicht", "Tage");
    // From here on no document is in front, so even a valid placeholder goes nowhere.
    m_remoteDesktop->answerResult("getCurrentComponent", {});
    insertTyped(*bar, "Belegung", "Tage");

    // All four attempts end before the first call to the document, and none of them shows a
    // message.
    EXPECT_EQ(calls(m_masters, "getByName"), 0);
    EXPECT_EQ(calls(m_document, "createInstance"), 0);
    EXPECT_EQ(calls(m_text, "insertTextContent"), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// A step of the insertion the office does not answer.
struct FailingStep {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    std::function<void(TaskBar &)> fail;
};

// The base fixture takes no parameter, so the parameter interface is added here for this suite
// alone.
class TaskBarInsertFailure : public TaskBar, public ::testing::WithParamInterface<FailingStep> {
public:
    void failMember(const Fake &object, const QString &member) { object->answer(member, failed()); }
};

TEST_P(TaskBarInsertFailure, TellsThatThePlaceholderWasNotInserted)
{
    // Replaces an answer the constructor has set, so it has to come after the fixture is built and
    // before the insertion.
    GetParam().fail(*this);
    auto bar = makeBar();
    insert(*bar, "Belegung", "AS.CALC.DAYS");
    // Whichever step fails, the user gets the same single message.
    EXPECT_EQ(messages(), QStringList{"Fehler beim Einfügen des Platzhalters"});
    EXPECT_EQ(m_dialogs.requests().value(0).kind, MessageKind::Plain);
    // The text is changed only in the last step, so a failure before it leaves the document as it
    // was.
    EXPECT_EQ(calls(m_text, "insertTextContent"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TaskBarInsertFailure,
    ::testing::Values(
        FailingStep{"NoFieldMasters", [](TaskBar &test) { test.m_document->answer("getTextFieldMasters", failed()); }},
        FailingStep{"NoMaster", [](TaskBar &test) { test.m_document->answer("createInstance", failed()); }},
        FailingStep{"NoController", [](TaskBar &test) { test.m_document->answer("getCurrentController", failed()); }},
        FailingStep{"NoViewCursor", [](TaskBar &test) { test.m_controller->answer("getViewCursor", failed()); }}),
    [](const ::testing::TestParamInfo<FailingStep> &info) { return std::string(info.param.name); });

TEST_F(TaskBar, NewOpenAndCloseWorkOnTheConnectedOffice)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Vorlage.odt");
    QFile(file).open(QIODevice::WriteOnly);
    auto bar = makeBar();

    control<QToolButton>(*bar, "ToolButton2")->click();
    ASSERT_EQ(calls(m_remoteDesktop, "loadComponentFromURL"), 1);
    // Copied rather than referenced, as the record grows with later calls.
    const Invocation created = m_remoteDesktop->invocations().constLast();
    // The URL is the first parameter of the call and the load properties are the fourth. With the
    // order reversed they stand at index 3 and 0.
    EXPECT_EQ(created.arguments.value(3), "private:factory/swriter");
    ASSERT_FALSE(m_structures.isEmpty());
    EXPECT_EQ(created.arguments.value(0), QVariantList{handle(m_structures.constLast())});
    // The file itself is opened, not an untitled copy; the office reads the flag only as a boolean.
    const auto opensItself = [this] {
        EXPECT_EQ(property(m_structures.constLast(), "Name"), "AsTemplate");
        EXPECT_EQ(property(m_structures.constLast(), "Value"), QVariant(false));
    };
    // Looks at the structure created last, so it has to run directly after the load it is meant
    // for.
    opensItself();

    m_runner.addStep([&](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), "OpenDialog1");
        expectWriterChooser(static_cast<QFileDialog &>(dialog));
        static_cast<QFileDialog &>(dialog).selectFile(file);
        return 1;
    });
    // The menu entry and "ToolButton3" both open a file; this test uses one for the accepted and
    // the other for the cancelled dialog.
    bar->findChild<QAction *>("ffnen1")->trigger();
    ASSERT_EQ(calls(m_remoteDesktop, "loadComponentFromURL"), 2);
    // The office takes a file URL and not a local path, so the chosen path must arrive converted.
    EXPECT_EQ(m_remoteDesktop->invocations().constLast().arguments.value(3), KXOpenOffice::toFileUrl(file));
    EXPECT_EQ(m_remoteDesktop->invocations().constLast().arguments.value(0),
              QVariantList{handle(m_structures.constLast())});
    opensItself();

    // Cancelled: nothing is opened.
    m_runner.addStep([](QDialog &) { return 2; });
    control<QToolButton>(*bar, "ToolButton3")->click();
    EXPECT_EQ(calls(m_remoteDesktop, "loadComponentFromURL"), 2);

    control<QToolButton>(*bar, "ToolButton4")->click();
    // The false keeps the ownership with the caller in case something objects to the closing.
    EXPECT_EQ(m_document->invocations().constLast(), (Invocation{"close", Call::Method, {false}}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TaskBar, TellsWhenTheOfficeGivesNoDocument)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Vorlage.odt");
    QFile(file).open(QIODevice::WriteOnly);
    // Both a new document and an opened file go through this call, so one failing answer covers
    // both messages.
    m_remoteDesktop->answer("loadComponentFromURL", failed());
    auto bar = makeBar();

    // A new document needs no file, so no dialog step is queued for it.
    bar->findChild<QAction *>("Neu1")->trigger();
    m_runner.addStep([&](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(file);
        return 1;
    });
    control<QToolButton>(*bar, "ToolButton3")->click();
    EXPECT_EQ(messages(),
              (QStringList{"Dokument konnte nicht erstellt werden", "Dokument konnte nicht geöffnet werden"}));

    // Without a document in front "Schließen" closes nothing.
    m_remoteDesktop->answerResult("getCurrentComponent", {});
    control<QToolButton>(*bar, "ToolButton4")->click();
    EXPECT_EQ(calls(m_document, "close"), 0);
}

TEST_F(TaskBar, AfterAFailedConnectionNewOpenAndCloseDoNothing)
{
    // The connection is made through the resolver. The bar is still built when that fails and
    // keeps the error code for its caller.
    m_resolver->answer("resolve", failed());
    auto bar = makeBar();
    EXPECT_EQ(bar->connectResult(), -64);

    control<QToolButton>(*bar, "ToolButton2")->click();
    // The file dialog still appears without a connection, as the used-up step shows; only the
    // loading after it is left out.
    m_runner.addStep([](QDialog &) { return 1; });
    control<QToolButton>(*bar, "ToolButton3")->click();
    EXPECT_EQ(m_runner.stepsLeft(), 0);
    control<QToolButton>(*bar, "ToolButton4")->click();

    // Neither desktop may be asked: a failed connection must not lead to a load on the local one
    // instead.
    EXPECT_EQ(calls(m_remoteDesktop, "loadComponentFromURL"), 0);
    EXPECT_EQ(calls(m_localDesktop, "loadComponentFromURL"), 0);
    EXPECT_EQ(calls(m_document, "close"), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TaskBar, IsAFramelessToolWindowOnTopAlongTheScreensTopEdge)
{
    auto bar = makeBar();
    // The width follows the real screen, so the test holds on any display; only the height of 74
    // is fixed.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    EXPECT_EQ(bar->geometry(), QRect(screen.left(), screen.top(), screen.width(), 74));
    EXPECT_EQ(bar->barWidth(), screen.width());
    EXPECT_EQ(bar->barHeight(), 74);
    const Qt::WindowFlags flags = bar->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // The window types share bits, so the masked value is compared as a whole.
    // `testFlag(Qt::Tool)` would also accept a splash screen, whose bits include those of a tool
    // window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);

    auto *menu = control<QMenuBar>(*bar, "MainMenu1");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Datei");
    QStringList items;
    // Each entry reads as text, bar and shortcut, so "Neu...|" is an entry without a shortcut.
    // Separators become "-" to keep their place in the order.
    for (const QAction *item : menu->actions()[0]->menu()->actions())
        items << (item->isSeparator() ? "-" : item->text() + "|" + item->shortcut().toString());
    EXPECT_EQ(items, (QStringList{"Neu...|", "Öffnen...|", "-", "Beenden|Alt+F4"}));
    EXPECT_EQ(control<QToolButton>(*bar, "ToolButton3")->text(), "Öffnen");
    EXPECT_EQ(control<QComboBox>(*bar, "cbFieldHolderGroups")->width(), 145);
    EXPECT_EQ(control<QComboBox>(*bar, "cbFieldHolderName")->width(), 290);

    // Choosing a group fills the names, so the picture shows the bar in use.
    control<QComboBox>(*bar, "cbFieldHolderGroups")->setCurrentText("Belegung");
    keepPicture(pictureOf(*bar), "TDManagerTaskBar");

    bar->findChild<QAction *>("Beenden1")->trigger();
    // Lets pending events run, so that a close waiting in the event loop has taken effect before
    // the result is read.
    QTest::qWait(0);
    // Leaving through the menu counts as Cancel, as there is nothing to confirm.
    EXPECT_EQ(bar->modalResult(), ModalResult::Cancel);
    EXPECT_FALSE(bar->isVisible());
}

} // namespace
