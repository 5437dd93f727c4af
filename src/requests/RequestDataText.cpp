/*
 * Cuts the section "Data" out of a request file's text and rebuilds it as lines with uniform ends.
 * The text is split and cleaned line by line while the section is collected; the end mark is
 * removed only afterwards, when the last one can be told from earlier ones.
 */
#include "requests/RequestDataText.h"

#include <QStringList>

namespace {

const QString DataSection = QStringLiteral("Data");
const QString EndLine = QStringLiteral("END");

bool isTrimmed(QChar c)
{
    // Takes in tabs and all control characters below the blank, but not a no-break space, which
    // QString::trimmed() would remove.
    return c.unicode() <= u' ';
}

QString trimmed(const QString &line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && isTrimmed(line[first]))
        ++first;
    while (last > first && isTrimmed(line[last - 1]))
        --last;
    return line.mid(first, last - first);
}

QString withoutBlanksAroundEquals(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return line;
    // Only the first "=" counts: "A = b = c" becomes "A=b = c".
    return trimmed(line.left(equals)) + u'=' + trimmed(line.mid(equals + 1));
}

bool isSectionLine(const QString &line)
{
    return line.startsWith(u'[') && line.endsWith(u']');
}

// The lines of the first section of that name; none when there is no such section.
std::optional<QStringList> sectionLines(const QString &fileText, const QString &section)
{
    // Stays empty until the section is met, which keeps a missing section apart from one without
    // lines.
    std::optional<QStringList> found;
    bool inSection = false;
    const QStringList lines =
        QString(fileText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    for (const QString &raw : lines) {
        const QString line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (isSectionLine(line)) {
            // Any section line after the wanted section ends the search, so a second "Data" is
            // never read.
            if (found)
                break;
            inSection = trimmed(line.mid(1, line.size() - 2)).compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                found = QStringList();
        } else if (inSection) {
            found->append(withoutBlanksAroundEquals(line));
        }
    }
    return found;
}

} // namespace

std::optional<QString> requestDataText(const QString &fileText)
{
    std::optional<QStringList> lines = sectionLines(fileText, DataSection);
    if (!lines)
        return std::nullopt;
    // The section's first line is never taken for the end mark.
    for (qsizetype i = lines->size() - 1; i >= 1; --i) {
        // The match is exact, so "End" stays. Only the last mark goes and lines after it remain:
        // "a", "END", "b" becomes "a", "b".
        if ((*lines)[i] == EndLine) {
            lines->removeAt(i);
            break;
        }
    }
    QString text;
    for (const QString &line : std::as_const(*lines))
        text += line + QStringLiteral("\r\n");
    return text;
}
