// The edit-booking dialog driven by the calculator: connecting its controls, showing its pages
// and filling its value controls by the names of the keys they show.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"
#include "booking/ControlKind.h"
#include "booking/InvoiceId.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Tab positions count from 0. The first three belong to the tab widget named Control, the last one
// to PAYMENTS_CONTROL.
constexpr int CurePage = 2;
constexpr int OwnerDetailsPage = 4;
constexpr int OwnerStatementPage = 5;
constexpr int InvoicePaymentsPage = 1;

// "A_NET" is a side key of "A"; "NET" and "A_NET_B" are no side keys.
QString baseKey(const QString &key)
{
    // The first "_NET" must also be the end of the key: in "RENT_VAL_NET" it stands at 8, and 8 +
    // 4 is the length 12, so the base is "RENT_VAL".
    const qsizetype position = key.indexOf(u"_NET");
    return position >= 0 && position + 4 == key.size() ? key.left(position) : key;
}

// An empty text and the given mark both count as not set; the callers pass "-1" as the mark.
bool isSet(const QString &text, const char *unset)
{
    return !text.isEmpty() && text != QLatin1String(unset);
}

void setVisible(QWidget *form, const char *name, bool visible)
{
    if (QWidget *control = findControl(form, QString::fromUtf8(name)))
        control->setVisible(visible);
}

// One step of filling the dialog's values, in the order they are filled.
enum class Fill { Amount, Value, List, OwnerList, OwnerStatement, ReformatOwnerRent };

// The key may be null only for a step that does not use it, as OwnerStatement; guestList is needed
// by OwnerList steps, which convert it without a test.
struct FillStep {
    Fill by;
    const char *key;
    const char *guestList = nullptr;
};

// The order matters where steps build on each other: ReformatOwnerRent rewrites the stored rent
// before the Value step shows it. Amount differs from Value in also serving the control whose name
// ends in "_COPY". A new value control needs only a row here if its kind is one serveControl
// knows.
constexpr FillStep ValueSteps[] = {
    {Fill::Amount, "CLEANING"},
    {Fill::Amount, "CLEANING_NET"},
    {Fill::Value, "CLEANING_INCLUDED"},
    {Fill::Value, "CLEANING_OWNER"},
    {Fill::Amount, "PC_ADD_CHARGE"},
    {Fill::Amount, "PC_ADD_CHARGE_NET"},
    {Fill::Amount, "PC_DISCOUNT"},
    {Fill::Amount, "PC_DISCOUNT_NET"},
    {Fill::Amount, "RENT_VAL"},
    {Fill::Amount, "RENT_VAL_NET"},
    {Fill::Amount, "CURE_CHARGE_VAL"},
    {Fill::List, "EXTRA_CHARGES"},
    {Fill::Value, "EXTRA_CHARGES_VAL"},
    {Fill::Value, "EXTRA_CHARGES_VAL_NET"},
    {Fill::List, "EXTRA_DISCOUNTS"},
    {Fill::Value, "EXTRA_DISCOUNTS_VAL"},
    {Fill::Value, "EXTRA_DISCOUNTS_VAL_NET"},
    {Fill::List, "OWNER_EXPENSES"},
    {Fill::Value, "OWNER_EXPENSES_VAL"},
    {Fill::Value, "OWNER_EXPENSES_VAL_NET"},
    {Fill::OwnerList, "OW_EXTRA_CHARGES", "EXTRA_CHARGES"},
    {Fill::Value, "OW_EXTRA_CHARGES_VAL"},
    {Fill::Value, "OW_EXTRA_CHARGES_VAL_NET"},
    {Fill::Value, "OW_EXTRA_CHARGES_ADD_VAL"},
    {Fill::OwnerList, "OW_EXTRA_DISCOUNTS", "EXTRA_DISCOUNTS"},
    {Fill::Value, "OW_EXTRA_DISCOUNTS_VAL"},
    {Fill::Value, "OW_EXTRA_DISCOUNTS_VAL_NET"},
    {Fill::Value, "OW_EXTRA_DISCOUNTS_ADD_VAL"},
    {Fill::Value, "GROSS_AMOUNT"},
    {Fill::Value, "GROSS_AMOUNT_NET"},
    {Fill::Value, "AMOUNT"},
    {Fill::OwnerStatement, nullptr},
    {Fill::Value, "BROKERAGE"},
    {Fill::Value, "BROKERAGE_VAL"},
    {Fill::Value, "BROKERAGE_VAL_NET"},
    {Fill::ReformatOwnerRent, "OW_RENTVAL"},
    {Fill::Value, "OW_RENTVAL"},
    {Fill::Value, "OW_RENTVAL_NET"},
    {Fill::Value, "CLEANING_RENTVAL"},
    {Fill::Value, "OW_AMOUNT"},
    {Fill::Value, "OW_GROSS_AMOUNT"},
    {Fill::Value, "OW_GROSS_AMOUNT_NET"},
};

void fillStep(BookingCalc &calc, const FillStep &step)
{
    const QString key = step.key ? QString::fromUtf8(step.key) : QString();
    switch (step.by) {
    case Fill::Amount:
        calc.fillAmountControls(key);
        break;
    case Fill::Value:
        calc.fillValueControl(key);
        break;
    case Fill::List:
        calc.fillListPanel(key);
        break;
    case Fill::OwnerList:
        calc.fillCheckGridPanel(key, QString::fromUtf8(step.guestList));
        break;
    case Fill::OwnerStatement:
        // The stored date is shown first, so that the statement read from the database has the
        // last word on the picker.
        calc.fillOwnerPaymentDate();
        calc.fillOwnerInvoicePanel();
        break;
    case Fill::ReformatOwnerRent: {
        // A reference into the maps, so the rewritten text is what the next step and later readers
        // find.
        QString &ownerRent = calc.maps().values[key];
        ownerRent = AmountText::write(AmountText::read(ownerRent));
        break;
    }
    }
}

} // namespace

