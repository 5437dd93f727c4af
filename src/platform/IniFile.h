#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// An INI file with the semantics of the Windows profile functions, which the stored files keep:
// sections and keys match regardless of case, blanks around keys and values are dropped and a
// value enclosed in matching quotes loses them, the first of duplicate sections or keys counts.
// Every read sees the file as it is on disk; every write reaches the disk at once, atomically,
// keeps the order and the untouched lines of the file, and creates the file when it is missing.
class IniFile {
public:
    enum class Access {
        Shared,  // created readable by everybody
        Private, // holds passwords or personal data: created readable by the owner only
    };

    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    explicit IniFile(QString fileName, Access access = Access::Shared);

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Read by the program's integer rule (SafeStrToInt).
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Any integer but 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // The value reads back as it was written: one with blanks at its ends or enclosed in quotes
    // is written in quotes. A value holding CR or LF is refused, and so is a section or key that
    // would not read back as itself; false when refused or when the file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    // The whole file made new of the entries, as writeString would write them one by one into an
    // empty file, and put in place at once: a failure leaves the file as it was. False, writing
    // nothing, when an entry is refused or the file cannot be written.
    bool replaceWith(const QList<Entry> &entries);
    // Why the last write of this object did not reach the disk, as the system tells it (a full
    // disk, a folder missing); empty after a refused entry or a write that succeeded.
    const QString &errorString() const { return m_errorString; }

    QStringList readSections() const;
    // The keys of a section in file order.
    QStringList readSection(const QString &section) const;
    // The "key=value" lines of a section in file order.
    QStringList readSectionValues(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

private:
    // The value as the file holds it now; none when the section or key is missing.
    std::optional<QString> valueOf(const QString &section, const QString &key) const;

    QString m_fileName;
    Access m_access;
    QString m_errorString;
};
