/*
 * Builds the booking dialog's grids and lists once, in the constructor, and reads one booking into
 * it when it is shown. showEvent runs FormShow, which loads the services into m_services and
 * passes the id found in EFAS_ID to fillHeader; from there the row's snapshots, the first-payment
 * notice and the invoice's own row are shown in turn. The statements share the one connection
 * m_sql, so a row has to be read out before the next Select. m_loadFailed, set while showing,
 * keeps Ok from being accepted, and Button1Click holds Ok back while a typed number is refused.
 */
#include "booking/Fo_buchungbearbeiten.h"

#include "app/AppGlobals.h"
#include "app/ComboHistory.h"
#include "app/Conversions.h"
#include "booking/AmountText.h"
#include "booking/EditBookingNumbers.h"
#include "booking/InvoiceId.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "masterdata/ChoosePassengersForm.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "ui_Fo_buchungbearbeiten.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/VclColor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// EFAS_INFORMATIONClick compares the memo's width with this value exactly, so the narrow width set
// elsewhere has to be the same constant.
constexpr int NarrowInformationWidth = 185;
constexpr int WideInformationWidth = 400;
// The field count a stored snapshot must have to be shown at all. A snapshot with any other count
// is passed over, and the labels keep the text they had.
constexpr int RentObjectSnapshotFields = 13;
constexpr int GuestSnapshotFields = 28;
constexpr int OwnerSnapshotFields = 29;
// Placeholders for a booking without an invoice. fillHeader puts them in before it looks at the
// invoice id.
const QString NoInvoiceNumber = QStringLiteral("__");
const QString NoInvoiceDate = QStringLiteral("__.__.____");

// The constructor loads the list from this path and eventFilter adds to and deletes from it, so
// both go through this one function.
QString statusFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/status.txt"));
}

QString paymentTypeFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/zahl_art.txt"));
}

// Statements and row lookups in this dialog get their column names here, by table and key, so that
// no real column name is written into the code.
QString column(DBTable table, const QString &key)
{
    return DBAdapter::getInstance().getFieldName(table, key);
}

// A stored date (civil seconds) as the workstation's short date.
QString dateText(const QString &seconds)
{
    // Text that is no number counts as second 0 and still gives a date. A caller that wants a
    // placeholder for a missing date has to test for it first, as fillInvoiceHeader does.
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

// The first record of a snapshot, by field name.
class Snapshot {
public:
    // The text is parsed once, here; the other methods only look things up in the resulting table.
    explicit Snapshot(const QString &text) { m_table.WriteRawText(text); }

    // To be asked before field() or first(): it makes sure that there is a record 0 and that the
    // snapshot has the expected layout.
    bool hasShape(int fieldCount) const
    {
        return m_table.GetRecordCount() > 0 && m_table.GetFieldCount() == fieldCount;
    }
    QString field(const QString &name) const
    {
        // The name's position in the field list is the value's position in the record. An unknown
        // name gives position -1, for which value() returns an empty string.
        return m_table.GetRecordText(0).value(m_table.GetFieldNamesText().indexOf(name));
    }
    QString first() const { return m_table.GetRecordText(0).value(0); }

private:
    TMiniDB m_table;
};

// The season grid's data cells are drawn by the dialog's draw handler.
class SeasonGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class is not called, so the handler has to paint background and text itself, and no
    // selection or focus frame is drawn over the cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TBuchungBearbeitenForm::SAISONSDrawCell(*painter, index.column(), index.data().toString(), option.rect);
    }
};

// The caption is UTF-8 text and is converted by setUpListView.
struct ListColumn {
    const char *caption;
    int width;
};

void setUpListView(QTreeWidget &view, std::initializer_list<ListColumn> columns)
{
    QStringList captions;
    for (const ListColumn &column : columns)
        captions << QString::fromUtf8(column.caption);
    // The labels come before the widths because they give the view its columns; a width set for a
    // column that does not exist yet is lost.
    view.setHeaderLabels(captions);
    int index = 0;
    for (const ListColumn &column : columns)
        view.setColumnWidth(index++, column.width);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.header()->setSectionsClickable(false);
}

void setColWidths(StringGrid &grid, std::initializer_list<int> widths)
{
    // Widths apply from the left; columns beyond the end of the list keep the width they have.
    int col = 0;
    for (int width : widths)
        grid.setColWidth(col++, width);
}

