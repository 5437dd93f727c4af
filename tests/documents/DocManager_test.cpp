#include "DocumentDatabaseTest.h"

#include "support/RecordingDispatch.h"

#include <map>

namespace {

using Call = Dispatch::Call;
using Invocation = RecordingDispatch::Invocation;
using Fake = std::shared_ptr<RecordingDispatch>;

QVariant handle(const DispatchObject &object)
{
    return QVariant::fromValue(object);
}

Dispatch::Outcome failed()
{
    return Dispatch::Outcome{Dispatch::Exception, {}, Dispatch::ExcepInfo{"office", "kaputt"}, {}};
}

Dispatch::Outcome gives(const QVariant &value)
{
    return Dispatch::Outcome{Dispatch::Ok, value, {}, {}};
}

// A structure that keeps what is put into it and gives it back.
Fake makeStructure()
{
    auto structure = RecordingDispatch::create();
    auto values = std::make_shared<std::map<QString, QVariant>>();
    for (const QString &member : {QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Content")}) {
        structure->answerWith(member, [values](const Invocation &call) {
            if (call.call == Call::PropertyPut)
                (*values)[call.member] = call.arguments.value(0);
            return gives((*values)[call.member]);
        });
    }
    return structure;
}

// The last value put into the structure's property.
QVariant putValue(const Fake &structure, const QString &member)
{
    QVariant value;
    for (const Invocation &call : structure->invocations()) {
        if (call.call == Call::PropertyPut && call.member == member)
            value = call.arguments.value(0);
    }
    return value;
}

class Session : public OfficeSession {
public:
    explicit Session(DispatchObject serviceManager) : m_serviceManager(std::move(serviceManager)) {}
    DispatchObject serviceManager() override { return m_serviceManager; }
    QString connection() const override { return QStringLiteral("pipe,name=brelvo-test"); }

private:
    DispatchObject m_serviceManager;
};

// The document manager on a fake office whose documents record their user fields.
class DocManagerTest : public DocumentDatabaseTest {
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        m_serviceManager->answerWith("createInstance", [this](const Invocation &call) {
            const QString service = call.arguments.value(0).toString();
            if (service == "com.sun.star.bridge.UnoUrlResolver")
                return gives(handle(m_resolver));
            return failed(); // the program's runtime makes no desktop of its own
        });
        m_serviceManager->answerWith("Bridge_GetStruct", [this](const Invocation &) {
            m_structures.append(makeStructure());
            return gives(handle(m_structures.constLast()));
        });
        m_resolver->answerResult("resolve", handle(m_remote));
        m_remote->answerResult("getPropertyValue", handle(m_context));
        m_context->answerResult("getServiceManager", handle(m_remoteServiceManager));
        m_remoteServiceManager->answerResult("createInstanceWithContext", handle(m_desktop));
        m_desktop->answerResult("loadComponentFromURL", handle(m_document));
        m_document->answerResult("getTextFieldMasters", handle(m_masters));
        m_masters->answer("getByName", failed());
        m_document->answerWith("createInstance", [this](const Invocation &) {
            m_fieldMasters.append(makeStructure());
            return gives(handle(m_fieldMasters.constLast()));
        });
        m_document->answerResult("print", {});
        m_document->answerResult("close", {});
        m_document->answerWith("getPrinter", [](const Invocation &) {
            auto busy = makeStructure();
            busy->answerResult("Name", "IsBusy");
            busy->answerResult("Value", false);
            return gives(QVariantList{handle(busy)});
        });
        makeOffice = [this] {
            return std::make_unique<KXOpenOffice>(
                [this] { return std::make_shared<Session>(m_serviceManager); },
                [this](int milliseconds) { clock.setMonotonicMs(clock.monotonicMs() + milliseconds); });
        };
    }

    // The user fields of the document: name to content.
    std::map<QString, QString> fields() const
    {
        std::map<QString, QString> all;
        for (const Fake &master : m_fieldMasters)
            all[putValue(master, "Name").toString()] = putValue(master, "Content").toString();
        return all;
    }
    // The document's own calls, in order.
    QStringList documentCalls(const QStringList &members) const
    {
        QStringList calls;
        for (const Invocation &call : m_document->invocations()) {
            if (members.contains(call.member))
                calls << call.member;
        }
        return calls;
    }
    // The names of the properties the document was loaded with.
    QStringList loadProperties() const
    {
        QStringList found;
        for (const Invocation &call : m_desktop->invocations()) {
            if (call.member != "loadComponentFromURL")
                continue;
            for (const QVariant &property : call.arguments.value(0).toList())
                found << putValue(std::static_pointer_cast<RecordingDispatch>(property.value<DispatchObject>()), "Name")
                             .toString();
        }
        return found;
    }
    QVariantList printArguments() const
    {
        for (const Invocation &call : m_document->invocations()) {
            if (call.member == "print")
                return call.arguments.value(0).toList();
        }
        return {};
    }

    void insertBooking()
    {
        insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größe"}, {"FIRSTNAME", "Ölaf"}});
        insertRow(DBTables::CU, {{"N:ID", "8"}, {"NAME", "Beifahrer"}});
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Haus am Meer"}});
        insertRow(DBTables::OW, {{"N:ID", "4"}, {"NAME", "Eigner"}});
        insertRow(DBTables::AS, {{"N:ID", "5"},
                                 {"N:CUSTOMER", "7"},
                                 {"N:RENTOBJECT", "3"},
                                 {"N:OWNER", "4"},
                                 {"PASSENGERS", "8"},
                                 {"COMPANY_ID", companyId},
                                 {"N:START_DATE", "1170288000"},
                                 {"N:END_DATE", QString::number(1170288000 + 7 * 86400)}});
        insertRow(DBTables::PA, {{"N:ID", "1"}, {"N:ASSIGNMENT_ID", "5"}, {"AMOUNT", "100,00"}});
        insertRow(DBTables::PA, {{"N:ID", "2"}, {"N:ASSIGNMENT_ID", "5"}, {"AMOUNT", "50,00"}});
    }

    void addCompanies()
    {
        globals.addCompany({{"COMPANY", "Erste GmbH"}, {"HBRNR", "HRB 1"}});
        companyId = globals.addCompany({{"COMPANY", "Zweite KG"}, {"HBRNR", "HRB 2"}});
    }

    QString companyId;
    Fake m_serviceManager = RecordingDispatch::create();
    Fake m_resolver = RecordingDispatch::create();
    Fake m_remote = RecordingDispatch::create();
    Fake m_context = RecordingDispatch::create();
    Fake m_remoteServiceManager = RecordingDispatch::create();
    Fake m_desktop = RecordingDispatch::create();
    Fake m_document = RecordingDispatch::create();
    Fake m_masters = RecordingDispatch::create();
    QList<Fake> m_structures;
    QList<Fake> m_fieldMasters;
};

TEST_P(DocManagerTest, CompanyVariablesForEmptyUnknownAndKnownIds)
{
    addCompanies();
    manager->addCompanyVariables("G", "");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY_ID"), "1");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.DEFAULT_COMPANY_ID"), "1");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY"), "Erste GmbH");

    manager->addCompanyVariables("G", "99");
    EXPECT_EQ(values("G", "DEFAULT.USER.COMPANY_ID"), QStringList{""});
    EXPECT_EQ(values("G", "DEFAULT.USER.COMPANY"), QStringList{""});
    EXPECT_EQ(values("G", "DEFAULT.USER.DEFAULT_COMPANY_ID"), QStringList{"1"});

    manager->addCompanyVariables("G", companyId);
    EXPECT_EQ(values("G", "DEFAULT.USER.HBR"), QStringList{"HRB 2"});
    EXPECT_EQ(values("G", "DEFAULT.USER.HRB"), QStringList{"HRB 2"});
}

