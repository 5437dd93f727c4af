/*
 * Runs the picture list of a rent object against real files in temporary folders. Adding copies
 * the chosen file into the picture folder under a name made from a digest, so equal contents share
 * one stored file, while removing an entry changes just the list. The file goes when
 * deleteUnusedFiles runs and neither the list itself nor the stored lists passed in still name it.
 * The last test takes those lists from the database, once per engine.
 */
#include "MasterDataFixture.h"
#include "masterdata/RentObjectPictures.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text of a list without entries: the two column names, split by 0x1F and closed by 0x1D. It is
// the same beginning that text() gives a filled list.
QString storedEmptyList()
{
    return QStringLiteral("NAME\x1FPICTURE\x1D");
}

class RentObjectPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture folder has to exist beforehand, since add() answers FolderMissing instead of
        // creating it.
        QDir(program.path()).mkdir(QStringLiteral("Bilder"));
        // The chosen file lies outside the program folder, so storedFiles() counts just what add()
        // put there. Leaving SetUp closes the QFile, which brings the bytes to disk before a test
        // copies them.
        QFile file(chosenFolder.filePath(QStringLiteral("Haus.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JPEG bytes of a house");
    }

    QString chosen() const { return chosenFolder.filePath(QStringLiteral("Haus.jpg")); }
    QStringList storedFiles() const { return QDir(program.filePath("Bilder")).entryList(QDir::Files); }

    ScopedProgramFolder program;
    QTemporaryDir chosenFolder;
};

TEST_F(RentObjectPicturesTest, AddingStoresTheNameAndTheDigestFileTwiceOver)
{
    RentObjectPictures pictures(QStringLiteral("./Bilder/"));
    ASSERT_EQ(pictures.add(chosen()), RentObjectPictures::AddResult::Added);
    ASSERT_EQ(pictures.add(chosen()), RentObjectPictures::AddResult::Added);
    EXPECT_EQ(pictures.names(), (QStringList{"Haus.jpg", "Haus.jpg"}));
    // The folder is kept as given and another slash follows it, hence the double slash. The digest
    // is 32 upper-case hex digits, and the extension comes from the chosen file.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\./Bilder//[0-9A-F]{32}\\.jpg$")).match(pictures.picture(0)).hasMatch())
        << pictures.picture(0).toStdString();
    // Two entries with the same contents lead to the same digest, so both name one file and the
    // folder holds one file, not two.
    EXPECT_EQ(pictures.picture(0), pictures.picture(1));
    EXPECT_EQ(storedFiles().size(), 1);
    EXPECT_TRUE(QFile::exists(RentObjectPictures::fileOfPicture(pictures.picture(0))));
    EXPECT_TRUE(pictures.text().startsWith(QStringLiteral("NAME\x1FPICTURE\x1D")));
}

TEST_F(RentObjectPicturesTest, AMissingFolderAndAnExistingNameAreRefused)
{
    RentObjectPictures missing(QStringLiteral("./Fotos/"));
    EXPECT_EQ(missing.add(chosen()), RentObjectPictures::AddResult::FolderMissing);
    // The message quotes the folder this list was built with, so it is asked of the object; the
    // short comment is the same for any folder and is asked of the class.
    EXPECT_EQ(missing.addErrorText(RentObjectPictures::AddResult::FolderMissing),
              QStringLiteral("Der Ordner \"./Fotos/\"\n konnte nicht gefunden werden\r\nBitte überprüfen Sie Ihre "
                             "Schreibrechte und versuchen es erneut!\r\nDas Bild wurde NICHT hinzugefügt!"));
    EXPECT_EQ(RentObjectPictures::addErrorComment(RentObjectPictures::AddResult::FolderMissing),
              "Ordner nicht gefunden!");

    // The clash is with a file in the picture folder that bears the chosen file's own name. A
    // repeated name within the list is no clash, because the copies there are stored under their
    // digest.
    program.writeFile(QStringLiteral("Bilder/Haus.jpg"), "other");
    RentObjectPictures pictures(QStringLiteral("./Bilder/"));
    EXPECT_EQ(pictures.add(chosen()), RentObjectPictures::AddResult::NameExists);
    EXPECT_EQ(RentObjectPictures::addErrorComment(RentObjectPictures::AddResult::NameExists), "Datei schon vorhanden!");
    EXPECT_EQ(pictures.count(), 0);
}

