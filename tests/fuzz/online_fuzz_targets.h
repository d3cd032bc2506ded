#pragma once

#include <string_view>

// Fuzz targets of the online wire formats (shared with the services) and of the services' own
// request reading. Listed with the others in fuzz_targets.cpp.
namespace fuzz {

void RunTimeAnswer(std::string_view input);
void RunPipeBoard(std::string_view input);
void RunWeekId(std::string_view input);
void RunRequestPath(std::string_view input);
void RunRequestBody(std::string_view input);
void RunRoomsTicket(std::string_view input);
void RunRealtimeFrame(std::string_view input);

}  // namespace fuzz
