#include "engine/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace ts {

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

FolderLock::Result FolderLock::Take(const std::string& folder) {
    if (fd_ >= 0) close(fd_);
    const std::string path = folder + "/" + kFileName;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a folder that cannot be written, a lock file left there by an earlier run still serves.
    if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Result::NoLockFile;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Locked;
    const bool held = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
    return held ? Result::HeldElsewhere : Result::NoLockFile;
}

}  // namespace ts
