/*
 * Converts between stored colour numbers and QColor, and applies such a colour to a widget's
 * background. A system colour is looked up in a table and read from the application palette at
 * each call, so a returned QColor does not follow later palette changes.
 */
#include "widgets/VclColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

// The group is part of the entry because grey text is the Text role of the Disabled group, while
// the others use the Active group.
struct SystemColorRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows system colour indexes the program uses, mapped onto the palette roles that play
// their part on this desktop.
const SystemColorRole systemColorRoles[] = {
    {5, QPalette::Active, QPalette::Base},             // COLOR_WINDOW
    {8, QPalette::Active, QPalette::Text},             // COLOR_WINDOWTEXT
    {13, QPalette::Active, QPalette::Highlight},       // COLOR_HIGHLIGHT
    {14, QPalette::Active, QPalette::HighlightedText}, // COLOR_HIGHLIGHTTEXT
    {15, QPalette::Active, QPalette::Button},          // COLOR_BTNFACE
    {16, QPalette::Active, QPalette::Dark},            // COLOR_BTNSHADOW
    {17, QPalette::Disabled, QPalette::Text},          // COLOR_GRAYTEXT
    {18, QPalette::Active, QPalette::ButtonText},      // COLOR_BTNTEXT
    {20, QPalette::Active, QPalette::Light},           // COLOR_BTNHIGHLIGHT
    {21, QPalette::Active, QPalette::Shadow},          // COLOR_3DDKSHADOW
    {22, QPalette::Active, QPalette::Midlight},        // COLOR_3DLIGHT
    {23, QPalette::Active, QPalette::ToolTipText},     // COLOR_INFOTEXT
    {24, QPalette::Active, QPalette::ToolTipBase},     // COLOR_INFOBK
};

} // namespace

QColor vclColor(TColor color)
{
    // Red is the lowest byte: 11232829 is 0xAB663D, which gives red 61, green 102 and blue 171.
    if (!isSystemColor(color))
        return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
    // For example, clBtnFace (0x8000000F) has index 15 and takes the active Button colour.
    const int index = int(color & 0xFF);
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColorRole &entry : systemColorRoles) {
        if (entry.index == index)
            return palette.color(entry.group, entry.role);
    }
    return QColor(Qt::black);
}

TColor toTColor(const QColor &color)
{
    // Alpha is dropped, and a colour that came from a system index becomes a plain RGB value.
    return toTColor(color.red(), color.green(), color.blue());
}

void setBackgroundColor(QWidget &widget, TColor color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, vclColor(color));
    widget.setPalette(palette);
    // Without this a child widget would not paint its Window colour and its parent would show
    // through.
    widget.setAutoFillBackground(true);
}
