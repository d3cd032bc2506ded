#pragma once

#include <string>
#include <string_view>

namespace Brindle::Sdk::SecurityHelper {

// Digests of the bytes of a (UTF-8) text as lower-case hexadecimal, two digits per byte.
class HashHelper {
  public:
    static std::string HashMD5(std::string_view text);
    static std::string HashSHA256(std::string_view text);
};

}  // namespace Brindle::Sdk::SecurityHelper
