/*
 * Applies the application-wide widget set-up in one call, which needs the QApplication to exist
 * already.
 */
#include "main/ProgramWidgets.h"

#include "db/DatabaseWait.h"
#include "main/QtGermanTexts.h"
#include "widgets/ColumnFitting.h"
#include "widgets/FieldStartShowing.h"
#include "widgets/FileDialogs.h"
#include "widgets/ImmediateNotice.h"

#include <QApplication>
#include <QLocale>

void setUpProgramWidgets(QApplication &application)
{
    installQtGermanTexts();
    // Reaches only locales default-constructed afterwards, so it has to come before the first
    // window.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ListColumnFitting::install(application);
    FieldStartShowing::install(application);
    keepFileDialogStateInProgramFolder();
    DatabaseWait::setNotice(&ImmediateNotice::show);
}
