/*
 * Puts a thin SQLite VFS in front of the default one, so store code meets disk faults without
 * knowing it. Open places the real file behind a File wrapper and gives SQLite kMethods, whose
 * functions check gMode where a fault applies and otherwise forward to the real file. The mode,
 * the attempt count and the VFS records are globals, so one FaultyDisk may be alive at a time.
 */
#include "support/FaultyDisk.h"
#include <sqlite3.h>

namespace {
FaultyDisk::Mode gMode = FaultyDisk::Mode::Healthy;
int gAttempts = 0;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

struct File {
    // Must stay first: SQLite hands back the sqlite3_file pointer it gave to Open, and Real casts
    // it to File.
    sqlite3_file base;
    sqlite3_file* real; // follows this struct in the same allocation
};
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int Close(sqlite3_file* f) {
    int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), p, n, o);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Counted before the mode is looked at, so refused writes add to attempts too.
    ++gAttempts;
    if (gMode == FaultyDisk::Mode::Full) return SQLITE_FULL;
    if (gMode == FaultyDisk::Mode::ReadOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (gMode != FaultyDisk::Mode::Healthy) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the shared-memory file writes to the disk.
    if (extend && gMode != FaultyDisk::Mode::Healthy) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

// Version 3 tells SQLite that the shared-memory calls used by WAL and the memory-mapping pair
// Fetch and Unfetch are present. The entries are matched by position.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ++gAttempts;
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
    // real open has succeeded.
    file->base.pMethods = nullptr;
    // The real file's bytes start right after File, in the room that szOsFile asks for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    if (gMode == FaultyDisk::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // As the file system says no to writing: the main file opens for
        // reading (SQLite's own fallback), nothing new can be created.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // A main database asked for with READWRITE and CREATE goes on as READONLY, its other flags
        // kept, and outFlags then tells SQLite what it got.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gMode == FaultyDisk::Mode::ReadOnly) return SQLITE_IOERR_DELETE;
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    int rc = gReal->xAccess(gReal, name, flags, out);
    // Questions about existence keep their real answer; just the one about write access is turned
    // to no.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && gMode == FaultyDisk::Mode::ReadOnly)
        *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
} // namespace

FaultyDisk::FaultyDisk() {
    gReal = sqlite3_vfs_find(nullptr);
    // Copying the default VFS keeps its remaining functions and data. The four replaced below
    // forward to gReal, which has to be looked up before gVfs becomes the default, or the calls
    // would come back here.
    gVfs = *gReal;
    gVfs.zName = "faulty";
    gVfs.szOsFile = int(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gMode = Mode::Healthy;
    gAttempts = 0;
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&gVfs);
    gMode = Mode::Healthy;
}

void FaultyDisk::Set(Mode m) {
    gMode = m;
}

int FaultyDisk::attempts() const {
    return gAttempts;
}
