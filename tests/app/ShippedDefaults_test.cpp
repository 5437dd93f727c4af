#include "app/ShippedDefaults.h"

#include "support/FileSizeLimit.h"
#include "support/KxsqlTestConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::IsEmpty;

// The files below the folder, relative to it, with their contents.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QFile file(found.next());
        files.insert(QDir(folder).relativeFilePath(file.fileName()),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// Keeps the warnings of the shipped defaults while it lives, instead of printing them.
class TracedWarnings {
public:
    TracedWarnings() { m_previous = qInstallMessageHandler(&TracedWarnings::keep); }
    ~TracedWarnings() { qInstallMessageHandler(m_previous); }
    TracedWarnings(const TracedWarnings &) = delete;
    TracedWarnings &operator=(const TracedWarnings &) = delete;

    static QStringList &texts()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && QByteArray(context.category) == "brelvo.shippeddefaults")
            texts() << text;
    }

    QtMessageHandler m_previous;
};

class ShippedDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        shipped = filesBelow(KxsqlTestConnection::shippedProgramFolder());
        ASSERT_FALSE(shipped.isEmpty());
        TracedWarnings::texts().clear();
    }

    // The traced failures name exactly these files of the folder, in any order.
    void expectTraced(const QStringList &relativePaths) const
    {
        QStringList expected;
        for (const QString &file : relativePaths)
            expected << QStringLiteral("Shipped default not installed: ") + QDir(home.path()).filePath(file);
        QStringList traced;
        for (const QString &text : TracedWarnings::texts())
            traced << text.section(QStringLiteral(" - "), 0, 0);
        expected.sort();
        traced.sort();
        EXPECT_EQ(traced, expected);
    }

    QTemporaryDir home;
    QMap<QString, QByteArray> shipped;
};

// A write that fails part way leaves neither the cut file nor its temporary file: the file counts as
// missing, is traced, and a later start installs it whole.
TEST_F(ShippedDefaults, AFileThatCannotBeWrittenWholeIsLeftOutAndTraced)
{
    constexpr qsizetype Limit = 1000;
    QMap<QString, QByteArray> small;
    QStringList large;
    for (auto file = shipped.cbegin(); file != shipped.cend(); ++file) {
        if (file.value().size() <= Limit)
            small.insert(file.key(), file.value());
        else
            large << file.key();
    }
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty());
    {
        const TracedWarnings warnings;
        const FileSizeLimit fullDisk(Limit);
        installShippedDefaults(home.path());
    }
    EXPECT_EQ(filesBelow(home.path()), small);
    expectTraced(large);

    TracedWarnings::texts().clear();
    {
        const TracedWarnings warnings;
        installShippedDefaults(home.path());
    }
    EXPECT_EQ(filesBelow(home.path()), shipped);
    EXPECT_THAT(TracedWarnings::texts(), IsEmpty());
}

// A file where a folder belongs: the files of that folder are traced and left out, the others are
// installed.
TEST_F(ShippedDefaults, AFolderThatCannotBeMadeLeavesOutItsFilesAlone)
{
    QFile blocking(QDir(home.path()).filePath(QStringLiteral("help")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    {
        const TracedWarnings warnings;
        installShippedDefaults(home.path());
    }
    QMap<QString, QByteArray> expected{{QStringLiteral("help"), QByteArray()}};
    QStringList help;
    for (auto file = shipped.cbegin(); file != shipped.cend(); ++file) {
        if (file.key().startsWith(QStringLiteral("help/")))
            help << file.key();
        else
            expected.insert(file.key(), file.value());
    }
    ASSERT_FALSE(help.isEmpty());
    EXPECT_EQ(filesBelow(home.path()), expected);
    expectTraced(help);
}

} // namespace
