/*
 * Lists the filter texts, Writer formats before the catch-all.
 */
#include "app/WriterDocumentFilters.h"

QStringList writerDocumentFilters()
{
    return {QStringLiteral("Writer-Dokumente (*.odt *.fodt *.ott *.sxw)"), QStringLiteral("Alle Dateien (*)")};
}
