#pragma once

#include <string>
#include <string_view>

// What other players write is shown as plain text: tags such as <color=red> or <b> are taken out
// before display (a lone "<" or ">" stays), so nobody can restyle or fake a line.
std::string StripMarkup(std::string_view text);
