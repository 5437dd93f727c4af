#include "main/BrelvoApplication.h"

#include "dialogs/Kxdialogclass.h"
#include "main/QtGermanTexts.h"

namespace {
const QString ErrorComment = QStringLiteral("Fehler");
}

BrelvoApplication::BrelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installQtGermanTexts();
}

bool BrelvoApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverShowingExceptions([&] { return QApplication::notify(receiver, event); });
}

bool deliverShowingExceptions(const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (const std::exception &exception) {
        ApplicationEvents1Exception(exception);
    } catch (...) {
        // Nothing to tell but that something failed.
        SimpleDiag(ErrorComment, QString());
    }
    return false;
}

void ApplicationEvents1Exception(const std::exception &exception)
{
    SimpleDiag(ErrorComment, QString::fromUtf8(exception.what()));
}