// The form can live longer than the calculator; a connection left open could then call into an
// object that is gone.
BookingCalc::~BookingCalc()
{
    for (const QMetaObject::Connection &connection : m_formConnections)
        QObject::disconnect(connection);
}

// The form pointer has to be set first, since the later steps find their controls through it.
// Connecting comes before filling, so that a click emitted by serveControl meets connected
// handlers.
void BookingCalc::attachForm(QWidget &form)
{
    m_form = &form;
    // Each side is open as long as the booking names no invoice for it; the two are judged
    // independently.
    const bool guestSideOpen = !namesInvoice(value(QStringLiteral("INVOICE_ID")));
    const bool ownerSideOpen = !namesInvoice(value(QStringLiteral("OWNER_INVOICE_ID")));
    connectForm(guestSideOpen, ownerSideOpen);
    showPagesAndButtons();
    fillForm();
}

void BookingCalc::showPagesAndButtons()
{
    const bool invoiced = namesInvoice(value(QStringLiteral("INVOICE_ID")));
    if (auto *pages = qobject_cast<QTabWidget *>(findControl(m_form, QStringLiteral("PAYMENTS_CONTROL"))))
        pages->setTabVisible(InvoicePaymentsPage, invoiced);
    setVisible(m_form, "PAYMENT_ASSIGN", invoiced);
    setVisible(m_form, "PAYMENT_ASSIGN_INVOICE", invoiced);
    // This button is only ever hidden here; without an invoice its visibility stays as the form
    // has it.
    if (invoiced)
        setVisible(m_form, "PAYMENT_ASSIGN_BOOKING", false);
    auto *pages = qobject_cast<QTabWidget *>(findControl(m_form, QStringLiteral("Control")));
    if (pages && namesInvoice(value(QStringLiteral("OWNER_INVOICE_ID"))))
        pages->setTabVisible(OwnerStatementPage, true);
}

void BookingCalc::fillForm()
{
    if (!m_form)
        return;
    // Pages are shown as the booking needs them, never hidden again.
    auto *pages = qobject_cast<QTabWidget *>(findControl(m_form, QStringLiteral("Control")));
    // The tourist-tax page needs a value other than empty or "-1".
    if (isSet(value(QStringLiteral("CURE_CHARGE")), "-1") && pages) {
        pages->setTabVisible(CurePage, true);
        setVisible(m_form, "CURE", true);
    }
    if (isSet(value(QStringLiteral("OWNER")), "-1") && pages) {
        pages->setTabVisible(OwnerDetailsPage, true);
        // The statement page is shown only within the owner branch, so here it takes both an owner
        // and a statement.
        if (namesInvoice(value(QStringLiteral("OWNER_INVOICE_ID"))))
            pages->setTabVisible(OwnerStatementPage, true);
    }
    fillServices();
    fillPaymentsPanel();
    fillPersons();
    // No column has the number -1, so the whole grid is written.
    fillSeasonGrid(-1);
    fillCureChargeGrid();
    for (const FillStep &step : ValueSteps)
        fillStep(*this, step);
}

void BookingCalc::fillValueControl(const QString &key)
{
    // A side key has no control of its own: "RENT_VAL_NET" is shown at the control named
    // "RENT_VAL".
    const QString base = baseKey(key);
    if (QWidget *control = findControl(m_form, base))
        serveControl(*control, key, base);
}

void BookingCalc::fillAmountControls(const QString &key)
{
    // The copy control gets the same key as the main one, so side values reach its tool tip too.
    fillValueControl(key);
    const QString base = baseKey(key);
    if (QWidget *copy = findControl(m_form, base + QStringLiteral("_COPY")))
        serveControl(*copy, key, base);
}

// Shows one value according to the control's kind: a check box gets a mark, a label or edit the
// text, and a side key goes to the tool tip. Other kinds are left alone. The kind name also
// justifies the static casts, so both must change together.
void BookingCalc::serveControl(QWidget &control, const QString &key, const QString &base)
{
    const QString kind = vclClassName(control);
    const QString zero = AmountText::write(0);
    if (kind == u"TCheckBox") {
        // This is a reference, so the default "0" is stored in the maps as well as shown.
        QString &flag = value(base);
        if (flag.isEmpty())
            flag = QStringLiteral("0");
        // A changed mark runs the box's click handler, as a click on the box would.
        auto &box = static_cast<QCheckBox &>(control);
        // Any text except "0" ticks the box.
        const bool checked = flag != u"0";
        // setChecked does not emit clicked, so it is emitted by hand. Doing so only on a change
        // keeps a refill with the same value from running the handler again.
        if (box.isChecked() != checked) {
            box.setChecked(checked);
            emit box.clicked(checked);
        }
        return;
    }
    if (kind != u"TEdit" && kind != u"TLabel")
        return;
    QString &shown = value(base);
    // Empty amounts become a written zero in the maps too, even when only the side key is being
    // shown.
    if (shown.isEmpty())
        shown = zero;
    if (key != base) {
        QString &side = value(key);
        if (side.isEmpty())
            side = zero;
        // Returning here keeps the side value from overwriting the base amount in the control.
        control.setToolTip(side);
        return;
    }
    if (kind == u"TLabel") {
        static_cast<QLabel &>(control).setText(shown);
        return;
    }
    // An edit whose text stays keeps its caret.
    auto &edit = static_cast<QLineEdit &>(control);
    if (edit.text() != shown)
        edit.setText(shown);
}
