/*
 * Turns one curves document into the game's JSON tables and per-level stats assets, kept in memory
 * as path, JSON and text. Generate runs a single-use Builder, whose sections check their part of
 * the document, evaluate its curves and add their outputs. Guns has to run before Campaign, which
 * looks recommended guns up in the maximum levels that Guns stored. The readers throw ContentError
 * naming the place of a fault, and Generate turns it into a message, so a single fault yields no
 * output at all. The outputs are finally sorted by path, which Generation::Find needs for its
 * binary search.
 */
#include "contentgen/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "contentgen/asset_kinds.h"
#include "contentgen/content_error.h"
#include "contentgen/curve.h"
#include "contentgen/rules.h"
#include "data/static/static_records.h"

namespace contentgen {
namespace {

using engine::Json;

// These prefixes build resource paths without an extension; AddTable appends ".json".
const std::string kStaticData = "JSON/Static Data/";
const std::string kMix = "JSON/Mix/";
const std::string kTournament = "JSON/Tournament Data/";
// Serves both as the prefix that every statsPath must have and as the directory the result
// declares as owned, so the two cannot drift apart.
const std::string kStatsRoot = "Scriptable Object";

// --- reading the curves document -------------------------------------------------------------

const Json& Member(const Json& object, const std::string& key, const std::string& where) {
    // Looking a key up in a value that is no object just finds nothing, so without this check a
    // wrong type would be reported as a missing key.
    if (!object.is_object()) throw ContentError(where + " must be an object");
    const auto it = object.find(key);
    if (it == object.end()) throw ContentError(where + " has no \"" + key + "\"");
    // The result refers into the document itself and stays valid only as long as the document
    // does.
    return *it;
}

// Gives null for an absent key. A key that is present with a JSON null still counts as present, so
// the caller's type check refuses it instead of taking the default.
const Json* OptionalMember(const Json& object, const std::string& key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Accepts only numbers stored as integers, so 3.0 is refused as well as 3.5. The value is read in
// 64 bits and then compared with the int range, which makes 3000000000 an error rather than a
// wrapped number.
int ToInt(const Json& json, const std::string& where) {
    if (json.is_number_integer() || json.is_number_unsigned()) {
        const auto v = json.get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    throw ContentError(where + " must be a 32-bit integer");
}

// Extends the location as it descends: "id" read at "guns[3]" is reported as "guns[3].id".
int IntMember(const Json& object, const std::string& key, const std::string& where) {
    return ToInt(Member(object, key, where), where + "." + key);
}

// The fallback stands in for an absent key only; a value of the wrong type still throws.
int IntMemberOr(const Json& object, const std::string& key, int fallback,
                const std::string& where) {
    const Json* value = OptionalMember(object, key);
    return value ? ToInt(*value, where + "." + key) : fallback;
}

std::string StringMember(const Json& object, const std::string& key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_string()) throw ContentError(where + "." + key + " must be a string");
    return value.get<std::string>();
}

bool BoolMemberOr(const Json& object, const std::string& key, bool fallback,
                  const std::string& where) {
    const Json* value = OptionalMember(object, key);
    if (!value) return fallback;
    // Numbers are not taken as flags: 0 or 1 here is an error.
    if (!value->is_boolean()) throw ContentError(where + "." + key + " must be true or false");
    return value->get<bool>();
}

const Json& ArrayMember(const Json& object, const std::string& key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_array()) throw ContentError(where + "." + key + " must be an array");
    return value;
}

// Keeps the document's order and accepts an empty array; callers that need a certain length check
// it themselves.
std::vector<int> IntArray(const Json& array, const std::string& where) {
    if (!array.is_array()) throw ContentError(where + " must be an array");
    std::vector<int> values;
    for (std::size_t i = 0; i < array.size(); ++i)
        values.push_back(ToInt(array[i], where + "[" + std::to_string(i) + "]"));
    return values;
}

// Refuses keys outside `allowed`, so that a misspelt key is an error rather than a silent default.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed,
               const std::string& where) {
    // An array can be walked by items() too, with its indices as keys, so the type is settled
    // before the keys are compared.
    if (!object.is_object()) throw ContentError(where + " must be an object");
    for (const auto& item : object.items()) {
        // A plain reference: clang before 16 cannot capture structured bindings.
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }))
            throw ContentError(where + ": unknown key \"" + key + "\"");
    }
}

// Converts an object key or a placeholder's inside to an int. A minus sign is accepted, so callers
// check the range themselves.
int KeyToInt(const std::string& key, const std::string& where) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(key, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character it cannot use: "2x" leaves used at 1 while the size is 2,
    // and is refused. Empty or out-of-range text throws in stoi and arrives here with used at 0.
    if (used == 0 || used != key.size())
        throw ContentError(where + ": \"" + key + "\" is not a number");
    return value;
}

RewardData ReadReward(const Json& json, const std::string& where) {
    CheckKeys(json, {"type", "value"}, where);
    const int type = IntMember(json, "type", where);
    // The number is checked before the cast below, so no RewardType outside the known kinds gets
    // into a table.
    if (!IsRewardType(type))
        throw ContentError(where + ".type " + std::to_string(type) + " is no reward type");
    const RewardData reward{static_cast<RewardType>(type), IntMember(json, "value", where)};
    // A reward of zero is refused here, whereas the curve-driven rewards of Campaign and Ranks
    // treat zero as "no reward".
    if (reward.value <= 0) throw ContentError(where + ".value must be positive");
    return reward;
}

