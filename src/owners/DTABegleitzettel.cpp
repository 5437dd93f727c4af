/*
 * Draws and prints a one-page note with the count and check sums of a transfer file and a line for
 * the signature. draw() lays everything out in tenths of a millimetre; print() scales the
 * printer's painter first, so the same layout holds at every resolution. Below the title, one
 * rectangle moves down the page from line to line, so the place of each line depends on the
 * distances of those before it. The count and sums stay digit strings throughout and are formatted
 * as text.
 */
#include "owners/DTABegleitzettel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace {

const QString FontFamily = QStringLiteral("Liberation Sans");
constexpr int Left = 200;
constexpr int Top = 340;
constexpr int Right = 1500;
// TextDontClip lets a long text run past the rectangle instead of being cut off.
constexpr int TextFlags = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignVCenter;

// A font of the given point size in the note's units.
QFont noteFont(int pointSize, bool emphasised)
{
    QFont font(FontFamily);
    // The size is set in pixels, which are the painter's units here: 12 points become 12 * 254 /
    // 72 = 42 units. A point size would depend on the device's resolution and then be scaled once
    // more.
    font.setPixelSize(qRound(pointSize * DTABegleitzettel::UnitsPerInch / 72.0));
    font.setBold(emphasised);
    font.setUnderline(emphasised);
    return font;
}

QString withoutLeadingZeros(const QString &digits)
{
    // A string of zeros only comes back empty; formatAmountSum pads it again, while a count or
    // check sum then stays blank on the note.
    qsizetype start = 0;
    while (start < digits.size() && digits.at(start) == u'0')
        ++start;
    return digits.mid(start);
}

// "." between groups of three digits, counted from the right.
QString grouped(const QString &digits)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A point goes in wherever the digits still to come are a multiple of three: in "1335" at
        // i = 1, giving "1.335". Without i > 0, "335" would begin with a point.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += u'.';
        result += digits.at(i);
    }
    return result;
}

// The line of the note: a label on the left and its value on the right of the rectangle.
class NoteLines {
public:
    NoteLines(QPainter &painter, int lineHeight)
        : m_painter(painter), m_height(lineHeight), m_rect(Left, Top, Right - Left, lineHeight)
    {
    }

    void line(int down, const QString &label, const QString &value = {})
    {
        // The rectangle moves before the text is drawn, so down counts from the previous line, and
        // the first call counts from Top, where the title stands.
        m_rect.translate(0, down * m_height);
        m_painter.drawText(m_rect, TextFlags | Qt::AlignLeft, label);
        if (!value.isEmpty())
            m_painter.drawText(m_rect, TextFlags | Qt::AlignRight, value);
    }
    const QRect &rect() const { return m_rect; }

private:
    QPainter &m_painter;
    int m_height;
    QRect m_rect;
};

} // namespace

const QString &DTABegleitzettel::title()
{
    static const QString text = QStringLiteral("Datenträger - Begleitzettel");
    return text;
}

QString DTABegleitzettel::formatAmountSum(const QString &cents)
{
    // Under one euro the euros are "0", so the note never shows ",50".
    const QString digits = withoutLeadingZeros(cents).rightJustified(3, u'0');
    // "0000000133506" arrives here as "133506": "1335" is grouped to "1.335" and "06" follows the
    // comma.
    return grouped(digits.left(digits.size() - 2)) + u',' + digits.right(2);
}

QString DTABegleitzettel::formatCheckSum(const QString &digits)
{
    return grouped(withoutLeadingZeros(digits));
}

void DTABegleitzettel::draw(QPainter &painter, const DTABegleitzettelData &data)
{
    painter.setPen(Qt::black);
    painter.setFont(noteFont(16, true));
    painter.drawText(QRect(Left, Top, Right - Left, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, title());

    painter.setFont(noteFont(12, false));
    // The metrics must be taken after setFont, since the line height and the start of the
    // signature line are measured with them.
    const QFontMetrics metrics = painter.fontMetrics();
    const int h = metrics.boundingRect(QStringLiteral("ÖWQgf")).height();
    NoteLines lines(painter, h);
    lines.line(2, QStringLiteral("Belegloser Datenträgeraustausch"));
    lines.line(2, QStringLiteral("Sammelüberweisungsauftrag an die ") + data.bankName);
    lines.line(4, QStringLiteral("Nummer der Diskette:"), data.diskNumber);
    lines.line(1, QStringLiteral("Name der Datenträgeraustauschdatei:"), data.fileName);
    lines.line(1, QStringLiteral("Verwendeter Datenträger:"), QStringLiteral("MS-DOS"));
    lines.line(1, QStringLiteral("Erstellungsdatum:"), data.date);
    lines.line(3, QStringLiteral("Anzahl der Überweisungen (Datensätze 'C'):"), withoutLeadingZeros(data.datenSaetze));
    lines.line(2, QStringLiteral("Summe der Beträge (Euro):"), formatAmountSum(data.checkSBetraege));
    lines.line(1, QStringLiteral("Kontrollsumme der Kontonummern:"), formatCheckSum(data.checkSKtos));
    lines.line(1, QStringLiteral("Kontrollsumme der Bankleitzahlen:"), formatCheckSum(data.checkSBlzs));
    lines.line(3, QStringLiteral("Absender:"));
    lines.line(1, QStringLiteral("Bankleitzahl"), data.blz);
    lines.line(1, QStringLiteral("Kontonummer"), data.kto);
    lines.line(1, QStringLiteral("Name"), data.name);
    const QString placeAndDate = data.wohnort + QStringLiteral(", ") + data.date;
    lines.line(4, placeAndDate);

    // The four spaces keep a gap between the date and the signature line, which fills the rest of
    // the same line.
    const int w = metrics.horizontalAdvance(placeAndDate + QStringLiteral("    "));
    const QRect last = lines.rect();
    // A fifth of a millimetre: a one-dot line would all but vanish on a fine printer.
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(last.left() + w, last.bottom(), last.right(), last.bottom());
    painter.drawText(last.translated(w, h + 5), TextFlags | Qt::AlignLeft, QStringLiteral("Firma und Unterschrift"));
}

bool DTABegleitzettel::print(QPrinter &printer, const DTABegleitzettelData &data)
{
    printer.setDocName(title());
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full page puts the origin at the corner of the paper instead of the printable area, which
    // the layout's margins count from. Like the orientation, it is set before the painter begins
    // the job.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 600 dots per inch one unit becomes 600 / 254 = 2.36 dots.
    const double scale = printer.resolution() / double(UnitsPerInch);
    painter.scale(scale, scale);
    draw(painter, data);
    return painter.end();
}
