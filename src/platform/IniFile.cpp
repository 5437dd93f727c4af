/*
 * Reads and changes settings in a text file of sections and key=value lines. No content is kept
 * between calls: a lookup parses the whole file, and a single change parses it, edits the list of
 * lines and writes it back through QSaveFile, which replaces the old file only on commit. Lines
 * not touched are saved from their raw text, so comments and spacing survive. Names are compared
 * without regard to case, and the first of several equal sections or keys counts.
 */
#include "platform/IniFile.h"

#include "platform/SaveLeftovers.h"
#include "platform/StrToInt.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <optional>

namespace {

// Only raw is saved; the other fields serve lookups. A changed line is therefore built anew with
// parseLine(), so that they agree. Comments and blank lines have neither section nor key.
struct Line {
    QString raw;
    std::optional<QString> section; // set on a "[section]" line
    std::optional<QString> key;     // set on a "key=value" line
    QString value;
};

struct Document {
    QList<Line> lines;
    QString lineEnd = QStringLiteral("\n");
};

QString unquoted(const QString &value)
{
    // Strips one pair at most. The size check keeps a lone quote character from counting as its
    // own closing quote.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A value the reader would trim or unquote is enclosed in quotes, which the reader removes again.
QString storedValue(const QString &value)
{
    // The test runs the reader's own steps. A value with a leading blank would come back shorter
    // and gets quotes; "x" including its quotes is stored as ""x"", of which the reader strips the
    // outer pair.
    return unquoted(value.trimmed()) == value ? value : u'"' + value + u'"';
}

Line parseLine(const QString &raw)
{
    Line line{raw, std::nullopt, std::nullopt, {}};
    const QString trimmed = raw.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        // For [Main] the bracket is at 5, so 4 characters are taken. Without a closing bracket the
        // length -1 makes mid() take the rest of the line.
        line.section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // A line starting with = has no name and yields no key. Only the first = splits: a=b=c gives
    // the key a with the value b=c.
    if (equals > 0) {
        line.key = trimmed.left(equals).trimmed();
        line.value = unquoted(trimmed.mid(equals + 1).trimmed());
    }
    return line;
}

Document load(const QString &fileName)
{
    Document document;
    QFile file(fileName);
    // A missing file gives an empty document, so reads yield their defaults and the first write
    // creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return document;
    const QString text = TextCodec::decodeTextFile(file.readAll());
    // One CRLF anywhere decides the line end of the whole file at the next save.
    if (text.contains(QStringLiteral("\r\n")))
        document.lineEnd = QStringLiteral("\r\n");
    QStringList rawLines = text.split(u'\n');
    // The split leaves an empty piece after the final line end; kept, it would add a blank line at
    // each save.
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.removeLast();
    for (QString raw : rawLines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        document.lines.append(parseLine(raw));
    }
    return document;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [first, end) of the lines of the first section of that name, first being the header.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const Document &document, const QString &section)
{
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        if (!document.lines[i].section || !sameName(*document.lines[i].section, wanted))
            continue;
        qsizetype end = i + 1;
        // Runs to the next header or the end of the file. Keys ahead of the first header belong to
        // no section and are not found.
        while (end < document.lines.size() && !document.lines[end].section)
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const Document &document, const QString &section, const QString &key)
{
    const auto range = findSection(document, section);
    if (!range)
        return std::nullopt;
    const QString wanted = key.trimmed();
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        if (document.lines[i].key && sameName(*document.lines[i].key, wanted))
            return i;
    }
    return std::nullopt;
}

// False with the system's reason in error when the file could not be put in place whole.
bool save(const Document &document, const QString &fileName, IniFile::Access access, QString &error)
{
    error.clear();
    QString text;
    for (const Line &line : document.lines)
        text += line.raw + document.lineEnd;
    SaveLeftovers::remove(fileName);
    QSaveFile file(fileName);
    // Unbuffered, so that the write itself tells whether all of it reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // Set while the file is still empty, so the content is not written under wider rights first.
    if (access == IniFile::Access::Private)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A write cut short, as on a full disk, is no error of the device: the file would be put in
    // place cut.
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString().isEmpty() ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Only what reads back as the same section, key and value is written: a name or value that
// would split a line, end a section header, or read as a comment or another key is refused.
bool writable(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    // The key a=b with the value 1 would read back as the key a with the value b=1, and a ] in the
    // section name would end its header early.
    return !holdsLineBreak(value) && !holdsLineBreak(section) && !holdsLineBreak(key) && !name.isEmpty() &&
           !section.contains(u']') && !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';');
}

// The key's line set or added in its section, the section added at the end where it is missing;
// false when the value would not read back.
bool put(Document &document, const QString &section, const QString &key, const QString &value)
{
    if (!writable(section, key, value))
        return false;
    const QString line = key.trimmed() + u'=' + storedValue(value);
    if (const auto index = findKey(document, section, key)) {
        // The whole line is replaced, so the key takes the caller's spelling and loses any spacing
        // around the =.
        document.lines[*index] = parseLine(line);
    } else if (const auto range = findSection(document, section)) {
        qsizetype insertAt = range->second;
        // Steps back over the blank lines closing the section, so the gap before the next header
        // remains. With [A], x=1, a blank line and [B] at 0 to 3, the range ends at 3 and the new
        // line goes in at 2. The bound keeps it below its own header.
        while (insertAt > range->first + 1 && document.lines[insertAt - 1].raw.trimmed().isEmpty())
            --insertAt;
        document.lines.insert(insertAt, parseLine(line));
    } else {
        document.lines.append(parseLine(u'[' + section.trimmed() + u']'));
        document.lines.append(parseLine(line));
    }
    return true;
}

} // namespace