// Keeps the order of the array; an empty array gives an empty list, and the first bad entry throws
// with its index.
RewardList ReadRewards(const Json& array, const std::string& where) {
    if (!array.is_array()) throw ContentError(where + " must be an array");
    RewardList rewards;
    for (std::size_t i = 0; i < array.size(); ++i)
        rewards.push_back(ReadReward(array[i], where + "[" + std::to_string(i) + "]"));
    return rewards;
}

// Indices used by a path pattern ("{0}", "{1}" ...); a malformed pattern is an error.
std::set<int> PatternArgs(const std::string& pattern, const std::string& where) {
    // A set, so a placeholder used twice counts once: "a{0}/b{1}_{0}" gives {0, 1}. StatsPattern
    // compares this set with the one it expects.
    std::set<int> used;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The closing brace of a placeholder is skipped by the jump at the end of the loop, so one
        // met here has no opening brace.
        if (pattern[i] == '}') throw ContentError(where + ": stray '}' in \"" + pattern + "\"");
        if (pattern[i] != '{') continue;
        const std::size_t close = pattern.find('}', i);
        if (close == std::string::npos)
            throw ContentError(where + ": unclosed '{' in \"" + pattern + "\"");
        used.insert(KeyToInt(pattern.substr(i + 1, close - i - 1), where));
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return used;
}

// Does not round: it converts a value that is already whole and throws otherwise, so 12.0 gives 12
// and 12.5 is an error. NaN fails the first comparison, as it equals nothing, and infinities fail
// the range test.
int RoundToInt(double value, const std::string& where) {
    if (value != std::trunc(value) || std::fabs(value) > INT32_MAX)
        throw ContentError(where + " gives " + std::to_string(value) + ", not a whole number");
    return static_cast<int>(value);
}

// Replaces each "{n}" by args[n] in decimal: "enemy_rifle_lv{0}" with {3} gives "enemy_rifle_lv3".
// Arguments the pattern does not use are ignored.
std::string Format(const std::string& pattern, const std::vector<int>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A closing brace without an opening one is copied like any other character here; for
        // stats paths PatternArgs has already refused it.
        if (pattern[i] != '{') {
            out += pattern[i];
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string::npos) throw ContentError("unclosed '{' in \"" + pattern + "\"");
        const int index = KeyToInt(pattern.substr(i + 1, close - i - 1), "\"" + pattern + "\"");
        // The lower bound matters too, because KeyToInt lets "{-1}" through.
        if (index < 0 || index >= static_cast<int>(args.size()))
            throw ContentError("\"" + pattern + "\" needs more arguments");
        out += std::to_string(args[index]);
        i = close;
    }
    return out;
}

// --- building ----------------------------------------------------------------------------------

class Builder {
  public:
    // Keeps a reference, not a copy, so the document must outlive the builder. Generate meets this
    // by building and using it in one expression.
    explicit Builder(const Json& curves) : curves_(curves) {}

    // Can be called once per builder, since it moves the collected result out and leaves the
    // record of used paths behind.
    Generation Build() {
        CheckKeys(curves_,
                  {"comment", "growth", "heroes", "guns", "grenades", "meleeWeapons", "enemies",
                   "campaign", "ranks"},
                  "curves");
        // Of these sections only Campaign depends on another: it needs the gun levels recorded by
        // Guns. The order of the rest decides only which fault is reported first.
        Heroes();
        Guns();
        Grenades();
        MeleeWeapons();
        Enemies();
        Campaign();
        Ranks();
        // The ordering must stay the same as the comparison in Generation::Find, or its binary
        // search would miss files.
        std::sort(out_.files.begin(), out_.files.end(),
                  [](const GeneratedFile& a, const GeneratedFile& b) { return a.path < b.path; });
        out_.ownedDirectories = {kStatsRoot};
        // A member is not moved implicitly on return; without std::move every file's JSON and text
        // would be copied.
        return std::move(out_);
    }

  private:
    void Add(const std::string& path, Json json) {
        // The set covers the whole build, so clashes between sections are caught too. Two enemies
        // with the same statsPath, for instance, collide at level 1.
        if (!paths_.insert(path).second) throw ContentError("two outputs named \"" + path + "\"");
        // The text has to be made before the JSON is moved into the file entry on the next line.
        std::string text = ResourceText(json);
        out_.files.push_back({path, std::move(json), std::move(text)});
    }

    void AddTable(const std::string& resourcePath, Json json) {
        Add(resourcePath + ".json", std::move(json));
    }

    // Finds the named set of curve defaults that an item refers to, so several items can share one
    // growth. An item without "growth" gets an empty object, and a name missing from curves.growth
    // is an error.
    const Json& GrowthSet(const Json& item, const std::string& where) const {
        // Static, because the function returns a reference that must outlive the call.
        static const Json kNone = Json::object();
        const Json* name = OptionalMember(item, "growth");
        if (!name) return kNone;
        if (!name->is_string()) throw ContentError(where + ".growth must be a set name");
        const Json& sets = Member(curves_, "growth", "curves");
        return Member(sets, name->get<std::string>(), "curves.growth");
    }

