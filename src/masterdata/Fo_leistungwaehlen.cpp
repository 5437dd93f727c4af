/*
 * Builds the list of a booking's services as texts in tree rows; the rows themselves are the data,
 * and counts and prices are converted back from their texts when needed. The constructor loads the
 * catalogue and shows its first group. ServicesText and RentObjectId have to be set before
 * LoadChosenServices and AddDefaultServices, which read them. The buttons and the count field then
 * add, change or delete rows, and UpdateServicesSum renews SumText and the sum shown.
 */
#include "masterdata/Fo_leistungwaehlen.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Leistungen.h"
#include "db/Minidb.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/Fo_leistungbearbeiten.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/FormatSettings.h"
#include "platform/AmountCents.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"
#include "ui_Fo_leistungwaehlen.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/TypedNumberCheck.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <algorithm>

namespace {

// Positions in a booking's SERVICES list: the first seven fill the columns, the twelfth is the
// day-price mark.
constexpr int ShownFields = 7;
constexpr int FieldsWithDayPrice = 12;
constexpr int DayPriceField = 11;

QString yesNo(bool on)
{
    return on ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString today()
{
    return shortDateText(civilDate(Clock::instance().civilSeconds()));
}

// Turns an empty or unreadable text into 0, so sums and products over the rows still have a value.
double number(const QString &text)
{
    return SafeStrToFloat(text, 0);
}

QString amount(double value)
{
    return NumberFormat::twoDecimals(value);
}

void setColumns(QTreeWidgetItem &row, const QStringList &columns)
{
    for (int column = 0; column < columns.size(); ++column)
        row.setText(column, columns[column]);
}

} // namespace

// Keeps sql and dictionary as references, so both must outlive the form. The signals are connected
// before the catalogue is loaded, so filling the group box may already run FillServices; the call
// at the end can repeat it without doubling rows, because the list is cleared first.
TLeistungWaehlenForm::TLeistungWaehlenForm(KxSQL &sql, const DBAdapter &dictionary, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TLeistungWaehlenForm>()), m_sql(sql), m_dictionary(dictionary),
      m_services(std::make_unique<TLeistungen>())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setButtonModalResult(m_ui->Button2, ModalResult::Ok);
    setButtonModalResult(m_ui->Button6, ModalResult::Cancel);
    setCancelButton(m_ui->Button6);
    m_ui->UpDown1->setAssociate(m_ui->COUNT);
    m_ui->UpDown1->setMin(0);
    m_ui->UpDown1->setMax(100);
    for (QTreeWidget *list : {m_ui->LVItems, m_ui->ListView1})
        list->header()->setSectionsClickable(false);
    const QList<std::pair<QTreeWidget *, QList<int>>> widths{{m_ui->LVItems, {220, 80, 60, 80, 80, 60}},
                                                             {m_ui->ListView1, {45, 160, 70, 70, 50, 60, 70, 50}}};
    for (const auto &[list, columnWidths] : widths) {
        for (int column = 0; column < columnWidths.size(); ++column)
            list->header()->resizeSection(column, columnWidths[column]);
    }
    for (int column : {3, 4})
        m_ui->LVItems->headerItem()->setTextAlignment(column, Qt::AlignRight);
    for (int column : {Mwst, EPreis, GPreis})
        m_ui->ListView1->headerItem()->setTextAlignment(column, Qt::AlignRight);

    connectCommand(m_ui->CBLGruppen, &QComboBox::currentIndexChanged, this, &TLeistungWaehlenForm::FillServices);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TLeistungWaehlenForm::Button3Click);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TLeistungWaehlenForm::Button4Click);
    connectCommand(m_ui->Button5, &QPushButton::clicked, this, &TLeistungWaehlenForm::Button5Click);
    connectCommand(m_ui->COUNT, &QLineEdit::textChanged, this, &TLeistungWaehlenForm::COUNTChange);
    checkTypedNumbersOfDialog(*this, *m_ui->Button2,
                              {{m_ui->COUNT, TypedNumber::Kind::Count, false, QStringLiteral("Anzahl")}});
    connectCommand(m_ui->ListView1, &QTreeWidget::itemSelectionChanged, this, &TLeistungWaehlenForm::ListView1SelectItem);

    m_dictionary.loadServices(*m_services, m_sql);
    FillGroups();
    FillServices();
}

