/*
 * Appends audit lines to a file and repeats each in the service log, which still gets them when
 * the file could not be opened.
 */
#include "core/audit_log.h"

#include <sys/stat.h>

#include <chrono>

#include <spdlog/spdlog.h>

#include "online_common/utc_time.h"

namespace services {

AuditLog::AuditLog(const std::filesystem::path& dataDir) {
    // The mask belongs to the whole process, so it is narrowed only around the open.
    const mode_t previous = umask(077);
    out_.open(dataDir / "audit.log", std::ios::app);
    umask(previous);
    if (!out_) spdlog::warn("the audit log cannot be opened; audit lines go to the log only");
}

void AuditLog::Write(std::string_view event, std::string_view userHash, std::int64_t now) {
    const std::string time =
        online_common::FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{now}});
    spdlog::warn("audit: {} user={}", event, userHash);
    // Keeps lines from different threads whole; std::endl flushes each one at once.
    std::lock_guard lock(mutex_);
    if (out_) out_ << time << ' ' << event << " user=" << userHash << std::endl;
}

}  // namespace services
