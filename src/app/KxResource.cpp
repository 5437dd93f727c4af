#include "app/KxResource.h"

#include "platform/DialogService.h"

#include <QResource>
#include <atomic>
#include <limits>

const QString KxResource::ProgramRoot = QStringLiteral(":/brelvo");

namespace {

// Each loaded module gets a root of its own, so two readers never see each other's entries.
QString nextMapRoot()
{
    static std::atomic<int> modules{0};
    return QStringLiteral("/kxresource/%1").arg(++modules);
}

// An entry of the resource tree, read through the resource system's own lookup: a folder listing
// through QDir costs many times more, and a start reads the languages of each of its pictures.
class ResourceEntry : public QResource {
public:
    using QResource::children;
    using QResource::isDir;
    using QResource::QResource;
};

// The names of the subfolders or of the files directly in the folder, sorted; none where it is no
// folder.
QStringList entriesIn(const QString &folder, bool subfolders)
{
    QStringList names;
    const ResourceEntry entry(folder);
    if (!entry.isValid() || !entry.isDir())
        return names;
    for (const QString &child : entry.children()) {
        if (ResourceEntry(folder + QLatin1Char('/') + child).isDir() == subfolders)
            names << child;
    }
    names.sort();
    return names;
}

QStringList subfolders(const QString &path)
{
    return entriesIn(path, true);
}

// The language numbers of a name's entries, each with its path.
std::map<std::uint16_t, QString> languagesOf(const QString &namePath)
{
    std::map<std::uint16_t, QString> languages;
    for (const QString &entry : entriesIn(namePath, false)) {
        bool isNumber = false;
        const uint language = entry.toUInt(&isNumber);
        if (isNumber && language <= std::numeric_limits<std::uint16_t>::max())
            languages[static_cast<std::uint16_t>(language)] = namePath + QLatin1Char('/') + entry;
    }
    return languages;
}

QString findIgnoringCase(const QStringList &entries, const QString &wanted)
{
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

KxResource::KxResource(const QString &modulePath) : m_root(ProgramRoot)
{
    if (!modulePath.isEmpty()) {
        const QString mapRoot = nextMapRoot();
        if (QResource::registerResource(modulePath, mapRoot)) {
            m_modulePath = modulePath;
            m_mapRoot = mapRoot;
            m_root = QLatin1Char(':') + mapRoot;
        }
    }
}

KxResource::~KxResource()
{
    if (!m_modulePath.isEmpty())
        QResource::unregisterResource(m_modulePath, m_mapRoot);
}

const KxResource::Index &KxResource::index() const
{
    if (!m_index) {
        Index index;
        for (const QString &type : types()) {
            const QString typePath = m_root + QLatin1Char('/') + type;
            for (const QString &name : namesOf(type)) {
                for (const auto &[language, path] : languagesOf(typePath + QLatin1Char('/') + name)) {
                    const QResource entry(path);
                    index[type][name][language] = _resInfo{path, static_cast<std::uint32_t>(entry.uncompressedSize())};
                }
            }
        }
        m_index = std::move(index);
    }
    return *m_index;
}

const QStringList &KxResource::types() const
{
    if (!m_types)
        m_types = subfolders(m_root);
    return *m_types;
}

const QStringList &KxResource::namesOf(const QString &type) const
{
    auto names = m_names.find(type);
    if (names == m_names.end())
        names = m_names.emplace(type, subfolders(m_root + QLatin1Char('/') + type)).first;
    return names->second;
}

QString KxResource::findResource(const QString &type, const QString &name) const
{
    // The entry's own folder, as the index would hold it: a reader that takes a few entries does
    // not list the whole tree.
    if (!type.isEmpty() && !name.isEmpty()) {
        const auto languages = languagesOf(m_root + QLatin1Char('/') + type + QLatin1Char('/') + name);
        if (!languages.empty())
            return languages.begin()->second;
    }
    return searchModule(type, name);
}

QString KxResource::searchModule(const QString &type, const QString &name) const
{
    if (type.isEmpty() || name.isEmpty())
        return {};
    const QString foundType = findIgnoringCase(types(), type);
    if (foundType.isEmpty())
        return {};
    const QString foundName = findIgnoringCase(namesOf(foundType), name);
    if (foundName.isEmpty())
        return {};
    const auto languages = languagesOf(m_root + QLatin1Char('/') + foundType + QLatin1Char('/') + foundName);
    return languages.empty() ? QString() : languages.begin()->second;
}

std::unique_ptr<QBuffer> KxResource::getResourceStream(const QString &type, const QString &name) const
{
    const QString handle = findResource(type, name);
    if (handle.isEmpty())
        return nullptr;
    const QResource entry(handle);
    const qint64 size = entry.uncompressedSize();
    if (!entry.isValid() || size <= 0)
        return nullptr;
    const QByteArray bytes = entry.uncompressedData();
    if (bytes.isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Plain, QStringLiteral("no hlock"),
                                             buttonBit(MessageButton::Ok));
        return nullptr;
    }
    // The stream keeps its own copy: it outlives the reader and the module's registration.
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    if (stream->write(bytes) != size)
        return nullptr;
    stream->seek(0);
    return stream;
}
