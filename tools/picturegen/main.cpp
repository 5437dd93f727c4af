// Draws the program's built-in pictures and writes them, with a resource collection file, into a
// folder: picturegen <set> <folder>. The collection lists every picture as PNG/<name>/1031 below
// the program's resource root, where the resource reader looks for it.
#include "PictureSet.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

std::vector<PictureSet> &generatorSets()
{
    static std::vector<PictureSet> sets;
    return sets;
}

RegisterPictureSet::RegisterPictureSet(const QString &name, std::function<std::vector<GeneratedPicture>()> draw)
{
    generatorSets().push_back({name, std::move(draw)});
}

namespace {

bool writeSet(const PictureSet &set, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile collection(folder + QLatin1Char('/') + set.name + QStringLiteral(".qrc"));
    if (!collection.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&collection);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/brelvo\">\n";
    for (const GeneratedPicture &picture : set.draw()) {
        const QString file = picture.name + QStringLiteral(".png");
        if (!picture.image.save(folder + QLatin1Char('/') + file, "PNG"))
            return false;
        out << "        <file alias=\"PNG/" << picture.name << "/1031\">" << file << "</file>\n";
    }
    out << "    </qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picturegen <set> <folder>\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    for (const PictureSet &set : generatorSets()) {
        if (set.name == name)
            return writeSet(set, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    std::fprintf(stderr, "picturegen: no set named %s\n", argv[1]);
    return 2;
}
