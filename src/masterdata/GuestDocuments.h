#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IDocumentService;

// The copies as the frame's field gives them, read anew each time the command needs them; a text
// that is no whole number raises there.
using CopiesReader = std::function<int()>;

// The serial letter: the template opened once, then per guest the guest's variables merged and
// printed, waiting for the printing to end before the next guest. The document is closed when it
// was printed (copies above 0) and stays open for the user otherwise. An empty path or a template
// that cannot be opened ends the command.
void printSerialLetter(IDocumentService &documents, const QString &templatePath, const QStringList &guestIds,
                       const CopiesReader &copies);

// The two dates of the birthday list as short date texts.
struct BirthdayListDates {
    QString from;
    QString to;
};

// One list document over the guests in their order; nothing without a guest or a path. The
// birthday list passes its window as "SEARCH.FROM" and "SEARCH.TO" of the group "Customer".
void printGuestList(IDocumentService &documents, const QString &templatePath, const QStringList &guestIds,
                    const CopiesReader &copies, const std::optional<BirthdayListDates> &birthdays);