    // Every level 1..maxLevel of one unit's or weapon's stats asset, at pathOf(level).
    template <class PathOf>
    void AddStatsAssets(const Json& item, int maxLevel, const PathOf& pathOf,
                        const std::string& where) {
        // Works in two passes: first every field is resolved to a curve or a flag, then one asset
        // per level is written. A malformed field is thus reported before any asset of the item is
        // added.
        const std::string kindName = StringMember(item, "kind", where);
        const AssetKind* kind = FindAssetKind(kindName);
        if (!kind) throw ContentError(where + ".kind \"" + kindName + "\" is no stats asset kind");
        const Json& stats = Member(item, "stats", where);
        const Json& growth = GrowthSet(item, where);
        // Refuses stats the kind does not have; the Member call in the next loop refuses missing
        // ones. Together they make the stats name exactly the fields of the kind.
        for (const auto& entry : stats.items()) {
            const std::string& key = entry.key();
            if (std::none_of(kind->fields.begin(), kind->fields.end(),
                             [&](const AssetField& f) { return f.name == key; }))
                throw ContentError(where + ".stats: " + kindName + " has no field \"" + key + "\"");
        }
        // One field of the kind, ready to evaluate. For a Bool field only flag counts and it is
        // the same at every level; for the others only curve does.
        struct FieldCurve {
            const AssetField* field;
            Curve curve;
            bool flag = false;
        };
        std::vector<FieldCurve> curves;
        for (const AssetField& field : kind->fields) {
            const std::string at = where + ".stats." + field.name;
            const Json& value = Member(stats, field.name, where + ".stats");
            if (field.type == FieldType::Bool) {
                if (!value.is_boolean()) throw ContentError(at + " must be true or false");
                curves.push_back({&field, Curve{}, value.get<bool>()});
                continue;
            }
            // Defaults are found by field name, so a growth set may hold entries for fields of
            // several kinds and the unused ones have no effect.
            const Json* defaults = OptionalMember(growth, field.name);
            const Json none;
            const double step = field.type == FieldType::Int ? 1 : 0.01;
            // Growth applies only to a stat written as an object. With a growth of mul 1.1,
            // {"base": 100} gives 121 at level 3 (100 x 1.1 x 1.1), while a plain 100 stays 100 at
            // every level.
            Curve curve =
                ParseCurve(value, value.is_object() && defaults ? *defaults : none, step, at);
            // Values are rounded to multiples of the step, so a step of 0.5 could give 2.5, which
            // an integer field cannot hold.
            if (field.type == FieldType::Int && curve.step != std::trunc(curve.step))
                throw ContentError(at + ": an integer field needs a whole step");
            curves.push_back({&field, curve});
        }
        // Levels count from 1 and include maxLevel, so a maximum of 10 writes ten assets.
        for (int level = 1; level <= maxLevel; ++level) {
            Json asset = Json::object();
            for (const FieldCurve& c : curves) {
                const std::string at = where + ".stats." + c.field->name;
                switch (c.field->type) {
                    case FieldType::Bool:
                        asset[c.field->name] = c.flag;
                        break;
                    case FieldType::Int:
                        // The whole step has already made the value whole, so what this mainly
                        // catches is a curve that outgrows 32 bits.
                        asset[c.field->name] = RoundToInt(c.curve.At(level), at);
                        break;
                    case FieldType::Float:
                        asset[c.field->name] = c.curve.At(level);
                        break;
                }
            }
            Add(pathOf(level) + ".json", std::move(asset));
        }
    }

    // Returns the pattern with its placeholders still in place. The args set is what the caller
    // will supply: {0} where only the level varies, {0, 1} for heroes with id and level.
    std::string StatsPattern(const Json& item, const std::set<int>& args,
                             const std::string& where) const {
        const std::string pattern = StringMember(item, "statsPath", where);
        // With a start position of 0, rfind tests for a prefix. It keeps all stats assets inside
        // the directory that the result declares as owned.
        if (pattern.rfind(kStatsRoot + "/", 0) != 0)
            throw ContentError(where + ".statsPath must lie below \"" + kStatsRoot + "/\"");
        // The sets must match exactly. A missing level placeholder would give all levels one path,
        // and an extra one would ask Format for an argument it does not get.
        if (PatternArgs(pattern, where + ".statsPath") != args)
            throw ContentError(where + ".statsPath \"" + pattern + "\" has the wrong placeholders");
        return pattern;
    }

    // Upgrade prices: element L is the price of level L -> L + 1; element 0 is unused, and the
    // length is the maximum level.
    std::vector<int> UpgradeInfo(const Json& item, int maxLevel, const std::string& where) const {
        const std::string at = where + ".price";
        const Json& price = Member(item, "price", where);
        // A growth set can supply price defaults under "price" beside those for stats, again only
        // for a price written as an object.
        const Json* defaults = OptionalMember(GrowthSet(item, where), "price");
        const Json none;
        const Curve curve =
            ParseCurve(price, price.is_object() && defaults ? *defaults : none, 1, at);
        // With maxLevel 4 the list becomes {0, p1, p2, p3}: four elements, where p3 is the price
        // of going from 3 to 4. With maxLevel 1 it is just {0}, though the item must still have a
        // price.
        std::vector<int> info(1, 0);
        for (int level = 1; level < maxLevel; ++level) {
            info.push_back(RoundToInt(curve.At(level), at));
            // Checked after rounding to the step, so a price that rounds down to 0 is refused as
            // well.
            if (info.back() <= 0) throw ContentError(at + " must stay positive");
        }
        return info;
    }

