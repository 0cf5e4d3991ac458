/*
 * Copies SQLite's default VFS and replaces its xOpen, so that each file opened through it is a
 * small wrapper placed in front of the real file. The wrapper's methods pass each call on to the
 * real file, and xWrite alone may refuse. The state is static because SQLite calls back through
 * plain function pointers, so only one object may exist at a time. Create it before opening the
 * connections it should affect, and close them before it is destroyed.
 */
#pragma once
#include <sqlite3.h>

#include <cstring>

// A disk that can be made full or read-only while SQLite uses it: an SQLite file layer over
// the default one, installed as the default for as long as this object lives. When full,
// every write of a file fails with SQLITE_FULL, as on a full disk; when read-only, opening
// any file for writing fails, as in a read-only folder.
class FailingDisk {
public:
    FailingDisk() {
        // Must be looked up before registering: afterwards the default would be this layer itself,
        // and Open would call itself without end.
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "bt-failing-disk";
        // SQLite allocates this many bytes for each file, so there must be room for the wrapper
        // and the real file behind it. With 8-byte pointers File takes 16 bytes, so a real size of
        // 120 would become 136.
        s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &Open;
        sqlite3_vfs_register(&s_vfs, 1);
        s_full = s_readOnly = false;
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&s_vfs);
        // Registering the real layer again with 1 makes it the default explicitly, whatever SQLite
        // chose when the other one was removed.
        sqlite3_vfs_register(s_real, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Read at each write, so it also affects files that are already open.
    void SetFull(bool full) { s_full = full; }
    // Read only when a file is opened; a connection that is already open can go on writing.
    void SetReadOnly(bool readOnly) { s_readOnly = readOnly; }

private:
    struct File {
        // Must stay the first member: SQLite hands out a pointer to it, which is cast back to
        // File.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        // The real file's storage begins right after the wrapper, in the extra bytes that szOsFile
        // asked for.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        if (s_readOnly && (flags & SQLITE_OPEN_READWRITE)) {
            // A null method table tells SQLite that there is nothing to close after the failed
            // open.
            f->base.pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        int rc = s_real->xOpen(s_real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            f->base.pMethods = nullptr;
            return rc;
        }
        // The copy takes over iVersion, which tells SQLite which methods the table has. The
        // entries are then replaced, because the real functions expect the real file, not the
        // wrapper. One table serves all open files, so the lambdas find their file through the
        // argument and capture nothing.
        s_methods = *f->real->pMethods;
        s_methods.xClose = [](sqlite3_file* x) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xClose(real);
        };
        s_methods.xRead = [](sqlite3_file* x, void* buf, int n, sqlite3_int64 at) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xRead(real, buf, n, at);
        };
        s_methods.xWrite = [](sqlite3_file* x, const void* buf, int n, sqlite3_int64 at) {
            // Refuses before the real file is touched, so no part of the block is written.
            if (s_full) return SQLITE_FULL;
            sqlite3_file* real = Real(x);
            return real->pMethods->xWrite(real, buf, n, at);
        };
        s_methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xTruncate(real, size);
        };
        s_methods.xSync = [](sqlite3_file* x, int flags) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xSync(real, flags);
        };
        s_methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xFileSize(real, size);
        };
        s_methods.xLock = [](sqlite3_file* x, int level) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xLock(real, level);
        };
        s_methods.xUnlock = [](sqlite3_file* x, int level) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xUnlock(real, level);
        };
        s_methods.xCheckReservedLock = [](sqlite3_file* x, int* out) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xCheckReservedLock(real, out);
        };
        s_methods.xFileControl = [](sqlite3_file* x, int op, void* arg) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xFileControl(real, op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file* x) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xSectorSize(real);
        };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* x) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xDeviceCharacteristics(real);
        };
        // The shared-memory calls carry the index of WAL mode, so they must be forwarded for a WAL
        // database to work.
        s_methods.xShmMap = [](sqlite3_file* x, int region, int size, int extend, void volatile** out) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xShmMap(real, region, size, extend, out);
        };
        s_methods.xShmLock = [](sqlite3_file* x, int offset, int n, int flags) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xShmLock(real, offset, n, flags);
        };
        s_methods.xShmBarrier = [](sqlite3_file* x) {
            sqlite3_file* real = Real(x);
            real->pMethods->xShmBarrier(real);
        };
        s_methods.xShmUnmap = [](sqlite3_file* x, int deleteFlag) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xShmUnmap(real, deleteFlag);
        };
        s_methods.xFetch = [](sqlite3_file* x, sqlite3_int64 at, int n, void** out) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xFetch(real, at, n, out);
        };
        s_methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 at, void* p) {
            sqlite3_file* real = Real(x);
            return real->pMethods->xUnfetch(real, at, p);
        };
        f->base.pMethods = &s_methods;
        return SQLITE_OK;
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_io_methods s_methods{};
    static inline bool s_full = false;
    static inline bool s_readOnly = false;
};
