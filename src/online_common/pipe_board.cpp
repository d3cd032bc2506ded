/*
 * Turns board entries into pipe-separated text and back. Writing does not check the name, so it
 * must be one that IsPipeSafeName accepts for the line to split back. Parsing cuts the text into
 * lines, then fields, and one bad line rejects the whole board.
 */
#include "online_common/pipe_board.h"

#include <charconv>

namespace online_common {

namespace {

std::optional<std::int64_t> Decimal(std::string_view text) {
    std::int64_t value = 0;
    if (text.empty() || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is reported as an error, and the end check refuses leftovers, so "12x" gives
    // nothing rather than 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty pieces are kept, so "a||b" gives three and field numbers stay fixed. Empty text gives one
// empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

bool IsPipeSafeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '|' || c == '\n' || c == '\r') return false;
    return true;
}

std::string WritePipeLine(const PipeEntry& entry) {
    // The doubled separator leaves field 4 empty, which puts the position at field 5, where
    // ParsePipeBoard reads it.
    return entry.name + '|' + std::to_string(entry.score) + '|' + std::to_string(entry.gun) + '|' +
           entry.updated + "||" + std::to_string(entry.position);
}

std::optional<std::vector<PipeEntry>> ParsePipeBoard(std::string_view text) {
    std::vector<PipeEntry> entries;
    for (std::string_view line : Split(text, '\n')) {
        if (line.empty()) continue;
        const auto fields = Split(line, '|');
        if (fields.size() < 6 || fields[0].empty()) return std::nullopt;
        const auto score = Decimal(fields[1]);
        const auto position = Decimal(fields[5]);
        if (!score || !position || *position < 0) return std::nullopt;
        PipeEntry entry{std::string(fields[0]), *score, 0, std::string(fields[3]), *position};
        // An unreadable gun, or one outside the int range, leaves 0 and does not reject the line.
        if (const auto gun = Decimal(fields[2]); gun && *gun >= INT32_MIN && *gun <= INT32_MAX)
            entry.gun = int(*gun);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace online_common
