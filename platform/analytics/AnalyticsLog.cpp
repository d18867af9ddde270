/*
 * Appends JSON records to a size-capped local log. Each Append serialises the record, makes sure
 * the folder exists, rotates the file if the record would not fit, then opens, writes and closes
 * it, so no descriptor is held between calls. The failing flag is the only state that changes from
 * call to call.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace platform {

AnalyticsLog::AnalyticsLog(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool AnalyticsLog::Append(const nlohmann::json& record) {
    // The replace handler turns invalid UTF-8 into U+FFFD where dump would otherwise throw, and
    // indent -1 keeps the record on one line.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    const std::string folder = engine::FileSystem::DirectoryName(path_);
    if (!folder.empty() && !engine::FileSystem::CreateDirectories(folder, true)) {
        if (!failing_) engine::Log::Error("Analytics: cannot create the folder " + folder);
        failing_ = true;
        return false;
    }
    struct stat info {};
    // With a cap of 100, a 90-byte file and an 11-byte line make 101 and rotate, while a 10-byte
    // line still fits. An empty file is not rotated, so a record longer than the cap is still
    // written.
    if (::stat(path_.c_str(), &info) == 0 && info.st_size > 0 &&
        static_cast<size_t>(info.st_size) + line.size() > maxBytes_) {
        engine::FileSystem::MoveFile(path_, RotatedPath());
    }
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0;
    if (ok) {
        const char* data = line.data();
        size_t left = line.size();
        // write may take only part of the buffer, so the loop advances by what was accepted; an
        // interrupted call is simply retried.
        while (left > 0) {
            const ssize_t written = ::write(fd, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                ok = false;
                break;
            }
            data += written;
            left -= static_cast<size_t>(written);
        }
        ::close(fd);
    }
    if (!ok) {
        if (!failing_) engine::Log::Error("Analytics: cannot write " + path_ + ": " + std::strerror(errno));
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace platform
