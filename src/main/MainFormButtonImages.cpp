#include "main/MainForm.h"

#include "app/IChartView.h"
#include "app/KxResource.h"
#include "platform/AppPaths.h"
#include "widgets/KxXPSpeedButton.h"

#include <QFileInfo>
#include <QImage>
#include <array>

// The pictures are compiled into this static library, which registers nothing by itself; the
// macro must stand outside every namespace.
static void initButtonPictures()
{
    Q_INIT_RESOURCE(button_pictures);
}

namespace {

const QString ImageSwitch = QStringLiteral("/IMG");
const QString PictureFolder = QStringLiteral("data/images/");
const QString ButtonPrefix = QStringLiteral("BTN_");

using Setter = void (*)(TKxXPSpeedButton &, const QImage &);

struct PictureState {
    const char *suffix;
    Setter set;
};

// NORMAL first: the other states fall back on it.
const std::array<PictureState, 6> States{{
    {"NORMAL", [](TKxXPSpeedButton &button, const QImage &image) { button.setImageNormal(image); }},
    {"OVER", [](TKxXPSpeedButton &button, const QImage &image) { button.setImageOver(image); }},
    {"PRESSED", [](TKxXPSpeedButton &button, const QImage &image) { button.setImagePressed(image); }},
    {"DISABLED", [](TKxXPSpeedButton &button, const QImage &image) { button.setImageDisabled(image); }},
    {"BORDER", [](TKxXPSpeedButton &button, const QImage &image) { button.setImageBorder(image); }},
    {"BOVER", [](TKxXPSpeedButton &button, const QImage &image) { button.setImageBorderOver(image); }},
}};

QString pictureName(const QString &key, const PictureState &state)
{
    return key + u'_' + QLatin1String(state.suffix);
}

// The picture file of a state in the folder below the working directory, found regardless of
// case; empty when there is none.
QString pictureFile(const QString &key, const PictureState &state)
{
    const QString file = AppPaths::resolve(PictureFolder + pictureName(key, state) + QStringLiteral(".png"));
    return QFileInfo(file).isFile() ? file : QString();
}

// Folder mode: every state from its own file, else from the normal file. False when the normal
// file is missing or cannot be read, so the built-in pictures are taken instead.
bool loadFromFolder(TKxXPSpeedButton &button, const QString &key)
{
    const QImage normal(pictureFile(key, States[0]));
    if (normal.isNull())
        return false;
    for (const PictureState &state : States) {
        const QString file = pictureFile(key, state);
        QImage own = file.isEmpty() ? QImage() : QImage(file);
        state.set(button, own.isNull() ? normal : own);
    }
    return true;
}

// Resource mode: every state from its built-in picture; a missing one takes the normal picture,
// where that was there; a picture that does not decode leaves the state as it was.
void loadFromResources(TKxXPSpeedButton &button, const QString &key, const KxResource &resources)
{
    QImage normal;
    for (const PictureState &state : States) {
        const std::unique_ptr<QBuffer> stream =
            resources.getResourceStream(QStringLiteral("PNG"), QStringLiteral("IMG_") + pictureName(key, state));
        if (!stream) {
            if (!normal.isNull())
                state.set(button, normal);
            continue;
        }
        QImage picture;
        if (!picture.load(stream.get(), "PNG"))
            continue;
        state.set(button, picture);
        if (&state == &States[0])
            normal = picture;
    }
}

} // namespace

void TMainForm::loadButtonImages()
{
    initButtonPictures();
    const KxResource resources(m_environment.arguments.value(0));
    const bool folderMode = m_environment.arguments.value(1) == ImageSwitch;
    for (QObject *component : findChildren<QObject *>()) {
        const QString name = component->objectName();
        if (!name.contains(ButtonPrefix))
            continue;
        const QString key = name.mid(ButtonPrefix.size());
        auto *button = qobject_cast<TKxXPSpeedButton *>(component);
        if (!button)
            continue;
        if (folderMode && loadFromFolder(*button, key))
            continue;
        loadFromResources(*button, key, resources);
    }
    if (m_bPlan) {
        m_bPlan->clearBPlanImages();
        m_bPlan->loadBPlanImages();
    }
}
