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

constexpr int CurePage = 2;
constexpr int OwnerDetailsPage = 4;
constexpr int OwnerStatementPage = 5;
constexpr int InvoicePaymentsPage = 1;

// "A_NET" is a side key of "A"; "NET" and "A_NET_B" are no side keys.
QString baseKey(const QString &key)
{
    const qsizetype position = key.indexOf(u"_NET");
    return position >= 0 && position + 4 == key.size() ? key.left(position) : key;
}

bool isSet(const QString &text, const char *unset)
{
    return !text.isEmpty() && text != QLatin1String(unset);
}

void setVisible(QWidget *form, const char *name, bool visible)
{
    if (QWidget *control = findControl(form, QString::fromUtf8(name)))
        control->setVisible(visible);
}

// The value controls of the dialog in the order they are filled; amounts also fill their copy.
struct FilledKey {
    const char *key;
    bool amount;
};

constexpr FilledKey ValuesBeforeLists[] = {
    {"CLEANING", true},      {"CLEANING_NET", true},      {"CLEANING_INCLUDED", false}, {"CLEANING_OWNER", false},
    {"PC_ADD_CHARGE", true}, {"PC_ADD_CHARGE_NET", true}, {"PC_DISCOUNT", true},        {"PC_DISCOUNT_NET", true},
    {"RENT_VAL", true},      {"RENT_VAL_NET", true},      {"CURE_CHARGE_VAL", true},
};

} // namespace

BookingCalc::~BookingCalc()
{
    for (const QMetaObject::Connection &connection : m_formConnections)
        QObject::disconnect(connection);
}

void BookingCalc::attachForm(QWidget &form)
{
    m_form = &form;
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
    if (pages && isSet(value(QStringLiteral("CURE_CHARGE")), "-1")) {
        pages->setTabVisible(CurePage, true);
        setVisible(m_form, "CURE", true);
    }
    if (pages && isSet(value(QStringLiteral("OWNER")), "-1")) {
        pages->setTabVisible(OwnerDetailsPage, true);
        if (namesInvoice(value(QStringLiteral("OWNER_INVOICE_ID"))))
            pages->setTabVisible(OwnerStatementPage, true);
    }
    fillServices();
    fillPersons();
    fillSeasonGrid(-1);
    for (const FilledKey &filled : ValuesBeforeLists) {
        const QString key = QString::fromUtf8(filled.key);
        filled.amount ? fillAmountControls(key) : fillValueControl(key);
    }
    for (const char *list : {"EXTRA_CHARGES", "EXTRA_DISCOUNTS", "OWNER_EXPENSES"}) {
        const QString key = QString::fromUtf8(list);
        fillListPanel(key);
        fillValueControl(key + QStringLiteral("_VAL"));
        fillValueControl(key + QStringLiteral("_VAL_NET"));
    }
    for (const char *key :
         {"OW_EXTRA_CHARGES_VAL", "OW_EXTRA_CHARGES_VAL_NET", "OW_EXTRA_CHARGES_ADD_VAL", "OW_EXTRA_DISCOUNTS_VAL",
          "OW_EXTRA_DISCOUNTS_VAL_NET", "OW_EXTRA_DISCOUNTS_ADD_VAL", "GROSS_AMOUNT", "GROSS_AMOUNT_NET", "AMOUNT",
          "BROKERAGE", "BROKERAGE_VAL", "BROKERAGE_VAL_NET"})
        fillValueControl(QString::fromUtf8(key));
    QString &ownerRent = value(QStringLiteral("OW_RENTVAL"));
    ownerRent = AmountText::write(AmountText::read(ownerRent));
    for (const char *key :
         {"OW_RENTVAL", "OW_RENTVAL_NET", "CLEANING_RENTVAL", "OW_AMOUNT", "OW_GROSS_AMOUNT", "OW_GROSS_AMOUNT_NET"})
        fillValueControl(QString::fromUtf8(key));
}

void BookingCalc::fillValueControl(const QString &key)
{
    const QString base = baseKey(key);
    if (QWidget *control = findControl(m_form, base))
        serveControl(*control, key, base);
}

void BookingCalc::fillAmountControls(const QString &key)
{
    fillValueControl(key);
    const QString base = baseKey(key);
    if (QWidget *copy = findControl(m_form, base + QStringLiteral("_COPY")))
        serveControl(*copy, key, base);
}

void BookingCalc::serveControl(QWidget &control, const QString &key, const QString &base)
{
    const QString kind = vclClassName(control);
    const QString zero = AmountText::write(0);
    if (kind == u"TCheckBox") {
        QString &flag = value(base);
        if (flag.isEmpty())
            flag = QStringLiteral("0");
        static_cast<QCheckBox &>(control).setChecked(flag != u"0");
        return;
    }
    if (kind != u"TEdit" && kind != u"TLabel")
        return;
    QString &shown = value(base);
    if (shown.isEmpty())
        shown = zero;
    if (key != base) {
        QString &side = value(key);
        if (side.isEmpty())
            side = zero;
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