// Every column at least as wide as its title; when the grid has no room to spare for that, its
// widest column gives it up.
void widenToTitles(StringGrid &grid)
{
    const QHeaderView &titles = *grid.horizontalHeader();
    int widest = 0;
    int total = 0;
    for (int col = 0; col < grid.colCount(); ++col) {
        // Example: widths 90, 70 and 45 whose last title needs 60 become 90, 70 and 60, together
        // 220. In a viewport 205 wide the excess is 15, and column 0, the widest, goes down to 75.
        // Of equally wide columns the leftmost one gives way.
        grid.setColWidth(col, std::max(grid.colWidth(col), titles.sectionSizeHint(col)));
        total += grid.colWidth(col);
        if (grid.colWidth(col) > grid.colWidth(widest))
            widest = col;
    }
    // maximumViewportSize leaves out scroll bars that come and go, so the sum does not depend on
    // whether one happens to be showing.
    const int excess = total - grid.maximumViewportSize().width();
    if (excess > 0)
        grid.setColWidth(widest, grid.colWidth(widest) - excess);
}

void setUpCheckGrid(TCheckStringGrid &grid, const QList<FieldDef> &fields)
{
    grid.setFields(fields);
    // Row 0 carries the titles, so two rows mean one empty data row.
    grid.setRowCount(2);
}

} // namespace

