/*
 * Ties the marking to the form's show event: markOnShow hangs an event filter on the form, the
 * filter calls markEmpty at each show, and DBAdapter does the painting and watching.
 */
#include "masterdata/MandatoryFieldMarks.h"

#include "db/DBAdapter.h"

#include <QEvent>
#include <QWidget>

namespace {

// Marks its form's fields when the form is shown; owned by the form.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget &form, DBTable table) : QObject(&form), m_table(table) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show)
            MandatoryFieldMarks::markEmpty(static_cast<QWidget &>(*watched), m_table);
        // False lets the show event travel on to the form; true would swallow it.
        return false;
    }

private:
    DBTable m_table;
};

} // namespace

namespace MandatoryFieldMarks {

void markOnShow(QWidget &form, DBTable table)
{
    new ShowWatcher(form, table);
}

bool markEmpty(QWidget &form, DBTable table)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    // With no empty field, no events are attached.
    if (!adapter.markEmptyMandatoryFields(form, table))
        return false;
    adapter.attachMandatoryFieldEvents(form, table);
    return true;
}

} // namespace MandatoryFieldMarks
