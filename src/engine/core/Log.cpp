/*
 * Sets up the process-wide spdlog logger that the Log functions write to: stderr, plus a rotating
 * file when a path is given.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <vector>

namespace ts::Log {

void Init(const std::string& filePath, bool quietStderr) {
    std::vector<spdlog::sink_ptr> sinks;
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    err->set_level(quietStderr ? spdlog::level::warn : spdlog::level::info);
    sinks.push_back(err);
    if (!filePath.empty()) {
        try {
            // Rotates at 2 MiB and keeps up to 3 older files.
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(filePath, 2 * 1024 * 1024, 3));
        } catch (const spdlog::spdlog_ex& e) {
            // Keep going with stderr only; a game that cannot write its log still plays.
            fprintf(stderr, "log: cannot open %s: %s\n", filePath.c_str(), e.what());
        }
    }
    auto logger = std::make_shared<spdlog::logger>("tumblestack", sinks.begin(), sinks.end());
    // Debug lines reach only the file, because the stderr sink starts at info, or at warn when
    // quiet.
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // Debug lines may stay buffered until a higher one or Shutdown flushes them.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
}

void Shutdown() { spdlog::default_logger()->flush(); }

}  // namespace ts::Log
