// "Rg. erstellen" runs under its wait window: a message the run shows on its way puts the window
// aside, and it is back, on the screen, for the rest of the run.

#include "reports/SearchWindowFixture.h"

#include "app/TransferData.h"

#include <QApplication>
#include <QCheckBox>

namespace {

// Notes, at each invoice it prints, whether the run's wait window is shown and how many messages
// the run had shown before.
class PrintingInView : public RecordingDocumentService {
public:
    explicit PrintingInView(const RecordingDialogService &dialogs) : m_dialogs(dialogs) {}

    DocumentOutcome printInvoice(const QString &path, int id, int copies) override
    {
        seen << std::pair(waitWindowShown(), m_dialogs.requests().size());
        return RecordingDocumentService::printInvoice(path, id, copies);
    }

    QList<std::pair<bool, qsizetype>> seen;

private:
    static bool waitWindowShown()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<TTransferData *>(window) && window->isVisible())
                return true;
        }
        return false;
    }

    const RecordingDialogService &m_dialogs;
};

class InvoicingRunWaitWindow : public SearchWindowTest {
protected:
    InvoicingRunWaitWindow() { printer = &inView; }

    PrintingInView inView{dialogs};
};

// Booking 10 has no invoice template: the run tells it and goes on with booking 20 in view.
TEST_P(InvoicingRunWaitWindow, TheWaitWindowIsBackAfterAMessageOnTheWay)
{
    insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Birke"}});
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET rentobject = 2 WHERE assignment_id = 10"));
    open(1, QStringLiteral("Buchungsnummer"));
    click("Button4");
    ASSERT_NE(shownList(), nullptr);
    click("markAll");
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    click("RgDrucken");
    ASSERT_EQ(dialogs.requests().size(), 1) << dialogs.texts().join(u'|').toStdString();
    const QList<std::pair<bool, qsizetype>> seenAtPrint{{true, 1}};
    EXPECT_EQ(inView.seen, seenAtPrint);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoicingRunWaitWindow);

} // namespace
