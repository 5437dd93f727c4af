#pragma once

#include <QEvent>
#include <functional>

// Insert adds an entry to a list and Delete removes one: runs the one the key pressed asks for;
// whether the event was such a key.
bool ranInsertOrDeleteKey(const QEvent &event, const std::function<void()> &insert,
                          const std::function<void()> &remove);
