/*
 * Checks the JSON layer from text to C++ values and back: parsing with error positions, strict
 * scalars, enums, maps with integer or enum keys, and records declared by macro. The types at the
 * top are sample data whose defaults and enumerator values the expected texts rely on. Most
 * reading goes through the Read helper, which also checks that a failure leaves an error message
 * and a success leaves none. Writing is compared with exact text, so key order and number format
 * count as well.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace json_test {
enum class Difficulty { Normal, Hard, Crazy };
// The values start at -1, so an enumerator's value differs from its position in the name list:
// Grenade is 1 but stands third.
enum class BoosterType { None = -1, Hp = 0, Grenade = 1 };
// Gets no name list below, so it stands for enums that can be read from integers only.
enum class Plain : std::uint8_t { A, B };
}  // namespace json_test

// Used at global scope with the qualified type, and that spelling is what EnumNames reports as the
// type's name.
ENGINE_ENUM_NAMES(json_test::Difficulty, Normal, Hard, Crazy);
ENGINE_ENUM_NAMES(json_test::BoosterType, None, Hp, Grenade);

namespace json_test {

// The member defaults matter: a key absent from the JSON leaves its default in place, and the
// tests below expect these exact values.
struct GunStats {
    int damage = 10;
    float speed = 1.5f;
    std::string name = "gun";
    Difficulty difficulty = Difficulty::Normal;
    bool operator==(const GunStats&) const = default;
};
// The order of the fields here is the order of the keys in the written text.
ENGINE_JSON_RECORD(GunStats, damage, speed, name, difficulty)

struct Loadout {
    GunStats main;
    std::vector<GunStats> spares;
    std::map<Difficulty, int> stars;
    std::map<int, std::string> labels;
    bool operator==(const Loadout&) const = default;
};
ENGINE_JSON_RECORD(Loadout, main, spares, stars, labels)

}  // namespace json_test

namespace engine {
namespace {

using json_test::BoosterType;
using json_test::Difficulty;
using json_test::GunStats;
using json_test::Loadout;
using json_test::Plain;

// Passes on the value after checking that exactly one of value and error is present. The check
// does not stop the test, so callers can still compare the result.
template <class T>
std::optional<T> Read(const char* text) {
    std::string error;
    auto value = FromJsonText<T>(text, &error);
    EXPECT_EQ(value.has_value(), error.empty()) << text << ": " << error;
    return value;
}

TEST(Json, ParseReportsWhereTextIsBroken) {
    for (const char* text : {"", "{", "[1, 2", "nul", "{\"a\": 1} x", "{'a': 1}", "[1,]"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
        EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ParseJson("{\n  \"a\": ,\n}", &error));
    // Lines and columns count from 1: in the second line two spaces, the quoted key, the colon and
    // a space fill columns 1 to 7, so the stray comma is at 8.
    EXPECT_NE(error.find("line 2, column 8"), std::string::npos) << error;
    EXPECT_FALSE(FromJsonText<int>("[", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

TEST(Json, KeepsKeyOrderAndWritesSafeText) {
    const auto json = ParseJson(R"({"b": 1, "a": [true, null], "c": {"z": 0.5, "y": "t"}})");
    ASSERT_TRUE(json);
    EXPECT_EQ(ToJsonText(*json), R"({"b":1,"a":[true,null],"c":{"z":0.5,"y":"t"}})");
    EXPECT_EQ(ToJsonText(Json{{"k", 1}}, true), "{\n  \"k\": 1\n}");
    // The byte FF can't occur in UTF-8. It is replaced by U+FFFD, written as EF BF BD, so the
    // output stays valid text.
    EXPECT_EQ(ToJsonText(Json("bad \xFF byte")), "\"bad \xEF\xBF\xBD byte\"");
    // Other nlohmann JSON types convert by copy.
    const Json converted(nlohmann::ordered_json::parse(R"({"z": 1, "a": 2})"));
    EXPECT_EQ(ToJsonText(converted), R"({"z":1,"a":2})");
}

TEST(Json, IntegersAreStrict) {
    EXPECT_EQ(Read<int>("5"), 5);
    EXPECT_EQ(Read<int>("5.0"), 5);
    EXPECT_EQ(Read<int>("-3"), -3);
    EXPECT_EQ(Read<int>("2147483647"), 2147483647);
    // 2^63 - 1 has no exact double; passing through one would round it to 2^63, so this shows that
    // large integers stay integers.
    EXPECT_EQ(Read<std::int64_t>("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Read<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Read<std::int64_t>("-9223372036854775808"), INT64_MIN);
    for (const char* text :
         {"1.5", "\"5\"", "null", "true", "[]", "{}", "2147483648", "3e9", "-2147483649"})
        EXPECT_FALSE(Read<int>(text)) << text;
    // A plain cast would wrap -1 to 4294967295 and 256 to 0; both must be refused.
    EXPECT_FALSE(Read<std::uint32_t>("-1"));
    EXPECT_FALSE(Read<std::uint8_t>("256"));
    EXPECT_FALSE(Read<std::int64_t>("9223372036854775808"));
    // Whole but above the limit of about 9.22e18, so it has to be refused before any conversion
    // from double.
    EXPECT_FALSE(Read<std::int64_t>("9.3e18"));
    // Also inside nlohmann's own containers.
    using Levels = std::vector<int>;
    using Named = std::map<std::string, int>;
    EXPECT_EQ(Read<Levels>("[1, 2.0]"), (Levels{1, 2}));
    // The strict rule has to reach the elements too: nlohmann's own conversion would cut 2.5 down
    // to 2.
    EXPECT_FALSE(Read<Levels>("[1, 2.5]"));
    EXPECT_FALSE(Read<Named>(R"({"a": "1"})"));
}

TEST(Json, OtherScalarsAreStrict) {
    EXPECT_EQ(Read<float>("1"), 1.0f);
    EXPECT_EQ(Read<float>("1.5"), 1.5f);
    EXPECT_EQ(Read<double>("1e300"), 1e300);
    EXPECT_EQ(Read<bool>("true"), true);
    EXPECT_EQ(Read<std::string>("\"x\""), "x");
    // 1e39 is a valid double but exceeds the float maximum of about 3.4e38, so it is refused and
    // doesn't become infinity.
    for (const char* text : {"\"1.5\"", "null", "true", "1e39"}) EXPECT_FALSE(Read<float>(text));
    EXPECT_FALSE(Read<double>("\"1\""));
    EXPECT_FALSE(Read<bool>("1"));
    EXPECT_FALSE(Read<std::string>("5"));
    // A float is written with its own shortest text.
    EXPECT_EQ(ToJsonText(Json(0.1f)), "0.1");
    // Widened to double first, 1.1f would print as 1.100000023841858.
    EXPECT_EQ(ToJsonText(Json(1.1f)), "1.1");
    EXPECT_EQ(ToJsonText(Json(0.1)), "0.1");
}

TEST(Json, EnumsAreIntegersReadFromIntegersOrNames) {
    EXPECT_EQ(ToJsonText(Json(Difficulty::Crazy)), "2");
    EXPECT_EQ(ToJsonText(Json(BoosterType::None)), "-1");
    EXPECT_EQ(ToJsonText(Json(Plain::B)), "1");
    EXPECT_EQ(Read<Difficulty>("1"), Difficulty::Hard);
    EXPECT_EQ(Read<Difficulty>("2.0"), Difficulty::Crazy);
    EXPECT_EQ(Read<Difficulty>("\"Crazy\""), Difficulty::Crazy);
    EXPECT_EQ(Read<BoosterType>("-1"), BoosterType::None);
    EXPECT_EQ(Read<BoosterType>("\"None\""), BoosterType::None);
    // Names are case sensitive, and an integer must belong to a listed enumerator: 3 is one past
    // Crazy, and -1 is valid for BoosterType only.
    for (const char* text : {"\"crazy\"", "\"Extreme\"", "3", "-1", "1.5", "null", "true", "[]"})
        EXPECT_FALSE(Read<Difficulty>(text)) << text;
    // Without names: any integer of the underlying type, never a name.
    EXPECT_EQ(Read<Plain>("1"), Plain::B);
    // No enumerator has the value 7, but it fits the underlying uint8_t, which is all an enum
    // without names asks for.
    EXPECT_EQ(Read<Plain>("7"), static_cast<Plain>(7));
    for (const char* text : {"\"B\"", "256", "-1"}) EXPECT_FALSE(Read<Plain>(text)) << text;
}

TEST(Json, EnumNamesComeFromTheMacro) {
    EXPECT_EQ(EnumNames<Difficulty>::type, "json_test::Difficulty");
    ASSERT_EQ(EnumNames<BoosterType>::items.size(), 3u);
    // The lookup goes by value: 1 gives Grenade, although position 1 in the list holds Hp.
    EXPECT_EQ(EnumName(BoosterType::Grenade), "Grenade");
    EXPECT_EQ(EnumName(static_cast<BoosterType>(5)), std::nullopt);
    EXPECT_EQ(EnumFromName<Difficulty>("Normal"), Difficulty::Normal);
    EXPECT_EQ(EnumFromName<Difficulty>(" Normal"), std::nullopt);
    static_assert(!NamedEnum<Plain>);
}

TEST(Json, IntegerKeyedDictionariesUseDecimalTextKeys) {
    const std::map<int, std::string> labels{{-4, "y"}, {1, "a"}, {20, "b"}};
    EXPECT_EQ(ToJsonText(Json(labels)), R"({"-4":"y","1":"a","20":"b"})");
    EXPECT_EQ(Read<decltype(labels)>(R"({"20":"b","-4":"y","1":"a"})"), labels);
    const std::map<Difficulty, int> stars{{Difficulty::Normal, 5}, {Difficulty::Crazy, 7}};
    EXPECT_EQ(ToJsonText(Json(stars)), R"({"0":5,"2":7})");
    // Name and number keys may be mixed in one object, since each key is read on its own.
    EXPECT_EQ(Read<decltype(stars)>(R"({"Normal":5,"2":7})"), stars);
    // Keys must be plain decimal text without space, plus sign or fraction. The array of pairs is
    // the form nlohmann itself uses for maps with non-string keys, and it is refused here.
    for (const char* text : {R"({"x":"a"})", R"({" 1":"a"})", R"({"1.5":"a"})", R"({"+1":"a"})",
                             R"({"":"a"})", R"({"1":5})", R"([[1,"a"]])", "null"})
        EXPECT_FALSE(Read<decltype(labels)>(text)) << text;
    for (const char* text : {R"({"Extreme":1})", R"({"7":1})", R"({"normal":1})"})
        EXPECT_FALSE(Read<decltype(stars)>(text)) << text;
    using SmallKeys = std::map<std::uint8_t, int>;
    // 300 would wrap to 44 in a uint8_t key and could silently land on another entry.
    EXPECT_FALSE(Read<SmallKeys>(R"({"300":1})"));
}

TEST(Json, RecordsRoundTripInFieldOrder) {
    Loadout loadout;
    loadout.main = {25, 0.1f, "uzi", Difficulty::Hard};
    loadout.spares = {GunStats{}, GunStats{3, 2.0f, "pistol", Difficulty::Crazy}};
    loadout.stars = {{Difficulty::Hard, 2}};
    loadout.labels = {{3, "three"}};
    const std::string text = ToJsonText(Json(loadout));
    EXPECT_EQ(text, R"({"main":{"damage":25,"speed":0.1,"name":"uzi","difficulty":1},)"
                    R"("spares":[{"damage":10,"speed":1.5,"name":"gun","difficulty":0},)"
                    R"({"damage":3,"speed":2.0,"name":"pistol","difficulty":2}],)"
                    R"("stars":{"1":2},"labels":{"3":"three"}})");
    // Exact equality works even for the float 0.1, because its shortest text reads back as the
    // same float.
    EXPECT_EQ(Read<Loadout>(text.c_str()), loadout);
}

TEST(Json, RecordsKeepDefaultsAndIgnoreUnknownKeys) {
    // Mixes present, absent and unknown keys at two levels. Absent keys keep the member defaults,
    // also for the empty object inside the array.
    const auto loadout = Read<Loadout>(
        R"({"main": {"damage": 50.0, "extra": [1]}, "unknown": null,
            "spares": [{}, {"name": "uzi", "difficulty": "Crazy"}]})");
    ASSERT_TRUE(loadout);
    EXPECT_EQ(loadout->main, (GunStats{50, 1.5f, "gun", Difficulty::Normal}));
    ASSERT_EQ(loadout->spares.size(), 2u);
    EXPECT_EQ(loadout->spares[0], GunStats{});
    EXPECT_EQ(loadout->spares[1], (GunStats{10, 1.5f, "uzi", Difficulty::Crazy}));
    EXPECT_TRUE(loadout->stars.empty());
}

TEST(Json, TypeErrorsInRecordsGiveNothing) {
    // A null is a type error and not an absent key, and one bad value deep inside, such as the
    // name 3 in the second spare, rejects the whole loadout.
    for (const char* text : {
             "null",
             "[]",
             R"({"main": null})",
             R"({"main": {"damage": "5"}})",
             R"({"main": {"damage": 1.5}})",
             R"({"main": {"speed": null}})",
             R"({"main": {"difficulty": "Extreme"}})",
             R"({"spares": {}})",
             R"({"spares": [null]})",
             R"({"spares": [{}, {"name": 3}]})",
             R"({"stars": {"Hard": "2"}})",
             R"({"labels": {"one": "1"}})",
         }) {
        EXPECT_FALSE(Read<Loadout>(text)) << text;
    }
}

}  // namespace
}  // namespace engine
