/*
 * Keeps a rental object's picture entries in a small in-memory table and the matching files in the
 * picture folder. Adding copies the file at once and appends an entry, while removing takes out
 * only the entry and remembers its PICTURE text. The remembered files are dealt with by
 * deleteUnusedFiles, which needs the other objects' lists as otherObjectsLists reads them. One
 * helper turns stored texts into disk paths, for opening and comparing alike.
 */
#include "masterdata/RentObjectPictures.h"

#include "app/MD5Checksum.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "masterdata/SearchListRows.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The order matters: the methods below read NAME as value 0 and PICTURE as value 1 of a record.
const QStringList Header = {QStringLiteral("NAME"), QStringLiteral("PICTURE")};

QString slashed(QString path)
{
    return path.replace(u'\\', u'/');
}

// Backslashes are turned first, so that the test for an absolute path and the join see one form.
// With the program folder C:/App, ".\Bilder\a.jpg" becomes "C:/App/./Bilder/a.jpg".
QString inProgramFolderUnlessAbsolute(const QString &path)
{
    const QString forward = slashed(path);
    return QDir::isAbsolutePath(forward) ? forward : AppPaths::programFolder() + u'/' + forward;
}

// Reads the raw list into a temporary table and compares the PICTURE of its records. Equal text is
// enough; otherwise the canonical paths decide, so a relative and an absolute text for the same
// file count as one. Comparing texts alone would let a file be deleted that another entry still
// names in a different spelling.
bool listNames(const QString &listText, const QString &picture)
{
    if (listText.isEmpty())
        return false;
    TMiniDB db;
    db.WriteRawText(listText);
    const QString wanted = QFileInfo(RentObjectPictures::fileOfPicture(picture)).canonicalFilePath();
    for (qsizetype i = 0; i < db.GetRecordCount(); ++i) {
        const QString other = db.GetRecordText(i).value(1);
        if (other == picture || QFileInfo(RentObjectPictures::fileOfPicture(other)).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

} // namespace

RentObjectPictures::RentObjectPictures(QString folderSetting) : m_folderSetting(std::move(folderSetting))
{
    m_list.CreateDBText(Header);
}

// An empty text leaves the table as it is, which after construction means no entries but the two
// columns in place.
void RentObjectPictures::load(const QString &listText)
{
    if (listText.isEmpty())
        return;
    m_list.ClearDB();
    m_list.WriteRawText(listText);
}

QStringList RentObjectPictures::names() const
{
    QStringList result;
    for (qsizetype i = 0; i < m_list.GetRecordCount(); ++i)
        result << m_list.GetRecordText(i).value(0);
    return result;
}

QString RentObjectPictures::picture(qsizetype index) const
{
    return m_list.GetRecordText(index).value(1);
}

QString RentObjectPictures::folderOnDisk() const
{
    return inProgramFolderUnlessAbsolute(m_folderSetting);
}

QString RentObjectPictures::fileOfPicture(const QString &picture)
{
    return inProgramFolderUnlessAbsolute(picture);
}

// The entry is appended last, after the copy is committed, so a refused add leaves the list
// unchanged.
RentObjectPictures::AddResult RentObjectPictures::add(const QString &chosenFile)
{
    const QString folder = folderOnDisk();
    if (!QFileInfo(folder).isDir())
        return AddResult::FolderMissing;
    const QFileInfo chosen(chosenFile);
    if (QFileInfo::exists(folder + u'/' + chosen.fileName()))
        return AddResult::NameExists;
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly))
        return AddResult::Unreadable;
    const QByteArray bytes = source.readAll();
    CMD5Checksum digest;
    digest.Update(bytes);
    // Only the part after the last dot is kept: "haus.see.jpg" gives ".jpg", and a name without a
    // suffix gets no trailing dot.
    const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
    const QString stored = digest.Final() + suffix;
    // QSaveFile puts the new content in place only at commit. The digest name may already belong
    // to an identical picture in use, and a failed write must not damage that file.
    QSaveFile target(folder + u'/' + stored);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return AddResult::Unreadable;
    // PICTURE starts with the setting as configured, not with the resolved folder, so a relative
    // setting stays valid when the program folder moves.
    m_list.NewRecordText(withoutSeparators({chosen.fileName(), m_folderSetting + u'/' + stored}));
    return AddResult::Added;
}

void RentObjectPictures::remove(qsizetype index)
{
    if (index < 0 || index >= m_list.GetRecordCount())
        return;
    // The text must be read before the record goes; afterwards the index would mean the next entry
    // or none.
    m_removed << picture(index);
    m_list.DelteRecord(index);
}

void RentObjectPictures::deleteUnusedFiles(const QStringList &otherStoredLists)
{
    for (const QString &removed : std::as_const(m_removed)) {
        // The object's own list is asked too, because the same picture may be entered twice or
        // have been added again after its removal.
        bool named = listNames(text(), removed);
        for (const QString &other : otherStoredLists)
            named = named || listNames(other, removed);
        if (!named)
            QFile::remove(fileOfPicture(removed));
    }
    m_removed.clear();
}

QStringList RentObjectPictures::otherObjectsLists(KxSQL &sql, const DBAdapter &dictionary, int objectId)
{
    const QString picturesColumn = dictionary.getFieldName(DBTables::RO, QStringLiteral("PICTURES"));
    // A new object passes -1 as its id.
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                          QStringLiteral(" <> ") + QString::number(objectId);
    QStringList lists;
    if (!sql.Select(dictionary.getTableName(DBTables::RO), picturesColumn, where))
        return lists;
    for (const QStringList &row : searchListRows(sql, {picturesColumn}))
        lists << row.first();
    return lists;
}

QString RentObjectPictures::addErrorComment(AddResult result)
{
    switch (result) {
    case AddResult::FolderMissing:
        return QStringLiteral("Ordner nicht gefunden!");
    case AddResult::NameExists:
        return QStringLiteral("Datei schon vorhanden!");
    case AddResult::Unreadable:
        return QStringLiteral("Datei nicht lesbar!");
    case AddResult::Added:
        break;
    }
    return {};
}

// Only the missing folder needs the object: its message quotes the setting as configured. Added
// gives an empty text.
QString RentObjectPictures::addErrorText(AddResult result) const
{
    switch (result) {
    case AddResult::FolderMissing:
        return QStringLiteral("Der Ordner \"") + m_folderSetting +
               QStringLiteral("\"\n konnte nicht gefunden werden\r\nBitte überprüfen Sie Ihre Schreibrechte und "
                              "versuchen es erneut!\r\nDas Bild wurde NICHT hinzugefügt!");
    case AddResult::NameExists:
        return QStringLiteral("Es ist bereits ein Bild mit dem Namen vorhanden!\r\nBitte benennen Sie das Bild um und "
                              "versuchen Sie es erneut!\r\nDas Bild wurde NICHT hinzugefügt!");
    case AddResult::Unreadable:
        return QStringLiteral("Das Bild konnte nicht gelesen oder kopiert werden!\r\nDas Bild wurde NICHT "
                              "hinzugefügt!");
    case AddResult::Added:
        break;
    }
    return {};
}
