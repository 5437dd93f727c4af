/*
 * Checks a KxResource reader against a module built for the tests, comparing what it hands out
 * with the source files the module was made from. The tests follow an entry from the index of
 * types, names and languages, through the path that findResource gives, to the memory buffer that
 * getResourceStream returns. Later tests cover what happens when an entry is missing or empty, the
 * module cannot be loaded, two modules are open at once, or packed data is damaged. Tests that
 * watch for messages install a local recorder through a static setter and must take it out again
 * before the recorder is destroyed.
 */
#include "app/KxResource.h"

#include "platform/DialogService.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString Module = QStringLiteral(BRELVO_TEST_MODULE);
const QString ModuleSources = QStringLiteral(BRELVO_TEST_MODULE_SOURCES);

// A file that cannot be opened gives the same empty array as an empty file, so a wrong path shows
// up only in the comparison that uses the result.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sourceOf(const char *name)
{
    return contentsOf(ModuleSources + QLatin1Char('/') + QLatin1String(name));
}

TEST(KxResource, IndexesTypesNamesAndLanguagesOfTheModule)
{
    const KxResource module(Module);

    ASSERT_EQ(module.index().count("10"), 1u);
    const KxResource::Languages &about = module.index().at("10").at("TABOUTFORM");
    ASSERT_EQ(about.size(), 1u);
    // The index holds the unpacked size: this entry is stored compressed, yet its size must equal
    // the length of the source file.
    EXPECT_EQ(about.at(1031).size, static_cast<std::uint32_t>(sourceOf("aboutform.txt").size()));
    EXPECT_EQ(module.findResource("10", "TABOUTFORM"), about.at(1031).handle);
    EXPECT_FALSE(module.findResource("10", "TABOUTFORM").isEmpty());
    // Only entries named by a language number are languages.
    EXPECT_EQ(module.index().at("PNG").at("IMG_MULTI").size(), 2u);
}

TEST(KxResource, AnEntryIsHandedOutUncompressed)
{
    const KxResource module(Module);

    const std::unique_ptr<QBuffer> stream = module.getResourceStream("10", "TABOUTFORM");

    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->data(), sourceOf("aboutform.txt"));
    EXPECT_EQ(stream->pos(), 0);
}

TEST(KxResource, ATypeOfOtherCaseMissesTheIndexAndIsFoundByTheDirectSearch)
{
    const KxResource module(Module);

    EXPECT_EQ(module.index().count("png"), 0u);
    // Two empty paths would also compare equal, so the stream read below is what shows that the
    // lower-case type really leads to the entry.
    EXPECT_EQ(module.findResource("png", "img_block_normal"), module.findResource("PNG", "IMG_BLOCK_NORMAL"));
    const std::unique_ptr<QBuffer> stream = module.getResourceStream("png", "IMG_BLOCK_NORMAL");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->data(), sourceOf("block_normal.png"));
}

TEST(KxResource, OfSeveralLanguagesTheLowestNumberIsTaken)
{
    const KxResource module(Module);

    // The first call matches the index exactly; the second differs in case and goes through the
    // direct search. Both routes must choose the same language.
    const std::unique_ptr<QBuffer> indexed = module.getResourceStream("PNG", "IMG_MULTI");
    const std::unique_ptr<QBuffer> searched = module.getResourceStream("Png", "img_multi");

    ASSERT_NE(indexed, nullptr);
    ASSERT_NE(searched, nullptr);
    EXPECT_EQ(indexed->data(), "Deutsch");
    EXPECT_EQ(searched->data(), "Deutsch");
}

TEST(KxResource, MissingAndEmptyEntriesGiveNoStream)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    const KxResource module(Module);

    // The entry is in the index with size 0, so the null stream below comes from its emptiness and
    // not from a failed lookup.
    EXPECT_EQ(module.index().at("10").at("EMPTY").at(1031).size, 0u);
    EXPECT_EQ(module.getResourceStream("10", "EMPTY"), nullptr);
    EXPECT_EQ(module.getResourceStream("10", "NOTHERE"), nullptr);
    EXPECT_EQ(module.getResourceStream("11", "TABOUTFORM"), nullptr);
    EXPECT_EQ(module.getResourceStream("", "TABOUTFORM"), nullptr);
    EXPECT_EQ(module.getResourceStream("10", ""), nullptr);
    EXPECT_TRUE(module.findResource("10", "NOTHERE").isEmpty());

    // The recorder is a local object, so the static pointer has to be cleared before the test
    // returns.
    DialogService::setInstance(nullptr);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST(KxResource, APngStreamHasItsFilesSizeStandsAtTheStartAndDecodes)
{
    const QByteArray file = sourceOf("block_normal.png");
    std::unique_ptr<QBuffer> stream;
    {
        const KxResource module(Module);
        stream = module.getResourceStream("PNG", "IMG_BLOCK_NORMAL");
    }

    // The stream outlives the reader and its module.
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), file.size());
    EXPECT_EQ(stream->pos(), 0);
    QImage picture;
    ASSERT_TRUE(picture.load(stream.get(), "PNG"));
    EXPECT_EQ(picture.size(), QSize(19, 20));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0xC0, 0x30, 0x30));
}

