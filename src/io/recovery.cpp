// Crash recovery: the run's lock, writing and finding recovery files, and reading them back.
#include "io/recovery.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/geoobjliste.h"
#include "kernel/safe_file.h"

namespace {

constexpr const char* kHead = "VORLIK RECOVERY 1";
constexpr const char* kPrefix = "vorlik-";
constexpr const char* kDataExt = ".geo";
constexpr const char* kLockExt = ".lock";
// A file name longer than this is no file name of ours.
constexpr std::uint32_t kMaxNameBytes = 16384;

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Swaps the data extension for the lock extension. data must end in ".geo"; both callers ensure
// this, one by listing and the other by checking.
std::string LockPathOf(const std::string& data) {
    return data.substr(0, data.size() - std::string(kDataExt).size()) + kLockExt;
}

// Makes the folder and its parents (owner only).
bool MakeFolder(const std::string& folder) {
    // Each prefix is created in turn: "/a/b" makes "/a", then "/a/b". An existing entry is
    // accepted at every step, and the final stat turns down a path whose last part is not a
    // folder.
    std::string path;
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = folder.find('/', at + 1);
        path = folder.substr(0, at);
        if (path.empty()) continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the run that holds this lock file is over: the file is gone, or its lock is free.
bool RunIsOver(const std::string& lock) {
    // Failing to open for any reason other than the file being gone counts as a run still going,
    // so its data is left alone.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    // flock locks belong to the open file, so a lock held through any other open of this file,
    // even in this process, makes the attempt fail.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd); // lets go of the lock again
    return free;
}

std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& ext) {
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    // ".", ".." and foreign entries lack the prefix; the list comes in readdir's order, unsorted.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(kPrefix, 0) == 0 && EndsWith(name, ext))
            files.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    return files;
}

} // namespace

// Returns an empty path when neither variable gives a folder; Open then fails, and no recovery
// file is written.
std::string RecoveryFolder(const char* xdgStateHome, const char* home) {
    // The XDG rules: a relative path in the variable is to be ignored.
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/vorlik";
    if (home && home[0] != '\0') return std::string(home) + "/.local/state/vorlik";
    return {};
}

// ---- this run's file ------------------------------------------------------------------------

TRecoveryFile::~TRecoveryFile() {
    // The data file goes first. The lock file is unlinked while still locked and closed only
    // afterwards, so another run never finds this lock file present and free.
    if (!FData.empty()) ::unlink(FData.c_str());
    if (FLockFd >= 0) {
        ::unlink(FLock.c_str());
        ::close(FLockFd);
    }
}

