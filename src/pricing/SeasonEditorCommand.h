#pragma once

class DBAdapter;
class KxSQL;
class NetControl;
class QWidget;

// The command "Saisons bearbeiten...": shows the season editor modally in the dialog host, with
// "Schließen" (result OK, also Escape) as its only button and the focus in the name field.
// Returns the host's modal result.
int runSeasonEditor(QWidget *owner, KxSQL &sql, const DBAdapter &dictionary, NetControl &net);
