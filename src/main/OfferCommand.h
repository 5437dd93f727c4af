#pragma once

#include <QString>
#include <functional>

class DocumentChooser;
class IDocumentService;

// What the guest chooser gave: its modal result and the confirmed guest's ID ("-1" for none).
struct ChosenGuest {
    int result = 0;
    QString guestId = QStringLiteral("-1");
};

// "Angebot drucken...": the offer template is looked up first (so a choice between several comes
// before the guest), then the guest is chosen; for a confirmed guest the offer is printed, or the
// user is told that there is no offer template. The title is the program's window title.
void printOffer(DocumentChooser &chooser, const std::function<ChosenGuest()> &chooseGuest, IDocumentService &documents,
                const QString &title);
