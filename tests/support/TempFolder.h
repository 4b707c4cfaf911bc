#pragma once
// A folder of the test's own under the temp folder: new and empty at the start, removed at the end. The
// process id in its name keeps tests that ctest runs side by side apart.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ts::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("ts-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ts::test
