#include "widgets/DialogFont.h"

namespace {
constexpr int DialogFontPixelSize = 11;
}

QFont dialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(DialogFontPixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont boldDialogFont()
{
    QFont font = dialogFont();
    font.setBold(true);
    return font;
}
