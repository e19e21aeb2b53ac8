/*
 * Wraps POSIX file calls so that reading, appending and overwriting share one gate, OpenRegular,
 * which checks the descriptor after opening it. OpenStream turns that descriptor into a stdio
 * stream for the two open functions, whose caller must fclose it. ReplaceFile goes its own way: it
 * fills a new temporary file through WriteAll and renames it into place. Failures come back as a
 * message in `error`, built from errno mostly by Why.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Why(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// Opens without blocking (a FIFO with no other end would wait for ever), then refuses anything
// but a regular file and makes the descriptor blocking again.
int OpenRegular(const std::string& path, int flags, std::string& error) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A FIFO opened for writing without a reader answers ENXIO.
        error = errno == ENXIO ? path + " is not a regular file" : Why("cannot open", path, errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = path + " is not a regular file";
        return -1;
    }
    // Clears only O_NONBLOCK; the other status flags, such as O_APPEND, are read back and kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenStream(const std::string& path, int flags, const char* mode, std::string& error) {
    int fd = OpenRegular(path, flags, error);
    if (fd < 0) return nullptr;
    // On success the stream owns fd and fclose closes it; only on failure must fd be closed here.
    std::FILE* file = fdopen(fd, mode);
    if (!file) {
        error = Why("cannot open", path, errno);
        ::close(fd);
    }
    return file;
}

// write may accept only part of the bytes, so the view shrinks by n until it is empty; an
// interrupted call is simply retried.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error,
                                           std::size_t maxBytes) {
    error.clear();
    struct stat info {};
    // Only ENOENT counts as missing and leaves `error` empty; any other stat failure goes on to
    // OpenRegular.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
    int fd = OpenRegular(path, O_RDONLY, error);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Why("cannot read", path, errno);
            break;
        }
        if (n == 0) break;
        // Tested before appending, so text never exceeds the limit: with maxBytes 20000, reads of
        // 16384 and 3616 pass, and one more byte fails.
        if (text.size() + size_t(n) > maxBytes) {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return text;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link at `path` is refused too; a missing file
    // passes.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    const std::string temp = path + ".tmp";
    // A leftover of an earlier attempt, or anything else by that name, goes first.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = Why("cannot create", temp, errno);
        return false;
    }
    bool written = WriteAll(fd, bytes);
    // errno is saved after each step because the later fsync and close can overwrite it; the first
    // step that failed is the one reported.
    int writeError = errno;
    bool synced = written && ::fsync(fd) == 0;
    int syncError = errno;
    bool closed = ::close(fd) == 0;
    int closeError = errno;
    if (!written || !synced || !closed) {
        error = !written  ? Why("cannot write", temp, writeError)
                : !synced ? Why("cannot flush", temp, syncError)
                          : Why("cannot close", temp, closeError);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Why("cannot rename " + temp + " to", path, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::FILE* OpenToAppend(const std::string& path, std::string& error) {
    return OpenStream(path, O_WRONLY | O_APPEND | O_CREAT, "a", error);
}

std::FILE* OpenToWrite(const std::string& path, std::string& error) {
    // Truncated only once it is known to be a regular file.
    std::FILE* file = OpenStream(path, O_WRONLY | O_CREAT, "w", error);
    // fdopen with "w" does not truncate, so the old content has to be cut here.
    if (file && ftruncate(fileno(file), 0) != 0) {
        error = Why("cannot truncate", path, errno);
        std::fclose(file);
        return nullptr;
    }
    return file;
}

} // namespace engine
