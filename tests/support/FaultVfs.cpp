/*
 * Puts a layer between SQLite and its default file system that can fail one chosen call. Install
 * keeps the default VFS in real and registers shim in its place; Open then pairs each SQLite file
 * with an inner file of the real VFS, and the functions in kMethods forward to that one. Write,
 * Truncate and Sync first ask Fails, which counts them over all files together and compares the
 * count with the number set by Arm. Connections opened before Install keep the real file system
 * and are not counted.
 */
#include "tests/support/FaultVfs.h"

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace kalova::testing {
namespace {

// One count for the whole process, atomic because connections may work on different threads.
std::atomic<int64_t> counted{0}, failAt{0};
std::atomic<bool> fired{false};
std::atomic<int> failWith{SQLITE_FULL};

sqlite3_vfs* real = nullptr;

// SQLite allocates szOsFile bytes for this and passes it around as a sqlite3_file*, which the
// casts here undo. inner is a separate block, allocated in Open and freed in Close.
struct ShimFile {
    sqlite3_file base; // first: SQLite sees a sqlite3_file
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->inner; }

// One more write-like call: the armed one fails.
bool Fails() {
    // The increment and the reading are one step, so each call gets its own number and one at most
    // equals failAt. After Arm(3, ...) calls 1 and 2 pass, 3 fails, and 4 passes again.
    const int64_t n = ++counted;
    if (n != failAt.load()) return false;
    fired = true;
    return true;
}

int Close(sqlite3_file* f) {
    sqlite3_file* inner = Inner(f);
    // inner is freed whatever xClose returns, and the result is passed on.
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Inner(f)->pMethods->xRead(Inner(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // A failed call never reaches the real file, so none of its bytes are written. For IoError the
    // general code in failWith is replaced by the one belonging to the operation.
    if (Fails()) return failWith == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Fails()) return failWith == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Fails()) return SQLITE_IOERR_FSYNC; // a sync has no "full" of its own
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), at, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries may be used. The order must
// match the struct's fields, as the initializer is positional.
const sqlite3_io_methods kMethods = {3,       Close,       Read,     Write,    Truncate,   Sync,
                                     FileSize, Lock,       Unlock,   CheckReservedLock,   FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,      Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // SQLite calls xClose after a failed xOpen when pMethods is set. It stays null until the inner
    // file is open, or Close would use an inner that is already freed.
    shim->base.pMethods = nullptr;
    shim->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (!shim->inner) return SQLITE_NOMEM;
    // Leaves inner's pMethods null unless the real xOpen sets it, which is what the check after a
    // failure reads.
    std::memset(shim->inner, 0, size_t(real->szOsFile));
    const int rc = real->xOpen(real, name, shim->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (shim->inner->pMethods) shim->inner->pMethods->xClose(shim->inner);
        sqlite3_free(shim->inner);
        return rc;
    }
    shim->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// These calls swap in the real VFS, which must get its own pointer and not the shim's. None of
// them is counted, so the armed number cannot fall on a delete.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return real->xDlSym(real, h, s); }
void DlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

sqlite3_vfs shim = {};

} // namespace

void FaultVfs::Install() {
    // A second run would find the shim itself as the default, and forwarding would then call
    // itself without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    // szOsFile is the size of ShimFile, not of the real file struct, which Open allocates
    // separately. Version 2 ends at xCurrentTimeInt64, so the system-call entries after it may be
    // null.
    shim = {2,          int(sizeof(ShimFile)), real->mxPathname, nullptr,    "kalova-fault", nullptr,
            Open,       Delete,                Access,           FullPathname, DlOpen,       DlError,
            DlSym,      DlClose,               Randomness,       Sleep,        CurrentTime,  GetLastError,
            CurrentTimeInt64, nullptr, nullptr, nullptr};
    sqlite3_vfs_register(&shim, 1);
}

// The count restarts, so nth is relative to this call: 1 fails the very next write, truncate or
// sync. 0 matches nothing, because the first call already has number 1.
void FaultVfs::Arm(int64_t nth, Fault fault) {
    failWith = fault == Fault::Full ? SQLITE_FULL : SQLITE_IOERR;
    fired = false;
    counted = 0;
    failAt = nth;
}

// Counting goes on with nothing armed and after a failure, so a run with Arm(0, ...) tells how
// many points a later run can fail.
int64_t FaultVfs::Count() { return counted; }
bool FaultVfs::Fired() { return fired; }

} // namespace kalova::testing