    // At least one level is required so that each item has a level 1 asset and its price list is
    // as long as its maximum level.
    int MaxLevel(const Json& item, const std::string& where) const {
        const int maxLevel = IntMember(item, "maxLevel", where);
        if (maxLevel < 1) throw ContentError(where + ".maxLevel must be at least 1");
        return maxLevel;
    }

    const Json& Items(const std::string& section) const {
        const Json& value = Member(curves_, section, "curves");
        if (!value.is_array()) throw ContentError("curves." + section + " must be an array");
        return value;
    }

    // Fields shared by the three weapon tables.
    struct Weapon {
        int id = 0;
        std::string name;
        std::string statsPath;
        // Stay 0 when the item has no "unlock" or leaves that currency out.
        int coinUnlock = 0, gemUnlock = 0, medalUnlock = 0;
        std::vector<int> upgradeInfo;
        std::vector<WayToObtain> otherWayObtain;
        int maxLevel = 0;
    };

    // Reads the shared part of a weapon and also adds its stats assets to the output, so it must
    // run once per item. The caller owns ids, which makes ids unique within one table only: a gun
    // and a grenade may have the same number.
    Weapon ReadWeapon(const Json& item, std::set<int>& ids, const std::string& where) {
        Weapon w;
        w.id = IntMember(item, "id", where);
        if (!ids.insert(w.id).second) throw ContentError(where + ": id used twice");
        w.name = StringMember(item, "name", where);
        // The pattern goes into the table unformatted, with {0} left for the level; only the asset
        // paths made below are filled in.
        w.statsPath = StatsPattern(item, {0}, where);
        w.maxLevel = MaxLevel(item, where);
        if (const Json* unlock = OptionalMember(item, "unlock")) {
            const std::string at = where + ".unlock";
            CheckKeys(*unlock, {"coin", "gem", "medal"}, at);
            w.coinUnlock = IntMemberOr(*unlock, "coin", 0, at);
            w.gemUnlock = IntMemberOr(*unlock, "gem", 0, at);
            w.medalUnlock = IntMemberOr(*unlock, "medal", 0, at);
        }
        if (const Json* ways = OptionalMember(item, "otherWayObtain")) {
            for (int way : IntArray(*ways, where + ".otherWayObtain")) {
                // Checked before the cast, so the table holds only known WayToObtain values.
                if (!IsWayToObtain(way))
                    throw ContentError(where + ".otherWayObtain: " + std::to_string(way) +
                                       " is no way to obtain");
                w.otherWayObtain.push_back(static_cast<WayToObtain>(way));
            }
        }
        // Needs the maximum level read above, which sets both the length of the price list and the
        // number of assets.
        w.upgradeInfo = UpgradeInfo(item, w.maxLevel, where);
        AddStatsAssets(
            item, w.maxLevel, [&](int level) { return Format(w.statsPath, {level}); }, where);
        return w;
    }