TEST_F(RentObjectPicturesTest, AFileIsDeletedOnlyOnSaveAndOnlyWhenNoListNamesIt)
{
    RentObjectPictures pictures(QStringLiteral("./Bilder/"));
    ASSERT_EQ(pictures.add(chosen()), RentObjectPictures::AddResult::Added);
    ASSERT_EQ(pictures.add(chosen()), RentObjectPictures::AddResult::Added);
    const QString file = RentObjectPictures::fileOfPicture(pictures.picture(0));
    const QString stored = pictures.text();

    RentObjectPictures cancelled(QStringLiteral("./Bilder/"));
    cancelled.load(stored);
    // The second entry moves up to index 0 after the first removal, so removing index 0 twice
    // empties the list.
    cancelled.remove(0);
    cancelled.remove(0);
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_TRUE(QFile::exists(file)) << "nothing is deleted before the save";

    pictures.remove(0);
    pictures.deleteUnusedFiles({});
    EXPECT_TRUE(QFile::exists(file)) << "the second entry still names it";

    pictures.remove(0);
    // The list is empty by now, so the stored text passed in is the one thing that keeps the file.
    pictures.deleteUnusedFiles({stored});
    EXPECT_TRUE(QFile::exists(file)) << "another object's list still names it";

    // This list remembers the file from its own two removals. With no other list naming it, the
    // file now goes.
    cancelled.deleteUnusedFiles({});
    EXPECT_FALSE(QFile::exists(file));
}

// The stored lists of the other objects keep a shared file when one object drops it.
class RentObjectPicturesDb : public MasterDataTest {};

TEST_P(RentObjectPicturesDb, AFileAnotherObjectNamesSurvivesItsDeletion)
{
    ScopedProgramFolder program;
    QDir(program.path()).mkdir(QStringLiteral("Bilder"));
    program.writeFile(QStringLiteral("chosen/Haus.jpg"), "JPEG bytes");
    RentObjectPictures first(QStringLiteral("./Bilder/"));
    ASSERT_EQ(first.add(program.filePath(QStringLiteral("chosen/Haus.jpg"))), RentObjectPictures::AddResult::Added);
    const QString file = RentObjectPictures::fileOfPicture(first.picture(0));
    addRentObject(1, QStringLiteral("Haus"), -1);
    addRentObject(2, QStringLiteral("Hütte"), -1);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (const char *id : {"1", "2"}) {
        // Both objects store the same text and so share one picture file.
        ASSERT_TRUE(mainSql->Update(
            dictionary.getTableName(DBTables::RO), dictionary.getFieldName(DBTables::RO, QStringLiteral("PICTURES")),
            first.text(), QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, "ID") + " = " + id));
    }

    // Object 1 is left out of the result. Its row still names the file at this point, and counting
    // it would keep a file that the object itself is dropping.
    EXPECT_EQ(RentObjectPictures::otherObjectsLists(*mainSql, dictionary, 1), QStringList{first.text()});
    first.remove(0);
    first.deleteUnusedFiles(RentObjectPictures::otherObjectsLists(*mainSql, dictionary, 1));
    EXPECT_TRUE(QFile::exists(file));

    RentObjectPictures second(QStringLiteral("./Bilder/"));
    second.load(column(dictionary.getTableName(DBTables::RO),
                       dictionary.getFieldName(DBTables::RO, QStringLiteral("PICTURES")),
                       QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, "ID") + " = 2")
                    .value(0));
    second.remove(0);
    // Object 1's list is passed as it would look once saved empty: a header without records names
    // no file, so the last user's removal deletes it.
    second.deleteUnusedFiles({storedEmptyList()});
    EXPECT_FALSE(QFile::exists(file));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectPicturesDb);

} // namespace
