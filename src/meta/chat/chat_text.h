#pragma once

#include <string>
#include <string_view>

// What other players write is shown as plain text: tags such as <color=red>, </b> or <#f00> are
// taken out before display ("2 < 3" and a lone ">" stay), so nobody can restyle or fake a line.
std::string StripMarkup(std::string_view text);
