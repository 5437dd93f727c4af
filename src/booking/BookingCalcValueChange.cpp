// An edited amount or check mark of the dialog taken back into the value map.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"

#include <QCheckBox>
#include <QLineEdit>

// Stores the control's new content under its object name first, then recalculates and refills the
// form for the names that affect amounts. Other edits and check boxes are stored without a
// recalculation.
void BookingCalc::OnValueChange(QObject *sender)
{
    if (!sender)
        return;
    const QString kind = vclClassName(*sender);
    const QString name = sender->objectName();
    if (kind == u"TEdit") {
        // With leaving set, typedValueText returns a text on every path, so the optional can be
        // dereferenced. For a refused input that text is the earlier value.
        value(name) = *typedValueText(*static_cast<QLineEdit *>(sender), true);
        if (name == u"PC_ADD_CHARGE" || name == u"PC_DISCOUNT" || name == u"CLEANING") {
            reCalc();
            fillForm();
        } else if (name == u"BROKERAGE") {
            calcOwnerRentValue();
            calcBrokerage();
            reCalc();
            fillForm();
        }
    } else if (kind == u"TCheckBox") {
        const bool checked = static_cast<QCheckBox *>(sender)->isChecked();
        value(name) = checked ? QStringLiteral("1") : QStringLiteral("0");
        if (name == u"CLEANING_OWNER") {
            // The copy control is shown only while the mark is set; a form without it is passed
            // over.
            if (QWidget *copy = findControl(m_form, QStringLiteral("CLEANING_COPY")))
                copy->setVisible(checked);
            reCalc();
            fillForm();
        } else if (name == u"CLEANING_INCLUDED") {
            reCalc();
            fillForm();
        }
    }
}
