/*
 * Collects the failures of several settlements and shows them as one message box per kind, errors
 * before warnings, and none when nothing failed.
 */
#include "owners/SettlementReport.h"

#include "owners/OwnerInvoice.h"
#include "platform/DialogService.h"

namespace {

void showMessage(MessageKind kind, const QString &text)
{
    DialogService::instance().messageBox(kind, text, buttonBit(MessageButton::Ok));
}

} // namespace

void SettlementReport::add(const OwnerInvoice &settled)
{
    // Once set, a flag stays set, so a later successful settlement cannot hide an earlier failure.
    m_conversionFailed = m_conversionFailed || settled.conversionFailed();
    m_numberMissing = m_numberMissing || settled.numberMissing();
    m_unconverted << settled.unconverted();
    m_incomplete << settled.incomplete();
    m_uncalculated << settled.uncalculated();
}

// Nothing is cleared here, so a second call would show the same messages again; call it after the
// last add.
void SettlementReport::tell() const
{
    if (m_conversionFailed)
        showMessage(MessageKind::Error, OwnerInvoice::NotConvertedMessage);
    if (m_numberMissing)
        showMessage(MessageKind::Error, OwnerInvoice::NoNumberMessage);
    if (!m_unconverted.isEmpty())
        showMessage(MessageKind::Warning, OwnerInvoice::unconvertedMessage(m_unconverted));
    if (!m_incomplete.isEmpty())
        showMessage(MessageKind::Warning, OwnerInvoice::incompleteMessage(m_incomplete));
    if (!m_uncalculated.isEmpty())
        showMessage(MessageKind::Warning, OwnerInvoice::uncalculatedMessage(m_uncalculated));
}