TBuchungBearbeitenForm::TBuchungBearbeitenForm(QWidget *owner, KxSQL &sql, TAppGlobals &globals)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TBuchungBearbeitenForm>()), m_sql(sql), m_globals(globals)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    // The size is fixed only after the dialog has grown with its font; fixed earlier, it would
    // keep the smaller layout.
    setFixedSize(size());
    FormCreate();

    m_ui->Control->setCurrentIndex(0);
    // Hidden pages stay in the tab control, so the indexes of the other pages do not shift.
    for (int page : {2, 4, 5})
        m_ui->Control->setTabVisible(page, false);
    ComboHistory::loadComboItems(*m_ui->EFAS_STATUS, statusFile());
    ComboHistory::loadComboItems(*m_ui->OW_PAYMENT_TYPE, paymentTypeFile());

    // A booking that could not be read is never written: its fields hold nothing of it.
    setOkCheck([this] { return !m_loadFailed; });
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TBuchungBearbeitenForm::Button1Click);
    connectCommand(m_ui->RELOAD_RECALC, &QPushButton::clicked, this, &TBuchungBearbeitenForm::RELOAD_RECALCClick);
    connectCommand(m_ui->btnPassengers, &QPushButton::clicked, this, &TBuchungBearbeitenForm::btnPassengersClick);
    connectCommand(m_ui->CBLGruppen, &QComboBox::currentIndexChanged, this, &TBuchungBearbeitenForm::CBLGruppenChange);
    // The memo and the expenses list are watched twice: in a scroll area the widget itself gets
    // keys and focus changes, while mouse presses go to its viewport.
    for (QObject *watched : std::initializer_list<QObject *>{m_ui->EFAS_INFORMATION, m_ui->EFAS_INFORMATION->viewport(),
                                                             m_ui->GroupBox2, m_ui->EFAS_STATUS, m_ui->OW_PAYMENT_TYPE,
                                                             m_ui->OWNER_EXPENSES, m_ui->OWNER_EXPENSES->viewport()})
        watched->installEventFilter(this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TBuchungBearbeitenForm::~TBuchungBearbeitenForm() = default;

void TBuchungBearbeitenForm::FormCreate()
{
    StringGrid &seasons = *m_ui->SAISONS;
    seasons.setColCount(7);
    seasons.setRowCount(2);
    seasons.setFixedCols(0);
    seasons.setRowTexts(0, {QStringLiteral("vom"), QStringLiteral("bis"), QStringLiteral("Tage"), QStringLiteral("a"),
                            QStringLiteral("Aufpreise"), QStringLiteral("Rabatte"), QStringLiteral("Saisonwert")});
    seasons.setDefaultRowHeight(16);
    seasons.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColWidths(seasons, {145, 130, 78, 69, 54, 44, 65});
    seasons.setEditing(true);
    // The cell editor stays open on the current cell.
    seasons.setEditTriggers(seasons.editTriggers() | QAbstractItemView::CurrentChanged);
    // Only the columns this handler accepts can become current, which together with the trigger
    // above keeps the editor out of the calculated columns.
    seasons.setSelectCellHandler(&TBuchungBearbeitenForm::SAISONSSelectCell);
    // A view does not take ownership of its delegate; the grid given as parent deletes it.
    seasons.setItemDelegate(new SeasonGridDelegate(&seasons));
    // Column 3 is the first one SAISONSSelectCell accepts, and row 1 is the first row below the
    // titles.
    seasons.setCurrentCell(3, 1);

    StringGrid &cure = *m_ui->CURE;
    cure.setColCount(10);
    cure.setRowCount(2);
    cure.setFixedCols(0);
    cure.setRowTexts(0,
                     {QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Tage"), QStringLiteral("Reisender"),
                      QStringLiteral("Anzahl"), QStringLiteral("a"), QStringLiteral("Betrag"), QStringLiteral("Erm. %"),
                      QStringLiteral("Vollbetrag a"), QStringLiteral("Differenz a")});
    cure.setDefaultRowHeight(16);
    setColWidths(cure, {90, 81, 51, 115, 45, 43, 46, 49, 61, 55});

    const FieldDef value{QStringLiteral("Wert")};
    const FieldDef perDay{QStringLiteral("TPreis"), FieldType::Boolean};
    const FieldDef taxFree{QStringLiteral("St.fr."), FieldType::Boolean};
    const FieldDef ownerTakes{QString(), FieldType::Boolean, false, true};
    const auto nameColumn = [](const char *title) {
        return FieldDef{QString::fromUtf8(title), FieldType::Unknown, true, true};
    };
    setUpCheckGrid(*m_ui->EXTRA_CHARGES, {nameColumn("Zusatzkosten"), value, perDay});
    setUpCheckGrid(*m_ui->EXTRA_DISCOUNTS, {nameColumn("Zusatzabzüge"), value, perDay});
    // The empty data row starts with "0" in its last column, so that its check box is a defined,
    // unticked one.
    for (TCheckStringGrid *grid : {m_ui->EXTRA_CHARGES, m_ui->EXTRA_DISCOUNTS})
        grid->setRowTexts(1, {QString(), QString(), QStringLiteral("0")});
    setUpCheckGrid(*m_ui->OW_EXTRA_CHARGES, {ownerTakes, nameColumn("Zusatzkosten"), taxFree});
    setUpCheckGrid(*m_ui->OW_EXTRA_DISCOUNTS,
                   {ownerTakes, nameColumn("Zusatzabzüge"), FieldDef{taxFree.name, FieldType::Boolean, false, true}});
    // The grid pointer is captured by value, since the loop variable is gone by the time a press
    // arrives. The handler relies on the column order set above: check boxes in columns 0 and 2,
    // the name between them.
    for (TCheckStringGrid *grid : {m_ui->OW_EXTRA_CHARGES, m_ui->OW_EXTRA_DISCOUNTS})
        grid->setMouseDownHandler([this, grid](QMouseEvent &event) { ownerGridMouseDown(*grid, event); });

    m_ui->PERSONS->setTitleCaptions(QStringLiteral("Reisender"), QStringLiteral("Anzahl"));
    setColWidths(*m_ui->PERSONS, {103, 76});
    for (StringGrid *grid : std::initializer_list<StringGrid *>{m_ui->EXTRA_CHARGES, m_ui->EXTRA_DISCOUNTS})
        setColWidths(*grid, {90, 70, 45});
    for (StringGrid *grid : std::initializer_list<StringGrid *>{m_ui->OW_EXTRA_CHARGES, m_ui->OW_EXTRA_DISCOUNTS})
        setColWidths(*grid, {24, 140, 45});
    m_ui->OWNER_EXPENSES->setTitleCaptions(QStringLiteral("Zusatzkosten"), QStringLiteral("Wert"));
    // A name may become current, for a key there to start its rename, but is never typed over:
    // the dialog's filter keeps the name cells from editing.
    m_ui->OWNER_EXPENSES->setKeysEditable(true);
    m_ui->OWNER_EXPENSES->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    for (ValueListEditor *list : {m_ui->PERSONS, m_ui->OWNER_EXPENSES}) {
        // Rows as high as in the dialog's other grids, so that the small room shows several; the
        // values take the width the names leave.
        list->setDefaultRowHeight(16);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    setUpListView(*m_ui->LVItems,
                  {{"Bezeichnung", 200}, {"Einheit", 80}, {"Auto", 50}, {"Preis", 70}, {"Mwst", 50}, {"TPreis", 50}});
    setUpListView(*m_ui->SERVICES, {{"Anzahl", 50},
                                    {"Bezeichnung", 170},
                                    {"Datum", 70},
                                    {"Einheit", 60},
                                    {"Mwst", 45},
                                    {"E.Preis", 50},
                                    {"G.Preis", 50},
                                    {"TPreis", 50}});
    setUpListView(*m_ui->PAYMENTS,
                  {{"ZNr.", 50}, {"Betrag", 60}, {"Datum", 70}, {"Belegnr.", 90}, {"Zahlungsart", 90}});
    for (QTreeWidget *payments : {m_ui->PAYMENTS_ASSIGNED_BOOKING, m_ui->PAYMENTS_ASSIGNED})
        setUpListView(*payments, {{"ZNr.", 50}, {"Betrag", 60}, {"Datum", 70}, {"Belegnr.", 80}, {"Zahlungsart", 90}});
    for (QTreeWidget *bookings : {m_ui->INVOICE_ASSIGNMENTS, m_ui->OWNER_INVOICE_ASSIGNMENTS})
        setUpListView(
            *bookings,
            {{"Buchungsnr.", 80}, {"Datum", 80}, {"von", 80}, {"bis", 80}, {"Vermietobjekt", 120}, {"Betrag", 70}});
    setUpListView(*m_ui->SAISONS_LISTVIEW, {{"von", 80}, {"bis", 80}, {"Tage", 50}, {"Saisonwert", 90}});
    // Has to stay behind the width settings above, because it starts from those widths and a later
    // setColWidths would undo the widening. The search also finds the check grids and the value
    // lists, which are string grids too.
    for (StringGrid *grid : findChildren<StringGrid *>())
        widenToTitles(*grid);
    EditBookingNumbers::checkGrids(*this);
}

// Loading can fail in two ways: the guarded call reports failure, or fillHeader sets m_loadFailed
// itself after a failed Select. Both end in the same flag. The reject is queued so that the dialog
// closes after this event has been handled and not in the middle of being shown.
void TBuchungBearbeitenForm::showEvent(QShowEvent *event)
{
    // Cleared on each show, so that an earlier failure does not block a booking that loads now.
    m_loadFailed = false;
    if (!CommandEdge::run([&] {
            ModalDialog::showEvent(event);
            FormShow();
        }))
        m_loadFailed = true;
    // The failure is told; what the dialog would show and store of the booking was never read.
    if (m_loadFailed)
        invokeCommand(this, &TBuchungBearbeitenForm::reject, Qt::QueuedConnection);
}

// EFAS_ID has to hold the booking's id before the dialog is shown. With an empty id only the
// services catalogue is filled.
void TBuchungBearbeitenForm::FormShow()
{
    const QString idText = m_ui->EFAS_ID->text();
    DBAdapter::getInstance().loadServices(m_services, m_sql);
    QStringList groups;
    for (int index = 0; index < m_services.Count(); ++index) {
        // Groups are listed in the order in which they first occur: services of groups A, B, A
        // give the list A, B.
        const QString &group = m_services.Get(index)->GROUP;
        if (!groups.contains(group))
            groups << group;
    }
    {
        // clear, addItems and setCurrentIndex would each be able to fire currentIndexChanged and
        // rebuild the list halfway through. The signals are held back and CBLGruppenChange is
        // called once below, which also empties the list when there is no group.
        const QSignalBlocker quiet(m_ui->CBLGruppen);
        m_ui->CBLGruppen->clear();
        m_ui->CBLGruppen->addItems(groups);
        m_ui->CBLGruppen->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    }
    CBLGruppenChange();
    // The id reaches the statements only as an integer.
    if (!idText.isEmpty())
        fillHeader(SafeStrToInt(idText, -1));
}

void TBuchungBearbeitenForm::fillHeader(int bookingId)
{
    // Text that is no number arrives here as -1, and no statement is sent for it.
    if (bookingId < 0)
        return;
    const QString id = QString::number(bookingId);
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::AS), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + column(DBTables::AS, QStringLiteral("ID")) + QStringLiteral(" = ") +
                          id)) {
        // Told by the connection's error handler.
        m_loadFailed = true;
        return;
    }
    if (!m_sql.isDataAvailable())
        return;
    // Fills the bound controls from the row m_sql holds at this moment, so it has to run before
    // another statement replaces that row.
    DBAdapter::getInstance().loadFormFields(*this, DBTables::AS, m_sql, nullptr);
    const KxDataSet &row = m_sql.getDataSet();
    // Reads through a reference to the connection's data set. The values below are therefore taken
    // into strings of their own before fillInvoiceHeader sends its Select over the same
    // connection.
    const auto text = [&row](const char *key) {
        return row.fieldByName(column(DBTables::AS, QString::fromUtf8(key))).asString();
    };
    const QString startDate = text("START_DATE");
    const QString endDate = text("END_DATE");
    const QString assignmentDate = text("ASSIGNMENT_DATE");
    const QString type = text("TYPE");
    const QString companyId = text("COMPANY_ID");
    const QString invoiceId = text("INVOICE_ID");
    const QString ownerData = text("OWNER_DATA");
    const QString guestData = text("GUEST_DATA");
    const Snapshot rentObject(text("RENTOBJECT_DATA"));

    if (rentObject.hasShape(RentObjectSnapshotFields))
        m_ui->LBL_RENTOBJECT->setText(rentObject.first());
    // Example: booking 17 with company number 5 gives the title " -  Buchungnummer: 17 - 5 ";
    // without a company number the last part is left out.
    QString caption = QStringLiteral(" - ") + QStringLiteral(" Buchungnummer: ") + id;
    if (!companyId.isEmpty())
        caption += QStringLiteral(" - ") + companyId;
    m_ui->GRP_BOOKING->setTitle(caption + u' ');
    m_ui->LBL_TIME->setText(dateText(startDate) + QStringLiteral(" - ") + dateText(endDate));
    m_ui->LBL_BOOKINGDATE->setText(dateText(assignmentDate));
    // Both labels are reset first. fillInvoiceHeader appends to the number label, so without the
    // reset a second show would add to the old text.
    m_ui->LBL_INVOICENR->setText(NoInvoiceNumber);
    m_ui->LBL_INVOICEDATE->setText(NoInvoiceDate);
    if (namesInvoice(invoiceId)) {
        m_ui->lblReadOnly->show();
        m_ui->pnlPayments->show();
        m_ui->LBL_INVOICENR->setText(invoiceId);
        m_ui->INVOICE_PAN1->hide();
        m_ui->INVOICE_PAN2->hide();
    }
    // The invoice header comes last because its Select replaces the booking row in m_sql.
    fillSnapshots(guestData, ownerData, type);
    fillFirstPaymentNotice();
    if (namesInvoice(invoiceId))
        fillInvoiceHeader(invoiceId, companyId);
}

