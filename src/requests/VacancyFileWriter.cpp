#include "requests/VacancyFileWriter.h"

#include "app/FileError.h"
#include "requests/VacancyFileText.h"
#include "requests/VacancyObjects.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void VacancyFileWriter::write(const QString &fileName, int64_t windowStart, int64_t windowEnd)
{
    const std::optional<QList<VacancyObject>> objects = readVacancyObjects(m_sql, m_dictionary, windowStart, windowEnd);
    if (!objects)
        throw FileError(QStringLiteral("Die Datei %1 wird nicht erstellt: die Belegung konnte nicht gelesen werden.")
                            .arg(fileName));
    const QByteArray text = vacancyFileText(*objects, windowStart, windowEnd);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    // The upload sends whatever file it finds: a half-written one must never take the old one's
    // place. Unbuffered, a short write shows in write()'s count, which a buffered flush can hide.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size() || !file.commit())
        throw FileError(
            QStringLiteral("Die Datei %1 kann nicht erstellt werden: %2").arg(fileName, file.errorString()));
}
