#pragma once
// One program at a time in a data folder: a second one would overwrite the first one's save with its own.
// The lock is the operating system's, on a file in the folder, so it goes with the process however it ends.
#include <string>

namespace ts {

class FolderLock {
public:
    enum class Result { Locked, HeldElsewhere, NoLockFile };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of folder. NoLockFile (a folder that cannot hold the lock file, e.g. read-only) is not an
    // error: such a folder gets no save written either.
    Result Take(const std::string& folder);

    static constexpr const char* kFileName = "tumblestack.lock";

private:
    int fd_ = -1;
};

}  // namespace ts