TEST_P(DocManagerTest, DefaultVariablesTwiceLeaveOneValueEachAndTouchNothingElse)
{
    addCompanies();
    vars.addValue("G", "OTHER", "a");
    vars.addValue("G", "OTHER", "b");
    manager->addDefaultVariables("G");
    manager->addDefaultVariables("G");
    int variables = 0;
    vars.forEachVariable("G", [&](const QString &name, const QStringList &list) {
        if (name == "OTHER")
            return;
        ++variables;
        EXPECT_EQ(list.size(), 1) << name.toStdString();
    });
    EXPECT_EQ(variables, 27);
    EXPECT_EQ(values("G", "OTHER"), QStringList({"a", "b"}));
    EXPECT_EQ(vars.getValue("G", "DEFAULT.VAR.DATE"), "23.12.2006");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.VAR.TIME"), "10:30:00");
    EXPECT_EQ(vars.getValue("G", "FORMAT.TEXT.CR"), "\n");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY"), "Erste GmbH");
}

TEST_P(DocManagerTest, TheInvoiceGroupTakesTheCompanyOfItsInvoice)
{
    addCompanies();
    for (const QString group : {"Invoice", "Booking", "Customer"}) {
        vars.addValue(group, "AI.COMPANY_ID", companyId);
        manager->addDefaultVariables(group);
    }
    EXPECT_EQ(vars.getValue("Invoice", "DEFAULT.USER.COMPANY"), "Zweite KG");
    EXPECT_EQ(vars.getValue("Booking", "DEFAULT.USER.COMPANY"), "Erste GmbH");
    EXPECT_EQ(vars.getValue("Customer", "DEFAULT.USER.COMPANY"), "Erste GmbH");
}

