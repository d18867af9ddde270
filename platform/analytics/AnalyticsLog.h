#pragma once
// Stand-in for the analytics package's transport: each record is one JSON object on a line of
// its own ("JSON lines"), appended to a local file. The file is capped: when a record would
// take it past maxBytes, the file is first moved to "<path>.1" (replacing an older one), so at
// most two files of about maxBytes exist. Files are created owner-only (0600), their folder
// 0700. A write failure is logged once per failure streak and reported by Append.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class AnalyticsLog {
  public:
    static constexpr size_t kDefaultMaxBytes = 1024 * 1024;

    AnalyticsLog(std::string path, size_t maxBytes = kDefaultMaxBytes);

    bool Append(const nlohmann::json& record);
    const std::string& Path() const { return path_; }
    std::string RotatedPath() const { return path_ + ".1"; }

  private:
    std::string path_;
    size_t maxBytes_;
    bool failing_ = false;
};

}  // namespace platform
