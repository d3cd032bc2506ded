#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace services {

// Lines about players the server cut off (bad tickets, malformed frames, strikes), appended to
// "audit.log" in the data folder, owner only. A line names the event, a hash of the user (never
// the id, a name or a ticket) and the UTC time.
class AuditLog {
  public:
    explicit AuditLog(const std::filesystem::path& dataDir);
    void Write(std::string_view event, std::string_view userHash, std::int64_t now);

  private:
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace services
