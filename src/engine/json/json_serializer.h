/*
 * Converts C++ values to and from JSON more strictly than nlohmann does by default. For numbers
 * and enumerations, from_json calls a json_detail reader that either returns a value known to fit
 * or throws through Fail, so a refusal leaves the target unassigned. Types that match no
 * specialization fall to the primary template and nlohmann's own rules. Enumerations reuse the
 * integer path through their underlying type, while map keys have a path of their own because JSON
 * keys are text.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/util/enum_names.h"

namespace engine {

// The serializer of engine::Json: nlohmann's own, except that
// - integers accept only integral numbers in range (5 and 5.0, not 1.5, "5", true or null);
// - floating-point values accept only numbers; a float is written with its shortest text;
// - enumerations are written as integers and read from an integer or, when they have
//   EnumNames, from a member name; with names, a value that is not a member is refused;
// - std::map with integer or enumeration keys is an object with decimal text keys (also
//   member names, for named enumerations).
// A refusal is a nlohmann type_error, which FromJson turns into an absent result.
template <class T, class SFINAE = void>
struct JsonSerializer : nlohmann::adl_serializer<T> {};

namespace json_detail {

// bool counts as integral in C++; leaving it out keeps it on nlohmann's own conversion instead of
// the number rules below.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <class T>
concept IntegerKey = Integer<T> || std::is_enum_v<T>;

template <class J>
[[noreturn]] void Fail(const J& j, const std::string& what) {
    throw J::type_error::create(302, what, &j);
}

template <class J>
[[noreturn]] void FailType(const J& j, const char* expected) {
    Fail(j, std::string("type must be ") + expected + ", but is " + j.type_name());
}

template <Integer T>
constexpr bool Fits(std::int64_t v) {
    // The signedness test comes first, so an unsigned T refuses every negative value before its
    // minimum is looked at. For int8_t, -128 passes and -129 does not.
    if (v < 0)
        return std::is_signed_v<T> && v >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
    // Both sides are compared as unsigned, because the maximum of uint64_t cast to a signed type
    // would become -1 and refuse everything.
    return static_cast<std::uint64_t>(v) <=
           static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <Integer T>
constexpr bool Fits(std::uint64_t v) {
    return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <Integer T, class J>
T ReadInteger(const J& j) {
    // The unsigned test must come first: is_number_integer() is also true for unsigned numbers,
    // and reading 18446744073709551615 as signed would give -1.
    if (j.is_number_unsigned()) {
        const auto v = j.template get_ref<const typename J::number_unsigned_t&>();
        if (Fits<T>(static_cast<std::uint64_t>(v))) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.template get_ref<const typename J::number_integer_t&>();
        if (Fits<T>(static_cast<std::int64_t>(v))) return static_cast<T>(v);
    } else if (j.is_number_float()) {
        const double v = j.template get_ref<const typename J::number_float_t&>();
        // 1.5 truncates to 1 and is refused, 5.0 passes. NaN differs from itself and is refused
        // here too; infinity equals its truncation and is caught by the range test below.
        if (std::trunc(v) != v) Fail(j, "type must be an integer, but is " + j.dump());
        // max() + 1.0 is a power of two, exact in a double.
        if (v >= static_cast<double>(std::numeric_limits<T>::min()) &&
            v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return static_cast<T>(v);
    } else {
        FailType(j, "number");
    }
    // Reached by numbers of any kind that T cannot hold, such as 300 for a uint8_t.
    Fail(j, "number " + j.dump() + " is out of range");
}

template <std::floating_point T, class J>
T ReadFloat(const J& j) {
    double v = 0;
    if (j.is_number_unsigned()) {
        v = static_cast<double>(j.template get_ref<const typename J::number_unsigned_t&>());
    } else if (j.is_number_integer()) {
        v = static_cast<double>(j.template get_ref<const typename J::number_integer_t&>());
    } else if (j.is_number_float()) {
        v = j.template get_ref<const typename J::number_float_t&>();
    } else {
        FailType(j, "number");
    }
    // Must precede the cast, since converting a double beyond the range of float is undefined:
    // 1e39 is refused for float. Infinity is refused as well, while NaN compares false and passes.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
        Fail(j, "number " + j.dump() + " is out of range");
    return static_cast<T>(v);
}

// The double whose shortest text is the float's shortest text: 0.1f is written "0.1", not
// "0.10000000149011612".
inline double ShortestAsDouble(float v) {
    if (!std::isfinite(v)) return v;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    double d = v;
    std::from_chars(buffer, end, d);
    return d;
}

// Accepts text only when the whole of it is one number that fits T. from_chars skips no spaces and
// takes no plus sign; "12a" stops before its end, "300" overflows a uint8_t, and empty text is an
// error, so each gives nothing. Leading zeros are allowed: "01" reads as 1.
template <Integer T>
std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class E, class J>
E ReadEnum(const J& j) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
        if (j.is_string()) {
            const auto& name = j.template get_ref<const typename J::string_t&>();
            if (const auto e = EnumFromName<E>(name)) return *e;
            Fail(j, "unknown name \"" + name + "\" for enum " + std::string(EnumNames<E>::type));
        }
        const E e = static_cast<E>(ReadInteger<U>(j));
        // The cast accepts whatever fits the underlying type, so this lookup is what refuses
        // strangers: with members 0, 1 and 2, a 7 casts without complaint and fails here.
        if (!EnumName(e))
            Fail(j, j.dump() + " is not a member of enum " + std::string(EnumNames<E>::type));
        return e;
    } else {
        // Without names there is no list of members to check against, so any number that fits the
        // underlying type is accepted.
        return static_cast<E>(ReadInteger<U>(j));
    }
}

template <IntegerKey K>
std::string KeyText(K key) {
    // The longest 64-bit text, "-9223372036854775808", takes 20 characters. to_chars adds no
    // terminating zero, which is why the strings are built from a pointer range.
    char buffer[24];
    if constexpr (std::is_enum_v<K>) {
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer,
                                                 static_cast<std::underlying_type_t<K>>(key))
                                       .ptr);
    } else {
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, key).ptr);
    }
}

template <IntegerKey K, class J>
K ReadKey(const J& object, const std::string& key) {
    if constexpr (std::is_enum_v<K>) {
        // Decimal text is tried before names. Text that is no number, or does not fit, goes on to
        // the name lookup for a named enumeration and to the final Fail for an unnamed one.
        if (const auto n = ParseDecimal<std::underlying_type_t<K>>(key)) {
            const K e = static_cast<K>(*n);
            if constexpr (NamedEnum<K>) {
                if (!EnumName(e))
                    Fail(object, "object key \"" + key + "\" is not a member of enum " +
                                     std::string(EnumNames<K>::type));
            }
            return e;
        }
        if constexpr (NamedEnum<K>) {
            if (const auto e = EnumFromName<K>(key)) return *e;
            Fail(object, "object key \"" + key + "\" is not a member of enum " +
                             std::string(EnumNames<K>::type));
        }
    } else {
        if (const auto n = ParseDecimal<K>(key)) return *n;
    }
    // Integer keys and unnamed enumerations end here; for a named enumeration the branch above has
    // already returned or thrown.
    Fail(object, "object key \"" + key + "\" is not a decimal integer");
}

}  // namespace json_detail

template <json_detail::Integer T>
struct JsonSerializer<T> {
    template <class J>
    static void to_json(J& j, T v) {
        if constexpr (std::is_signed_v<T>) {
            // Calls nlohmann::to_json directly: assigning the number to j would go through
            // JsonSerializer for the 64-bit type and recurse without end. Signed and unsigned stay
            // apart so that values above the int64_t maximum remain positive.
            nlohmann::to_json(j, static_cast<typename J::number_integer_t>(v));
        } else {
            nlohmann::to_json(j, static_cast<typename J::number_unsigned_t>(v));
        }
    }
    template <class J>
    static void from_json(const J& j, T& v) {
        v = json_detail::ReadInteger<T>(j);
    }
};

template <std::floating_point T>
struct JsonSerializer<T> {
    template <class J>
    static void to_json(J& j, T v) {
        double d = static_cast<double>(v);
        if constexpr (std::is_same_v<T, float>) d = json_detail::ShortestAsDouble(v);
        nlohmann::to_json(j, static_cast<typename J::number_float_t>(d));
    }
    template <class J>
    static void from_json(const J& j, T& v) {
        v = json_detail::ReadFloat<T>(j);
    }
};

template <class E>
requires std::is_enum_v<E>
struct JsonSerializer<E> {
    template <class J>
    static void to_json(J& j, E v) {
        JsonSerializer<std::underlying_type_t<E>>::to_json(
            j, static_cast<std::underlying_type_t<E>>(v));
    }
    template <class J>
    static void from_json(const J& j, E& v) {
        v = json_detail::ReadEnum<E>(j);
    }
};

template <json_detail::IntegerKey K, class V, class C, class A>
struct JsonSerializer<std::map<K, V, C, A>> {
    template <class J>
    static void to_json(J& j, const std::map<K, V, C, A>& map) {
        // Makes an empty map come out as {} instead of null.
        j = J::object();
        for (const auto& [key, value] : map) j[json_detail::KeyText(key)] = value;
    }
    template <class J>
    static void from_json(const J& j, std::map<K, V, C, A>& map) {
        if (!j.is_object()) json_detail::FailType(j, "object");
        // The object's entries replace what the map held, defaults included, rather than merging
        // with it. The type check comes first, so a non-object leaves the map as it was; a bad key
        // or value later on leaves it partly filled.
        map.clear();
        // Different texts can name the same key, such as "1" and "01", or a number and its member
        // name; the later entry wins.
        for (auto it = j.begin(); it != j.end(); ++it)
            map.insert_or_assign(json_detail::ReadKey<K>(j, it.key()), it->template get<V>());
    }
};

}  // namespace engine