TLeistungWaehlenForm::~TLeistungWaehlenForm() = default;

QList<QStringList> TLeistungWaehlenForm::chosenRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < m_ui->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_ui->ListView1->topLevelItem(i);
        QStringList texts;
        for (int column = 0; column < ColumnCount; ++column)
            texts << row->text(column);
        rows << texts;
    }
    return rows;
}

// Adds a group only when the box does not hold it yet, so the groups stand in the order in which
// the catalogue first names them.
void TLeistungWaehlenForm::FillGroups()
{
    m_ui->CBLGruppen->clear();
    for (int i = 0; i < m_services->Count(); ++i) {
        const QString &group = m_services->Get(i)->GROUP;
        if (m_ui->CBLGruppen->findText(group, Qt::MatchFixedString) < 0)
            m_ui->CBLGruppen->addItem(group);
    }
    if (m_ui->CBLGruppen->count() > 0)
        m_ui->CBLGruppen->setCurrentIndex(0);
}

void TLeistungWaehlenForm::FillServices()
{
    m_ui->LVItems->clear();
    // An empty catalogue leaves the box without a current entry, and the list then stays empty.
    if (m_ui->CBLGruppen->currentIndex() < 0)
        return;
    const QString group = m_ui->CBLGruppen->currentText();
    for (int i = 0; i < m_services->Count(); ++i) {
        const TLeistung &service = *m_services->Get(i);
        if (service.GROUP != group)
            continue;
        // Button3Click reads these columns by number (0 name, 1 unit, 3 price, 4 VAT rate, 5
        // multiplication mark), so a change of their order has to be made there too.
        auto *row = new QTreeWidgetItem(m_ui->LVItems,
                                        {service.NAME, service.CHUNKS, yesNo(service.AUTO), amount(service.COSTS),
                                         TypedNumber::writtenRate(service.TAX), yesNo(service.MULTIPLICATION)});
        row->setTextAlignment(3, Qt::AlignRight);
        row->setTextAlignment(4, Qt::AlignRight);
    }
}

QTreeWidgetItem *TLeistungWaehlenForm::appendRow(const QStringList &columns)
{
    auto *row = new QTreeWidgetItem(m_ui->ListView1);
    setColumns(*row, columns);
    for (int column : {Mwst, EPreis, GPreis})
        row->setTextAlignment(column, Qt::AlignRight);
    return row;
}

// Appends one row for each record without clearing the list first, so a second call would list the
// services twice.
void TLeistungWaehlenForm::LoadChosenServices()
{
    if (!ServicesText.isEmpty()) {
        TMiniDB services;
        services.WriteRawText(ServicesText);
        // Only a list of exactly twelve fields carries the mark; the rows of a list with eleven
        // get "Nein".
        const bool withDayPrice = services.GetFieldCount() == FieldsWithDayPrice;
        for (qsizetype record = 0; record < services.GetRecordCount(); ++record) {
            QStringList values = services.GetRecordText(record);
            // Padding to twelve texts gives a short record its seven columns and makes index 11
            // valid: a record with five values gets seven empty ones.
            while (values.size() < FieldsWithDayPrice)
                values << QString();
            QStringList columns = values.mid(0, ShownFields);
            columns << yesNo(withDayPrice && values[DayPriceField] == u"1");
            appendRow(columns);
        }
    }
    m_ui->FULL_PRICE->setText(SumText);
    UpdateServicesSum();
}

// Clears the list first, so a repeated call while ServicesText is empty builds the rows anew. The
// rental object's defaults have to come before the automatic services, because those are compared
// with the rows already listed.
void TLeistungWaehlenForm::AddDefaultServices()
{
    if (!ServicesText.isEmpty())
        return;
    m_ui->ListView1->clear();
    const QString date = today();
    if (RentObjectId != -1)
        addDefaultsOfRentObject(date);
    addAutomaticServices(date);
    UpdateServicesSum();
}

