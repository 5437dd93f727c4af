#pragma once

#include <QBuffer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

// Reads the program's built-in pictures and layouts as memory streams. A module is a binary
// resource file (.rcc), data only, registered under a root of its own while the reader lives; an
// empty path, or one that does not load, means the program's own compiled-in resources under
// ProgramRoot. Below the root the tree is <type>/<name>/<language number>: a numeric type is
// written in decimal ("10"), and the chart and toolbar pictures lie under "PNG/IMG_…/1031". A
// reader keeps what it listed of the tree, so it serves one thread.
class KxResource {
public:
    // Where the program keeps its own resources.
    static const QString ProgramRoot;

    struct _resInfo {
        QString handle; // the entry's resource path
        std::uint32_t size = 0;
    };
    using Languages = std::map<std::uint16_t, _resInfo>;
    using Index = std::map<QString, std::map<QString, Languages>>;

    explicit KxResource(const QString &modulePath);
    ~KxResource();
    KxResource(const KxResource &) = delete;
    KxResource &operator=(const KxResource &) = delete;

    // The entry of the lowest language of type and name as indexed (case-sensitive); else the
    // module's entry found without regard to case; else an empty handle.
    QString findResource(const QString &type, const QString &name) const;
    // A copy of the entry's bytes, uncompressed, standing at position 0; none for a missing or
    // empty entry. An entry whose data cannot be read is reported as "no hlock".
    std::unique_ptr<QBuffer> getResourceStream(const QString &type, const QString &name) const;

    // The whole tree, listed at the first call.
    const Index &index() const;

private:
    QString searchModule(const QString &type, const QString &name) const;
    const QStringList &types() const;
    const QStringList &namesOf(const QString &type) const;

    QString m_modulePath; // the registered file; empty for the program's own resources
    QString m_mapRoot;
    QString m_root;
    mutable std::optional<Index> m_index;
    // The tree's type folders and each one's name folders, each listed once when first needed:
    // the search by case reads them here instead of listing the tree again for every missing entry.
    mutable std::optional<QStringList> m_types;
    mutable std::map<QString, QStringList> m_names;
};
