// The program's one way of writing a file: a temporary file renamed over the target.
#include "kernel/safe_file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/stream.h"
#include "kernel/texts.h"

namespace {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename durable; a failure here no longer loses anything.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Overwrites an existing file in place. Without a temporary file there is no guarantee:
// an interrupted write leaves a damaged file. Used only where the folder refuses new
// files, so that a writable file there can be saved at all.
bool OverwriteInPlace(const std::string& target, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, size);
    ok = ok && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) throw EStreamError(KernelTexts::FehlerBeimSchreiben);
    return true;
}

} // namespace

std::string ResolveLinks(const std::string& fileName) {
    std::string path = fileName;
    // The limit of the system's own resolution; a loop of links ends here too.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return path;
        std::string link(buf, static_cast<std::size_t>(n));
        path = link[0] == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return path;
}

void WriteFileSafely(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    const std::string target = ResolveLinks(fileName);
    // The new file keeps the permissions of the one it replaces.
    mode_t mode = 0666;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) mode = old.st_mode & 07777;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target;
        temp.append(".~").append(std::to_string(::getpid()));
        temp.append("-").append(std::to_string(attempt));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int why = errno;
        if (exists && S_ISREG(old.st_mode) && (why == EACCES || why == EPERM || why == EROFS) &&
            OverwriteInPlace(target, data, size))
            return;
        throw EStreamError(KernelTexts::WithArg(KernelTexts::DateiNichtAnlegen, fileName));
    }

    bool ok = WriteAll(fd, data, size);
    if (ok && exists) ok = ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        throw EStreamError(KernelTexts::FehlerBeimSchreiben);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EStreamError(KernelTexts::WithArg(KernelTexts::UmbenennenFehlgeschlagen, fileName));
    }
    SyncDirectory(DirectoryOf(target));
}