void TBuchungBearbeitenForm::fillSnapshots(const QString &guestData, const QString &ownerData, const QString &type)
{
    const Snapshot guest(guestData);
    // The guest snapshot decides for the whole method: if its shape does not fit, the owner's
    // labels and the window title stay as they are too.
    if (!guest.hasShape(GuestSnapshotFields))
        return;
    const Snapshot owner(ownerData);
    if (owner.hasShape(OwnerSnapshotFields)) {
        const std::pair<QLabel *, QString> ownerLabels[] = {
            {m_ui->EGT_NAME, owner.field(QStringLiteral("FIRSTNAME")) + u' ' + owner.field(QStringLiteral("NAME"))},
            {m_ui->EGT_CITY, owner.field(QStringLiteral("CITY"))},
            {m_ui->EGT_BANK, owner.field(QStringLiteral("ACCOUNT_BANK"))},
            {m_ui->EGT_BANK_NR, owner.field(QStringLiteral("ACCOUNT_NUMBER"))},
            {m_ui->EGT_BANK_CODE, owner.field(QStringLiteral("ACCOUNT_BANK_CODE"))},
        };
        for (const auto &[label, shown] : ownerLabels) {
            label->setText(shown);
            // An owner label may have a twin whose object name ends in "_COPY", such as EGT_NAME
            // and EGT_NAME_COPY. The twin is found by name, so renaming one label in the form
            // breaks the pair silently; a label without a twin is simply skipped.
            if (auto *copy = findChild<QLabel *>(label->objectName() + QStringLiteral("_COPY")))
                copy->setText(shown);
        }
    }
    m_ui->LBL_GUEST->setText(guest.field(QStringLiteral("FIRSTNAME")) + u' ' + guest.field(QStringLiteral("NAME")) +
                             QStringLiteral(", ") + guest.field(QStringLiteral("CITY")));
    // Any other type leaves the window title unchanged.
    if (type == u"1")
        setWindowTitle(QStringLiteral("Buchung bearbeiten"));
    else if (type == u"2")
        setWindowTitle(QStringLiteral("Reservierung bearbeiten"));
    else if (type == u"5")
        setWindowTitle(QStringLiteral("Stornierung bearbeiten"));
}

