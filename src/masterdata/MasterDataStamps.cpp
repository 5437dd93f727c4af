/*
 * Rounds civil seconds down to midnight, keeps them as decimal text in line edits and turns them
 * back into short dates for display.
 */
#include "masterdata/MasterDataStamps.h"

#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <QLineEdit>

namespace MasterDataStamps {

QString today(qint64 nowCivilSeconds)
{
    constexpr qint64 Day = 86400;
    qint64 days = nowCivilSeconds / Day;
    // Division rounds towards zero, so times before 1970 need a step down: -1 gives day 0,
    // corrected to -1 and thus -86400, while -86400 itself stays day -1.
    if (nowCivilSeconds < 0 && nowCivilSeconds % Day != 0)
        --days;
    return QString::number(days * Day);
}

void stamp(QLineEdit &assignmentDate, QLineEdit &lastChanged, qint64 nowCivilSeconds)
{
    const QString stampText = today(nowCivilSeconds);
    if (assignmentDate.text().isEmpty())
        assignmentDate.setText(stampText);
    lastChanged.setText(stampText);
}

QString dateText(const QString &stampText)
{
    if (stampText.isEmpty())
        return {};
    return shortDateText(civilDate(stampText.toLongLong()));
}

void show(const QLineEdit &stampField, QLineEdit &display)
{
    if (!stampField.text().isEmpty())
        display.setText(dateText(stampField.text()));
}

} // namespace MasterDataStamps
