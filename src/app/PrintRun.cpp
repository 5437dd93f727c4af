/*
 * Walks a batch of print jobs through one shared state: next() first hands the document service a
 * note built by progress(), then runs the caller's callback and counts its outcome. The first
 * NotPrinted sets a flag that is never reset, so later calls return false without running their
 * callback. The destructor clears the note.
 */
#include "app/PrintRun.h"

#include "app/IDocumentService.h"

#include <utility>

PrintRun::PrintRun(IDocumentService &documents, PrintRunNames names) : m_documents(documents), m_names(std::move(names))
{
}

PrintRun::~PrintRun()
{
    m_documents.setNotPrintedNote(QString());
}

bool PrintRun::next(const std::function<RecordPrint()> &printRecord, const QStringList &namesAfter)
{
    if (m_stopped)
        return false;
    m_namesAfter = namesAfter;
    // Set before the callback runs, so a message raised during the print can already carry it; the
    // count excludes this record.
    m_documents.setNotPrintedNote(progress());
    switch (printRecord()) {
    case RecordPrint::Printed:
        ++m_printed;
        break;
    case RecordPrint::Passed:
        break;
    case RecordPrint::NotPrinted:
        m_stopped = true;
        break;
    }
    return !m_stopped;
}

QString PrintRun::progress() const
{
    // With 3 printed, the %1 in many becomes 3 before that text fills the sentence.
    const QString printed = m_printed == 0 ? QStringLiteral("Davor wurde %1 gedruckt.").arg(m_names.none)
                            : m_printed == 1
                                ? QStringLiteral("Davor wurde %1 gedruckt.").arg(m_names.one)
                                : QStringLiteral("Davor wurden %1 gedruckt.").arg(m_names.many.arg(m_printed));
    if (m_namesAfter.isEmpty())
        return printed;
    return printed + u' ' + m_names.rest.arg(m_namesAfter.join(QStringLiteral(", ")));
}