// An empty type or "0" takes the setting as a fixed amount, "1" as a percentage of RENT_VAL and
// "2" as a percentage of GROSS_AMOUNT. Example: type "2", value 20 and a gross amount of 500 give
// 500 * 20 * 0.01 = 100. Any other type gives 0 and so no notice.
void TBuchungBearbeitenForm::fillFirstPaymentNotice()
{
    const QString type = m_globals.getFirstPaymentType();
    const double percent = SafeStrToFloat(m_globals.getFirstPaymentVal(), 0);
    const bool ofRent = type.isEmpty() || type == u"0" || type == u"1";
    const double base = SafeStrToFloat((ofRent ? m_ui->RENT_VAL : m_ui->GROSS_AMOUNT)->text(), 0);
    const bool fixed = type.isEmpty() || type == u"0";
    const bool share = type == u"1" || type == u"2";
    const double amount = fixed ? percent : share ? base * percent * 0.01 : 0;
    // Written as a negation so that a result that is not a number is turned away along with zero
    // and negative amounts. The label then keeps its text.
    if (!(amount > 0))
        return;
    const QString required = AmountText::write(amount) + u' ';
    if (fixed) {
        m_ui->lblZahlungen->setText(QStringLiteral("Zahlungen: Geforderte Anzahlung bei festem Betrag: ") + required);
        return;
    }
    const QString of = type == u"1" ? QStringLiteral("% des Mietwertes: ") : QStringLiteral("% des Gesamtpreises: ");
    m_ui->lblZahlungen->setText(QStringLiteral("Zahlungen: Geforderte Anzahlung bei ") + AmountText::write(percent) +
                                of + required);
}

