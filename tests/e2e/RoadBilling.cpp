// Steps 5 and 6: the guest's invoice and payment, the owner's statement and bank file.
#include "AgencyRoad.h"
#include "PdfPrintingOffice.h"

#include "booking/AmountText.h"
#include "documents/DocManager.h"
#include "masterdata/AppDokumente.h"
#include "owners/DTADisc.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "support/PdfTools.h"
#include "support/ProcessDisplay.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

using road::control;

namespace {

// A click on the check box's square, whatever the width of the box.
void tick(QCheckBox &box, bool ticked = true)
{
    if (box.isChecked() != ticked)
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.height() / 2, box.height() / 2));
}

// A right click on the chart's cell and a click on the popup menu's entry of that caption.
void chooseFromPopup(AgencyRoad &road, int column, const QString &caption)
{
    const QPoint at = road.cellCentre(column, 0);
    QTest::mouseClick(&road.chart(), Qt::RightButton, {}, at);
    QMenu *menu = road.chart().popupMenu().menu();
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    road.picture(*menu, "5a_PopupMenu");
    QAction *entry = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == caption)
            entry = action;
    }
    ASSERT_NE(entry, nullptr) << caption.toStdString();
    ASSERT_TRUE(entry->isEnabled()) << caption.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QApplication::processEvents();
}

// What the edit-booking dialog showed of the guest invoice.
struct InvoiceShown {
    QString number;
    QString amount;
    QString dueBefore;
    QString paid;
    QString dueAfter;
};

