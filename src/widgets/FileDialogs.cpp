#include "widgets/FileDialogs.h"

#include "platform/AppPaths.h"
#include "widgets/ColumnFitting.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QListView>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

namespace {

enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// Gives the sizes and dates of the detail view in the program's locale (German month names,
// decimal comma); the file model writes them in the system's, which need not be German. Every
// cell's tool tip is its text, which reads whole there where the list shortens it.
class LocalFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole)
            return data(index, Qt::DisplayRole);
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale locale;
        if (index.column() == DateColumn)
            return locale.toString(files->lastModified(file), QStringLiteral("dd. MMM yyyy HH:mm"));
        if (index.column() == SizeColumn && !files->isDir(file))
            return locale.formattedDataSize(files->size(file));
        return QIdentityProxyModel::data(index, role);
    }
};

// Room for the name, size, type and date columns of the detail view and a page of entries.
constexpr int WidthInCharacters = 110;
constexpr int HeightInLines = 32;

// The folder the path names, or the nearest existing one above it; a relative path lies in the
// program folder.
QString existingFolder(const QString &path)
{
    QFileInfo entry(QDir::cleanPath(QDir(AppPaths::programFolder()).absoluteFilePath(path)));
    while (!entry.isDir() && !entry.isRoot() && entry.filePath() != entry.path())
        entry.setFile(entry.path());
    return entry.isDir() ? entry.absoluteFilePath() : QString();
}

// The side bar of places ("Computer", the home folder) as wide as its longest entry.
void showPlacesWhole(QFileDialog &dialog)
{
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() < 2)
        return;
    const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth() + places->spacing() * 2 +
                       dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QList<int> sizes = splitter->sizes();
    if (sizes.value(0) >= needed)
        return;
    const int total = std::max(sizes.value(0) + sizes.value(1), dialog.width());
    splitter->setSizes({needed, total - needed});
}

} // namespace

void keepFileDialogStateInProgramFolder()
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, AppPaths::programFolder());
}

void prepareFileDialog(QFileDialog &dialog, const QString &startPath)
{
    keepFileDialogStateInProgramFolder();
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new LocalFileDetails(&dialog));
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        ListColumnFitting::keepWithinWidth(*files);
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(metrics.averageCharWidth() * WidthInCharacters, metrics.lineSpacing() * HeightInLines);
    const QString path = QDir::fromNativeSeparators(startPath);
    const QString folder = path.isEmpty() ? QString() : existingFolder(path);
    dialog.setDirectory(folder.isEmpty() ? AppPaths::programFolder() : folder);
    const QFileInfo file(QDir(AppPaths::programFolder()).absoluteFilePath(path));
    if (!path.isEmpty() && file.isFile())
        dialog.selectFile(file.fileName());
    showPlacesWhole(dialog);
}