    // Heroes differ from weapons in that the id is part of the asset path, so their pattern takes
    // two placeholders.
    void Heroes() {
        std::map<int, StaticRamboData> table;
        const Json& items = Items("heroes");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "heroes[" + std::to_string(i) + "]";
            const Json& item = items[i];
            CheckKeys(item,
                      {"id", "ramboName", "country", "description", "statsPath", "kind", "maxLevel",
                       "growth", "price", "stats"},
                      where);
            StaticRamboData record;
            record.id = IntMember(item, "id", where);
            // The table itself serves as the record of used ids, since a hero is stored in it at
            // the end of each pass.
            if (table.count(record.id)) throw ContentError(where + ": id used twice");
            record.ramboName = StringMember(item, "ramboName", where);
            record.country = StringMember(item, "country", where);
            record.description = StringMember(item, "description", where);
            const int maxLevel = MaxLevel(item, where);
            record.upgradeInfo = UpgradeInfo(item, maxLevel, where);
            const std::string pattern = StatsPattern(item, {0, 1}, where);
            AddStatsAssets(
                item, maxLevel,
                [&](int level) {
                    // Argument 0 is the hero's id and argument 1 the level, so hero 0 at level 2
                    // formats with {0, 2}.
                    return Format(pattern, {record.id, level});
                },
                where);
            table[record.id] = record;
        }
        AddTable(kStaticData + "static_rambo_data", table);
    }

    // Fills two tables from one list and records each gun's maximum level for the campaign's
    // recommendations.
    void Guns() {
        std::map<int, StaticGunData> table;
        std::map<int, int> gemValues;
        std::set<int> ids;
        const Json& items = Items("guns");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "guns[" + std::to_string(i) + "]";
            const Json& item = items[i];
            CheckKeys(
                item,
                {"id", "index", "isSpecialGun", "name", "statsPath", "kind", "maxLevel", "unlock",
                 "ammoPrice", "gemValue", "otherWayObtain", "growth", "price", "stats"},
                where);
            const Weapon w = ReadWeapon(item, ids, where);
            // The values are matched to the fields by position, so their order must follow the
            // declaration of StaticGunData.
            StaticGunData record{w.id,
                                 IntMember(item, "index", where),
                                 BoolMemberOr(item, "isSpecialGun", false, where),
                                 w.name,
                                 w.statsPath,
                                 w.coinUnlock,
                                 w.gemUnlock,
                                 w.medalUnlock,
                                 IntMemberOr(item, "ammoPrice", 0, where),
                                 w.upgradeInfo,
                                 w.otherWayObtain};
            // A gun without a gemValue gets no entry in the exchange table, rather than an entry
            // of 0.
            if (const Json* gem = OptionalMember(item, "gemValue"))
                gemValues[w.id] = ToInt(*gem, where + ".gemValue");
            table[w.id] = record;
            // Campaign reads this both to recognise gun ids and to cap the recommended gun level.
            gunMaxLevel_[w.id] = w.maxLevel;
        }
        AddTable(kStaticData + "static_gun_data", table);
        AddTable(kMix + "weapon_exchange_to_gem", gemValues);
    }

    void Grenades() {
        std::map<int, StaticGrenadeData> table;
        std::set<int> ids;
        const Json& items = Items("grenades");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "grenades[" + std::to_string(i) + "]";
            const Json& item = items[i];
            CheckKeys(item,
                      {"id", "name", "statsPath", "kind", "maxLevel", "unlock", "pricePerUnit",
                       "otherWayObtain", "growth", "price", "stats"},
                      where);
            const Weapon w = ReadWeapon(item, ids, where);
            // Initialised by position. Unlike the ammoPrice of guns, pricePerUnit has no default
            // and must be given.
            table[w.id] = StaticGrenadeData{w.id,
                                            w.name,
                                            w.statsPath,
                                            w.coinUnlock,
                                            w.gemUnlock,
                                            w.medalUnlock,
                                            IntMember(item, "pricePerUnit", where),
                                            w.upgradeInfo,
                                            w.otherWayObtain};
        }
        AddTable(kStaticData + "static_grenade_data", table);
    }

    // Melee weapons have no fields beyond those ReadWeapon handles; the loop only puts them in the
    // order StaticMeleeWeaponData declares.
    void MeleeWeapons() {
        std::map<int, StaticMeleeWeaponData> table;
        std::set<int> ids;
        const Json& items = Items("meleeWeapons");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "meleeWeapons[" + std::to_string(i) + "]";
            const Json& item = items[i];
            CheckKeys(item,
                      {"id", "name", "statsPath", "kind", "maxLevel", "unlock", "otherWayObtain",
                       "growth", "price", "stats"},
                      where);
            const Weapon w = ReadWeapon(item, ids, where);
            table[w.id] =
                StaticMeleeWeaponData{w.id,        w.name,        w.statsPath,   w.coinUnlock,
                                      w.gemUnlock, w.medalUnlock, w.upgradeInfo, w.otherWayObtain};
        }
        AddTable(kStaticData + "static_melee_weapon_data", table);
    }

    // Writes no table of the enemies themselves: their output is the stats assets and the survival
    // scores. The id is used to key the scores and must be unique even for an enemy without one.
    void Enemies() {
        std::map<int, int> scores;
        std::set<int> ids;
        const Json& items = Items("enemies");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "enemies[" + std::to_string(i) + "]";
            const Json& item = items[i];
            CheckKeys(item, {"name", "id", "survivalScore", "statsPath", "kind", "growth", "stats"},
                      where);
            // The result is dropped on purpose; the call only makes sure the name is present and a
            // string.
            StringMember(item, "name", where);
            const int id = IntMember(item, "id", where);
            if (!ids.insert(id).second) throw ContentError(where + ": id used twice");
            // An enemy without a score is left out of the table, not listed with 0.
            if (const Json* score = OptionalMember(item, "survivalScore"))
                scores[id] = ToInt(*score, where + ".survivalScore");
            const std::string pattern = StatsPattern(item, {0}, where);
            AddStatsAssets(
                item, kHighestEnemyLevel, [&](int level) { return Format(pattern, {level}); },
                where);
        }
        AddTable(kTournament + "tournament_survival_unit_score_data", scores);
    }

    // What the stages pay at one difficulty. Campaign evaluates these by the stage's number across
    // the whole campaign, not by enemy level.
    struct DifficultyCurves {
        Curve coinCompleteStage, coinDrop, firstTimeCoin, firstTimeExp, firstTimeGem,
            firstTimeMedal;
    };

    DifficultyCurves ReadDifficulty(const Json& json, const std::string& where) const {
        CheckKeys(json,
                  {"coinCompleteStage", "coinDrop", "firstTimeCoin", "firstTimeExp", "firstTimeGem",
                   "firstTimeMedal"},
                  where);
        const Json none;
        // All six curves are required, have a step of 1 and take no growth defaults.
        auto curve = [&](const char* key) {
            return ParseCurve(Member(json, key, where), none, 1, where + "." + key);
        };
        // Matched by position to the fields of DifficultyCurves, so the two orders have to change
        // together.
        return {curve("coinCompleteStage"), curve("coinDrop"),     curve("firstTimeCoin"),
                curve("firstTimeExp"),      curve("firstTimeGem"), curve("firstTimeMedal")};
    }

    // Reads the difficulty curves and the gun ladder first, because every stage of every map is
    // then worked out from both at each difficulty.
    void Campaign() {
        const std::string where = "campaign";
        const Json& campaign = Member(curves_, "campaign", "curves");
        CheckKeys(campaign, {"maps", "difficulties", "firstTimeExtras", "recommendedGuns"}, where);

        const Json& difficultiesJson = ArrayMember(campaign, "difficulties", where);
        // The position in the array is the Difficulty value, so the length must match exactly.
        if (difficultiesJson.size() != kDifficultyCount)
            throw ContentError(where + ".difficulties needs one entry per difficulty");
        std::vector<DifficultyCurves> difficulties;
        for (std::size_t d = 0; d < kDifficultyCount; ++d)
            difficulties.push_back(ReadDifficulty(
                difficultiesJson[d], where + ".difficulties[" + std::to_string(d) + "]"));

        // Recommends gun for enemy levels up to and including upToLevel. With rungs ending at 5
        // and 20, level 5 takes the first and level 6 the second.
        struct Rung {
            int upToLevel, gun;
        };
        std::vector<Rung> ladder;
        const Json& rungs = ArrayMember(campaign, "recommendedGuns", where);
        for (std::size_t i = 0; i < rungs.size(); ++i) {
            const std::string at = where + ".recommendedGuns[" + std::to_string(i) + "]";
            CheckKeys(rungs[i], {"upToLevel", "gun"}, at);
            Rung rung{IntMember(rungs[i], "upToLevel", at), IntMember(rungs[i], "gun", at)};
            // Relies on Guns having filled the map already; run earlier, every rung would be
            // refused.
            if (!gunMaxLevel_.count(rung.gun)) throw ContentError(at + ".gun is no gun id");
            // Strictly rising limits let the search below take the first rung that fits; a rung
            // that did not rise could not be reached.
            if (!ladder.empty() && rung.upToLevel <= ladder.back().upToLevel)
                throw ContentError(at + ".upToLevel must rise");
            ladder.push_back(rung);
        }
        // The last rung has to cover the highest enemy level, because the stage loop dereferences
        // the result of its search.
        if (ladder.empty() || ladder.back().upToLevel < kHighestEnemyLevel)
            throw ContentError(where + ".recommendedGuns must reach level " +
                               std::to_string(kHighestEnemyLevel));

        std::vector<StaticCampaignStageData> stages;
        Json levels = Json::object();
        std::map<int, Json> recommended;
        // Creates an entry for every difficulty up front, so each one appears in the output.
        for (std::size_t d = 0; d < kDifficultyCount; ++d) recommended[d] = Json::object();

        const Json& maps = ArrayMember(campaign, "maps", where);
        int stageNumber = 0;  // across the whole campaign, "1.1" is 1
        for (std::size_t m = 0; m < maps.size(); ++m) {
            const std::string at = where + ".maps[" + std::to_string(m) + "]";
            CheckKeys(maps[m], {"map", "stageLevels", "stamina"}, at);
            const int map = IntMember(maps[m], "map", at);
            // Maps must be listed in order from 1 without gaps, since the number goes into the
            // stage ids and is cast to MapType.
            if (map != static_cast<int>(m) + 1)
                throw ContentError(at + ".map must be " + std::to_string(m + 1));
            const std::vector<int> baseLevels =
                IntArray(ArrayMember(maps[m], "stageLevels", at), at + ".stageLevels");
            const std::vector<int> stamina =
                IntArray(ArrayMember(maps[m], "stamina", at), at + ".stamina");
            // One list per map, indexed by difficulty and given to each of its stages.
            if (stamina.size() != kDifficultyCount)
                throw ContentError(at + ".stamina needs one entry per difficulty");
            if (baseLevels.empty()) throw ContentError(at + " has no stages");
            for (std::size_t s = 0; s < baseLevels.size(); ++s) {
                // Runs on from map to map: if map 1 has 8 stages, "2.1" is number 9. The payouts
                // therefore follow one curve through the campaign instead of starting over on each
                // map.
                ++stageNumber;
                const std::string id = std::to_string(map) + "." + std::to_string(s + 1);
                const int baseLevel = baseLevels[s];
                if (baseLevel < 1 || baseLevel > kHighestEnemyLevel)
                    throw ContentError(at + ".stageLevels: " + id + " is out of 1..20");
                // Stores the base level as written; the level for a difficulty is worked out
                // further down by StageEnemyLevel.
                levels[id] = baseLevel;

                StaticCampaignStageData stage;
                stage.stageNameId = id;
                stage.map = static_cast<MapType>(map);
                stage.stamina = stamina;
                for (std::size_t d = 0; d < kDifficultyCount; ++d) {
                    const DifficultyCurves& c = difficulties[d];
                    const std::string cd = where + ".difficulties[" + std::to_string(d) + "]";
                    // Evaluates a curve at this stage and names the curve in the error if the
                    // result is not a 32-bit whole number.
                    auto value = [&](const Curve& curve, const char* name) {
                        return RoundToInt(curve.At(stageNumber), cd + "." + name);
                    };
                    stage.coinCompleteStage.push_back(
                        value(c.coinCompleteStage, "coinCompleteStage"));
                    const int coinDrop = value(c.coinDrop, "coinDrop");
                    const int firstCoin = value(c.firstTimeCoin, "firstTimeCoin");
                    // Coins are mandatory on every stage and difficulty, unlike the other
                    // first-time rewards, which may come out as 0.
                    if (coinDrop <= 0 || firstCoin <= 0)
                        throw ContentError(cd + ": stage " + id + " pays no coins");
                    const auto difficulty = static_cast<Difficulty>(d);
                    stage.rewards[difficulty] = {{RewardType::Coin, coinDrop}};
                    RewardList& first = stage.firstTimeRewards[difficulty];
                    // Coin is put first; Exp, Gem and Medal follow in the order of the array
                    // below, and hand-picked extras come last.
                    first.push_back({RewardType::Coin, firstCoin});
                    const std::pair<const Curve*, RewardType> optional[] = {
                        {&c.firstTimeExp, RewardType::Exp},
                        {&c.firstTimeGem, RewardType::Gem},
                        {&c.firstTimeMedal, RewardType::Medal}};
                    for (const auto& [curve, type] : optional) {
                        const int v = RoundToInt(curve->At(stageNumber), cd);
                        // Zero or less means the stage gives none. A gem curve with base -2 and
                        // add 1 gives 0 at stage 3 and so no entry, then 1 at stage 4.
                        if (v > 0) first.push_back({type, v});
                    }
                    const int enemyLevel = StageEnemyLevel(baseLevel, static_cast<int>(d));
                    // Takes the first rung whose limit is not below the enemy level; as the limits
                    // rise, that is the closest one.
                    const Rung& rung =
                        *std::find_if(ladder.begin(), ladder.end(),
                                      [&](const Rung& r) { return enemyLevel <= r.upToLevel; });
                    // The recommended gun level equals the enemy level, capped at what the gun can
                    // reach: enemy level 15 with a gun of 10 levels gives 10. MaxLevel guarantees
                    // at least 1, so the bounds of the clamp are in order.
                    recommended[d][id] = SimpleGunData{
                        rung.gun, std::clamp(enemyLevel, 1, gunMaxLevel_.at(rung.gun))};
                }
                stages.push_back(std::move(stage));
            }
        }
        // Has to come before the stages are turned into JSON on the next line, or the extras would
        // not be in the table.
        AddFirstTimeExtras(campaign, stages, where);
        AddTable(kStaticData + "static_campaign_stage_data", stages);
        AddTable(kMix + "campaign_stage_level_data", std::move(levels));
        // Builds an object of difficulty, then stage id, then gun, with the difficulty number as a
        // string because JSON keys are strings.
        Json recommendedJson = Json::object();
        for (auto& [d, byStage] : recommended)
            recommendedJson[std::to_string(d)] = std::move(byStage);
        AddTable(kStaticData + "static_recommend_gun_data", std::move(recommendedJson));
    }

    // Hand-picked first-time rewards (guns, boosters, grenades ...) on top of the curves. The
    // curves' Coin entry stays the only one: the result screen adds the stage's coins to it.
    void AddFirstTimeExtras(const Json& campaign, std::vector<StaticCampaignStageData>& stages,
                            const std::string& where) const {
        const Json* extras = OptionalMember(campaign, "firstTimeExtras");
        // Extras are optional; without them the stages keep just the rewards from the curves.
        if (!extras) return;
        // The layout is stage id, then difficulty number, then a list of rewards, as in {"1.3":
        // {"0": [...]}}.
        for (const auto& entry : extras->items()) {
            const std::string& stageId = entry.key();
            const Json& byDifficulty = entry.value();
            const std::string at = where + ".firstTimeExtras." + stageId;
            const auto stage = std::find_if(stages.begin(), stages.end(), [&](const auto& s) {
                return s.stageNameId == stageId;
            });
            // Stages are looked up among those already built, so a misspelt id is an error instead
            // of a reward nobody gets.
            if (stage == stages.end()) throw ContentError(at + ": no such stage");
            if (!byDifficulty.is_object()) throw ContentError(at + " must be an object");
            for (const auto& [key, list] : byDifficulty.items()) {
                const int d = KeyToInt(key, at);
                if (d < 0 || d >= static_cast<int>(kDifficultyCount))
                    throw ContentError(at + ": " + key + " is no difficulty");
                for (const RewardData& reward : ReadRewards(list, at + "." + key)) {
                    if (reward.type == RewardType::Coin)
                        throw ContentError(at + "." + key + ": coins come from the curves only");
                    // Appends without merging: an extra Gem reward on a stage whose curve pays
                    // gems becomes a second Gem entry.
                    stage->firstTimeRewards[static_cast<Difficulty>(d)].push_back(reward);
                }
            }
        }
    }

    // The list of names sets how many ranks there are; the level of a rank is its position plus 1.
    void Ranks() {
        const std::string where = "ranks";
        const Json& ranks = Member(curves_, "ranks", "curves");
        CheckKeys(ranks, {"names", "expToNext", "rewards", "extraRewards", "benefits"}, where);
        const Json& names = ArrayMember(ranks, "names", where);
        if (names.empty()) throw ContentError(where + ".names is empty");
        const Json none;
        const Curve expToNext =
            ParseCurve(Member(ranks, "expToNext", where), none, 1, where + ".expToNext");
        struct RewardCurve {
            RewardType type;
            Curve value;
        };
        std::vector<RewardCurve> rewardCurves;
        const Json& rewards = ArrayMember(ranks, "rewards", where);
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            const std::string at = where + ".rewards[" + std::to_string(i) + "]";
            CheckKeys(rewards[i], {"type", "value"}, at);
            const int type = IntMember(rewards[i], "type", at);
            if (!IsRewardType(type)) throw ContentError(at + ".type is no reward type");
            rewardCurves.push_back(
                {static_cast<RewardType>(type),
                 ParseCurve(Member(rewards[i], "value", at), none, 1, at + ".value")});
        }
        // Indexes an optional object of lists by rank level. It holds pointers into the document
        // and checks only the keys; the lists are read when their rank is built.
        auto byLevel = [&](const char* key) {
            std::map<int, const Json*> lists;
            if (const Json* object = OptionalMember(ranks, key)) {
                for (const auto& [level, list] : object->items()) {
                    const int l = KeyToInt(level, where + "." + key);
                    // Level 1 is where the player starts, not a rank that is reached, so rewards
                    // and benefits begin at 2.
                    if (l < 2 || l > static_cast<int>(names.size()))
                        throw ContentError(where + "." + key + ": no rank level " + level);
                    lists[l] = &list;
                }
            }
            return lists;
        };
        const auto extraRewards = byLevel("extraRewards");
        const auto benefits = byLevel("benefits");

        std::vector<StaticRankData> table;
        std::map<int, std::string> rankNames;
        // Running total: each rank stores the experience needed from the very start, not from the
        // rank before.
        int exp = 0;
        for (int level = 1; level <= static_cast<int>(names.size()); ++level) {
            const std::string at = where + ".names[" + std::to_string(level - 1) + "]";
            if (!names[level - 1].is_string()) throw ContentError(at + " must be a string");
            rankNames[level] = names[level - 1].get<std::string>();
            StaticRankData rank;
            rank.level = level;
            if (level > 1) {
                // The step that leads to this rank belongs to the rank before, hence level - 1.
                // With base 100 and add 50, rank 2 needs 100 and rank 3 needs 100 + 150 = 250.
                const int step = RoundToInt(expToNext.At(level - 1), where + ".expToNext");
                // A positive step keeps the totals strictly rising, so no two ranks share a
                // threshold.
                if (step <= 0) throw ContentError(where + ".expToNext must stay positive");
                exp += step;
                for (const RewardCurve& c : rewardCurves) {
                    // Rewards are evaluated at the rank reached, not the one before: base 10 with
                    // add 5 gives 15 at rank 2, the first that pays.
                    const int v = RoundToInt(c.value.At(level), where + ".rewards");
                    if (v > 0) rank.rewards.push_back({c.type, v});
                }
            }
            // Set outside the branch above, so rank 1 gets its 0.
            rank.exp = exp;
            if (const auto it = extraRewards.find(level); it != extraRewards.end()) {
                const RewardList extra =
                    ReadRewards(*it->second, where + ".extraRewards." + std::to_string(level));
                // Extras follow the rewards from the curves as separate entries. Coins are allowed
                // here, unlike in the campaign's extras.
                rank.rewards.insert(rank.rewards.end(), extra.begin(), extra.end());
            }
            if (const auto it = benefits.find(level); it != benefits.end()) {
                const std::string bt = where + ".benefits." + std::to_string(level);
                if (!it->second->is_array()) throw ContentError(bt + " must be an array");
                for (const Json& b : *it->second) {
                    CheckKeys(b, {"type", "value"}, bt);
                    const int type = IntMember(b, "type", bt);
                    // Benefits have their own set of types, which is why ReadReward is not used
                    // for them.
                    if (!IsRankBenefitType(type))
                        throw ContentError(bt + ": " + std::to_string(type) +
                                           " is no rank benefit");
                    rank.benefits.push_back(
                        {static_cast<RankBenefitType>(type), IntMember(b, "value", bt)});
                }
            }
            table.push_back(std::move(rank));
        }
        AddTable(kStaticData + "static_rank_data", table);
        AddTable(kMix + "rank_name", rankNames);
    }

    const Json& curves_;
    // Collects the files in the order they are added; they are sorted only at the end of Build.
    Generation out_;
    // Paths of all outputs so far, extension included, used by Add to refuse duplicates.
    std::set<std::string> paths_;
    // Gun id to maximum level, written by Guns and read by Campaign.
    std::map<int, int> gunMaxLevel_;
};

}  // namespace

