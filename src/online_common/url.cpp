/*
 * Escapes text for a URL and appends it to a growing address. UrlBuilder writes the separators
 * itself and passes each segment, key and value through PercentEscape, so a "/" inside a value is
 * not taken for a separator.
 */
#include "online_common/url.h"

namespace online_common {

std::string PercentEscape(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so a byte above 127 stays positive and c >> 4 is an index from 0 to 15.
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            // High half first: a space is 0x20 and becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

UrlBuilder::UrlBuilder(std::string_view base) : url_(base) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
    // With a base such as "a?x=1" the first Query call must add "&", not a second "?".
    hasQuery_ = url_.find('?') != std::string::npos;
}

UrlBuilder& UrlBuilder::Segment(std::string_view segment) {
    url_ += '/';
    url_ += PercentEscape(segment);
    return *this;
}

UrlBuilder& UrlBuilder::Query(std::string_view key, std::string_view value) {
    url_ += hasQuery_ ? '&' : '?';
    hasQuery_ = true;
    url_ += PercentEscape(key);
    url_ += '=';
    url_ += PercentEscape(value);
    return *this;
}

}  // namespace online_common
