// The booked services changed from the dialog's "Leistungen" page: added from the catalogue,
// removed, or edited in the service dialog. Only the rows in memory change; the next save of
// the booking stores them.

#include "booking/BookingCalc.h"

#include "app/Conversions.h"
#include "booking/AmountText.h"
#include "booking/ControlKind.h"
#include "booking/ServiceRowKey.h"
#include "booking/StoredDate.h"
#include "db/Leistungen.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/Fo_leistungbearbeiten.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"
#include "widgets/ModalResult.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <optional>

namespace {

// The columns of the services list the edit reads.
constexpr int NameColumn = 1;

// The first selected item of the named list; null when the form has no such tree widget or nothing
// is selected in it.
QTreeWidgetItem *selectedItem(const QWidget *form, const char *listName)
{
    auto *list = qobject_cast<QTreeWidget *>(findControl(form, QString::fromUtf8(listName)));
    if (!list)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// The clock's current day in the same short date form that editService writes back to DATE.
QString today()
{
    return shortDateText(civilDate(Clock::instance().civilSeconds()));
}

// A price typed into the service dialog, in single precision as the catalogue keeps prices.
QString singlePrecisionAmount(const QString &text)
{
    return AmountText::write(static_cast<double>(SafeStrToFloatInt(text, 0)));
}

} // namespace

// Books one unit of the selected catalogue service. The row key is made of name, CHUNKS and price,
// so adding the same service again at the same price raises the count of its row instead of making
// a second one.
void BookingCalc::addService()
{
    QTreeWidgetItem *item = selectedItem(m_form, "LVItems");
    // The item carries a bare pointer to the catalogue entry, which is only read here; an item
    // without one gives null and nothing is added.
    const auto *service = item ? static_cast<const TLeistung *>(item->data(0, Qt::UserRole).value<void *>()) : nullptr;
    if (!service)
        return;
    const QString key =
        serviceRowKey(service->NAME, service->CHUNKS, NumberFormat::general(static_cast<double>(service->COSTS)));
    const auto found = m_maps.serviceRows.find(key);
    // The old count is read before the row is created below: a new service starts at 0 + 1 = 1, a
    // row with "2" becomes 3.
    const double count =
        (found == m_maps.serviceRows.end() ? 0 : SafeStrToFloat(found->second[QStringLiteral("COUNT")], 0)) + 1;
    // An existing row is reused, so its date, tax rate, single price and per-day mark are
    // overwritten with today's and the catalogue's values.
    TextMap &row = m_maps.serviceRows[key];
    row[QStringLiteral("NAME")] = service->NAME;
    row[QStringLiteral("COUNT")] = NumberFormat::general(count);
    row[QStringLiteral("DATE")] = today();
    row[QStringLiteral("CHUNKS")] = service->CHUNKS;
    row[QStringLiteral("MWST")] = TypedNumber::writtenRate(service->TAX);
    row[QStringLiteral("SINGLE_PRICE")] = AmountText::write(static_cast<double>(service->COSTS));
    row[QStringLiteral("MULTIPLICATION")] = service->MULTIPLICATION ? QStringLiteral("1") : QStringLiteral("0");
    recalcAndFill();
}

// Resolves the selected item to its row through the key held in the item's user data. The result
// points into serviceRows and must not be used after that row is erased. With a selection, key is
// filled even when no row matches and null is returned.
TextMap *BookingCalc::selectedServiceRow(QString *key)
{
    QTreeWidgetItem *item = selectedItem(m_form, "SERVICES");
    if (!item)
        return nullptr;
    *key = item->data(0, Qt::UserRole).toString();
    const auto found = m_maps.serviceRows.find(*key);
    return found == m_maps.serviceRows.end() ? nullptr : &found->second;
}

// With an item selected the booking is recalculated even if its key matched no row; without a
// selection only the form is filled again.
void BookingCalc::deleteService()
{
    if (selectedItem(m_form, "SERVICES")) {
        QString key;
        if (selectedServiceRow(&key))
            m_maps.serviceRows.erase(key);
        reCalc();
    }
    fillForm();
}

void BookingCalc::editService()
{
    QString key;
    TextMap *found = selectedServiceRow(&key);
    if (!found)
        return;
    TextMap &row = *found;
    // The stored date must be readable before the dialog opens; otherwise the message is shown and
    // the row stays as it was.
    const std::optional<QDate> date = parseShortDateOfDateTime(row[QStringLiteral("DATE")]);
    if (!date) {
        SimpleDiag(QStringLiteral("Fehler"),
                   u'\'' + row[QStringLiteral("DATE")] + QStringLiteral("' ist kein gültiges Datum und Uhrzeit"));
        return;
    }
    {
        TLeistungBearbeiten dialog(m_form);
        dialog.COUNT()->setText(row[QStringLiteral("COUNT")]);
        dialog.UpDown1()->setPosition(SafeStrToInt(row[QStringLiteral("COUNT")], 0));
        // The description comes from the list's column and is not read back, so an edit never
        // changes the row's NAME.
        dialog.DESCRIPTION()->setText(selectedItem(m_form, "SERVICES")->text(NameColumn));
        dialog.DATE()->setDate(*date);
        dialog.CHUNKS()->setText(row[QStringLiteral("CHUNKS")]);
        dialog.MWST()->setText(row[QStringLiteral("MWST")]);
        dialog.PRICE()->setText(row[QStringLiteral("SINGLE_PRICE")]);
        dialog.FULL_PRICE()->setText(row[QStringLiteral("FULL_PRICE")]);
        dialog.DAYPRICE()->setChecked(row[QStringLiteral("MULTIPLICATION")] == u"1");
        // Any other result leaves the row untouched, though the booking is still recalculated
        // below.
        if (dialog.showModal() == ModalResult::Ok) {
            row[QStringLiteral("COUNT")] = dialog.COUNT()->text();
            row[QStringLiteral("DATE")] = shortDateText(dialog.DATE()->date());
            row[QStringLiteral("CHUNKS")] = dialog.CHUNKS()->text();
            row[QStringLiteral("MWST")] = dialog.MWST()->text();
            row[QStringLiteral("SINGLE_PRICE")] = singlePrecisionAmount(dialog.PRICE()->text());
            row[QStringLiteral("FULL_PRICE")] = singlePrecisionAmount(dialog.FULL_PRICE()->text());
            row[QStringLiteral("MULTIPLICATION")] =
                dialog.DAYPRICE()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            // Has to come last: it may erase the entry that row refers to.
            rekeyServiceRow(key);
        }
    }
    recalcAndFill();
}

// Moves an edited row to the key its new CHUNKS and price give. The old key must still be in the
// map, as the lookup is used unchecked; editService passes one it has just found.
void BookingCalc::rekeyServiceRow(const QString &key)
{
    const auto found = m_maps.serviceRows.find(key);
    // A copy, because the entry itself is erased before its values are stored again.
    TextMap moved = found->second;
    const QString newKey = serviceRowKey(moved[QStringLiteral("NAME")], moved[QStringLiteral("CHUNKS")],
                                         moved[QStringLiteral("SINGLE_PRICE")]);
    if (newKey == key)
        return;
    m_maps.serviceRows.erase(found);
    // A row already under the new key is the same service at the same price: one row of both.
    const auto existing = m_maps.serviceRows.find(newKey);
    // Counts are added, for example 2 and 3 give 5; every other field is taken from the edited
    // row, which replaces the existing one.
    if (existing != m_maps.serviceRows.end()) {
        const double count = SafeStrToFloat(existing->second[QStringLiteral("COUNT")], 0) +
                             SafeStrToFloat(moved[QStringLiteral("COUNT")], 0);
        moved[QStringLiteral("COUNT")] = NumberFormat::general(count);
    }
    m_maps.serviceRows[newKey] = std::move(moved);
}
