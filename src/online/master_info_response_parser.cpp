/*
 * Turns the time service's JSON body into a MasterInfoResponse, or nothing if a checked part is
 * wrong. ParseMasterInfoResponse checks the structure and hands the date string to
 * ParseServiceDateTime, which reads fixed positions with ReadDigits and then checks the calendar.
 * Failures are reported through empty optionals.
 */
#include "online/master_info_response_parser.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace online {

namespace {

using namespace std::chrono;

// The earliest date a service clock may report: older values are unset defaults, never now.
constexpr sys_days kEarliestServiceDate = 2000y / January / 1;

// Takes plain digits, with no sign or space, so "08" gives 8 and "+8" fails. On failure `value`
// may hold a partial number and must not be used.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<sys_seconds> ParseServiceDateTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS[.fraction]Z
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The shortest valid form has 20 characters, so after the size check the fixed positions, and
    // index 19 below, are in range.
    if (text.size() < 20 || !ReadDigits(text, 0, 4, y) || text[4] != '-' ||
        !ReadDigits(text, 5, 2, mo) || text[7] != '-' || !ReadDigits(text, 8, 2, d) ||
        text[10] != 'T' || !ReadDigits(text, 11, 2, h) || text[13] != ':' ||
        !ReadDigits(text, 14, 2, mi) || text[16] != ':' || !ReadDigits(text, 17, 2, s))
        return {};
    size_t at = 19;
    if (text[at] == '.') {
        const size_t digitsFrom = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        // A point needs at least one digit after it: "32.5Z" passes, "32.Z" does not.
        if (at == digitsFrom) return {};
    }
    // The length is tested first because the digits may have run to the end of the text, where
    // text[at] would be out of range.
    if (at + 1 != text.size() || text[at] != 'Z') return {};
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // A leap second (:60) is not a time this clock can hold.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return {};
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::optional<MasterInfoResponse> ParseMasterInfoResponse(std::string_view body) {
    // With exceptions turned off, malformed JSON yields a discarded value instead of a throw.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    MasterInfoResponse response;
    if (const auto code = json.find("code"); code != json.end()) {
        if (!code->is_number_integer()) return {};
        const auto value = code->get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return {};
        response.code = static_cast<int>(value);
    }
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return {};
    const auto dateTime = data->find("dateTime");
    if (dateTime == data->end() || !dateTime->is_string()) return {};
    const auto when = ParseServiceDateTime(dateTime->get_ref<const std::string&>());
    if (!when || *when < kEarliestServiceDate) return {};
    response.dateTime = *when;
    return response;
}

}  // namespace online
