#pragma once

#include <QString>

class QKeyEvent;

// Whether a key may reach a field that takes only digits (postcodes): digits, Backspace, Enter and
// the keys that type nothing (cursor keys, Tab, Delete); the characters in alsoAllowed too.
bool isDigitFieldKey(const QKeyEvent &event, const QString &alsoAllowed = QString());
