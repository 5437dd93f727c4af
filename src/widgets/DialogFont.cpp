#include "widgets/DialogFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>

namespace {

constexpr int DialogFontPixelSize = 11;

// How much larger than the platform's own font the user wants the program's texts: a larger
// system font set for the application scales the dialogs' font alike.
double userFontScale()
{
    const qreal platform = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    const qreal application = QGuiApplication::font().pointSizeF();
    return platform > 0 && application > 0 ? application / platform : 1.0;
}

} // namespace

QFont dialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(DialogFontPixelSize * userFontScale())));
    font.setStyleHint(QFont::SansSerif);
    return font;
}
double dialogFontGrowth()
{
    return dialogFont().pixelSize() / static_cast<double>(DialogFontPixelSize);
}

QFont boldDialogFont()
{
    QFont font = dialogFont();
    font.setBold(true);
    return font;
}
