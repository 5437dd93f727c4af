#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// One picture the generator writes: its resource name ("IMG_BPLAN_BOOKING") and its pixels.
struct GeneratedPicture {
    QString name;
    QImage image;
};

// A named set of pictures compiled into one resource file of the program. Each set lives in a
// file of its own and registers itself in generatorSets().
struct PictureSet {
    QString name;
    std::function<std::vector<GeneratedPicture>()> draw;
};

std::vector<PictureSet> &generatorSets();

// Registers a set at start-up: `static const RegisterPictureSet registration{"name", drawFunction};`
struct RegisterPictureSet {
    RegisterPictureSet(const QString &name, std::function<std::vector<GeneratedPicture>()> draw);
};
