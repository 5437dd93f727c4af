#include "db/MappedFilePages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 FileSize = qint64(8) << 20;

// The kilobytes of this process's memory that the mapping at the address holds in its page tables,
// as /proc/self/smaps counts them ("Rss").
qint64 residentKilobytes(const uchar *mapped)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const quintptr address = reinterpret_cast<quintptr>(mapped);
    bool inMapping = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        bool isRange = false;
        if (dash > 0 && space > dash) {
            const quintptr start = line.left(dash).toULongLong(&isRange, 16);
            const quintptr end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            if (isRange) {
                inMapping = start <= address && address < end;
                continue;
            }
        }
        if (inMapping && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// A fresh mapping of a file in the system's cache holds none of its pages until they are read;
// populated, it holds them all, and so reads them without a fault each. A file this process has
// not mapped is no mapping to fill.
TEST(MappedFilePages, EveryPageOfTheFilesMappingIsInThePageTablesAfterwards)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("agency.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(QByteArray(FileSize, 'x')), FileSize);
    ASSERT_TRUE(file.flush());
    EXPECT_FALSE(MappedFilePages::populate(file.fileName()));

    const uchar *mapped = file.map(0, FileSize);
    ASSERT_NE(mapped, nullptr);
    EXPECT_LT(residentKilobytes(mapped), FileSize / 1024 / 2);
    EXPECT_TRUE(MappedFilePages::populate(file.fileName()));
    EXPECT_EQ(residentKilobytes(mapped), FileSize / 1024);
    EXPECT_FALSE(MappedFilePages::populate(folder.filePath(QStringLiteral("missing.sqlite"))));
}

} // namespace
