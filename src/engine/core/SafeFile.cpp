/*
 * Writes a byte string to a path through POSIX calls, by way of a temporary file when the path is
 * missing or a plain file. The first step to fail sets the error that is logged and handed back.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace ts {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Interrupted by a signal before anything was written, so try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(const std::string& path, int err, std::string* error) {
    Log::Error("cannot write {}: {}", path, std::strerror(err));
    if (error) *error = std::strerror(err);
    return false;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    // Same directory, so the rename stays within one file system; the process id keeps two
    // processes off each other's file.
    const std::string target = inPlace ? path : path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(target, errno, error);
    bool ok = WriteAll(fd, bytes);
    // Read at once, since close and remove below may overwrite errno.
    int err = ok ? 0 : errno;
    // Before the rename, or a crash could leave the final name on data that never reached the
    // disk.
    if (ok && !inPlace && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && !inPlace && std::rename(target.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        if (!inPlace) std::filesystem::remove(target, ec);
        return Fail(path, err, error);
    }
    return true;
}

}  // namespace ts
