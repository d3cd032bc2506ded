#include "fuzz/online_fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

#include "core/http_service.h"
#include "core/rooms_ticket.h"
#include "online_common/pipe_board.h"
#include "online_common/profile_rules.h"
#include "online_common/realtime_wire.h"
#include "online_common/strict_json.h"
#include "online_common/time_answer.h"
#include "online_common/url.h"
#include "online_common/utc_time.h"
#include "online_common/week.h"

namespace fuzz {

namespace {

void Broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace

// An accepted answer carries a real date from 2000 on that writes back to the same text form.
void RunTimeAnswer(std::string_view input) {
    const auto answer = online_common::ParseTimeAnswer(input);
    if (!answer) return;
    const std::string text = online_common::FormatUtc(answer->dateTime);
    if (online_common::ParseUtc(text) != answer->dateTime) Broken("dateTime round trip");
    if (text < "2000") Broken("a date before 2000 was accepted");
}

// Accepted rows are written back into a text that reads as the same rows.
void RunPipeBoard(std::string_view input) {
    const auto rows = online_common::ParsePipeBoard(input);
    if (!rows) return;
    std::string text;
    for (const auto& row : *rows) {
        if (!online_common::IsPipeSafeName(row.name) || row.position < 0)
            Broken("a row with an unsafe name or a negative position");
        text += online_common::WritePipeLine(row) + '\n';
    }
    const auto again = online_common::ParsePipeBoard(text);
    if (!again || again->size() != rows->size()) Broken("pipe round trip");
    for (size_t i = 0; i < rows->size(); ++i)
        if ((*again)[i].name != (*rows)[i].name || (*again)[i].score != (*rows)[i].score ||
            (*again)[i].position != (*rows)[i].position)
            Broken("pipe round trip changed a row");
}

// A week id that is accepted names the week of its own Monday and of its own Sunday.
void RunWeekId(std::string_view input) {
    const auto week = online_common::ParseWeekId(input);
    if (!week) return;
    if (week->id != input || online_common::WeekOf(week->start) != *week ||
        online_common::WeekOf(week->end) != *week)
        Broken("week id round trip");
}

// Decoded segments, escaped again one by one, decode to the same segments.
void RunRequestPath(std::string_view input) {
    const auto segments = services::DecodePathSegments(input);
    if (!segments) return;
    std::string target;
    for (const std::string& segment : *segments)
        target += '/' + online_common::PercentEscape(segment);
    if (services::DecodePathSegments(target) != segments) Broken("path round trip");
}

// The readers of request bodies: strict fields, names and pictures.
void RunRequestBody(std::string_view input) {
    const auto body = online_common::StrictJson::ParseObject(input);
    if (!body) return;
    for (const char* key : {"username", "password", "name", "deviceSecret", "refreshToken"})
        if (const auto text = body->String(key)) (void)online_common::IsValidDisplayName(*text);
    for (const char* key : {"price", "score", "durationSeconds", "avatar", "primaryGunId"})
        if (const auto number = body->Integer(key)) (void)online_common::IsBuiltInAvatar(*number);
    (void)body->Object("data");
    (void)body->Boolean("received");
}

// A ticket accepted under a key vouches for claims that, signed again with that key, are
// accepted as the same claims.
void RunRoomsTicket(std::string_view input) {
    static const std::string key(32, 'k');
    const auto claims = services::VerifyTicket(std::span(&key, 1), input, 0);
    if (!claims) return;
    if (services::VerifyTicket(std::span(&key, 1), services::SignTicket(key, *claims), 0) != claims)
        Broken("ticket round trip");
}

void RunRealtimeFrame(std::string_view input) {
    namespace rt = online_common::realtime;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    const auto message = rt::Decode(bytes, input.size());
    if (!message) return;
    // An accepted frame is exactly the encoding of what was read.
    if (rt::Encode(*message) != std::vector<std::uint8_t>(bytes, bytes + input.size()))
        Broken("realtime frame round trip");
}

}  // namespace fuzz
