/*
 * Draws a fixed-height title strip entirely from stored members. Apart from setGlyph, the setters
 * store a value and call update(), so several changes in a row can be merged by Qt into one later
 * paint event. That event fills the background, then draws the texts, the glyph or symbol and the
 * bottom edge in this order, and each layer lies over the ones before. Positions come from the
 * WizardHeaderGeometry functions, and TColor values are turned into Qt colours only while
 * painting.
 */
#include "widgets/XPWizardHeader.h"

#include "widgets/WizardHeaderGeometry.h"
#include "widgets/XPWizardBevel.h"

#include <QPainter>

namespace {
constexpr int SymbolPixelSize = 35;

QFont symbolFontFace()
{
    QFont font = boldDialogFont();
    // A pixel size keeps the symbol font at 35 pixels whatever the screen's font resolution, where
    // a point size would scale with it.
    font.setPixelSize(SymbolPixelSize);
    return font;
}
} // namespace

using namespace WizardHeaderGeometry;

TXPWizardHeader::TXPWizardHeader(QWidget *parent)
    : QWidget(parent), m_captionFont{boldDialogFont(), clWhite}, m_commentFont{dialogFont(), clWhite},
      m_symbolFont{symbolFontFace(), clHighlightText}
{
    // This tells Qt not to erase the widget before painting, so paintEvent must cover every pixel
    // itself. Its fillRect over rect() keeps that promise; without it old contents could show
    // through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With a fixed vertical policy a layout takes the height from sizeHint(), which is the same
    // DefaultHeaderHeight that resize() sets for use without a layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(width(), DefaultHeaderHeight);
}

void TXPWizardHeader::setCaptions(const QStringList &captions)
{
    m_captions = captions;
    update();
}

void TXPWizardHeader::addCaption(const QString &caption)
{
    m_captions.append(caption);
    update();
}

void TXPWizardHeader::setComments(const QStringList &comments)
{
    m_comments = comments;
    update();
}

void TXPWizardHeader::addComment(const QString &comment)
{
    m_comments.append(comment);
    update();
}

void TXPWizardHeader::setPageNo(int pageNo)
{
    // The number is stored unchecked, and the lists may change after it. The entry is therefore
    // chosen by pageText on each read, not here.
    m_pageNo = pageNo;
    update();
}

QString TXPWizardHeader::shownCaption() const
{
    return pageText(m_captions, m_pageNo);
}

QString TXPWizardHeader::shownComment() const
{
    return pageText(m_comments, m_pageNo);
}

void TXPWizardHeader::setCaptionFont(const VclFont &font)
{
    m_captionFont = font;
    update();
}

void TXPWizardHeader::setCommentFont(const VclFont &font)
{
    m_commentFont = font;
    update();
}

void TXPWizardHeader::setSymbolFont(const VclFont &font)
{
    m_symbolFont = font;
    update();
}

void TXPWizardHeader::setSymbol(const QString &symbol)
{
    m_symbol = firstCharacter(symbol);
    update();
}

void TXPWizardHeader::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
}

void TXPWizardHeader::setBackgroundColor(TColor color)
{
    m_backgroundColor = color;
    update();
}

void TXPWizardHeader::setGradientBeginColor(TColor color)
{
    m_gradientBeginColor = color;
    update();
}

void TXPWizardHeader::setGradientMiddleColor(TColor color)
{
    m_gradientMiddleColor = color;
    update();
}

void TXPWizardHeader::setGradientEndColor(TColor color)
{
    m_gradientEndColor = color;
    update();
}

QSize TXPWizardHeader::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), DefaultHeaderHeight);
}

void TXPWizardHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), vclColor(m_backgroundColor));
    paintTexts(painter);
    paintGlyphOrSymbol(painter);
    paintWizardBottomEdge(painter, size(), headerGradientTop(height()), m_gradientBeginColor, m_gradientMiddleColor,
                          m_gradientEndColor);
}

void TXPWizardHeader::paintTexts(QPainter &painter) const
{
    const QRect caption = captionRect(rect());
    painter.setFont(m_captionFont.font);
    painter.setPen(vclColor(m_captionFont.color));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shownCaption());

    // The height of one caption line goes into the comment area, so a change of caption font also
    // affects where the comment is placed.
    const QRect area = commentArea(caption, QFontMetrics(m_captionFont.font).height());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QString comment = shownComment();
    // Measures with the same font, area and flags as the drawing below, so the wrapped height
    // matches the drawn text. If one of them changes here it must change there too, or
    // commentOffset works with a wrong height.
    const int commentHeight = QFontMetrics(m_commentFont.font).boundingRect(area, flags, comment).height();
    painter.setFont(m_commentFont.font);
    painter.setPen(vclColor(m_commentFont.color));
    painter.drawText(area.translated(0, commentOffset(area, commentHeight)), flags, comment);
}

void TXPWizardHeader::paintGlyphOrSymbol(QPainter &painter) const
{
    // An image that was never set has width 0 and falls through to the symbol. A glyph with any
    // width wins, and the symbol is then not drawn even if one is set.
    if (m_glyph.width() > 0) {
        painter.drawImage(glyphOrigin(rect(), height(), m_glyph.size()), transparentGlyph(m_glyph));
        return;
    }
    // Leaving before the fill keeps an empty highlight box from appearing when there is no symbol.
    if (m_symbol.isEmpty())
        return;
    const QRect box = symbolBox(rect());
    painter.fillRect(box, vclColor(clHighlight));
    painter.setFont(m_symbolFont.font);
    painter.setPen(vclColor(m_symbolFont.color));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_symbol);
}
