/*
 * Maps Qt controls to the kind names the calculator works with, and finds a form's control by its
 * object name.
 */
#include "booking/ControlKind.h"

#include <QWidget>
#include <utility>

QString vclClassName(const QObject &control)
{
    static const std::pair<const char *, const char *> Names[] = {
        {"QLineEdit", "TEdit"},
        {"QLabel", "TLabel"},
        {"QCheckBox", "TCheckBox"},
        {"QPushButton", "TButton"},
        {"StringGrid", "TStringGrid"},
        {"TCheckStringGrid", "TCheckStringGrid"},
        {"ValueListEditor", "TValueListEditor"},
        {"QFrame", "TPanel"},
    };
    // This is the class the meta-object reports, so a subclass without Q_OBJECT still counts as
    // its base.
    const QLatin1String className(control.metaObject()->className());
    for (const auto &[qtName, vclName] : Names) {
        if (className == QLatin1String(qtName))
            return QLatin1String(vclName);
    }
    return className;
}

QWidget *findControl(const QWidget *form, const QString &name)
{
    // A null name would make findChild match any widget, hence the test before the search.
    return form && !name.isEmpty() ? form->findChild<QWidget *>(name) : nullptr;
}
