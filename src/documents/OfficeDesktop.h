#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>

#include <QString>

struct UnoRuntimeState;

// The desktop of the office listening at the connection ("pipe,name=…"), reached over the
// runtime's bridge; throws a UNO exception when the office does not answer.
css::uno::Reference<css::frame::XDesktop2> officeDesktop(UnoRuntimeState &runtime, const QString &connection);

// Whether a document is open in the office; a start screen or other window without a document
// does not count.
bool hasDocuments(const css::uno::Reference<css::frame::XDesktop2> &desktop);
