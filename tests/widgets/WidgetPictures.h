#pragma once

#include "widgets/VclColor.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <string>

// Pictures of widgets as the screen shows them, and readable pixel values for comparisons.

inline QImage pictureOf(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline std::string rgbText(const QColor &color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()).toStdString();
}

inline std::string rgbAt(const QImage &image, int x, int y)
{
    return rgbText(QColor(image.pixel(x, y)));
}

inline std::string rgbOf(TColor color)
{
    return rgbText(vclColor(color));
}

// Keeps the picture as <name>.png in the folder named by BRELVO_PICTURE_DIR, for a person to look at.
inline void keepPicture(const QImage &picture, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRELVO_PICTURE_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