void TBuchungBearbeitenForm::fillInvoiceHeader(const QString &invoiceId, const QString &companyId)
{
    // Converted to an integer before it goes into the statement; text that is no number ends the
    // method, with the placeholder date left in place.
    const int invoice = SafeStrToInt(invoiceId, -1);
    if (invoice < 0)
        return;
    m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::AI), QStringLiteral("*"),
                 QStringLiteral("WHERE ") + column(DBTables::AI, QStringLiteral("ID")) + QStringLiteral(" = ") +
                     QString::number(invoice));
    if (!m_sql.isDataAvailable())
        return;
    const KxDataSet &row = m_sql.getDataSet();
    const QString date = row.fieldByName(column(DBTables::AI, QStringLiteral("DATE"))).asString();
    // dateText would turn an empty or zero date into a real-looking day, so the placeholder stays
    // instead.
    if (!date.isEmpty() && date != u"0")
        m_ui->LBL_INVOICEDATE->setText(dateText(date));
    // Appends to the number fillHeader has just shown: invoice 12 with company invoice number 3
    // reads "12 / [3]".
    if (!companyId.isEmpty())
        m_ui->LBL_INVOICENR->setText(
            m_ui->LBL_INVOICENR->text() + QStringLiteral(" / [") +
            row.fieldByName(column(DBTables::AI, QStringLiteral("COMPANY_INVOICE_ID"))).asString() + u']');
}

