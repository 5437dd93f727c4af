// Which command of the chart each popup entry runs, by the entry's handler name.

#include "chart/BelegungsPlan.h"

// Fills the popup menu's table of commands, so that a click reaches the command object responsible
// for it. Each handler name is paired with a small function that forwards to one of the chart's
// command members. Nothing is run here; the functions are stored and called later. They refer to
// the members instead of copying them, so the chart has to outlive the bindings.
void TBelegungsPlan::bindPopupCommands()
{
    // Shortens each binding to a name and a function; the function is moved on into the menu, so
    // nothing of it stays in this scope.
    const auto bind = [this](const char *handler, std::function<void()> command) {
        m_popupMenu.bind(QString::fromLatin1(handler), std::move(command));
    };

    // A local reference captured by reference leads to the member itself, so the stored function
    // stays usable after this method returns, as long as the chart exists. A local copy in its
    // place would be left dangling.
    ChartNewEntryCommands &entries = m_newEntryCommands;
    bind("OnBookingClick", [&entries] { entries.OnBookingClick(); });
    bind("OnBookedClick", [&entries] { entries.OnBookedClick(); });
    bind("OnContingentClick", [&entries] { entries.OnContingentClick(); });
    bind("OnBlockedClick", [&entries] { entries.OnBlockedClick(); });
    bind("OnSearchClick", [&entries] { entries.OnSearchClick(); });

    ChartKindCommands &kinds = m_kindCommands;
    bind("OnBookClick", [&kinds] { kinds.OnBookClick(); });
    bind("OnEraseClick", [&kinds] { kinds.OnEraseClick(); });
    bind("OnReverseClick", [&kinds] { kinds.OnReverseClick(); });

    ChartInfoCommand &info = m_infoCommand;
    bind("OnInfoClick", [&info] { info.OnInfoClick(); });

    // One of these commands takes an argument, the clicked entry's hint. It is fetched inside the
    // function, at the time of the click, because no entry has been clicked yet while binding.
    ChartDocumentCommands &documents = m_documentCommands;
    bind("OnPrintBookingValidationClick", [&documents] { documents.OnPrintBookingValidationClick(); });
    bind("OnPrintBookedValidationClick", [&documents] { documents.OnPrintBookedValidationClick(); });
    bind("OnPrintHireContactClick", [&documents] { documents.OnPrintHireContactClick(); });
    bind("OnPrintCurechargeListClick", [&documents] { documents.OnPrintCurechargeListClick(); });
    bind("OnPrintCurechargeAnnounceClick", [&documents] { documents.OnPrintCurechargeAnnounceClick(); });
    // The "Sonstige" entries carry their template's name as their hint.
    bind("OnPrintMiscListClick", [this, &documents] { documents.OnPrintMiscListClick(m_popupMenu.clickedHint()); });
    bind("OnPrintCustomClick", [&documents] { documents.OnPrintCustomClick(); });
    bind("OnPrintInvoiceClick", [&documents] { documents.OnPrintInvoiceClick(); });
    bind("OnPrintInvoiceDetailsClick", [&documents] { documents.OnPrintInvoiceDetailsClick(); });
    bind("OnPrintOwnerBillClick", [&documents] { documents.OnPrintOwnerBillClick(); });

    ChartAssignmentCommands &edits = m_assignmentCommands;
    // These commands all take no argument and return nothing, so one member pointer type fits them
    // and a new one needs only a row here.
    const std::pair<const char *, void (ChartAssignmentCommands::*)()> assignments[] = {
        {"OnEditBookingClick", &ChartAssignmentCommands::OnEditBookingClick},
        {"OnEditGuestClick", &ChartAssignmentCommands::OnEditGuestClick},
        {"OnEditOwnerByAssignmentClick", &ChartAssignmentCommands::OnEditOwnerByAssignmentClick},
        {"OnEditPriceClassClick", &ChartAssignmentCommands::OnEditPriceClassClick},
        {"OnEditCureChargeClick", &ChartAssignmentCommands::OnEditCureChargeClick},
        {"OnEditRentobjectClick", &ChartAssignmentCommands::OnEditRentobjectClick},
        {"OnEditOwnerClick", &ChartAssignmentCommands::OnEditOwnerClick},
        {"OnEditPriceClassesClick", &ChartAssignmentCommands::OnEditPriceClassesClick},
        {"OnEditAllocatedClick", &ChartAssignmentCommands::OnEditAllocatedClick},
        {"OnEditBlockedClick", &ChartAssignmentCommands::OnEditBlockedClick},
        {"OnFreeBookedClick", &ChartAssignmentCommands::OnFreeBookedClick},
        {"OnCancelInvoiceClick", &ChartAssignmentCommands::OnCancelInvoiceClick},
        {"OnAllocateGuestClick", &ChartAssignmentCommands::OnAllocateGuestClick},
        {"OnAllocateOwnerClick", &ChartAssignmentCommands::OnAllocateOwnerClick},
        {"OnAllocatePriceClassClick", &ChartAssignmentCommands::OnAllocatePriceClassClick},
        {"OnAllocateCureChargeClick", &ChartAssignmentCommands::OnAllocateCureChargeClick},
        {"OnAllocateCompanyClick", &ChartAssignmentCommands::OnAllocateCompanyClick},
        {"OnMwstChangeClick", &ChartAssignmentCommands::OnMwstChangeClick},
    };
    // The member pointer is copied into each function, since the table and the loop variable end
    // with this method. For the row OnEditGuestClick the stored function calls that method on
    // m_assignmentCommands.
    for (const auto &assignment : assignments)
        bind(assignment.first, [&edits, method = assignment.second] { (edits.*method)(); });
}
