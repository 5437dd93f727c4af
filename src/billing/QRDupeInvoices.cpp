/*
 * Prints collected booking rows as a two-column list and has their invoice numbers reset. Rows
 * gathered through addRow serve both jobs. For printing, print sets up an A4 page and printBands
 * draws the bands, with QRNeedData moving a shared row cursor that the two Print methods read
 * from. The reset hands the same rows to DuplicateInvoiceReset and turns its answer into a
 * message. Positions are kept in tenths of a millimetre and become pixels only inside Page.
 */
#include "billing/QRDupeInvoices.h"

#include "app/TransferData.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "widgets/DefaultPrinter.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

// Heights and positions of the bands in tenths of a millimetre.
constexpr int HeaderHeight = 106;
// Space for the column titles, taken on the first page only; later pages start their rows right
// under the heading.
constexpr int TitleHeight = 106;
constexpr int DetailHeight = 50;
// Left edges shared by the titles and the values below them, so changing one moves both; the
// second column starts 360 units, or 36 mm, after the first.
constexpr int FirstColumn = 42;
constexpr int SecondColumn = 402;
constexpr double PageMargin = 10.0; // mm on every side

const QString ReportFont = QStringLiteral("Arial");

QFont reportFont(int pointSize, bool bold)
{
    QFont font(ReportFont, pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// Where the bands go: the printable area and the scale from tenths of a millimetre to pixels.
struct TQRDupeInvoices::Page {
    // Printer dots per tenth of a millimetre: at 600 dpi this is 600 / 254, about 2.36, so the
    // first column at 42 units starts near pixel 99.
    double pixelsPerUnit;
    int height; // in tenths of a millimetre
    int width;

    // The rectangle reaches from left to the right edge of the printable area: with a width of
    // 1900 units, a band at 402 is 1498 units wide.
    QRectF band(int top, int left, int bandHeight) const
    {
        return QRectF(left * pixelsPerUnit, top * pixelsPerUnit, (width - left) * pixelsPerUnit,
                      bandHeight * pixelsPerUnit);
    }
};

// The owner is the QObject parent, which deletes this report with it, and is also kept as a widget
// to be the parent of the wait window.
TQRDupeInvoices::TQRDupeInvoices(KxSQL &sql, QWidget *owner) : QObject(owner), m_sql(sql), m_owner(owner) {}

void TQRDupeInvoices::addRow(const DupeInvoiceRow &row)
{
    m_rows.append(row);
}

// The cursor counts the rows already handed out, so the current row is m_currentRow - 1. With two
// rows the calls give true (1), true (2), then false with the cursor back at 0. A run that is left
// before the false answer would make the next one start in the middle.
void TQRDupeInvoices::QRNeedData(bool &moreData)
{
    moreData = m_currentRow < m_rows.size();
    if (moreData)
        ++m_currentRow;
    else
        m_currentRow = 0;
}

// Valid after QRNeedData has answered true. With the cursor at 0 the index is -1, for which
// QList::value gives an empty row instead of failing.
void TQRDupeInvoices::QR_AS_IDPrint(QString &value) const
{
    value = m_rows.value(m_currentRow - 1).value(QStringLiteral("ID"));
}

void TQRDupeInvoices::QR_INVOICE_IDPrint(QString &value) const
{
    value = m_rows.value(m_currentRow - 1).value(QStringLiteral("INVOICE_ID"));
}

bool TQRDupeInvoices::print(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(PageMargin, PageMargin, PageMargin, PageMargin), QPageLayout::Millimeter);
    QPainter painter;
    // Page size, orientation and margins are set before this, because the painter starts the job
    // with the layout it finds.
    if (!painter.begin(&printer))
        return false;
    printBands(painter, printer);
    return painter.end();
}

void TQRDupeInvoices::printBands(QPainter &painter, QPrinter &printer)
{
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // An inch has 254 tenths of a millimetre. Adding 0.5 rounds to the nearest unit: A4 with 10 mm
    // margins in effect gives 277 mm by 190 mm, so 2770 by 1900 units.
    const Page page{printer.resolution() / 254.0, int(area.height() * 10 + 0.5), int(area.width() * 10 + 0.5)};
    const auto printHeader = [&] {
        painter.setFont(reportFont(12, true));
        painter.drawText(page.band(0, 0, HeaderHeight), Qt::AlignLeft | Qt::AlignTop, m_heading);
    };
    printHeader();
    painter.setFont(reportFont(10, true));
    painter.drawText(page.band(HeaderHeight, FirstColumn, TitleHeight), QStringLiteral("Buchungsnummer"));
    painter.drawText(page.band(HeaderHeight, SecondColumn, TitleHeight), QStringLiteral("Rechnungsnummer"));
    int top = HeaderHeight + TitleHeight;
    bool moreData = false;
    for (QRNeedData(moreData); moreData; QRNeedData(moreData)) {
        // The break comes before a row that would not fit whole. At 2770 units the first page
        // holds 51 rows, from 212 to 2762, and a later page 53, from 106 to 2756.
        if (top + DetailHeight > page.height) {
            printer.newPage();
            printHeader();
            top = HeaderHeight;
        }
        QString booking;
        QString invoice;
        QR_AS_IDPrint(booking);
        QR_INVOICE_IDPrint(invoice);
        // Set again for each row, since the titles and a heading after a page break leave a bold
        // font in the painter.
        painter.setFont(reportFont(10, false));
        painter.drawText(page.band(top, FirstColumn, DetailHeight), booking);
        painter.drawText(page.band(top, SecondColumn, DetailHeight), invoice);
        top += DetailHeight;
    }
}

void TQRDupeInvoices::printOnDefaultPrinter()
{
    const std::unique_ptr<QPrinter> printer = DefaultPrinter::open();
    if (!printer) {
        DialogService::instance().messageBox(MessageKind::Information,
                                             QStringLiteral("Es ist kein Standarddrucker eingerichtet."),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    if (!print(*printer))
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Die Liste konnte nicht gedruckt werden."),
                                             buttonBit(MessageButton::Ok));
}

bool TQRDupeInvoices::resetInvoices()
{
    TTransferData wait(m_owner);
    wait.show();
    wait.repaint();
    // Lets the wait window appear before the reset blocks this thread; user input is held back so
    // that no click can start something else meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const RecordWrite written = DuplicateInvoiceReset(m_sql, Clock::instance()).reset(m_rows);
    wait.hide();
    // Two of the outcomes are reported here; the return value is true for Written alone.
    if (written == RecordWrite::Written)
        DialogService::instance().messageBox(MessageKind::Information,
                                             QStringLiteral("Rechnungen wurden zurückgesetzt."),
                                             buttonBit(MessageButton::Ok));
    // An invoice deleted elsewhere has been told as deleted.
    else if (written == RecordWrite::Refused)
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Die Rechnungen konnten nicht zurückgesetzt werden."),
                                             buttonBit(MessageButton::Ok));
    return written == RecordWrite::Written;
}