void TBuchungBearbeitenForm::CBLGruppenChange()
{
    // Cleared before the index is tested, so that the list ends up empty when no group is
    // selected.
    m_ui->LVItems->clear();
    if (m_ui->CBLGruppen->currentIndex() < 0)
        return;
    const QString group = m_ui->CBLGruppen->currentText();
    const auto yesNo = [](bool on) { return on ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
    for (int index = 0; index < m_services.Count(); ++index) {
        TLeistung *service = m_services.Get(index);
        if (service->GROUP != group)
            continue;
        auto *item = new QTreeWidgetItem(
            m_ui->LVItems, {service->NAME, service->CHUNKS, yesNo(service->AUTO), AmountText::write(service->COSTS),
                            TypedNumber::writtenRate(service->TAX), yesNo(service->MULTIPLICATION)});
        // The item carries a plain pointer to the entry in m_services and does not own it. It is
        // good only as long as that entry exists, which is why the list has to be rebuilt after
        // the services are loaded again.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(service)));
    }
}

void TBuchungBearbeitenForm::Button1Click()
{
    // An open grid cell with a refused value comes first; nothing else is checked until it is
    // settled.
    if (cellEditRefused())
        return;
    const QList<TypedNumberField> values = EditBookingNumbers::valueFields(*this);
    // Looked up before any focus moves. Leaving a field puts its old text back, so a later check
    // would find a valid number and let Ok pass with a value the user did not type.
    const auto refused = std::find_if(values.begin(), values.end(), [](const TypedNumberField &field) {
        return !typedNumberFits(field, field.edit->text());
    });
    const bool refusedIsTypedIn = refused != values.end() && refused->edit->hasFocus();
    // Ok pressed by Enter leaves no edit: the one typed in is left now, so that its value counts,
    // and a refused one is said and gets its old text back as on leaving it by Tab.
    for (const TypedNumberField &field : values) {
        // Moving the focus to the button makes the field run its usual leaving steps.
        if (field.edit->hasFocus())
            m_ui->Button1->setFocus(Qt::OtherFocusReason);
    }
    if (refused != values.end()) {
        // Takes back the Ok the button stands for, so the dialog stays open.
        setModalResult(ModalResult::None);
        // If the refused field had the focus, leaving it has already told the user.
        // acceptTypedNumbers is needed only when the refused field is another one, and calling it
        // in both cases would risk telling twice.
        if (!refusedIsTypedIn)
            acceptTypedNumbers(values);
        return;
    }
    // Only a warning: the modal result is not touched, so Ok goes ahead afterwards.
    warnAboutNegativeAmounts();
}

// Starts no calculation itself; it only checks the totals the labels show at this moment.
void TBuchungBearbeitenForm::RELOAD_RECALCClick()
{
    warnAboutNegativeAmounts();
}

// Judges the text of the labels, not a calculated value. An empty label is skipped and unreadable
// text counts as 0, so neither warns, while "-5" does. Each total is tested on its own, so two
// messages can follow one another.
void TBuchungBearbeitenForm::warnAboutNegativeAmounts()
{
    const std::pair<QLabel *, const char *> checks[] = {
        {m_ui->AMOUNT, "Achtung! Der Gesamtbetrag ist negativ. Wurde möglicherweise eine falsche Eingabe getätigt?"},
        {m_ui->OW_AMOUNT,
         "Achtung! Der Eigentümerbetrag ist negativ. Wurde möglicherweise eine falsche Eingabe getätigt?"},
    };
    for (const auto &[label, warning] : checks) {
        const QString shown = label->text();
        if (!shown.isEmpty() && SafeStrToFloat(shown, 0) < 0)
            DialogService::instance().messageBox(MessageKind::Warning, QString::fromUtf8(warning),
                                                 buttonBit(MessageButton::Ok));
    }
}

void TBuchungBearbeitenForm::btnPassengersClick()
{
    const int bookingId = SafeStrToInt(m_ui->EFAS_ID->text(), -1);
    if (bookingId == -1)
        return;
    // CUSTOMER is the only column asked for, which is why the result is read below as field 0.
    m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::AS), column(DBTables::AS, QStringLiteral("CUSTOMER")),
                 QStringLiteral("WHERE ") + column(DBTables::AS, QStringLiteral("ID")) + QStringLiteral(" = ") +
                     QString::number(bookingId));
    if (!m_sql.isDataAvailable())
        return;
    TChoosePassengersForm chooser(m_sql, this);
    chooser.passengerIds = m_ui->EFAS_PASSENGERS->text();
    // Read out before the chooser opens, because the chooser is given the same connection. Without
    // a readable guest id it is not opened at all.
    chooser.guestId = SafeStrToInt(m_sql.getDataSet().field(0).asString(), -1);
    // The list goes back into the bound field only on Ok; after a cancel the old list stays.
    if (chooser.guestId != -1 && chooser.showModal() == ModalResult::Ok)
        m_ui->EFAS_PASSENGERS->setText(chooser.passengerIds);
}

void TBuchungBearbeitenForm::EFAS_INFORMATIONClick()
{
    QPlainTextEdit &memo = *m_ui->EFAS_INFORMATION;
    // Switches between the two widths: from 185 to 400, and from any other width back to 185. The
    // height is kept.
    memo.resize(memo.width() == NarrowInformationWidth ? WideInformationWidth : NarrowInformationWidth, memo.height());
}

void TBuchungBearbeitenForm::narrowInformation()
{
    m_ui->EFAS_INFORMATION->resize(NarrowInformationWidth, m_ui->EFAS_INFORMATION->height());
}

