#pragma once

#include "db/Minidb.h"

#include <QString>
#include <QStringList>

class DBAdapter;
class KxSQL;

// The pictures of a rental object: a list of NAME (as the user chose it) and PICTURE (the
// picture folder setting, "/" and the MD5 digest of the bytes with the file's extension).
// Identical pictures share one stored file, so a removed entry's file is deleted only when the
// object is saved and no stored list names it any more; cancelling the editor keeps every file.
class RentObjectPictures {
public:
    enum class AddResult { Added, FolderMissing, NameExists, Unreadable };

    // The folder setting as stored in PICTURE texts ("./Bilder/" by default); a relative one lies
    // below the program folder, never the working folder.
    explicit RentObjectPictures(QString folderSetting);

    void load(const QString &listText);
    QString text() const { return m_list.RawText(); }
    QStringList names() const;
    qsizetype count() const { return m_list.GetRecordCount(); }
    // The PICTURE of the entry, empty past the end.
    QString picture(qsizetype index) const;

    // The setting resolved to a folder on disk.
    QString folderOnDisk() const;
    // A file path of a stored PICTURE text.
    static QString fileOfPicture(const QString &picture);

    AddResult add(const QString &chosenFile);
    void remove(qsizetype index);

    // Deletes the files of removed entries unless this list or one of the given stored lists
    // still names them. Called after the object was saved.
    void deleteUnusedFiles(const QStringList &otherStoredLists);

    // The stored PICTURES lists of every rental object but this one (-1: a new object).
    static QStringList otherObjectsLists(KxSQL &sql, const DBAdapter &dictionary, int objectId);

    // The messages of a refused add (header comment and text) for the folder setting.
    static QString addErrorComment(AddResult result);
    QString addErrorText(AddResult result) const;

private:
    QString m_folderSetting;
    TMiniDB m_list;
    QStringList m_removed;
};