// The booking opened again on its tab "Rechnung/Zahlung Gast": "Zahlung hinzufügen", the amount
// the invoice shows as due typed into the payment dialog, the new payment ticked and given to the
// invoice ("Zahlung zu Rechnung"); then OK.
InvoiceShown payTheInvoice(AgencyRoad &road, int column)
{
    InvoiceShown shown;
    road.harness->runner.addStep([&road, &shown](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        auto &tabs = control<QTabWidget>(dialog, "Control");
        tabs.setCurrentWidget(&control<QWidget>(dialog, "TabGuestInvoice"));
        QApplication::processEvents();
        shown.number = control<QLabel>(dialog, "LBL_INVOICENR").text();
        shown.amount = control<QLabel>(dialog, "INVOICE_AMOUNT").text();
        shown.dueBefore = control<QLabel>(dialog, "INVOICE_REM_AMOUNT").text();
        road.picture(dialog, "5b_Invoice");
        // The payment dialog comes next: the amount due is what the person types.
        road.harness->runner.addStep([&road, due = shown.dueBefore](QDialog &payment) {
            payment.show();
            auto &amount = control<QLineEdit>(payment, "AMOUNT");
            amount.selectAll();
            QTest::keyClicks(&amount, due);
            QTest::keyClicks(&control<QLineEdit>(payment, "VOUCHERNR"), QStringLiteral("KA-1"));
            control<QComboBox>(payment, "METHODOFPAYMENT").setEditText(QStringLiteral("Überweisung"));
            road.picture(payment, "5c_PaymentDialog");
            QTest::mouseClick(&control<QPushButton>(payment, "Button1"), Qt::LeftButton);
            return static_cast<ModalDialog &>(payment).modalResult();
        });
        QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ADD"), Qt::LeftButton);
        QApplication::processEvents();
        auto &payments = control<QTreeWidget>(dialog, "PAYMENTS");
        EXPECT_EQ(payments.topLevelItemCount(), 1);
        if (payments.topLevelItemCount() > 0)
            payments.topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ASSIGN"), Qt::LeftButton);
        QApplication::processEvents();
        control<QTabWidget>(dialog, "PAYMENTS_CONTROL")
            .setCurrentWidget(&control<QWidget>(dialog, "TabInvoicePayments"));
        shown.paid = control<QLabel>(dialog, "INVOICE_PAYMENTS").text();
        shown.dueAfter = control<QLabel>(dialog, "INVOICE_REM_AMOUNT").text();
        road.picture(dialog, "5d_InvoicePaid");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.doubleClick(column, 0);
    EXPECT_EQ(road.harness->runner.stepsLeft(), 0);
    return shown;
}

// The owner's side of the booking as the edit-booking dialog's tab "Details für Eigentümer"
// shows it.
struct OwnerSide {
    QString rent;
    QString brokeragePercent;
    QString brokerage;
    QString cleaning;
    QString payout;
};

// The owner has the flat cleaned: the booking opened again, the final cleaning given to the owner
// on the tab "Details für Eigentümer", OK. The owner's figures the tab then shows.
OwnerSide giveTheCleaningToTheOwner(AgencyRoad &road, int column)
{
    OwnerSide side;
    road.harness->runner.addStep([&road, &side](QDialog &dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        control<QTabWidget>(dialog, "Control").setCurrentWidget(&control<QWidget>(dialog, "TabOwnerDetails"));
        auto &cleaning = control<QCheckBox>(dialog, "CLEANING_OWNER");
        cleaning.setFocus();
        tick(cleaning);
        // The owner's figures follow once the box is left.
        QTest::keyClick(&cleaning, Qt::Key_Tab);
        QApplication::processEvents();
        const auto label = [&dialog](const char *name) { return control<QLabel>(dialog, name).text(); };
        side = {label("OW_RENTVAL"), control<QLineEdit>(dialog, "BROKERAGE").text(), label("BROKERAGE_VAL"),
                label("CLEANING_COPY"), label("OW_AMOUNT")};
        road.picture(dialog, "6a_OwnerDetails");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.doubleClick(column, 0);
    EXPECT_EQ(road.harness->runner.stepsLeft(), 0);
    return side;
}

// The month of the stay's arrival: on the page "Monatlich" when it lies in this year (the page
// knows no other), else as a free period from its first to its last day.
void chooseTheMonth(QDialog &frame, QDate arrival, QDate today)
{
    auto &pages = control<QTabWidget>(frame, "pcSearchType");
    if (arrival.year() == today.year()) {
        pages.setCurrentWidget(&control<QWidget>(frame, "Monatlich"));
        control<QComboBox>(frame, "cmbMonat").setCurrentIndex(arrival.month() - 1);
        return;
    }
    pages.setCurrentWidget(&control<QWidget>(frame, "Frei"));
    control<QDateEdit>(frame, "dtStart").setDate(QDate(arrival.year(), arrival.month(), 1));
    control<QDateEdit>(frame, "dtEnd").setDate(QDate(arrival.year(), arrival.month(), arrival.daysInMonth()));
}

// The cells of the list's first row, the owner caption first.
QStringList firstRow(const QDialog &frame)
{
    const auto &list = control<QTreeWidget>(frame, "lvOwnerInvoice");
    QStringList cells;
    if (list.topLevelItemCount() == 0)
        return cells;
    const QTreeWidgetItem *row = list.topLevelItem(0);
    for (int column = 0; column < row->columnCount(); ++column)
        cells << row->text(column);
    return cells;
}

// The agency's own company as the settings' tab "Eigene Daten" shows it.
struct Agency {
    QString name;
    QString account;
    QString bankCode;
};

// The agency's bank account, which a bank file names as the ordering party, as the settings'
// tab "Eigene Daten" shows the first company.
Agency readTheAgencysBankAccount(AgencyRoad &road)
{
    Agency agency;
    road.choose("Einstellungen1", [&road, &agency](QDialog &host) {
        control<QTabWidget>(host, "PageControl1").setCurrentWidget(&control<QWidget>(host, "TabEigeneDaten"));
        const auto text = [&host](const char *name) { return control<QLineEdit>(host, name).text(); };
        agency = Agency{text("lblCompany"), text("lblBankAccountCode"), text("lblBankCode")};
        return road.confirm(host, "6b_AgencyBankAccount");
    });
    return agency;
}

// What the settlement showed on its way.
struct Settlement {
    QStringList found;
    QString total;
    QStringList settled;
    QString statementNumber;
    QString statementAmount;
    QString purpose;
    QStringList transfer;
    QString fileName;
};

// The print's options: only the statements, no documents (the agency has no template for them
// yet), and a DTA file with the purpose the print proposes.
void chooseThePrintOptions(AgencyRoad &road, Settlement &settlement)
{
    road.harness->runner.addStep([&road, &settlement](QDialog &host) {
        host.show();
        QApplication::processEvents();
        tick(control<QCheckBox>(host, "cbNoPrint"));
        tick(control<QCheckBox>(host, "cbDataDisk"));
        control<QComboBox>(host, "cmbZahlungsArt").setEditText(QStringLiteral("Überweisung"));
        settlement.purpose = control<LabeledEdit>(host, "edUseFor").text();
        return road.confirm(host, "6d_PrintOptions");
    });
}

// The DTA wizard, opened on its page "Laufwerk wählen": the target folder chosen through
// "Durchsuchen", no accompanying note, "Fertigstellen", then "Beenden" on the disk label.
void runTheWizard(AgencyRoad &road, Settlement &settlement, const QString &target)
{
    road.harness->runner.addStep([&road, &settlement, target](QDialog &wizard) {
        wizard.show();
        QApplication::processEvents();
        auto &pages = control<QStackedWidget>(wizard, "PageControl");
        // The earlier pages, as the project filled them; the wizard itself cannot go back there.
        for (int page = 0; page < pages.currentIndex(); ++page) {
            pages.widget(page)->resize(pages.size());
            road.picture(*pages.widget(page), QStringLiteral("6e_WizardPage%1").arg(page));
        }
        const auto &transfers = control<QTreeWidget>(wizard, "lvUeberweisungen");
        if (transfers.topLevelItemCount() > 0) {
            const QTreeWidgetItem *row = transfers.topLevelItem(0);
            for (int column = 0; column < row->columnCount(); ++column)
                settlement.transfer << row->text(column);
        }
        road.harness->runner.addStep([target](QDialog &chooser) {
            auto &folders = static_cast<QFileDialog &>(chooser);
            folders.setDirectory(target);
            return static_cast<int>(QDialog::Accepted);
        });
        QTest::mouseClick(&control<QPushButton>(wizard, "btnSelectDrive"), Qt::LeftButton);
        tick(control<QCheckBox>(wizard, "cbPrint"), false);
        QApplication::processEvents();
        road.picture(wizard, "6e_WizardPage3");
        QTest::mouseClick(&control<QPushButton>(wizard, "btnNext"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(pages.currentIndex(), 4);
        settlement.fileName = control<QLabel>(wizard, "lblFileName").text();
        road.picture(wizard, "6e_WizardPage4");
        QTest::mouseClick(&control<QPushButton>(wizard, "btnNext"), Qt::LeftButton);
        return static_cast<ModalDialog &>(wizard).modalResult();
    });
}

// "Bearbeiten" on the settled row: the edit-booking dialog's tab "Abrechnung Eigentümer" shows
// the statement; closed with "Abbrechen".
void openTheStatement(AgencyRoad &road, QDialog &frame, Settlement &settlement)
{
    auto &list = control<QTreeWidget>(frame, "lvOwnerInvoice");
    if (list.topLevelItemCount() == 0)
        return;
    list.setCurrentItem(list.topLevelItem(0));
    road.harness->runner.addStep([&road, &settlement](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        control<QTabWidget>(dialog, "Control").setCurrentWidget(&control<QWidget>(dialog, "TabOwnerInvoice"));
        settlement.statementNumber = control<QLabel>(dialog, "OW_INVOICE_ID").text();
        settlement.statementAmount = control<QLabel>(dialog, "OW_INVOICE_AMOUNT").text();
        road.picture(dialog, "6g_OwnerStatement");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button2"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    QTest::mouseClick(&control<QPushButton>(frame, "EditBtn"), Qt::LeftButton);
}

// "Abrechnung...": the month of the stay, the owner, "Suchen", "Drucken" with the DTA file
// written into the target folder; then the settled statements of the month searched again.
Settlement settleTheMonth(AgencyRoad &road, const QString &target)
{
    Settlement settlement;
    road.choose("Abrechnung1", [&road, &settlement, target](QDialog &host) {
        host.resize(1100, 650);
        chooseTheMonth(host, road.bookedPeriod.first, civilDate(Clock::instance().civilSeconds()));
        auto &owners = control<QComboBox>(host, "cmbOwners");
        owners.setCurrentIndex(owners.findText(QStringLiteral("Ostwald"), Qt::MatchStartsWith));
        QTest::mouseClick(&control<QPushButton>(host, "SearchBtn"), Qt::LeftButton);
        settlement.found = firstRow(host);
        settlement.total = control<QLabel>(host, "lblGesBetrag").text();
        road.picture(host, "6c_OwnerSettlement");
        chooseThePrintOptions(road, settlement);
        runTheWizard(road, settlement, target);
        QTest::mouseClick(&control<QPushButton>(host, "PrintBtn"), Qt::LeftButton);
        QTest::mouseClick(&control<QRadioButton>(host, "rbInvoiceWith"), Qt::LeftButton);
        QTest::mouseClick(&control<QPushButton>(host, "SearchBtn"), Qt::LeftButton);
        settlement.settled = firstRow(host);
        openTheStatement(road, host, settlement);
        return road.confirm(host, "6f_OwnerSettled");
    });
    return settlement;
}

double amountOf(AgencyRoad &road, const char *column)
{
    return AmountText::read(road.cell(QStringLiteral("SELECT %1 FROM oi").arg(QLatin1String(column))));
}

QString money(double amount)
{
    return AmountText::write(amount);
}

} // namespace

void AgencyRoad::takeTheStarterTemplates()
{
    // A new SQLite database holds the templates the program ships; a server database, created
    // before the program first met it, is offered them in the template list.
    const bool offered = db->engine() != TestDatabase::SQLite;
    choose("Dokumente1", [this, offered](QDialog &host) {
        auto *list = host.findChild<TAppDokumente *>();
        QAction *offer = list ? list->PopupMenu()->findChild<QAction *>("Mustervorlagen1") : nullptr;
        EXPECT_NE(offer, nullptr);
        if (offer) {
            EXPECT_EQ(offer->isEnabled(), offered);
            if (offer->isEnabled())
                offer->trigger();
        }
        return confirm(host, "5a_StarterTemplates");
    });
    EXPECT_EQ(cell("SELECT COUNT(*) FROM dc"), "6");
    EXPECT_EQ(cell("SELECT path FROM dc WHERE type_val = 'Rechnung'"), "Vorlagen/Rechnung.fodt");
}

QStringList AgencyRoad::printThroughTheOffice(const std::function<void()> &command)
{
    const ProcessDisplay headless;
    QTemporaryDir printed;
    PdfPrintingOffice office(printed.path());
    DocManager::setOfficeMaker([&office] { return office.link(); });
    const auto realOfficeAgain = qScopeGuard([] {
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
    });
    command();
    QStringList texts;
    for (const QString &pdf : office.printed())
        texts << pdfText(pdf);
    return texts;
}

void AgencyRoad::invoiceAndPay()
{
    takeTheStarterTemplates();
    harness->dialogs.clear();
    const QString due = cell("SELECT amount FROM a");
    // "Rechnung drucken" writes the invoice, then prints it through the shipped template.
    const QStringList printed =
        printThroughTheOffice([this] { chooseFromPopup(*this, bookedColumn + 3, QStringLiteral("Rechnung drucken")); });
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    const QString invoice = cell("SELECT invoice_id FROM a");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM ai"), "1");
    EXPECT_EQ(cell("SELECT invoice_id FROM ai"), invoice);
    EXPECT_EQ(cell("SELECT amount FROM ai"), due);
    EXPECT_GT(invoice.toInt(), 0);
    // The number came from the network-wide counter, which holds the next one.
    EXPECT_EQ(cell("SELECT idx FROM nci WHERE name = 'AI'"), QString::number(invoice.toInt() + 1));

    // The invoice on paper: its number and date, the guest, the stay and the amounts.
    ASSERT_EQ(printed.size(), 1);
    const QString &paper = printed.first();
    const QString date = FormatSettings::current().shortDateFormat;
    for (const QString &shown :
         {QStringLiteral("Rechnung Nr. ") + invoice, QStringLiteral("Jonas Brandt"), QStringLiteral("Haus Düne"),
          bookedPeriod.first.toString(date), bookedPeriod.second.toString(date), cell("SELECT rent_val FROM a") + " €",
          cell("SELECT gross_amount_net FROM ai") + " €", cell("SELECT gross_amount_vat FROM ai") + " €", due + " €"})
        EXPECT_TRUE(paper.contains(shown)) << shown.toStdString() << " not in:\n" << paper.toStdString();

    harness->dialogs.clear();
    const InvoiceShown shown = payTheInvoice(*this, bookedColumn + 3);
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(shown.number.section(u' ', 0, 0), invoice);
    EXPECT_EQ(shown.amount, due);
    EXPECT_EQ(shown.dueBefore, due);
    EXPECT_EQ(shown.paid, due);
    EXPECT_EQ(shown.dueAfter, "0,00");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM pa"), "1");
    EXPECT_EQ(cell("SELECT amount FROM pa"), due);
    EXPECT_EQ(cell("SELECT invoice_id FROM pa"), invoice);
    EXPECT_EQ(cell("SELECT payments_val FROM ai"), due);
    EXPECT_EQ(cell("SELECT rem_amount FROM ai"), "0,00");
    EXPECT_EQ(cell("SELECT invoice_id FROM a"), invoice);
}

void AgencyRoad::settleWithTheOwner()
{
    harness->dialogs.clear();
    const OwnerSide side = giveTheCleaningToTheOwner(*this, bookedColumn + 3);
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT cleaning_owner FROM a"), "1");
    EXPECT_EQ(cell("SELECT ow_amount FROM a"), side.payout);

    // By hand, from the booking: the commission is its percentage of the rent share, rounded to
    // the cent (a half cent to the even one); the owner gets the rent share less the commission,
    // plus the final cleaning.
    const double rent = AmountText::read(side.rent);
    const double commission = std::nearbyint(rent * AmountText::read(side.brokeragePercent)) / 100.0;
    const double cleaning = AmountText::read(cell("SELECT cleaning FROM a"));
    EXPECT_EQ(side.brokerage, money(commission));
    EXPECT_EQ(side.cleaning, cell("SELECT cleaning FROM a"));
    EXPECT_EQ(side.payout, money(rent - commission + cleaning));

    const Agency agency = readTheAgencysBankAccount(*this);
    ASSERT_FALSE(agency.account.isEmpty());
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    harness->dialogs.clear();
    const Settlement settlement = settleTheMonth(*this, target.path());
    const QString booking = cell("SELECT assignment_id FROM a");
    const QString invoice = cell("SELECT invoice_id FROM a");
    ASSERT_GE(settlement.found.size(), 8);
    EXPECT_EQ(settlement.found.at(2), invoice);
    EXPECT_EQ(settlement.found.at(4), side.payout);
    EXPECT_EQ(settlement.found.at(7), booking);
    EXPECT_EQ(settlement.total, side.payout);
    // The transfer's purpose names the month settled.
    const QDate month(bookedPeriod.first.year(), bookedPeriod.first.month(), 1);
    EXPECT_EQ(settlement.purpose,
              QStringLiteral("Abrechnung vom %1 bis %2")
                  .arg(month.toString("dd.MM.yyyy"), month.addMonths(1).addDays(-1).toString("dd.MM.yyyy")));

    // The statement: one, for the booking.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM oi"), "1");
    const QString statement = cell("SELECT owner_invoice_id FROM oi");
    EXPECT_EQ(cell("SELECT owner_invoice_id FROM a"), statement);
    EXPECT_EQ(cell("SELECT settlement_type FROM oi"), "Überweisung");
    ASSERT_GE(settlement.settled.size(), 9);
    EXPECT_EQ(settlement.settled.at(8), statement);
    EXPECT_EQ(settlement.statementNumber, statement);
    EXPECT_EQ(settlement.statementAmount, side.payout);

    // By hand, from what the statement reads: rent share less commission plus the cleaning that
    // goes to the owner, plus the owner's charges less the deductions and expenses.
    const double payout = amountOf(*this, "ow_rentval") - amountOf(*this, "brokerage_val") +
                          amountOf(*this, "cleaning") + amountOf(*this, "ow_extra_charges_val") -
                          amountOf(*this, "ow_extra_discounts_val") - amountOf(*this, "owner_expenses_val") +
                          amountOf(*this, "ow_extra_charges_add_val") - amountOf(*this, "ow_extra_discounts_add_val");
    EXPECT_EQ(money(payout), side.payout);
    EXPECT_EQ(cell("SELECT amount FROM oi"), money(payout));
    EXPECT_GT(payout, 0);

    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT dta FROM oi"), "1");

    // The wizard's transfer, and the bank file read back by the program's own reader. The purpose
    // names the statement it pays.
    const QString transferPurpose = settlement.purpose + QStringLiteral(" Nr. ") + statement;
    EXPECT_EQ(settlement.transfer,
              QStringList({"Greta Ostwald", money(payout), "1234567890", "21750000", transferPurpose}));
    EXPECT_EQ(settlement.fileName, "DTAUS1");
    const TDTADisc disc(target.filePath(QStringLiteral("DTAUS1")));
    // The file's header holds 27 characters of the ordering party's name.
    EXPECT_EQ(disc.GetKundenName(), agency.name.toUpper().left(27));
    EXPECT_EQ(disc.GetKundenKto(), agency.account);
    EXPECT_EQ(disc.GetKundenBlz(), agency.bankCode);
    EXPECT_EQ(disc.GetDatenSaetze(), "1");
    EXPECT_EQ(disc.GetEmpfName(1), "GRETA OSTWALD");
    EXPECT_EQ(disc.GetEmpfKto(1), "1234567890");
    EXPECT_EQ(disc.GetEmpfBlz(1), "21750000");
    EXPECT_EQ(disc.GetAbsKto(1), agency.account);
    EXPECT_EQ(disc.GetAbsBlz(1), agency.bankCode);
    EXPECT_EQ(disc.GetBetrag(1), money(payout));
    EXPECT_EQ(disc.GetVerwendung(1), transferPurpose.toUpper());
    EXPECT_EQ(disc.GetCheckSBetraege(), QString::number(std::llround(payout * 100)).rightJustified(13, u'0'));
    EXPECT_EQ(disc.GetCheckSKtos(), QStringLiteral("1234567890").rightJustified(17, u'0'));
    EXPECT_EQ(disc.GetCheckSBlzs(), QStringLiteral("21750000").rightJustified(17, u'0'));
}