IniFile::IniFile(QString fileName, Access access) : m_fileName(std::move(fileName)), m_access(access) {}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return valueOf(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> value = valueOf(section, key);
    return value ? SafeStrToInt(*value, defaultValue) : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default passes through the integer read as 1 or 0, and any number but 0 counts as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_errorString.clear();
    Document document = load(m_fileName);
    // False with an empty error string means the entry was refused and the file not touched; a
    // failed save sets the reason.
    return put(document, section, key, value) && save(document, m_fileName, m_access, m_errorString);
}

bool IniFile::replaceWith(const QList<Entry> &entries)
{
    m_errorString.clear();
    // Starts from nothing rather than from the present file, whose comments and other entries are
    // dropped. All entries are checked before the save, so a refused one leaves the file as it
    // was.
    Document document;
    for (const Entry &entry : entries) {
        if (!put(document, entry.section, entry.key, entry.value))
            return false;
    }
    return save(document, m_fileName, m_access, m_errorString);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::readSections() const
{
    QStringList sections;
    for (const Line &line : load(m_fileName).lines) {
        if (line.section && !sections.contains(*line.section, Qt::CaseInsensitive))
            sections << *line.section;
    }
    return sections;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    const Document document = load(m_fileName);
    if (const auto range = findSection(document, section)) {
        for (qsizetype i = range->first + 1; i < range->second; ++i) {
            if (document.lines[i].key && !keys.contains(*document.lines[i].key, Qt::CaseInsensitive))
                keys << *document.lines[i].key;
        }
    }
    return keys;
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList keys;
    QStringList values;
    const Document document = load(m_fileName);
    if (const auto range = findSection(document, section)) {
        for (qsizetype i = range->first + 1; i < range->second; ++i) {
            const Line &line = document.lines[i];
            // Later duplicates are skipped, as a lookup by name would not reach them either. The
            // value comes without its quotes: a = "x" is listed as a=x.
            if (line.key && !keys.contains(*line.key, Qt::CaseInsensitive)) {
                keys << *line.key;
                values << *line.key + u'=' + line.value;
            }
        }
    }
    return values;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(load(m_fileName), section).has_value();
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(load(m_fileName), section, key).has_value();
}

std::optional<QString> IniFile::valueOf(const QString &section, const QString &key) const
{
    const Document document = load(m_fileName);
    if (const auto index = findKey(document, section, key))
        return document.lines[*index].value;
    return std::nullopt;
}

bool IniFile::eraseSection(const QString &section)
{
    Document document = load(m_fileName);
    const auto range = findSection(document, section);
    // A section that is not there counts as erased, and the file is not rewritten.
    if (!range)
        return true;
    // Takes the header and all lines up to the next one, comments and blank lines included.
    document.lines.remove(range->first, range->second - range->first);
    return save(document, m_fileName, m_access, m_errorString);
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    Document document = load(m_fileName);
    const auto index = findKey(document, section, key);
    if (!index)
        return true;
    document.lines.removeAt(*index);
    return save(document, m_fileName, m_access, m_errorString);
}