bool TRecoveryFile::Open() {
    // Open is idempotent: once the lock is held, later calls reuse the same file names.
    if (FLockFd >= 0) return true;
    if (FFolder.empty() || !MakeFolder(FFolder)) return false;
    std::random_device device;
    // The process id plus 64 random bits name the files. Should the lock file already exist, the
    // lock attempt still keeps two runs from sharing it, and the paths are stored only on success.
    const std::uint64_t token = (std::uint64_t{device()} << 32) ^ device();
    char stem[96];
    std::snprintf(stem, sizeof stem, "%s%ld-%016llx", kPrefix, static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(token));
    const std::string base = FFolder + "/" + stem;
    const int fd = ::open((base + kLockExt).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    FLockFd = fd;
    FLock = base + kLockExt;
    FData = base + kDataExt;
    return true;
}

bool TRecoveryFile::Write(TGeoObjListe& doc, const std::string& fileName,
                          const TWatchTermHooks* watch) {
    if (!Open()) return false;
    // The drawing is serialised to memory first, so a failure while building it writes nothing.
    // Any std::exception, from either step, gives false.
    try {
        TMemoryStream bytes;
        WriteRecovery(bytes, doc, fileName, watch);
        WriteFileSafely(FData, bytes.Bytes());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TRecoveryFile::Remove() {
    // Only the data file is removed; the lock stays held, so this run still counts as running, and
    // the destructor's later unlink of the data simply fails.
    if (!FData.empty()) ::unlink(FData.c_str());
}

// ---- files of runs that are over ------------------------------------------------------------

std::vector<std::string> AbandonedRecoveryFiles(const std::string& folder) {
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const std::string& data : FilesEndingIn(folder, kDataExt)) {
        // A data file whose lock is still held belongs to a running instance and is skipped.
        if (!RunIsOver(LockPathOf(data))) continue;
        struct stat info {};
        if (::stat(data.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        found.emplace_back(static_cast<std::int64_t>(info.st_mtime), data);
    }
    // Newest first by modification time; equal times fall back to the path, descending, so the
    // order is fixed.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    // Runs that ended without anything unsaved leave only their lock behind.
    for (const std::string& lock : FilesEndingIn(folder, kLockExt)) {
        struct stat info {};
        const std::string data =
            lock.substr(0, lock.size() - std::string(kLockExt).size()) + kDataExt;
        // A lock with no data beside it is deleted, but only once its lock is free, so running
        // instances keep theirs.
        if (::stat(data.c_str(), &info) != 0 && RunIsOver(lock)) ::unlink(lock.c_str());
    }
    std::vector<std::string> paths;
    for (auto& f : found)
        paths.push_back(std::move(f.second));
    return paths;
}

void RemoveAbandoned(const std::string& path) {
    ::unlink(path.c_str());
    // Given a data path, its lock file is removed too; any other path removes only itself.
    if (EndsWith(path, kDataExt)) ::unlink(LockPathOf(path).c_str());
}

// ---- the bytes ------------------------------------------------------------------------------

void WriteRecovery(TStream& s, TGeoObjListe& doc, const std::string& fileName,
                   const TWatchTermHooks* watch) {
    // Writing a drawing numbers the pens anew; the drawing itself stays as it was.
    std::vector<std::pair<std::int32_t, std::int32_t>> numbers;
    // Each object's pen and brush numbers are saved here. The restorer's destructor writes them
    // back on return or on throw, for as many objects as both the drawing and the copy hold.
    numbers.reserve(static_cast<std::size_t>(doc.Count()));
    for (int i = 0; i < doc.Count(); ++i)
        numbers.emplace_back(doc.At(i)->PenNum, doc.At(i)->BrushNum);
    struct TRestore {
        TGeoObjListe& Doc;
        const std::vector<std::pair<std::int32_t, std::int32_t>>& Numbers;
        ~TRestore() {
            for (int i = 0; i < Doc.Count() && i < static_cast<int>(Numbers.size()); ++i) {
                Doc.At(i)->PenNum = Numbers[static_cast<std::size_t>(i)].first;
                Doc.At(i)->BrushNum = Numbers[static_cast<std::size_t>(i)].second;
            }
        }
    } restore{doc, numbers};
    WriteStr(s, kHead);
    // The name's length is written as a raw 32-bit value in the host's byte order, followed by the
    // name's bytes with no terminator.
    const auto length = static_cast<std::uint32_t>(fileName.size());
    s.Write(&length, sizeof length);
    s.Write(fileName.data(), fileName.size());
    WriteDrawing(s, doc, watch);
}

TRecoveryLoad ReadRecovery(TContext& ctx, TStream& s, const TWatchTermHooks* watch) {
    TRecoveryLoad result;
    try {
        if (ReadStr(s) != kHead) {
            result.Load.Code = lrUnknownFormat;
            return result;
        }
        std::uint32_t length = 0;
        s.Read(&length, sizeof length);
        // The length is checked against the limit and the remaining bytes before resize, so a
        // damaged length cannot cause a huge allocation.
        if (length > kMaxNameBytes || length > s.Remaining()) {
            result.Load.Code = lrUnknownFormat;
            return result;
        }
        result.FileName.resize(length);
        s.Read(result.FileName.data(), length);
    } catch (const EStreamError&) {
        result.Load.Code = lrUnknownFormat;
        return result;
    }
    // Only the header reads are guarded above; the drawing's own outcome comes from ReadDrawing.
    result.Load = ReadDrawing(ctx, s, watch);
    return result;
}

TRecoveryLoad LoadRecovery(TContext& ctx, const std::string& path, const TWatchTermHooks* watch) {
    try {
        TFileStream file(path, TFileStream::TMode::OpenRead);
        return ReadRecovery(ctx, file, watch);
    } catch (const EStreamError&) {
        TRecoveryLoad result;
        result.Load.Code = lrNotOpened;
        return result;
    }
}