// Expects the full path with its extension and relies on files still being sorted as Build left
// them. The pointer refers into files, so it is valid only while that list is unchanged; an
// unknown path gives null.
const GeneratedFile* Generation::Find(const std::string& path) const {
    const auto it = std::lower_bound(
        files.begin(), files.end(), path,
        [](const GeneratedFile& file, const std::string& p) { return file.path < p; });
    return it != files.end() && it->path == path ? &*it : nullptr;
}

// Gives either the complete result or nothing. The error pointer may be null, and on success the
// string it points to is left untouched.
std::optional<Generation> Generate(const engine::Json& curves, std::string* error) {
    try {
        return Builder(curves).Build();
    } catch (const std::exception& e) {
        // ContentError for faults in the document; nlohmann errors for values of a wrong type.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Lets callers fill a pattern without handling exceptions: "x{2}" with a single argument gives
// nullopt, as does an unclosed brace or a placeholder that is no number.
std::optional<std::string> FormatPattern(const std::string& pattern, const std::vector<int>& args) {
    try {
        return Format(pattern, args);
    } catch (const ContentError&) {
        return std::nullopt;
    }
}

// The one place that decides how a resource is written as text, ending in a newline; Add uses it
// for every generated file.
std::string ResourceText(const engine::Json& json) {
    return engine::ToJsonText(json, true) + "\n";
}

}  // namespace contentgen
