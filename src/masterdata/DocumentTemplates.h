#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class DBAdapter;
class IdSource;
class KxSQL;

// One global document template (table dc) as its list shows it: every column as text.
struct DocumentTemplate {
    QString name;
    QString type;
    QString path;
    QString copies;
    QString id;

    bool operator==(const DocumentTemplate &) const = default;
};

// A text that should be a whole number and is not; the application's handler shows the message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

// The template's copies as a number; a text that is no whole number raises ConversionError.
int copiesOf(const DocumentTemplate &document);
// The path as templates are stored: every backslash a forward slash.
QString storedTemplatePath(const QString &path);

// Reads and writes the global document templates; every change is stored at once.
class DocumentTemplates {
public:
    DocumentTemplates(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids);

    // Every template in name order.
    QList<DocumentTemplate> load();
    // Stores a new template under a new id, its path with forward slashes; returns the stored
    // template, its id empty when no id could be drawn (then nothing is stored).
    DocumentTemplate add(const DocumentTemplate &document);
    // Stores name, type, path (with forward slashes) and copies of the template with the id;
    // nothing when its row is gone (the user was told).
    std::optional<DocumentTemplate> update(const DocumentTemplate &document);
    // False when the database refused it; a template deleted elsewhere meanwhile is told so.
    bool remove(const QString &id);

private:
    QString column(const QString &key) const;
    // The id as the statement's condition: an integer, or a condition no row meets.
    QString idCondition(const QString &id) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    IdSource &m_ids;
};
