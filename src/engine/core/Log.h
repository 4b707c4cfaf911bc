#pragma once
// The debug log: stderr and a log file in the data folder.
#include <spdlog/spdlog.h>

#include <string>

namespace ts::Log {

// Opens the log file (kept to a few rotated files); stderr only when path is empty.
void Init(const std::string& filePath, bool quietStderr = false);
void Shutdown();

template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <typename... A>
void Warn(fmt::format_string<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) { spdlog::error(f, std::forward<A>(a)...); }
template <typename... A>
void Debug(fmt::format_string<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }

}  // namespace ts::Log