bool TBuchungBearbeitenForm::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        const QEvent::Type type = event->type();
        // Asked first, because returning true swallows the event before the list can open an
        // editor. Events handled further down still go on to the base class, so the memo and the
        // boxes react as usual.
        if (startsNameEdit(watched, *event))
            return true;
        // A press inside the memo toggles its width; leaving the memo or pressing on the group box
        // around it always makes it narrow.
        if (watched == m_ui->EFAS_INFORMATION->viewport() && type == QEvent::MouseButtonPress)
            EFAS_INFORMATIONClick();
        else if ((watched == m_ui->EFAS_INFORMATION && type == QEvent::FocusOut) ||
                 (watched == m_ui->GroupBox2 && type == QEvent::MouseButtonPress))
            narrowInformation();
        const std::pair<QComboBox *, QString> lists[] = {{m_ui->EFAS_STATUS, statusFile()},
                                                         {m_ui->OW_PAYMENT_TYPE, paymentTypeFile()}};
        for (const auto &[box, file] : lists) {
            if (watched != box)
                continue;
            // What was entered is taken into the stored list when the box is left. A key press is
            // passed on with its modifiers, and deleteComboItem decides whether it removes an
            // entry.
            if (type == QEvent::FocusOut)
                ComboHistory::addComboItem(*box, file);
            else if (type == QEvent::KeyPress) {
                const auto *key = static_cast<QKeyEvent *>(event);
                ComboHistory::deleteComboItem(*box, file, key->modifiers(), key->key());
            }
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

// Only column 0, the names, is held back; the values in column 1 stay editable. Keys that produce
// no text, such as the arrows, pass through so that the user can still move away from a name. The
// double click is tested at the viewport because its position is given in viewport coordinates, as
// cellAt is used here.
bool TBuchungBearbeitenForm::startsNameEdit(QObject *watched, QEvent &event) const
{
    ValueListEditor &expenses = *m_ui->OWNER_EXPENSES;
    if (watched == &expenses && event.type() == QEvent::KeyPress && expenses.col() == 0) {
        const auto &key = static_cast<const QKeyEvent &>(event);
        return key.key() == Qt::Key_F2 || !key.text().isEmpty();
    }
    if (watched == expenses.viewport() && event.type() == QEvent::MouseButtonDblClick)
        return expenses.cellAt(static_cast<const QMouseEvent &>(event).position().toPoint()).col == 0;
    return false;
}

bool TBuchungBearbeitenForm::SAISONSSelectCell(int col, int)
{
    // SAISONSDrawCell colours the same range 3 to 5 as editable, so both conditions have to be
    // changed together.
    return col >= 3 && col <= 5;
}

void TBuchungBearbeitenForm::SAISONSDrawCell(QPainter &painter, int col, const QString &text, const QRect &rect)
{
    constexpr int LeftInset = 2;
    constexpr int RightInset = 3;
    // The painter belongs to the view and is used for the following cells too, so the pen set here
    // has to be undone by restore.
    painter.save();
    painter.fillRect(rect, vclColor(col >= 3 && col <= 5 ? clWindow : clBtnFace));
    painter.setPen(vclColor(clWindowText));
    const Qt::Alignment alignment = col == 6 ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(rect.adjusted(LeftInset, 0, -RightInset, 0), alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
    painter.restore();
}

// Works on the text "1" or "0" of the cells. Example: with column 0 ticked, a press on column 2
// writes "1" there and "0" into column 0; a second press writes "0" into column 2 and leaves
// column 0 alone, so both may be unticked but not both ticked by a press.
void TBuchungBearbeitenForm::ownerGridMouseDown(TCheckStringGrid &grid, QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const GridCoord clicked = grid.cellAt(event.position().toPoint());
    const FieldDef *field = grid.field(clicked.col);
    // A press counts only on the cell that is current, and only if its column is a check column
    // that may be changed; the name column between them is thus left alone.
    if (!clicked.isValid() || clicked != grid.currentCell() || !field || field->readOnly ||
        field->dataType != FieldType::Boolean)
        return;
    const QString text =
        TCheckStringGrid::isTicked(grid.cell(clicked.col, clicked.row)) ? QStringLiteral("0") : QStringLiteral("1");
    grid.setCell(clicked.col, clicked.row, text);
    // Columns 0 and 2 are each other's counterpart; -1 means that the column has none.
    const int other = clicked.col == 0 ? 2 : clicked.col == 2 ? 0 : -1;
    if (other >= 0 && TCheckStringGrid::isTicked(text))
        grid.setCell(other, clicked.row, QStringLiteral("0"));
    // Sent after both cells are written, so that a receiver reading the row finds its final state.
    // It is sent once, for the pressed column, even if the counterpart was cleared too.
    emit grid.cellDataChanged(clicked.col, clicked.row, text);
}
