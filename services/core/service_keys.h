#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace services {

// The server's secret keys, kept as files readable by their owner only in the data folder and
// made on the first start: the rooms ticket key (HMAC-SHA256) and the key that turns user ids
// into the hashes written in access logs. Never in the repository, never logged.
class ServiceKeys {
  public:
    // Reads the keys, making any that is missing; throws std::runtime_error when it cannot.
    static ServiceKeys LoadOrCreate(const std::filesystem::path& dataDir);
    // Replaces both keys; the previous ticket key is kept beside the new one so tickets already
    // handed out stay valid for their last seconds.
    static void Rotate(const std::filesystem::path& dataDir);

    // A short keyed hash of a user id: the same user gives the same text within one key.
    std::string HashUser(std::int64_t userId) const;
    const std::string& TicketKey() const { return ticketKeys_.front(); }
    // The current ticket key first, then the previous one when a rotation left it.
    const std::vector<std::string>& TicketKeys() const { return ticketKeys_; }

  private:
    std::vector<std::string> ticketKeys_;
    std::string logKey_;
};

}  // namespace services