class UnloadableModule : public ::testing::TestWithParam<const char *> {};

TEST_P(UnloadableModule, FallsBackToTheProgramsOwnResources)
{
    QTemporaryDir folder;
    const QString notAModule = folder.filePath("not-a-module.rcc");
    QFile text(notAModule);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no resources in here");
    text.close();
    // The temporary file's path is known only at run time, so the parameter list carries a
    // placeholder that is replaced here. The other parameters pass through unchanged.
    const QString path = QString::fromUtf8(GetParam()).replace("<not a module>", notAModule);

    const KxResource module(path);

    EXPECT_EQ(module.findResource("TEST", "OWN_PICTURE"), KxResource::ProgramRoot + "/TEST/OWN_PICTURE/1031");
    const std::unique_ptr<QBuffer> stream = module.getResourceStream("TEST", "OWN_PICTURE");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->data(), "built into the program");
    // The fallback reaches the program's own entries only; an entry of the test module must stay
    // unknown here.
    EXPECT_TRUE(module.findResource("10", "TABOUTFORM").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnloadableModule, ::testing::Values("", "/nonexistent/module.rcc", "<not a module>"));

TEST(KxResource, TwoModulesAreReadSideBySide)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath("copy.rcc");
    ASSERT_TRUE(QFile::copy(Module, copy));

    const KxResource first(Module);
    {
        const KxResource second(copy);
        // Both files have the same content, so differing paths show that each reader keeps its
        // module under a root of its own.
        EXPECT_NE(second.findResource("10", "TABOUTFORM"), first.findResource("10", "TABOUTFORM"));
    }
    // The second reader is gone by now. Its destruction must not take away the data of the first.
    const std::unique_ptr<QBuffer> stream = first.getResourceStream("10", "TABOUTFORM");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->data(), sourceOf("aboutform.txt"));
}

TEST(KxResource, AnEntryWhoseDataCannotBeReadIsReportedAsNoHlock)
{
    // Break the deflate data of the one compressed entry: its stored size stays, its data is lost.
    const QByteArray about = sourceOf("aboutform.txt");
    QByteArray rcc = contentsOf(Module);
    // Compressed data starts with its unpacked size as four big-endian bytes, followed by the zlib
    // stream, whose first byte is 0x78 here.
    QByteArray sizeAndZlibHeader(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(about.size()), sizeAndZlibHeader.data());
    sizeAndZlibHeader.append('\x78');
    const qsizetype at = rcc.indexOf(sizeAndZlibHeader);
    ASSERT_GE(at, 0);
    // The pattern must occur exactly once, otherwise the changed byte could land in another entry.
    ASSERT_EQ(rcc.indexOf(sizeAndZlibHeader, at + 1), -1);
    // Offsets 0 to 3 hold the size and 4 to 5 the zlib header, so 6 is the first deflate byte. In
    // 0xFF the two type bits are both set, which gives type 3.
    rcc[at + 6] = '\xFF'; // a deflate block of the reserved type
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.rcc");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rcc);
    file.close();
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);

    const KxResource module(broken);
    const std::unique_ptr<QBuffer> stream = module.getResourceStream("10", "TABOUTFORM");

    // Cleared before the first ASSERT that follows, because a failing ASSERT leaves the test at
    // once and the pointer would outlive the recorder.
    DialogService::setInstance(nullptr);
    EXPECT_EQ(stream, nullptr);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "no hlock");
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Plain);
    // The damage is confined to one entry; the rest of the same module can still be read.
    EXPECT_NE(module.getResourceStream("PNG", "IMG_BLOCK_NORMAL"), nullptr);
}

} // namespace