TEST_P(DocManagerTest, PrintingABookingLoadsHiddenFillsPrintsWaitsAndCloses)
{
    addCompanies();
    insertBooking();
    manager->printBooking("C:\\Vorlagen\\vertrag.sxw", 5, 3);

    EXPECT_EQ(loadProperties(), QStringList({"AsTemplate", "Hidden"}));
    const auto filled = fields();
    EXPECT_EQ(filled.at("AS.START_DATE"), "01.02.2007");
    EXPECT_EQ(filled.at("AS.CALC.DAYS"), "7");
    EXPECT_EQ(filled.at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(filled.at("AS.PASSENGERS.NAME"), "Beifahrer");
    EXPECT_EQ(filled.at("RO.NAME"), "Haus am Meer");
    EXPECT_EQ(filled.at("OW.NAME"), "Eigner");
    EXPECT_EQ(filled.at("PA.AMOUNT"), "100,00\n50,00");
    EXPECT_EQ(filled.at("DEFAULT.USER.COMPANY"), "Zweite KG");
    EXPECT_EQ(filled.count("AI.ID"), 0u);
    ASSERT_EQ(printArguments().size(), 2);
    EXPECT_EQ(
        putValue(std::static_pointer_cast<RecordingDispatch>(printArguments().at(0).value<DispatchObject>()), "Value")
            .toInt(),
        3);
    EXPECT_EQ(documentCalls({"print", "getPrinter", "close"}), QStringList({"print", "getPrinter", "close"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(DocManagerTest, ABookingWithoutCopiesIsShownAndLeftOpen)
{
    insertBooking();
    manager->printBooking("/vorlagen/vertrag.sxw", 5, 0);
    EXPECT_EQ(loadProperties(), QStringList{"AsTemplate"});
    EXPECT_EQ(fields().at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(documentCalls({"print", "close"}), QStringList());
}

TEST_P(DocManagerTest, AGuestListGivesOneLinePerGuestAndKeepsTheCallersValues)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "B"}});
    insertRow(DBTables::CU, {{"N:ID", "3"}, {"NAME", "C"}});
    vars.clearGroup("Customer");
    vars.addValue("Customer", "CU.NAME", "von früher");
    vars.addValue("Customer", "SEARCH.FROM", "01.12.2006");
    manager->printCustomerList("/vorlagen/liste.sxw", {"2", "1", "3"}, 1);
    EXPECT_EQ(fields().at("CU.NAME"), "B\nA\nC");
    EXPECT_EQ(fields().at("SEARCH.FROM"), "01.12.2006");
}

TEST_P(DocManagerTest, ASerialLetterPrintsEachGuestAndClosesOnceAtTheEnd)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "B"}});
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    ASSERT_TRUE(document);
    for (int guest : {1, 2}) {
        manager->mergeCustomer(document, guest, 1);
        manager->waitForPrinting(document);
    }
    manager->closeDocument(document);
    EXPECT_EQ(documentCalls({"print", "getPrinter", "close"}),
              QStringList({"print", "getPrinter", "print", "getPrinter", "getPrinter", "close"}));
    EXPECT_EQ(fields().at("CU.NAME"), "B");
}

