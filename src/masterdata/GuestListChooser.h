#pragma once

#include <QString>

class QWidget;
struct GuestListServices;

// The guest the list confirmed as a chooser: the host's modal result and the current row's name,
// first name and id ("-1" when nothing was confirmed).
struct ListChosenGuest {
    int result = 0;
    QString name;
    QString firstName;
    QString id = QStringLiteral("-1");
};

// The guest list as the new-booking dialog's guest chooser, modal over the owner: "Ok" or a double
// click on a guest confirms the current row.
ListChosenGuest chooseGuestFromList(QWidget *owner, const GuestListServices &services);
