#pragma once

#include <QStringList>

// The name filters of every dialog that picks a document or template to fill: the Writer formats
// the office fills first, then every file.
QStringList writerDocumentFilters();
