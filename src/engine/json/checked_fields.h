#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The largest magnitude a number in a content file may have unless its reader says otherwise:
// far beyond any coordinate, size, speed or time the game uses, small enough that sums, products
// and the conversion to float stay finite everywhere (physics included).
inline constexpr double kContentNumberLimit = 1e6;

// One number (an array element, say): finite and within ±limit, else nothing.
template <class J>
std::optional<double> CheckedNumber(const J& value, double limit = kContentNumberLimit) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.template get<double>();
    if (!(std::fabs(d) <= limit)) return std::nullopt;
    return d;
}

// Reads the fields of one JSON object of a content file (a map object, a rig bone, ...) with
// their checks. A missing field keeps its default. A field of the wrong type, or a number that is
// not finite or lies outside its range, is reported with the field's name ("\"y\" must be a
// number, not null") and keeps the default. What a report does is the reader's choice: note a
// problem and go on, or throw. Works with every nlohmann JSON type.
template <class J>
class CheckedFields {
  public:
    using Report = std::function<void(const std::string&)>;

    CheckedFields(const J& object, Report report) : object_(object), report_(std::move(report)) {
        if (!object_.is_object()) Fail("", "an object", object_);
    }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    double Number(std::string_view key, double fallback, double min = -kContentNumberLimit,
                  double max = kContentNumberLimit) {
        const J* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) return Fail(key, "a number", *v), fallback;
        const double d = v->template get<double>();
        if (!(d >= min && d <= max)) {
            report_("\"" + std::string(key) + "\" = " + v->dump() + " is out of range [" +
                    Text(min) + ", " + Text(max) + "]");
            return fallback;
        }
        return d;
    }
    float Float(std::string_view key, float fallback, double min = -kContentNumberLimit,
                double max = kContentNumberLimit) {
        return static_cast<float>(Number(key, fallback, min, max));
    }
    // A whole number (5 or 5.0) in range.
    int Integer(std::string_view key, int fallback, int min = -1'000'000'000,
                int max = 1'000'000'000) {
        const J* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number() || std::trunc(v->template get<double>()) != v->template get<double>())
            return Fail(key, "a whole number", *v), fallback;
        return static_cast<int>(Number(key, fallback, min, max));
    }
    bool Bool(std::string_view key, bool fallback) {
        const J* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) return Fail(key, "true or false", *v), fallback;
        return v->template get<bool>();
    }
    std::string String(std::string_view key, std::string fallback = {}) {
        const J* v = Find(key);
        if (!v) return fallback;
        if (!v->is_string()) return Fail(key, "a string", *v), fallback;
        return v->template get<std::string>();
    }
    // The array or object under `key`, or null when it is missing or (reported) of another type.
    const J* Array(std::string_view key) { return Container(key, true); }
    const J* Object(std::string_view key) { return Container(key, false); }

  private:
    const J* Find(std::string_view key) const {
        if (!object_.is_object()) return nullptr;
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const J* Container(std::string_view key, bool array) {
        const J* v = Find(key);
        if (!v) return nullptr;
        if (array ? !v->is_array() : !v->is_object()) {
            Fail(key, array ? "an array" : "an object", *v);
            return nullptr;
        }
        return v;
    }
    void Fail(std::string_view key, const char* expected, const J& value) {
        const std::string shown =
            value.is_structured() ? std::string(value.type_name()) : value.dump();
        report_(key.empty()
                    ? "must be " + std::string(expected) + ", not " + shown
                    : "\"" + std::string(key) + "\" must be " + expected + ", not " + shown);
    }
    static std::string Text(double v) {
        J j = v;
        return j.dump();
    }

    const J& object_;
    Report report_;
};

}  // namespace engine