TEST_P(DocManagerTest, FailuresAreReported)
{
    m_desktop->answer("loadComponentFromURL", failed());
    manager->printCustomer("/fehlt.sxw", 1, 1);
    m_resolver->answer("resolve", failed());
    DocManager fresh(*mainSql, globals, vars, makeOffice);
    fresh.printCustomer("/vorlage.sxw", 1, 1);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).text, "Die Vorlage /fehlt.sxw konnte nicht geladen werden.");
    EXPECT_EQ(dialogs.requests().at(1).text, "LibreOffice konnte nicht gestartet werden.");
}

TEST_P(DocManagerTest, TheProgramsManagerLivesUntilItIsFreed)
{
    DocManager::setMainConnection(mainSql.get());
    DocManager *first = &DocManager::getInstance();
    EXPECT_EQ(&DocManager::getInstance(), first);
    DocManager::freeInstance();
    DocManager::freeInstance();
    DocManager::getInstance().clearGroup("G");
    DocManager::freeInstance();
    DocManager::setMainConnection(nullptr);
}

TEST_P(DocManagerTest, TheProgramsManagerConnectsThroughTheOfficeItIsGivenWhenItFirstNeedsOne)
{
    insertBooking();
    DocManager::setMainConnection(mainSql.get());
    // Made before the office is given: the link is made only for the first document.
    DocManager &program = DocManager::getInstance();
    DocManager::setOfficeMaker(makeOffice);
    program.printBooking("/vorlagen/vertrag.sxw", 5, 1);
    DocManager::setOfficeMaker({});
    DocManager::freeInstance();
    DocManager::setMainConnection(nullptr);
    EXPECT_EQ(fields().at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(documentCalls({"print", "close"}), QStringList({"print", "close"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(DocManagerTest, MergingGuestZeroAddsOnlyTheGeneralVariablesAndPrints)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    manager->mergeCustomer(document, 0, 1);
    EXPECT_TRUE(names("Customer").filter("CU.").isEmpty());
    EXPECT_EQ(vars.getValue("Customer", "FORMAT.END.COMMA"), ",");
    EXPECT_EQ(documentCalls({"print"}), QStringList{"print"});
}

TEST_P(DocManagerTest, AnOwnerStatementHasOneBookingAndRentalObjectPerRow)
{
    insertRow(DBTables::OW, {{"N:ID", "4"}, {"NAME", "Eigner"}});
    insertRow(DBTables::OI, {{"N:ID", "9"}, {"OWNER_DATA", miniTable({"ID", "NAME"}, {{"4", "Eigner"}})}});
    insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus"}});
    insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Hof"}});
    insertRow(DBTables::AS, {{"N:ID", "11"}, {"N:OWNER_INVOICE_ID", "9"}, {"N:RENTOBJECT", "2"}});
    insertRow(DBTables::AS, {{"N:ID", "12"}, {"N:OWNER_INVOICE_ID", "9"}, {"N:RENTOBJECT", "1"}});
    insertRow(DBTables::AS, {{"N:ID", "13"}, {"N:OWNER_INVOICE_ID", "8"}, {"N:RENTOBJECT", "1"}});
    manager->printOwnerInvoice({{"SEARCH.FROM", "01.01.2007"}}, "/vorlagen/abrechnung.sxw", 9, 1);
    const auto filled = fields();
    EXPECT_EQ(filled.at("OI.ID"), "9");
    EXPECT_EQ(filled.at("AS.ID"), "11\n12");
    EXPECT_EQ(filled.at("RO.NAME"), "Hof\nHaus");
    EXPECT_EQ(filled.at("OW.NAME"), "Eigner");
    EXPECT_EQ(filled.at("SEARCH.FROM"), "01.01.2007");
}

TEST_P(DocManagerTest, AnInvoiceCancellationHasTheInvoiceAndItsBooking)
{
    addCompanies();
    insertBooking();
    insertRow(DBTables::AI, {{"N:ID", "17"}, {"COMPANY_ID", companyId}});
    insertRow(DBTables::AS, {{"N:ID", "6"}, {"N:INVOICE_ID", "17"}, {"N:CUSTOMER", "7"}});
    manager->printInvoiceCancel("/vorlagen/storno.sxw", 17, 1);
    const auto filled = fields();
    EXPECT_EQ(filled.at("AI.ID"), "17");
    EXPECT_EQ(filled.at("AS.ID"), "6");
    EXPECT_EQ(filled.at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(filled.at("DEFAULT.USER.COMPANY"), "Zweite KG");
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(DocManagerTest, TestDatabase::SQLite);
