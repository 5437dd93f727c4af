#pragma once

#include <QString>

class DBAdapter;
class IChartDialogFactory;
class KxSQL;

// The document templates of a booking's rental object: the global ones of table dc and the
// object's own list in its DOCUMENTS column. Statements run on the main component and replace its
// current result; names and types reach SQL escaped by the component.
class DocumentTemplates {
public:
    DocumentTemplates(KxSQL &sql, const DBAdapter &dictionary);

    // The path of the template of this type for the rental object, or empty; copies gets its
    // copies (0 without one or for a copies text that is no whole number). An own template
    // replaces a global one of the same name; with several names the user chooses (without a
    // factory the first, which the chooser preselects, is taken).
    QString getAppDocument(const QString &appName, const QString &type, int &copies, IChartDialogFactory *dialogs);
    // The same, but copies keeps the caller's value unless the template chosen has a copies text:
    // a second document of one print run keeps the first one's copies.
    QString getAppDocumentKeepingCopies(const QString &appName, const QString &type, int &copies,
                                        IChartDialogFactory *dialogs);
    // The path of the template of this name, the object's own before the global one; copies is
    // written only when the template found has a copies text.
    QString getAppDocumentByName(const QString &appName, const QString &name, int &copies);
    // The name of the booking's rental object: the snapshot's when it is complete, else the
    // object's current one; empty without a booking (a negative id runs no statement).
    QString getActiveBookingApp(int bookingId);

private:
    // The object's DOCUMENTS text; empty when there is no row (or, onlyWithDocuments, none with
    // a list).
    QString ownDocuments(const QString &appName, bool onlyWithDocuments);
    QString quoted(const QString &value) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
