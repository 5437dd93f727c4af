#pragma once

#include "app/MenuRegistry.h"
#include "requests/OrvantaAnfragenServices.h"

class QWidget;

// The requests frame for a dialog host; the host loads the list before it is shown.
HostedFrame orvantaAnfragenHostedFrame(const OrvantaAnfragenServices &services);

// Shows the requests frame modally in the dialog host over the owner ("Orvanta", "Anfragen
// bearbeiten", one "Schließen" button that Escape presses), with the list loaded, and returns when
// the host is closed. The commands of the frame have done their work by then; the host's result
// means nothing. "Vakanzen bearbeiten..." and the end of a receive that fetched requests open it.
void showOrvantaAnfragen(QWidget *owner, const OrvantaAnfragenServices &services);
