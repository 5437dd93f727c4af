#pragma once

#include "platform/DialogService.h"

#include <QMessageBox>

// The picture a message box of that kind shows.
QMessageBox::Icon messageKindIcon(MessageKind kind);
