#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online_common {

// One line of the pipe-text board: "id|score|gun|updated||position" (fields 0, 1 and 5 are the
// ones the game reads; position is 0-based).
struct PipeEntry {
    std::string name;
    std::int64_t score = 0;
    int gun = 0;
    std::string updated;  // UTC date-time of the last write
    std::int64_t position = 0;
    bool operator==(const PipeEntry&) const = default;
};

// Names on the board are player ids: they never hold "|" or a line break (the server refuses
// such a name), so a line can always be split back.
bool IsPipeSafeName(std::string_view name);

std::string WritePipeLine(const PipeEntry& entry);

// Lines separated by "\n", empty lines dropped, fields by "|". A line without a name, with a
// score or position that is not a decimal integer, or with fewer than six fields makes the whole
// text no answer rather than a board with made-up rows.
std::optional<std::vector<PipeEntry>> ParsePipeBoard(std::string_view text);

}  // namespace online_common
