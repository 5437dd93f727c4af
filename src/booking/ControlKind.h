#pragma once

#include <QString>

class QObject;
class QWidget;

// The calculator tells the dialog's controls apart by their exact class, under these kind
// names: "TEdit", "TLabel", "TCheckBox", "TButton", "TStringGrid", "TCheckStringGrid", "TValueListEditor",
// "TPanel". A class derived from one of these is not that class; any other control is named by
// its own class.
QString vclClassName(const QObject &control);

// The form's control of that name, or null.
QWidget *findControl(const QWidget *form, const QString &name);
