#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class IDocumentService;

// What became of one record of a print run.
enum class RecordPrint {
    Printed,    // its documents were printed, or left open as asked
    Passed,     // nothing to print (the user was told why); the run goes on
    NotPrinted, // its document is shown unprinted and the user was told: the run stops here
};

// How a run's message names its records: none, one and %1 of them, and what became of the
// records after the one not printed, a sentence that lists them in place of %1.
struct PrintRunNames {
    QString none;
    QString one;
    QString many;
    QString rest;
};

// Prints records one after another and stops at the first one that was not printed: without a
// printer every later record would fail the same way. The user reads that record's document and
// one message, which says also how many records were printed before it and names the records after
// it, which are not touched.
class PrintRun {
public:
    PrintRun(IDocumentService &documents, PrintRunNames names);
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // Runs the record's print unless the run has stopped; false once it has. The names are those
    // of the records the run leaves undone should this one not be printed.
    bool next(const std::function<RecordPrint()> &printRecord, const QStringList &namesAfter);
    // What the message of a record not printed adds about the run: the records printed before and
    // the ones left undone, a sentence left out when there are none.
    QString progress() const;

private:
    IDocumentService &m_documents;
    PrintRunNames m_names;
    QStringList m_namesAfter;
    int m_printed = 0;
    bool m_stopped = false;
};
