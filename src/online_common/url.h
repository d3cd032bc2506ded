#pragma once

#include <string>
#include <string_view>

namespace online_common {

// Percent-escapes every byte except the unreserved characters (letters, digits, "-._~"), so a
// value can stand alone as one path segment or one query value: "/" and "?" stay inside it.
std::string PercentEscape(std::string_view value);

// Builds a request address from a base address, path segments and query values, each escaped on
// its own. Only the base is taken as it is.
class UrlBuilder {
  public:
    explicit UrlBuilder(std::string_view base);
    UrlBuilder& Segment(std::string_view segment);
    UrlBuilder& Query(std::string_view key, std::string_view value);
    const std::string& str() const { return url_; }

  private:
    std::string url_;
    bool hasQuery_ = false;
};

}  // namespace online_common