// Reads the defaults as a small table kept in one column of the rental object's record. If the
// query finds no record, no row is added here and the automatic services still follow.
void TLeistungWaehlenForm::addDefaultsOfRentObject(const QString &date)
{
    const QString column = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("SERVICES_DEFAULTS"));
    m_sql.Select(m_dictionary.getTableName(DBTables::RO), column,
                 QStringLiteral("WHERE ") + m_dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                     QStringLiteral(" = ") + QString::number(RentObjectId));
    if (!m_sql.isDataAvailable())
        return;
    TMiniDB defaults;
    defaults.WriteRawText(m_sql.getDataSet().fieldByName(column).asString());
    const QStringList fields = defaults.GetFieldNamesText();
    for (qsizetype record = 0; record < defaults.GetRecordCount(); ++record) {
        const QStringList values = defaults.GetRecordText(record);
        // Finds a value by its field name, ignoring case, so the order of the fields in the stored
        // list does not matter. A record too short to hold the field gives an empty text, which
        // number turns into 0.
        const auto value = [&fields, &values](const char *name) {
            const QString wanted = QString::fromLatin1(name);
            const auto field = std::find_if(fields.begin(), fields.end(), [&wanted](const QString &candidate) {
                return candidate.compare(wanted, Qt::CaseInsensitive) == 0;
            });
            const qsizetype index = field - fields.begin();
            return index >= 0 && index < values.size() ? values[index] : QString();
        };
        const double price = number(value("PRICE"));
        // The total is computed here and not read from the defaults: COUNT 3 and PRICE 20 give 60
        // with two decimals.
        appendRow({value("COUNT"), value("DESCRIPTION"), date, value("CHUNKS"), value("NET"), amount(price),
                   amount(number(value("COUNT")) * price), yesNo(value("MULTIPLICATION") == u"1")});
    }
}

void TLeistungWaehlenForm::addAutomaticServices(const QString &date)
{
    for (int i = 0; i < m_services->Count(); ++i) {
        const TLeistung &service = *m_services->Get(i);
        if (!service.AUTO)
            continue;
        // Prices meet as amounts in cents: the catalogue's single-precision 2.3 is the 2,30 of a
        // default row, so an automatic service among the defaults is never booked twice.
        const qint64 costs = centsHalfEven(service.COSTS);
        bool chosen = false;
        // Rows appended in earlier passes are compared too, so two automatic services with the
        // same name, unit and price give one row.
        for (int row = 0; row < m_ui->ListView1->topLevelItemCount() && !chosen; ++row) {
            const QTreeWidgetItem *item = m_ui->ListView1->topLevelItem(row);
            chosen = item->text(Bezeichnung) == service.NAME && item->text(Einheit) == service.CHUNKS &&
                     centsHalfEven(number(item->text(EPreis))) == costs;
        }
        if (!chosen)
            appendRow({QStringLiteral("1"), service.NAME, date, service.CHUNKS, TypedNumber::writtenRate(service.TAX),
                       amount(service.COSTS), amount(service.COSTS), yesNo(service.MULTIPLICATION)});
    }
}

void TLeistungWaehlenForm::Button3Click()
{
    const QTreeWidgetItem *available = m_ui->LVItems->currentItem();
    // An item can stay the current one after its selection is gone, so both are asked.
    if (!available || !available->isSelected())
        return;
    const QString name = available->text(0);
    const QString unit = available->text(1);
    const QString price = available->text(3);
    for (int i = 0; i < m_ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_ui->ListView1->topLevelItem(i);
        // Prices are compared as texts here, so a service whose listed price was changed does not
        // match and gets a new row. On a match, a count of 2 at a price of 20 becomes 3 and the
        // total 60.
        if (row->text(Bezeichnung) == name && row->text(Einheit) == unit && row->text(EPreis) == price) {
            const double count = number(row->text(Anzahl)) + 1;
            row->setText(Anzahl, NumberFormat::wholeNumber(count));
            row->setText(GPreis, amount(count * number(row->text(EPreis))));
            UpdateServicesSum();
            return;
        }
    }
    appendRow({QStringLiteral("1"), name, today(), unit, available->text(4), amount(number(price)),
               amount(number(price)), available->text(5)});
    UpdateServicesSum();
}

