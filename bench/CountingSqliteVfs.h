#pragma once

// What SQLite read from its files in this process, every connection's: a file system of SQLite's
// (a VFS) over the default one and made the default, which hands every call on to it and counts
// the bytes and the calls of the reads: what a start read from the database, apart from what else
// the process reads (its libraries' files, fonts, the window system). Pages a connection maps (the
// index build beside's) are not read through calls and not counted; the program's own connection
// maps none.
#include <atomic>
#include <sqlite3.h>

namespace CountingSqliteVfs {

// Read by every thread's connections.
struct Counts {
    std::atomic<long long> bytes{0};
    std::atomic<long long> reads{0};
};

inline Counts &counts()
{
    static Counts counted;
    return counted;
}

namespace detail {

struct File {
    sqlite3_file base;
    sqlite3_file *real;
};

inline sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

inline sqlite3_vfs *realVfs(sqlite3_vfs *vfs)
{
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

inline int read(sqlite3_file *file, void *into, int amount, sqlite3_int64 offset)
{
    counts().bytes += amount;
    ++counts().reads;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xRead(real, into, amount, offset);
}

// The other calls on a file, handed on.
inline const sqlite3_io_methods &methods()
{
    static const sqlite3_io_methods handedOn{
        3,
        [](sqlite3_file *file) { return realOf(file)->pMethods->xClose(realOf(file)); },
        read,
        [](sqlite3_file *file, const void *from, int amount, sqlite3_int64 offset) {
            return realOf(file)->pMethods->xWrite(realOf(file), from, amount, offset);
        },
        [](sqlite3_file *file, sqlite3_int64 size) { return realOf(file)->pMethods->xTruncate(realOf(file), size); },
        [](sqlite3_file *file, int flags) { return realOf(file)->pMethods->xSync(realOf(file), flags); },
        [](sqlite3_file *file, sqlite3_int64 *size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); },
        [](sqlite3_file *file, int lock) { return realOf(file)->pMethods->xLock(realOf(file), lock); },
        [](sqlite3_file *file, int lock) { return realOf(file)->pMethods->xUnlock(realOf(file), lock); },
        [](sqlite3_file *file, int *held) { return realOf(file)->pMethods->xCheckReservedLock(realOf(file), held); },
        [](sqlite3_file *file, int operation, void *argument) {
            return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
        },
        [](sqlite3_file *file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); },
        [](sqlite3_file *file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); },
        [](sqlite3_file *file, int region, int size, int extend, void volatile **at) {
            return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, at);
        },
        [](sqlite3_file *file, int offset, int count, int flags) {
            return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
        },
        [](sqlite3_file *file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); },
        [](sqlite3_file *file, int deleteFlag) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag); },
        [](sqlite3_file *file, sqlite3_int64 offset, int amount, void **at) {
            return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, at);
        },
        [](sqlite3_file *file, sqlite3_int64 offset, void *at) {
            return realOf(file)->pMethods->xUnfetch(realOf(file), offset, at);
        },
    };
    return handedOn;
}

inline int open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *counted = reinterpret_cast<File *>(file);
    counted->real = reinterpret_cast<sqlite3_file *>(counted + 1);
    const int opened = realVfs(vfs)->xOpen(realVfs(vfs), name, counted->real, flags, outFlags);
    counted->base.pMethods = counted->real->pMethods ? &methods() : nullptr;
    return opened;
}

} // namespace detail

// Makes the counting file system SQLite's default, over the default one, before the first
// connection opens; true when SQLite took it. The default one must hand on calls of version 3.
inline bool install()
{
    sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 2)
        return false;
    static sqlite3_vfs counting = *real;
    counting.zName = "counting";
    counting.szOsFile = static_cast<int>(sizeof(detail::File)) + real->szOsFile;
    counting.pAppData = real;
    counting.xOpen = detail::open;
    counting.xDelete = [](sqlite3_vfs *vfs, const char *name, int sync) {
        return detail::realVfs(vfs)->xDelete(detail::realVfs(vfs), name, sync);
    };
    counting.xAccess = [](sqlite3_vfs *vfs, const char *name, int flags, int *result) {
        return detail::realVfs(vfs)->xAccess(detail::realVfs(vfs), name, flags, result);
    };
    counting.xFullPathname = [](sqlite3_vfs *vfs, const char *name, int size, char *into) {
        return detail::realVfs(vfs)->xFullPathname(detail::realVfs(vfs), name, size, into);
    };
    counting.xRandomness = [](sqlite3_vfs *vfs, int size, char *into) {
        return detail::realVfs(vfs)->xRandomness(detail::realVfs(vfs), size, into);
    };
    counting.xSleep = [](sqlite3_vfs *vfs, int microseconds) {
        return detail::realVfs(vfs)->xSleep(detail::realVfs(vfs), microseconds);
    };
    counting.xCurrentTime = [](sqlite3_vfs *vfs, double *now) {
        return detail::realVfs(vfs)->xCurrentTime(detail::realVfs(vfs), now);
    };
    counting.xGetLastError = [](sqlite3_vfs *vfs, int size, char *into) {
        return detail::realVfs(vfs)->xGetLastError(detail::realVfs(vfs), size, into);
    };
    counting.xCurrentTimeInt64 = [](sqlite3_vfs *vfs, sqlite3_int64 *now) {
        return detail::realVfs(vfs)->xCurrentTimeInt64(detail::realVfs(vfs), now);
    };
    return sqlite3_vfs_register(&counting, 1) == SQLITE_OK;
}

} // namespace CountingSqliteVfs
