#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// The member names of an enumeration (JSON reads them, logs can show them). An enumeration
// gets names by specialising this trait at global scope, right after the enum's definition so
// that every user sees it; most simply with the macro below:
//
//     enum class Difficulty { Normal, Hard, Crazy };
//     ENGINE_ENUM_NAMES(Difficulty, Normal, Hard, Crazy);
//
// or by hand, when the names are not the identifiers:
//
//     template <>
//     struct engine::EnumNames<Side> {
//         static constexpr std::string_view type = "Side";
//         static constexpr std::array<engine::EnumEntry<Side>, 2> items{
//             {{Side::L, "Left"}, {Side::R, "Right"}}};
//     };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::type } -> std::convertible_to<std::string_view>;
    { EnumNames<E>::items.size() } -> std::convertible_to<std::size_t>;
};

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& item : EnumNames<E>::items)
        if (item.name == name) return item.value;
    return std::nullopt;
}

// The name of a listed member (the first one, for aliases); nothing for unlisted values.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& item : EnumNames<E>::items)
        if (item.value == value) return item.name;
    return std::nullopt;
}

namespace enum_names_detail {

constexpr std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Pairs values with the names in their stringified list "A, B, C".
template <class E, std::size_t N>
constexpr std::array<EnumEntry<E>, N> Zip(std::string_view names, const std::array<E, N>& values) {
    std::array<EnumEntry<E>, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = names.find(',');
        items[i] = {values[i], Trimmed(names.substr(0, comma))};
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return items;
}

}  // namespace enum_names_detail
}  // namespace engine

// Names an enumeration's members after their identifiers. Use at global scope.
#define ENGINE_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                           \
    struct engine::EnumNames<E> {                                                         \
        static constexpr std::string_view type = #E;                                      \
        static constexpr auto items = ::engine::enum_names_detail::Zip(#__VA_ARGS__, [] { \
            using enum E;                                                                 \
            return std::array{__VA_ARGS__};                                               \
        }());                                                                             \
    }
