#pragma once

#include <QString>

// The letter salutation an editor proposes from the title and the surname.

// Guests: "Sehr geehrter " for "Herr" and "Dr.", "Sehr geehrte " for "Frau", "Fam." and
// "Familie", "Sehr geehrte(r) " for any other title; then the title, a blank and the name.
QString guestSalutationProposal(const QString &title, const QString &name);

// Owners: as for guests, but a title outside those five proposes nothing (empty text).
QString ownerSalutationProposal(const QString &title, const QString &name);