void TLeistungWaehlenForm::Button4Click()
{
    QTreeWidgetItem *row = selectedChosenRow();
    if (!row)
        return;
    // Deleting the item also takes it out of the tree, so the sum that follows no longer counts
    // it.
    delete row;
    UpdateServicesSum();
}

// Writing the row's count into COUNT runs COUNTChange when the text differs; for a valid count
// this writes the same count back and recomputes the row's total.
void TLeistungWaehlenForm::ListView1SelectItem()
{
    if (const QTreeWidgetItem *row = selectedChosenRow())
        m_ui->COUNT->setText(row->text(Anzahl));
}

void TLeistungWaehlenForm::COUNTChange()
{
    if (QTreeWidgetItem *row = selectedChosenRow()) {
        const QString count = m_ui->COUNT->text();
        // The row takes the count once the text is a count; leaving the field refuses any other.
        if (!TypedNumber::read(count, TypedNumber::Kind::Count))
            return;
        row->setText(Anzahl, count);
        row->setText(GPreis, amount(number(count) * number(row->text(EPreis))));
    } else {
        // Without a selected row there is nothing to count, so the field falls back to 0. After a
        // typed 5 this setText runs the method once more; the second setText finds "0" already
        // there and emits no signal, which ends the recursion.
        m_ui->COUNT->setText(QStringLiteral("0"));
    }
    UpdateServicesSum();
}

void TLeistungWaehlenForm::Button5Click()
{
    QTreeWidgetItem *row = selectedChosenRow();
    if (!row)
        return;
    // Without a readable date the dialog is not opened, since its DATE could not be filled.
    const std::optional<QDate> date = parseShortDateOfDateTime(row->text(Datum));
    if (!date) {
        SimpleDiag(QStringLiteral("Fehler"),
                   u'\'' + row->text(Datum) + QStringLiteral("' ist kein gültiges Datum und Uhrzeit"));
        return;
    }
    {
        TLeistungBearbeiten dialog(this);
        dialog.COUNT()->setText(row->text(Anzahl));
        dialog.DESCRIPTION()->setText(row->text(Bezeichnung));
        dialog.DATE()->setDate(*date);
        dialog.CHUNKS()->setText(row->text(Einheit));
        dialog.MWST()->setText(row->text(Mwst));
        dialog.PRICE()->setText(row->text(EPreis));
        // Comes after COUNT and PRICE, because filling those recomputes FULL_PRICE: the dialog
        // opens with the total the row holds, and a product replaces it only once the count or the
        // price changes.
        dialog.FULL_PRICE()->setText(row->text(GPreis));
        dialog.DAYPRICE()->setChecked(row->text(TPreis) == u"Ja");
        if (dialog.showModal() == ModalResult::Ok) {
            // The texts must stand in the order of Column, as setColumns assigns them by position.
            setColumns(*row,
                       {dialog.COUNT()->text(), dialog.DESCRIPTION()->text(), shortDateText(dialog.DATE()->date()),
                        dialog.CHUNKS()->text(), dialog.MWST()->text(), dialog.PRICE()->text(),
                        dialog.FULL_PRICE()->text(), yesNo(dialog.DAYPRICE()->isChecked())});
        }
    }
    UpdateServicesSum();
}

// Adds the totals as the rows hold them instead of multiplying count and price again, so the sum
// agrees with the figures in the list: 60 and 12 give 72 with two decimals. A total that cannot be
// read adds 0.
void TLeistungWaehlenForm::UpdateServicesSum()
{
    double sum = 0;
    for (int i = 0; i < m_ui->ListView1->topLevelItemCount(); ++i)
        sum += number(m_ui->ListView1->topLevelItem(i)->text(GPreis));
    SumText = amount(sum);
    m_ui->FULL_PRICE->setText(SumText);
}

QTreeWidgetItem *TLeistungWaehlenForm::selectedChosenRow() const
{
    const QList<QTreeWidgetItem *> selected = m_ui->ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}
