#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "online/service_clock.h"

namespace online {

// A UTC date and time in the service's form "2018-04-08T15:29:32Z" (a fraction of a second
// may follow the seconds and is dropped). Anything else, an impossible date included, is
// nothing.
std::optional<std::chrono::sys_seconds> ParseServiceDateTime(std::string_view text);

// The time service's answer: {"code": N, "data": {"dateTime": "…Z"}, …}. A body that is not
// that (bad JSON, a wrong type, a missing or invalid dateTime, a date before 2000 such as an
// unset default) is no answer. A missing code means 0 (current client); unknown keys are ignored.
std::optional<MasterInfoResponse> ParseMasterInfoResponse(std::string_view body);

}  // namespace online
