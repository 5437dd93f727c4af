#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <map>

class KxSQL;
class QWidget;

// A global template of a document type as a print command offers it.
struct TemplateCandidate {
    QString source; // "GL": a row of table dc
    QString name;
    QString path;
    QString copies; // COPYS as stored
};

// By name in byte order, one entry per name.
using TemplateCandidates = std::map<QString, TemplateCandidate, ByteOrderLess>;

// Finds the global template a print command uses for a document type: the only one, or the one
// the user picks in the choice dialog when there are several. The main window's offer and the
// report form's lists use it.
class DocumentChooser {
public:
    // The choice dialog opens over the owner.
    DocumentChooser(KxSQL &sql, QWidget *owner);

    // The template's path, empty when the type has none or none was chosen; copies is the
    // template's COPYS read as a number (0 when empty or unreadable, or without a template).
    QString chooseDocument(const QString &type, int &copies);

    // The templates of the type; of rows with one name the one read last counts.
    TemplateCandidates globalTemplates(const QString &type);

private:
    // The row selected when the dialog closes, however it is closed; null without one.
    const TemplateCandidate *choose(const TemplateCandidates &candidates);

    KxSQL &m_sql;
    QWidget *m_owner;
};
