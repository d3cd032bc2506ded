/*
 * Turns a parsed Tiled map into game objects and components under a root, either as a campaign
 * stage or as a survival arena. The work runs in three passes: the layers are walked and an object
 * is created for each Tiled object, with its class choosing the handler that fills in components;
 * then the queued references between objects are resolved; then the steps that need those
 * references run. Bad input does not stop the build: it is noted as a problem and a default is
 * used or the part is left out. The handlers share the id table, the two queues and the problem
 * list.
 */
#include "stage/tiled_map_builder.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "enemies/enemy_templates.h"
#include "engine/animation/clip_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/json/checked_fields.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "engine/render/sprite_renderer.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "stage/auto_move_bar.h"
#include "stage/automatic_elevator.h"
#include "stage/chasing_submarine.h"
#include "stage/custom_maps.h"
#include "stage/destructible_unit.h"
#include "stage/drop_containter.h"
#include "stage/elevator.h"
#include "stage/explosive_bridge.h"
#include "stage/hazard_templates.h"
#include "stage/house_spawn_enemy.h"
#include "stage/map.h"
#include "stage/map_trigger_point.h"
#include "stage/military_base.h"
#include "stage/move_by_waypoints.h"
#include "stage/paralax_object.h"
#include "stage/poison_water.h"
#include "stage/stage_event_trigger.h"
#include "stage/survival/map_survival.h"
#include "stage/survival/spawn_locations.h"
#include "stage/trigger_open_transport_door.h"
#include "stage/trigger_point_bomber.h"
#include "stage/trigger_point_boss.h"
#include "stage/trigger_point_helicopter.h"
#include "stage/trigger_points.h"
#include "stage/zone.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vec2;
using Fields = engine::CheckedFields<Json>;

// Map coordinates and sizes in pixels: far beyond any real stage, and small enough that the
// world (pixels / pixels per unit) stays finite and sound for the physics.
constexpr double kPixelLimit = engine::kContentNumberLimit;

// The declared type is kept beside the value because the typed readers check both: first that the
// map declares an accepted type, then that the JSON value really is of it.
struct Property {
    std::string type;
    Json value;
};
using Properties = std::map<std::string, Property, std::less<>>;

// Decides which collider Shape2D makes. Rect is what Read falls back to when an object carries no
// other mark.
enum class Shape { Rect, Point, Ellipse, Polygon, Polyline };

// One Tiled object in world units: `position` is the rectangle's or ellipse's centre, the
// point, or the origin of a polygon's points.
struct TiledObject {
    // 0 means the object has no id; such an object is built but cannot be referred to.
    int id = 0;
    std::string name, cls;
    Shape shape = Shape::Rect;
    // The size is filled in for rectangles and ellipses and stays zero for the other shapes.
    Vec2 position, size;
    // Offsets from `position` in world units with y upward; filled in for polygons and polylines,
    // empty otherwise.
    std::vector<Vec2> points;
    Properties properties;
};

// An empty "class" falls through to "type". With neither, the result is empty and Object uses the
// physics name of the enclosing layer instead.
std::string ClassOfObject(const Json& o) {
    // Tiled 1.9 renamed the object's "type" to "class"; read either.
    if (auto it = o.find("class");
        it != o.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    if (auto it = o.find("type"); it != o.end() && it->is_string()) return it->get<std::string>();
    return {};
}

// Layers have no class field before Tiled 1.9: a string property "class" stands in.
std::string ClassOfLayer(const Json& layer, const Properties& properties) {
    // The layer's own field wins over the property. Build also uses this on the map itself, to
    // tell an arena from a campaign stage.
    if (auto it = layer.find("class");
        it != layer.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    if (auto it = properties.find("class"); it != properties.end() && it->second.value.is_string())
        return it->second.value.get<std::string>();
    return {};
}

// The whole text must be one number once the outer spaces are gone: " 12 " gives 12, while "12a",
// "+3", an empty text and a value too large for an int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Good for one Build: the queued steps point back at this object and are not cleared after they
// have run. A new kind of map object needs a handler method and an entry in the table in Object.
class Builder {
  public:
    Builder(const Json& tmj, GameObject& root) : tmj_(tmj), root_(root), scene_(root.scene()) {}

    std::vector<std::string> Build() {
        // The root gets a Map component with its default fields even here, so code that looks for
        // one on the root still finds it.
        if (!tmj_.is_object() || !tmj_.contains("layers") || !tmj_["layers"].is_array()) {
            problems_.push_back("not a Tiled map (no layers)");
            root_.AddComponent<Map>();
            return problems_;
        }
        Fields map = Checked(tmj_, "map");
        // Tile sizes are at least 1, so neither the division for the height limit nor the default
        // scale can meet a zero.
        const double tileW = map.Number("tilewidth", 32, 1, 4096);
        const double tileH = map.Number("tileheight", 32, 1, 4096);
        // The map's height is given in rows: 20 rows of 32 pixels make 640. It has to be known,
        // like the scale below, before the first object is read, since World uses both.
        heightPx_ = map.Number("height", 0, 0, kPixelLimit / tileH) * tileH;
        const Properties mapProps = ReadProperties(tmj_, "map");
        // Without the property one tile is one world unit wide.
        ppu_ = Float(mapProps, "pixelsPerUnit", static_cast<float>(tileW), "map", 1, 4096);
        root_.SetTag("Map");
        // Exactly one of `map_` and `arena_` is set from here on. Handlers that belong to one sort
        // of map test the matching pointer.
        if (ClassOfLayer(tmj_, mapProps) == "MapSurvival") {
            arena_ = &root_.AddComponent<MapSurvival>();
            ReadArena(mapProps);
        } else {
            map_ = &root_.AddComponent<Map>();
            ReadMap(mapProps);
        }
        // The walk is depth first and in file order, which fixes the order of the zones in the
        // stage and of the spawn locations in the arena.
        for (const Json& layer : tmj_["layers"]) Layer(layer, root_.transform(), nullptr, {});
        // References are resolved after the walk because an object may refer to one that comes
        // later in the file. The second queue starts once every reference is set, not just those
        // of the object that queued the step. A step must not add to the queue it runs from, as
        // that queue is being iterated.
        for (auto& link : links_) link();
        for (auto& step : afterLinks_) step();
        return problems_;
    }

  private:
    using Handler = void (Builder::*)(const TiledObject&, GameObject&);

    // Tiled measures y downward from the top, the world upward from the bottom. In a map 640
    // pixels high at 32 pixels per unit, pixel (64, 608) becomes (2, 1).
    Vec2 World(double x, double y) const {
        return {static_cast<float>(x / ppu_), static_cast<float>((heightPx_ - y) / ppu_)};
    }
    // For offsets the map's height plays no part and only the sign of y turns: (32, -64) at 32
    // pixels per unit becomes (1, 2).
    Vec2 Local(double dx, double dy) const {
        return {static_cast<float>(dx / ppu_), static_cast<float>(-dy / ppu_)};
    }
    // Only records the text, and returns nothing, so a handler can write "return Problem(...)" to
    // report and leave in one statement.
    void Problem(const std::string& where, const std::string& what) {
        problems_.push_back(where + ": " + what);
    }
    // The checked fields of one JSON object of the map; what is wrong is a problem of `where`.
    Fields Checked(const Json& object, std::string where) {
        // The callback owns its copy of `where`, so the returned fields can go on reporting after
        // the caller's string is gone.
        return Fields(object, [this, where = std::move(where)](const std::string& what) {
            Problem(where, what);
        });
    }

    Properties ReadProperties(const Json& node, const std::string& where) {
        Properties out;
        // A node without properties gives an empty set, and every typed read then returns its
        // default.
        const Json* list = Checked(node, where).Array("properties");
        if (!list) return out;
        for (const Json& p : *list) {
            Fields property = Checked(p, where + ", a property");
            const std::string name = property.String("name");
            if (name.empty()) {
                Problem(where, "a property without a name");
                continue;
            }
            const auto value = p.find("value");
            // When a name occurs twice the later one wins. A missing value is stored as JSON null,
            // which Bool, String and Enum report when they read it. The second check is made under
            // the property's name, so that a bad type says which property it belongs to.
            out[name] =
                Property{Checked(p, where + ", property \"" + name + "\"").String("type", "string"),
                         value == p.end() ? Json() : *value};
        }
        return out;
    }

    // Typed property reads: a missing property keeps the default; a property of the wrong
    // type is reported and keeps it too.
    const Property* Find(const Properties& p, std::string_view name,
                         std::initializer_list<const char*> types, const std::string& where) {
        const auto it = p.find(name);
        if (it == p.end()) return nullptr;
        // The declared type must match exactly: a flag entered in Tiled as the string "true" is
        // reported and the default is used.
        for (const char* t : types)
            if (it->second.type == t) return &it->second;
        Problem(where, "property \"" + std::string(name) + "\" has type " + it->second.type);
        return nullptr;
    }
    bool Bool(const Properties& p, std::string_view n, bool def, const std::string& w) {
        const Property* v = Find(p, n, {"bool"}, w);
        if (v && !v->value.is_boolean())
            Problem(w, "property \"" + std::string(n) + "\" is not true or false");
        return v && v->value.is_boolean() ? v->value.get<bool>() : def;
    }
    // Numbers: a value that is not a number, or lies outside the range, is a problem.
    std::optional<double> Number(const Properties& p, std::string_view n,
                                 std::initializer_list<const char*> types, const std::string& w,
                                 double min, double max) {
        const Property* v = Find(p, n, types, w);
        if (!v) return std::nullopt;
        // The value is wrapped in a one-member object so that the range check and messages of
        // CheckedFields can be reused on a property.
        const Json holder = {{std::string(n), v->value}};
        bool bad = false;
        const double d = Fields(holder, [&](const std::string& what) {
                             bad = true;
                             Problem(w, "property " + what);
                         }).Number(n, 0, min, max);
        // The flag tells a rejected value from a genuine 0, since both leave 0 in `d`.
        if (bad) return std::nullopt;
        return d;
    }
    int Int(const Properties& p, std::string_view n, int def, const std::string& w,
            double min = -kPixelLimit, double max = kPixelLimit) {
        const auto v = Number(p, n, {"int", "float"}, w, min, max);
        // A fraction is cut off towards zero, so 2.9 gives 2.
        return v ? static_cast<int>(*v) : def;
    }
    float Float(const Properties& p, std::string_view n, float def, const std::string& w,
                double min = -kPixelLimit, double max = kPixelLimit) {
        const auto v = Number(p, n, {"float", "int"}, w, min, max);
        return v ? static_cast<float>(*v) : def;
    }
    std::string String(const Properties& p, std::string_view n, std::string def,
                       const std::string& w) {
        // Tiled's "file" properties hold their path as a string and are read the same way.
        const Property* v = Find(p, n, {"string", "file"}, w);
        if (v && !v->value.is_string())
            Problem(w, "property \"" + std::string(n) + "\" is not a string");
        return v && v->value.is_string() ? v->value.get<std::string>() : def;
    }
    // An enumeration as its number or its member name.
    template <class E>
    E Enum(const Properties& p, std::string_view n, E def, const std::string& w) {
        const Property* v = Find(p, n, {"int", "string"}, w);
        if (!v) return def;
        if (v->value.is_number_integer()) {
            const auto value = engine::FromJson<E>(v->value);
            // The second test refuses a number that no member of the enumeration has. Such a
            // number, like an unknown name, drops to the problem below and the default is
            // returned.
            if (value && engine::EnumName(*value)) return *value;
        } else if (v->value.is_string()) {
            if (auto value = engine::EnumFromName<E>(v->value.get<std::string>())) return *value;
        }
        Problem(w, "property \"" + std::string(n) + "\" is not a " +
                       std::string(engine::EnumNames<E>::type));
        return def;
    }
    // A list of enemy kind ids, written "0, 3, 11".
    std::vector<int> IntList(const Properties& p, std::string_view n, const std::string& w) {
        std::vector<int> out;
        std::stringstream items(String(p, n, "", w));
        for (std::string item; std::getline(items, item, ',');) {
            // Bad items do not spoil the list: "3, , x5" gives 3, skips the blank item without a
            // word and reports "x5".
            if (auto value = ParseInt(item))
                out.push_back(*value);
            else if (item.find_first_not_of(' ') != std::string::npos)
                Problem(w, "\"" + item + "\" in \"" + std::string(n) + "\" is not a number");
        }
        return out;
    }
    // An object reference, resolved once every object exists.
    void Ref(const Properties& p, std::string_view n, const std::string& w,
             std::function<void(GameObject&)> set) {
        const Property* v = Find(p, n, {"object"}, w);
        if (!v) return;
        const std::optional<int> object = engine::FromJson<int>(v->value);
        if (!object) return Problem(w, "\"" + std::string(n) + "\" is not an object id");
        if (*object == 0) return;  // Tiled's "no object"
        const int id = *object;
        // The link owns copies of the id, the name and the setter, because the properties it was
        // read from are gone by the time it runs. Looking the id up only then lets an object refer
        // to one further on in the map.
        links_.push_back([this, id, w, name = std::string(n), set = std::move(set)] {
            if (const auto it = byId_.find(id); it != byId_.end())
                set(*it->second);
            else
                Problem(w, "\"" + name + "\" refers to object " + std::to_string(id) +
                               ", which is not in the map");
        });
    }
    void RefTo(const Properties& p, std::string_view n, const std::string& w,
               engine::Ref<GameObject>& field) {
        // The field is captured by reference and written after the walk, so it must still exist at
        // the same address then. Fields of components qualify; a local variable of a handler does
        // not, which is why Bridge and Lift put their lists in shared pointers.
        Ref(p, n, w, [&field](GameObject& o) { field = engine::Ref<GameObject>(o); });
    }
    // A list of references: "name", then "name1", "name2", … (Tiled has no list properties).
    void RefList(const Properties& p, std::string_view n, const std::string& w,
                 std::vector<engine::Ref<GameObject>>& list) {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [key, value] : p) {
            // A key counts when it begins with the name and the rest is empty or a number above 0;
            // "waypointsA" and "waypoints0" are passed over.
            if (key.rfind(n, 0) != 0) continue;
            const std::string_view rest = std::string_view(key).substr(n.size());
            if (rest.empty())
                names.emplace_back(0, key);
            else if (auto number = ParseInt(rest); number && *number > 0)
                names.emplace_back(*number, key);
        }
        // The property map is ordered by text, which puts "waypoints10" before "waypoints2";
        // sorting by the number restores the intended order. The links run in the order they are
        // queued, so the list comes out in this order too, with unresolved entries missing rather
        // than left empty.
        std::sort(names.begin(), names.end());
        for (const auto& [order, key] : names)
            Ref(p, key, w, [&list](GameObject& o) { list.emplace_back(o); });
    }

    void ReadMap(const Properties& p) {
        const std::string w = "map";
        Map& m = *map_;
        m.stageNameId = String(p, "stageNameId", "", w);
        m.controllerType = Enum(p, "controllerType", ControllerType::Rambo, w);
        m.isRamboStartOnJet = Bool(p, "isRamboStartOnJet", false, w);
        m.isAutoSpawnEnemy = Bool(p, "isAutoSpawnEnemy", true, w);
        m.timeAutoSpawn = Float(p, "timeAutoSpawn", 5, w);
        m.minLevelAutoSpawn = Int(p, "minLevelAutoSpawn", 1, w);
        m.maxLevelAutoSpawn = Int(p, "maxLevelAutoSpawn", 3, w);
        m.enemyPerSpawn = Int(p, "enemyPerSpawn", 1, w);
        // Each kind is stored with its template path. Whether such a template is registered is not
        // looked at here.
        for (int id : IntList(p, "enemyTemplates", w))
            m.enemyTemplates.push_back({id, EnemyTemplatePath(id)});
        for (int id : IntList(p, "enemyAutoSpawnTemplates", w))
            m.enemyAutoSpawnTemplates.push_back({id, EnemyTemplatePath(id)});
        // These calls only queue the references; the fields stay empty until the walk over the
        // layers is done.
        RefTo(p, "jetStartPoint", w, m.jetStartPoint);
        RefTo(p, "jetDestination", w, m.jetDestination);
        RefTo(p, "playerSpawnPoint", w, m.playerSpawnPoint);
        RefTo(p, "marginLeft", w, m.marginLeft);
        RefTo(p, "marginTop", w, m.marginTop);
        RefTo(p, "marginRight", w, m.marginRight);
        RefTo(p, "marginBottom", w, m.marginBottom);
        RefTo(p, "mapEndPoint", w, m.mapEndPoint);
        RefTo(p, "cameraInitialPoint", w, m.cameraInitialPoint);
        // Reported, but the map is still built to the end, so that one run shows its other
        // problems as well.
        if (m.stageNameId.empty()) Problem(w, "no stageNameId");
        // A stage ridden from its start brings the hero in on the rubber boat.
        if (m.controllerType == ControllerType::Boat)
            root_.AddComponent<CustomMapRacingBoat>().isBoatAutoMoveFirst =
                Bool(p, "isBoatAutoMoveFirst", true, w);
    }

    // A survival arena: its bounds, the hero's start and the bosses' stand.
    void ReadArena(const Properties& p) {
        const std::string w = "map";
        MapSurvival& a = *arena_;
        // A missing point is no problem here: MapSurvival skips an absent margin, starts the hero
        // at the arena's own position and lets the caller's fallback stand in for the boss point.
        RefTo(p, "playerSpawnPoint", w, a.playerSpawnPoint);
        RefTo(p, "cameraInitialPoint", w, a.cameraInitialPoint);
        RefTo(p, "bossBasePoint", w, a.bossBasePoint);
        RefTo(p, "marginLeft", w, a.marginLeft);
        RefTo(p, "marginTop", w, a.marginTop);
        RefTo(p, "marginRight", w, a.marginRight);
        RefTo(p, "marginBottom", w, a.marginBottom);
    }
    // Relies on Build having set one of the two pointers. The point itself is empty until the
    // references are resolved, so it has to be read from a step that runs after them.
    const engine::Ref<GameObject>& CameraInitialPoint() const {
        return map_ ? map_->cameraInitialPoint : arena_->cameraInitialPoint;
    }

    // The physics layer that objects of a layer or class stand for, if any.
    static std::optional<int> PhysicsLayerOf(std::string_view name) {
        // The same names work as a layer's name, a layer's class and an object's class. They must
        // match exactly, and no value means the name has nothing to do with physics.
        if (name == "Ground") return framework::GameLayers::GROUND;
        if (name == "Obstacle") return framework::GameLayers::OBSTACLE;
        if (name == "Platform") return framework::GameLayers::PLATFORM;
        if (name == "ZoneWall") return framework::GameLayers::ZONE_WALL;
        return std::nullopt;
    }

    // `zone` is the nearest enclosing zone, or null. `physics` is passed by value, so a name
    // picked up in one layer reaches the layers inside it but not its siblings.
    void Layer(const Json& layer, engine::Transform& parent, Zone* zone, std::string physics) {
        if (!layer.is_object()) return Problem("map", "a layer must be an object");
        Fields fields = Checked(layer, "a layer");
        const std::string type = fields.String("type");
        const std::string name = fields.String("name");
        const std::string where = "layer \"" + name + "\"";
        const Properties props = ReadProperties(layer, where);
        const std::string cls = ClassOfLayer(layer, props);
        // Nothing inside a hidden layer is created, so a reference to one of its objects ends as a
        // problem. A hidden object, by contrast, is built and switched off.
        if (!fields.Bool("visible", true)) return;  // hidden layers are the designer's notes
        // The class is looked at second and so beats the name: a layer named "Ground" of class
        // "Platform" holds platforms. With neither, the enclosing layer's choice stays, so a layer
        // "Rocks" inside a group "Ground" is ground.
        if (PhysicsLayerOf(name)) physics = name;
        if (PhysicsLayerOf(cls)) physics = cls;
        if (type == "group") {
            GameObject& group = scene_.CreateObject(name, &parent);
            Zone* inner = zone;
            // MakeZone adds to the campaign map's zone list, so in an arena a group of this class
            // is an ordinary group.
            if (cls == "Zone" && map_)
                inner = &MakeZone(group, props, "zone layer \"" + name + "\"");
            if (const Json* children = Checked(layer, where).Array("layers"))
                for (const Json& child : *children) Layer(child, group.transform(), inner, physics);
        } else if (type == "objectgroup") {
            // A zone's own object layers add no level: its triggers find the zone as their
            // parent.
            const bool inZone = zone && &zone->transform() == &parent;
            // True only for a layer lying directly in the zone's group. A layer with a class of
            // its own still gets an object, since its component needs one to sit on.
            GameObject& group =
                inZone && cls.empty() ? parent.gameObject() : scene_.CreateObject(name, &parent);
            ParalaxObject* parallax = nullptr;
            if (cls == "ParalaxObject") parallax = &MakeParallax(group, props, name);
            if (const Json* objects = Checked(layer, where).Array("objects"))
                for (const Json& o : *objects)
                    Object(o, group.transform(), zone, physics, parallax);
        }
        // Tile and image layers carry nothing the game reads.
    }

    Zone& MakeZone(GameObject& group, const Properties& p, const std::string& w) {
        Zone& zone = group.AddComponent<Zone>();
        // 0 doubles as "not set" and is reported below. The zone is still added to the list, so
        // its triggers and walls are built and checked as usual.
        zone.id = Int(p, "id", 0, w);
        zone.isFinalZone = Bool(p, "isFinalZone", false, w);
        zone.isLockWallEndWhenClear = Bool(p, "isLockWallEndWhenClear", false, w);
        zone.wallStartLockDir = Enum(p, "wallStartLockDir", CameraLockDirection::Left, w);
        zone.wallEndLockDir = Enum(p, "wallEndLockDir", CameraLockDirection::Right, w);
        // The walls are ordinary objects of the map and may lie in another layer; they are found
        // by their ids after the walk.
        RefTo(p, "wallStart", w, zone.wallStart);
        RefTo(p, "wallEnd", w, zone.wallEnd);
        if (zone.id == 0) Problem(w, "a zone needs an id");
        map_->mainZones.emplace_back(zone);
        return zone;
    }

    ParalaxObject& MakeParallax(GameObject& group, const Properties& p, const std::string& name) {
        const std::string w = "parallax layer \"" + name + "\"";
        auto& parallax = group.AddComponent<ParalaxObject>();
        // The component's own values serve as defaults, so a layer needs to state only what
        // differs.
        parallax.nearSpeed = Float(p, "nearSpeed", parallax.nearSpeed, w);
        parallax.middleSpeed = Float(p, "middleSpeed", parallax.middleSpeed, w);
        parallax.farSpeed = Float(p, "farSpeed", parallax.farSpeed, w);
        parallax.startPoint = Float(p, "startPoint", parallax.startPoint, w);
        parallax.endPoint = Float(p, "endPoint", parallax.endPoint, w);
        // Pieces are placed as seen from the camera's first view.
        afterLinks_.push_back([this, &group] {
            // The two moves cancel out in the world. With the camera's first view at x 10 and a
            // piece at x 13, the piece goes to 3 and the group, starting from the origin, then
            // carries it back to 13; what remains is a local offset of 3 from the view. Without an
            // initial point the pieces keep their places.
            if (const engine::Ref<GameObject>& initial = CameraInitialPoint()) {
                const Vec2 view = initial->transform().Position();
                for (engine::Transform* piece : group.transform().Children())
                    piece->SetPosition(piece->Position() - view);
                group.transform().SetPosition(view);
            }
        });
        return parallax;
    }

    TiledObject Read(const Json& o) {
        TiledObject t;
        {
            // The id and the name are read first, under a general label, so that problems found
            // from here on can name the object.
            Fields names = Checked(o, "an object");
            t.id = names.Integer("id", 0, 0);
            t.name = names.String("name");
        }
        t.cls = ClassOfObject(o);
        const std::string where = Where(t);
        t.properties = ReadProperties(o, where);
        Fields fields = Checked(o, where);
        const double x = fields.Number("x", 0, -kPixelLimit, kPixelLimit);
        const double y = fields.Number("y", 0, -kPixelLimit, kPixelLimit);
        const double w = fields.Number("width", 0, 0, kPixelLimit);
        const double h = fields.Number("height", 0, 0, kPixelLimit);
        // Points are stored relative to the object's position, which for these shapes is its x and
        // y. A bad coordinate is reported with the object and the key it came from.
        const auto readPoints = [&](const char* key) {
            const Json* points = fields.Array(key);
            if (!points) return;
            for (const Json& p : *points) {
                Fields point = Checked(p, where + ", a point of its " + key);
                t.points.push_back(Local(point.Number("x", 0, -kPixelLimit, kPixelLimit),
                                         point.Number("y", 0, -kPixelLimit, kPixelLimit)));
            }
        };
        // The tests go from the explicit marks to the plain rectangle, which Tiled writes without
        // any mark.
        if (fields.Bool("point", false)) {
            t.shape = Shape::Point;
            t.position = World(x, y);
        } else if (o.contains("polygon")) {
            t.shape = Shape::Polygon;
            t.position = World(x, y);
            readPoints("polygon");
        } else if (o.contains("polyline")) {
            t.shape = Shape::Polyline;
            t.position = World(x, y);
            readPoints("polyline");
        } else {
            t.shape = fields.Bool("ellipse", false) ? Shape::Ellipse : Shape::Rect;
            // Tiled gives the top left corner, while the game wants the centre. A 64 by 32 box at
            // (64, 96) has its centre at pixel (96, 112), which in a map 640 high at 32 pixels per
            // unit is (3, 16.5), with size (2, 1).
            t.position = World(x + w / 2, y + h / 2);
            t.size = {static_cast<float>(w / ppu_), static_cast<float>(h / ppu_)};
        }
        if (fields.Number("rotation", 0, -360, 360) != 0.0)
            Problem(Where(t), "rotated objects are not supported; the rotation is ignored");
        return t;
    }

    // Gives texts such as: object 12 "Door" (Elevator). An empty name or class is left out.
    static std::string Where(const TiledObject& t) {
        return "object " + std::to_string(t.id) + (t.name.empty() ? "" : " \"" + t.name + "\"") +
               (t.cls.empty() ? "" : " (" + t.cls + ")");
    }

    void Object(const Json& json, engine::Transform& parent, Zone* zone, const std::string& physics,
                ParalaxObject* parallax) {
        if (!json.is_object()) return Problem("map", "an object must be a JSON object");
        const TiledObject t = Read(json);
        const std::string w = Where(t);
        // A nameless object takes its class as its name, which makes it easier to find in the
        // scene.
        GameObject& o = scene_.CreateObject(
            t.name.empty() ? (t.cls.empty() ? "Object" : t.cls) : t.name, &parent);
        // Placed before the handler runs, so that the children added later, such as the picture
        // and the sensor, start from the right spot.
        o.transform().SetPosition(t.position);
        // Raw pointers are enough, as the table is used only during the build. If two objects
        // share an id, references go to the later one.
        if (t.id != 0) byId_[t.id] = &o;
        // The object is still built in full and can be referred to, so that something may switch
        // it on later.
        if (!Checked(json, w).Bool("visible", true)) o.SetActive(false);
        // Outside a zone the property is not read at all.
        if (zone && Bool(t.properties, "appearWhenClear", false, w))
            zone->objectAppearWhenClear.emplace_back(o);
        // Must come before the handlers, because ScrollingPicture looks for the child made here.
        Art(t, o, w);

        // Built once and shared by all maps. The keys are the class names as written in Tiled and
        // have to match to the letter.
        static const std::map<std::string, Handler, std::less<>> handlers = {
            {"MapTriggerPoint", &Builder::TriggerPoint},
            {"HouseSpawnEnemy", &Builder::House},
            {"MilitaryBase", &Builder::Base},
            {"LabDoorSpawnEnemy", &Builder::LabDoor},
            {"LabAutoDoorSensor", &Builder::LabAutoDoor},
            {"TriggerPointSpawnWaveEnemy", &Builder::Wave},
            {"TriggerPointActiveAutoSpawn", &Builder::AutoSpawn},
            {"TriggerLockType2", &Builder::LockType2},
            {"TriggerPointBoss", &Builder::Boss},
            {"WarningBoss", &Builder::Warning},
            {"PoisonWater", &Builder::PoisonPool},
            {"DestructibleUnit", &Builder::Breakable},
            {"ExplosiveBridge", &Builder::Bridge},
            {"Elevator", &Builder::Lift},
            {"AutomaticElevator", &Builder::ShuttleLift},
            {"AutoMoveBar", &Builder::CarryingBar},
            {"MoveByWaypoints", &Builder::WaypointMover},
            {"DropContainter", &Builder::SupplyCrate},
            {"CustomMapTranportBoat", &Builder::Ferry},
            {"GetOutVehicle", &Builder::GetOutMarker},
            {"ChasingSubmarine", &Builder::Submarine},
            {"TriggerOpenTransportDoor", &Builder::LiftDoors},
            {"StageEventTrigger", &Builder::EventTrigger},
            {"TriggerPointBomber", &Builder::Bomber},
            {"TriggerPointHelicopter", &Builder::Helicopter},
            {"LocationGround", &Builder::Location<LocationGround>},
            {"LocationHouse", &Builder::Location<LocationHouse>},
            {"LocationElevator", &Builder::Location<LocationElevator>},
            {"LocationHelicopter", &Builder::Location<LocationHelicopter>},
            {"LocationBombardier", &Builder::Location<LocationBombardier>},
            {"LocationParachutist", &Builder::Location<LocationParachutist>},
        };
        // The object's class comes before the layer's physics: a classless rectangle in a "Ground"
        // layer becomes ground, while a "HouseSpawnEnemy" in the same layer gets only what its
        // handler makes.
        const std::string& kind = t.cls.empty() ? physics : t.cls;
        // These stay bare objects, with a picture if they have one. They serve as the points that
        // other objects refer to.
        if (kind.empty() || kind == "Point" || kind == "Decoration") return;
        // The two parallax classes stand outside the table because their methods need arguments
        // that a handler does not get.
        if (kind == "ParalaxPiece") return ParallaxPiece(t, o, parallax, w);
        if (kind == "ParalaxUV") return ScrollingPicture(t, o, w);
        if (auto layer = PhysicsLayerOf(kind)) return Solid(t, o, *layer, w);
        if (const auto it = handlers.find(kind); it != handlers.end())
            return (this->*it->second)(t, o);
        // The object itself stays in the scene, so references to it still resolve.
        Problem(w, "unknown class \"" + kind + "\"");
    }

    // Any object may show a picture: `art` is its resource path, drawn with its pivot at the
    // object's bottom centre (or its point), or stretched over its rectangle with `fit`.
    void Art(const TiledObject& t, GameObject& o, const std::string& w) {
        const std::string art = String(t.properties, "art", "", w);
        if (art.empty()) return;
        auto* library = engine::ArtLibrary::Find();
        if (!library) return;  // headless tests without art
        engine::SpritePtr sprite = library->Load(art);
        if (!sprite) return Problem(w, "no art \"" + art + "\"");
        // The picture is a child of its own, so that stretching and shifting it leaves the
        // object's transform and collider as they are.
        GameObject& picture = scene_.CreateObject("Art", &o.transform());
        auto& renderer = picture.AddComponent<engine::SpriteRenderer>(sprite);
        renderer.SetSortingLayer(String(t.properties, "sortingLayer", "Background", w));
        renderer.sortingOrder = Int(t.properties, "order", 0, w);
        renderer.flipX = Bool(t.properties, "flipX", false, w);
        const bool box = t.shape == Shape::Rect || t.shape == Shape::Ellipse;
        if (box && Bool(t.properties, "fit", false, w)) {
            const Vec2 size = sprite->Size();
            const engine::RectF local = sprite->LocalBounds();
            // A sprite without width or height keeps scale 1 in that direction instead of dividing
            // by zero. For a 4 by 2 object and a 2 by 1 sprite with its pivot at the bottom
            // centre, the scale is 2 both ways and the local bounds start at (-1, 0), so the
            // picture is placed at (-2 + 2, -1 - 0) = (0, -1).
            const Vec2 scale{size.x > 0 ? t.size.x / size.x : 1,
                             size.y > 0 ? t.size.y / size.y : 1};
            picture.transform().SetLocalScale(scale);
            // Place the sprite's rectangle on the object's.
            picture.transform().SetLocalPosition(
                Vec2{-t.size.x / 2 - local.x * scale.x, -t.size.y / 2 - local.y * scale.y});
        } else if (box) {
            // The object's origin is its centre, so half the height down is its bottom edge: 1
            // unit down for an object 2 high.
            picture.transform().SetLocalPosition(Vec2{0, -t.size.y / 2});
        }
    }

    engine::Collider2D& Shape2D(const TiledObject& t, GameObject& o) {
        switch (t.shape) {
            case Shape::Polygon:
                return o.AddComponent<engine::PolygonCollider2D>(t.points);
            case Shape::Polyline:
                return o.AddComponent<engine::EdgeCollider2D>(t.points);
            case Shape::Ellipse:
                // An ellipse becomes a circle over its longer side: 3 by 2 gives a radius of 1.5.
                return o.AddComponent<engine::CircleCollider2D>(std::max(t.size.x, t.size.y) / 2);
            case Shape::Point:
                // A point has no extent, so it gets a small fixed circle; in this way a sensor
                // drawn as a point can still be touched.
                return o.AddComponent<engine::CircleCollider2D>(0.5f);
            case Shape::Rect:
                break;
        }
        return o.AddComponent<engine::BoxCollider2D>(t.size);
    }

    void Solid(const TiledObject& t, GameObject& o, int layer, const std::string& w) {
        // Shape2D would quietly turn the point into a small solid circle, so it is refused before
        // the layer and the collider are set.
        if (t.shape == Shape::Point) return Problem(w, "a point cannot be solid");
        o.SetLayer(layer);
        // An upper floor is tagged "Ground Upstairs" so that skill bombs fall through it.
        if (const std::string tag = String(t.properties, "tag", "", w); !tag.empty()) o.SetTag(tag);
        Shape2D(t, o);
    }

    // A trigger shape on the sensor layer.
    void Sensor(const TiledObject& t, GameObject& o) {
        o.SetLayer(framework::GameLayers::SENSOR);
        Shape2D(t, o).SetTrigger(true);
    }
    // A circle trigger of the object's `sensorRadius` on the sensor layer: a set piece's approach
    // area.
    void CircleSensor(const TiledObject& t, GameObject& o, const std::string& w) {
        // Uses the property and not the drawn shape, so the approach area can be larger than the
        // object. A radius outside 0.01 to 1000 is reported and 4 is used.
        o.SetLayer(framework::GameLayers::SENSOR);
        o.AddComponent<engine::CircleCollider2D>(
             Float(t.properties, "sensorRadius", 4, w, 0.01, 1000))
            .SetTrigger(true);
    }
    // The approach area on a child object, for set pieces whose own shape is solid or absent.
    GameObject& ChildSensor(const TiledObject& t, GameObject& o, const std::string& w) {
        // An object has one layer, so the approach area needs an object of its own wherever the
        // set piece is on another layer. It moves with its parent, and the caller adds the
        // component that reacts to it.
        GameObject& sensor = scene_.CreateObject("Sensor", &o.transform());
        CircleSensor(t, sensor, w);
        return sensor;
    }

    void TriggerPoint(const TiledObject& t, GameObject& o) {
        Sensor(t, o);
        // A missing or unknown type makes this an EnterZone trigger.
        o.AddComponent<MapTriggerPoint>().triggerType =
            Enum(t.properties, "triggerType", MapTriggerPointType::EnterZone, Where(t));
    }

    void House(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        // The house's rectangle gives it no collider; what touches the hero is the circle on the
        // child made at the end.
        auto& house = o.AddComponent<HouseSpawnEnemy>();
        house.isFinalHouse = Bool(p, "isFinalHouse", false, w);
        house.totalUnits = Int(p, "totalUnits", house.totalUnits, w);
        house.levelUnit = Int(p, "levelUnit", house.levelUnit, w);
        house.timeDelaySpawn = Float(p, "timeDelaySpawn", house.timeDelaySpawn, w);
        house.enemyTemplates = IntList(p, "enemyTemplates", w);
        RefTo(p, "lockPointTop", w, house.lockPointTop);
        RefTo(p, "spawnPoint", w, house.spawnPoint);
        RefTo(p, "mostLeftPoint", w, house.mostLeftPoint);
        RefTo(p, "mostRightPoint", w, house.mostRightPoint);
        RefTo(p, "door", w, house.door);
        ChildSensor(t, o, w).AddComponent<HouseSpawnEnemySensor>();
    }

    // The part that MilitaryBase and LabDoorSpawnEnemy have in common. Each handler adds its doors
    // and sensor itself.
    void ReadAlarmSpawner(const TiledObject& t, AlarmSpawner& s, const std::string& w) {
        const Properties& p = t.properties;
        s.totalUnits = Int(p, "totalUnits", s.totalUnits, w);
        s.minLevel = Int(p, "minLevel", s.minLevel, w);
        s.maxLevel = Int(p, "maxLevel", s.maxLevel, w);
        s.timeBetweenSpawn = Float(p, "timeBetweenSpawn", s.timeBetweenSpawn, w);
        s.doorMoveSpeed = Float(p, "doorMoveSpeed", s.doorMoveSpeed, w);
        s.enemyTemplates = IntList(p, "enemyTemplates", w);
        RefList(p, "spawnPoints", w, s.spawnPoints);
    }

    void Base(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        auto& base = o.AddComponent<MilitaryBase>();
        ReadAlarmSpawner(t, base, w);
        RefTo(t.properties, "door", w, base.door);
        RefTo(t.properties, "doorDestination", w, base.doorDestination);
        RefTo(t.properties, "halfTopDoor", w, base.halfTopDoor);
        GameObject& sensor = ChildSensor(t, o, w);
        // Base and sensor know each other: the sensor needs the base to report to, and the base
        // keeps the sensor's object.
        sensor.AddComponent<MilitaryBaseSensor>().office = engine::Ref<MilitaryBase>(base);
        base.sensor = engine::Ref<GameObject>(sensor);
    }

    void LabDoor(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        auto& door = o.AddComponent<LabDoorSpawnEnemy>();
        ReadAlarmSpawner(t, door, w);
        // Unlike the military base, the circle sits on the door object itself, so the trigger and
        // the spawner share one object.
        CircleSensor(t, o, w);
    }

    void LabAutoDoor(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        // The door is solid on the obstacle layer while its approach area is a trigger on the
        // sensor layer, hence the two objects.
        o.SetLayer(framework::GameLayers::OBSTACLE);
        Shape2D(t, o);
        auto& sensor = ChildSensor(t, o, w).AddComponent<LabAutoDoorSensor>();
        RefList(t.properties, "objectShowWhenOpen", w, sensor.objectShowWhenOpen);
    }

    void Wave(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& wave = o.AddComponent<TriggerPointSpawnWaveEnemy>();
        wave.totalEnemies = Int(t.properties, "totalEnemies", wave.totalEnemies, w);
        wave.minLevel = Int(t.properties, "minLevel", wave.minLevel, w);
        wave.maxLevel = Int(t.properties, "maxLevel", wave.maxLevel, w);
        wave.enemyTemplates = IntList(t.properties, "enemyTemplates", w);
        RefTo(t.properties, "spawnPointCenter", w, wave.spawnPointCenter);
    }

    void AutoSpawn(const TiledObject& t, GameObject& o) {
        Sensor(t, o);
        o.AddComponent<TriggerPointActiveAutoSpawn>().isActiveAutoSpawn =
            Bool(t.properties, "isActiveAutoSpawn", true, Where(t));
    }

    void LockType2(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& lock = o.AddComponent<TriggerLockType2>();
        RefList(t.properties, "objShow", w, lock.objShow);
        RefList(t.properties, "objHide", w, lock.objHide);
        RefTo(t.properties, "cameraMarginPoint", w, lock.cameraMarginPoint);
    }

    void Boss(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        Sensor(t, o);
        // The walls and points are optional here: one left out of the map stays an empty reference
        // and is not reported.
        auto& boss = o.AddComponent<TriggerPointBoss>();
        boss.bossTemplate = Int(p, "bossTemplate", 0, w);
        boss.levelInNormal = Int(p, "levelInNormal", 1, w);
        boss.isAutoSpawnEnemy = Bool(p, "isAutoSpawnEnemy", false, w);
        RefTo(p, "lockWallLeft", w, boss.lockWallLeft);
        RefTo(p, "lockWallRight", w, boss.lockWallRight);
        RefTo(p, "lockPointTop", w, boss.lockPointTop);
        RefTo(p, "playerStandPosition", w, boss.playerStandPosition);
        RefTo(p, "spawnPosition", w, boss.spawnPosition);
        RefTo(p, "basePosition", w, boss.basePosition);
    }

    // The aircraft triggers, drawn in Tiled as well as listed in the enemy data.
    void Bomber(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& bomber = o.AddComponent<TriggerPointBomber>();
        bomber.bomberTemplate = Int(t.properties, "bomberTemplate", bomber.bomberTemplate, w);
        bomber.levelInNormal = Int(t.properties, "levelInNormal", bomber.levelInNormal, w);
        bomber.isFromLeft = Bool(t.properties, "isFromLeft", bomber.isFromLeft, w);
    }

    void Helicopter(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& helicopter = o.AddComponent<TriggerPointHelicopter>();
        helicopter.helicopterTemplate =
            Int(t.properties, "helicopterTemplate", helicopter.helicopterTemplate, w);
        helicopter.levelInNormal = Int(t.properties, "levelInNormal", helicopter.levelInNormal, w);
        helicopter.isFinalBoss = Bool(t.properties, "isFinalBoss", helicopter.isFinalBoss, w);
        // Its walls stand only while the helicopter fights.
        const auto wall = [ref = engine::Ref<TriggerPointHelicopter>(helicopter)](
                              engine::Ref<GameObject> TriggerPointHelicopter::*field) {
            // Makes a setter for whichever wall field it is given. It runs when the reference is
            // resolved, so the wall is complete before it is switched off, and it goes through a
            // checked reference to the trigger.
            return [ref, field](GameObject& o) {
                if (TriggerPointHelicopter* trigger = ref.Get())
                    (trigger->*field) = engine::Ref<GameObject>(o);
                o.SetActive(false);
            };
        };
        Ref(t.properties, "wallStart", w, wall(&TriggerPointHelicopter::wallStart));
        Ref(t.properties, "wallEnd", w, wall(&TriggerPointHelicopter::wallEnd));
    }

    // ---- Survival spawn locations, listed in the arena in map order (their ids).

    template <class Kind>
    void Location(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        // In a campaign stage there is no list to join, so the object stays without a component.
        if (!arena_) return Problem(w, "a spawn location belongs in a survival arena");
        auto& location = o.AddComponent<Kind>();
        location.delaySpawn = Float(p, "delaySpawn", location.delaySpawn, w, 0, 1000);
        location.noSpawnTypes = IntList(p, "noSpawnTypes", w);
        // The location's own object is the default spawn point. A "spawnPoint" property replaces
        // it when the references are resolved.
        location.spawnPoint = engine::Ref<GameObject>(o);
        RefTo(p, "spawnPoint", w, location.spawnPoint);
        // The overload for the location's type reads the fields that only this sort of location
        // has. A new sort needs its own overload besides the table entry.
        LocationFields(location, p, w);
        // The place in this list is the id that MapSurvival::Init hands out, so the order of the
        // objects in the map matters to whoever uses the ids.
        arena_->locations.emplace_back(location);
    }
    void LocationFields(LocationGround& l, const Properties& p, const std::string& w) {
        RefTo(p, "startPosition", w, l.startPosition);
    }
    void LocationFields(LocationHouse& l, const Properties& p, const std::string& w) {
        RefTo(p, "door", w, l.door);
        RefTo(p, "doorClosePosition", w, l.doorClosePosition);
    }
    void LocationFields(LocationElevator& l, const Properties& p, const std::string& w) {
        RefTo(p, "startPosition", w, l.startPosition);
        RefTo(p, "endPosition", w, l.endPosition);
        Ref(p, "platform", w, [&l](GameObject& platform) {
            // The platform may come later in the map than its location, so it is made a carrier
            // when the reference is resolved.
            MakeCarrier(platform);
            l.platform = engine::Ref<GameObject>(platform);
        });
    }
    void LocationFields(LocationHelicopter& l, const Properties& p, const std::string& w) {
        l.delay = Float(p, "delay", l.delay, w, 0, 1000);
    }
    void LocationFields(LocationBombardier& l, const Properties& p, const std::string& w) {
        l.delay = Float(p, "delay", l.delay, w, 0, 1000);
        l.isFromLeft = Bool(p, "isFromLeft", l.isFromLeft, w);
    }
    void LocationFields(LocationParachutist& l, const Properties& p, const std::string& w) {
        RefTo(p, "mostLeftPoint", w, l.mostLeftPoint);
        RefTo(p, "mostRightPoint", w, l.mostRightPoint);
    }

    void Warning(const TiledObject& t, GameObject& o) {
        o.AddComponent<WarningBoss>().displayTime =
            Float(t.properties, "displayTime", 2.5f, Where(t));
        // Switched off from the start, so that the warning waits until something activates it.
        o.SetActive(false);
    }

    // ---- Hazards, breakables, movers, vehicles and the floor-change doors.

    void PoisonPool(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& pool = o.AddComponent<PoisonWater>();
        pool.damagePerSecond = Float(t.properties, "damagePerSecond", pool.damagePerSecond, w);
        // The lower bound keeps the interval between two doses of damage off zero.
        pool.timeApplyDamage =
            Float(t.properties, "timeApplyDamage", pool.timeApplyDamage, w, 0.01, 1000);
    }

    void Breakable(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        o.SetTag(framework::StaticValue::TAG_DESTRUCTIBLE_OBSTACLE);
        o.SetLayer(framework::GameLayers::OBSTACLE);
        // A trigger one (a mine on the water) is rammed, not stood on.
        Shape2D(t, o).SetTrigger(Bool(p, "isTrigger", false, w));
        auto& prop = o.AddComponent<DestructibleUnit>();
        // Each prop gets a stats object of its own, since hit points and damage come from its
        // properties and not from a shared record.
        auto stats = std::make_shared<SO_BaseUnitStats>();
        // At least 0.01, so a prop does not begin with no hit points; 0 is reported and gives 30.
        stats->_hp = Float(p, "hp", 30, w, 0.01, 1e6);
        stats->_damage = Float(p, "damage", 0, w, 0, 1e6);
        prop.baseStats = stats;
        prop.isDealDamageAround = Bool(p, "isDealDamageAround", false, w);
        // The default depends on the flag read just before: a prop that hurts its surroundings
        // bursts like a bomb, another breaks like a wooden box.
        prop.destructEffect = Enum(p, "destructEffect",
                                   prop.isDealDamageAround ? EffectObjectName::ExplosionBomb
                                                           : EffectObjectName::WoodBoxBroken,
                                   w);
        prop.yOffsetSpawnEffect = Float(p, "yOffsetSpawnEffect", 0, w);
        using framework::GameLayers::BODY_ENEMY, framework::GameLayers::FOOT_ENEMY,
            framework::GameLayers::VEHICLE_ENEMY, framework::GameLayers::OBSTACLE;
        // The obstacle layer is the one this method gives the props themselves, so the blast of
        // one can reach its neighbours.
        prop.layerVictimExplode =
            engine::LayerMask::Of(BODY_ENEMY) | engine::LayerMask::Of(FOOT_ENEMY) |
            engine::LayerMask::Of(VEHICLE_ENEMY) | engine::LayerMask::Of(OBSTACLE);
    }

    void Bridge(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Solid(t, o, framework::GameLayers::GROUND, w);
        auto& bridge = o.AddComponent<ExplosiveBridge>();
        bridge.delayExplode = Float(t.properties, "delayExplode", bridge.delayExplode, w, 0, 1000);
        // The links write into this list after the handler has returned. The step queued below
        // holds the shared pointer and so keeps the list alive until then.
        auto charges = std::make_shared<std::vector<engine::Ref<GameObject>>>();
        RefList(t.properties, "c4", w, *charges);
        afterLinks_.push_back([&bridge, charges] {
            for (const engine::Ref<GameObject>& charge : *charges)
                if (charge) bridge.c4.push_back(Charge(*charge));
        });
    }
    // A charge blinks by its clip once armed.
    static engine::Ref<engine::ClipAnimator> Charge(GameObject& charge) {
        auto* animator = charge.GetComponent<engine::ClipAnimator>();
        // An animator already on the object is used as it is. If the clip cannot be loaded, the
        // new one stays without a clip and the charge is still listed.
        if (!animator) {
            animator = &charge.AddComponent<engine::ClipAnimator>();
            if (auto clip = LoadStageClip("Clip/C4")) animator->AddClip(clip);
        }
        return engine::Ref<engine::ClipAnimator>(*animator);
    }

    // The moving part of a lift or bar: a kinematic body that carries the hero.
    static void MakeCarrier(GameObject& object) {
        // Both parts are added only when missing, so an object can be made a carrier twice, for
        // instance when two lifts name the same cage. A body that is already there keeps its type.
        if (!object.GetComponent<engine::Rigidbody2D>())
            object.AddComponent<engine::Rigidbody2D>().SetBodyType(
                engine::RigidbodyType2D::Kinematic);
        if (!object.GetComponent<AutoMoveBar>()) object.AddComponent<AutoMoveBar>();
    }

    void Lift(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        Sensor(t, o);
        auto& lift = o.AddComponent<Elevator>();
        lift.moveSpeed = Float(p, "moveSpeed", lift.moveSpeed, w, 0.01, 1000);
        // The lift wants a box, which Shape2D makes only for a rectangle, so this object should be
        // drawn as one.
        lift.trigger = engine::Ref<engine::BoxCollider2D>(o.GetComponent<engine::BoxCollider2D>());
        RefTo(p, "destination", w, lift.destination);
        RefTo(p, "baseElevator", w, lift.baseElevator);
        Ref(p, "top", w, [&lift](GameObject& hatch) {
            lift.top = engine::Ref<engine::Collider2D>(hatch.GetComponent<engine::Collider2D>());
        });
        auto sides = std::make_shared<std::vector<engine::Ref<GameObject>>>();
        RefList(p, "sideColliders", w, *sides);
        // Waits for all references, because the cage and its walls are separate objects of the
        // map. Without a cage there is nothing to carry and the step ends; a missing destination
        // is only reported.
        afterLinks_.push_back([this, &lift, sides, w] {
            GameObject* cage = lift.baseElevator.Get();
            if (!cage) return Problem(w, "a lift needs its \"baseElevator\"");
            if (!lift.destination) Problem(w, "a lift needs its \"destination\"");
            MakeCarrier(*cage);
            // The walls ride with the cage.
            for (const engine::Ref<GameObject>& side : *sides) {
                if (!side) continue;
                // The walls keep their place in the world while changing parent, so they may be
                // drawn where they belong around the cage.
                side->transform().SetParent(&cage->transform(), true);
                // A wall without a collider is reported and not listed, though it still rides
                // along.
                if (auto* wall = side->GetComponent<engine::Collider2D>())
                    lift.sideColliders.emplace_back(*wall);
                else
                    Problem(w, "a side wall of the lift is not solid");
            }
        });
    }

    void ShuttleLift(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        auto& lift = o.AddComponent<AutomaticElevator>();
        lift.speed = Float(p, "speed", lift.speed, w, 0.01, 1000);
        lift.waitTime = Float(p, "waitTime", lift.waitTime, w, 0, 1000);
        RefTo(p, "elevator", w, lift.elevator);
        RefTo(p, "botPoint", w, lift.botPoint);
        RefTo(p, "topPoint", w, lift.topPoint);
        afterLinks_.push_back([this, &lift, w] {
            // A missing cage and missing end points are reported apart, so a map lacking both
            // shows both problems.
            if (GameObject* cage = lift.elevator.Get())
                MakeCarrier(*cage);
            else
                Problem(w, "a shuttle lift needs its \"elevator\"");
            if (!lift.botPoint || !lift.topPoint)
                Problem(w, "a shuttle lift needs its \"botPoint\" and \"topPoint\"");
        });
    }

    void CarryingBar(const TiledObject& t, GameObject& o) {
        // Ground that moves: the solid shape lets units stand on it, and the carrier parts let it
        // take the hero along.
        Solid(t, o, framework::GameLayers::GROUND, Where(t));
        MakeCarrier(o);
    }

    void WaypointMover(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        // A shape of its own makes it a carrying bar; a point moves only what hangs below it.
        if (t.shape != Shape::Point) CarryingBar(t, o);
        auto& mover = o.AddComponent<MoveByWaypoints>();
        mover.startOnAwake = Bool(p, "startOnAwake", mover.startOnAwake, w);
        mover.loop = Bool(p, "loop", mover.loop, w);
        mover.speed = Float(p, "speed", mover.speed, w, 0.01, 1000);
        // The route follows the numbers of the properties "waypoints", "waypoints1", "waypoints2",
        // not the order of the points in the map.
        RefList(p, "waypoints", w, mover.waypoints);
        // The action runs long after the build, when the mover may be gone, so it holds a
        // reference that it checks and not a plain pointer.
        engine::Ref<MoveByWaypoints> self(mover);
        OnHeroEnters(p, "startTrigger", w, [self] {
            if (MoveByWaypoints* m = self.Get()) m->StartMove();
        });
    }
    // `name` refers to a StageEventTrigger that runs `action` when the hero steps in (an
    // authored event).
    void OnHeroEnters(const Properties& p, std::string_view name, const std::string& w,
                      std::function<void()> action) {
        // The trigger's component can be looked for here because links run after every handler has
        // finished. Actions are added to the trigger, so several objects may name the same one.
        Ref(p, name, w, [this, w, name = std::string(name), action](GameObject& trigger) {
            if (auto* event = trigger.GetComponent<StageEventTrigger>())
                event->AddAction(action);
            else
                Problem(w, "\"" + name + "\" must refer to a StageEventTrigger");
        });
    }
    void EventTrigger(const TiledObject& t, GameObject& o) {
        Sensor(t, o);
        o.AddComponent<StageEventTrigger>();
    }

    void SupplyCrate(const TiledObject& t, GameObject& o) {
        // The default layer: it falls onto the ground and meets the hero.
        Shape2D(t, o);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not pulled by gravity, so the crate hangs where it was drawn until
        // it is dropped.
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        body.SetFreezeRotation(true);  // it lands on its bottom
        engine::Ref<DropContainter> crate(o.AddComponent<DropContainter>());
        OnHeroEnters(t.properties, "dropTrigger", Where(t), [crate] {
            if (DropContainter* c = crate.Get()) c->Drop();
        });
    }

    void Ferry(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        Sensor(t, o);
        auto& ferry = o.AddComponent<CustomMapTranportBoat>();
        // The component's own template is used when the map names no other.
        ferry.boatTemplate = String(t.properties, "boatTemplate", ferry.boatTemplate, w);
        RefTo(t.properties, "stopPoint", w, ferry.stopPoint);
    }

    void GetOutMarker(const TiledObject& t, GameObject& o) {
        Sensor(t, o);
        // There is no component: the marker is known by its tag and its trigger shape alone.
        o.SetTag(framework::StaticValue::TAG_GETOUT_VEHICLE);
    }

    void Submarine(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        // A trigger tagged Enemy: the boat it catches is rammed.
        Sensor(t, o);
        o.SetTag(framework::StaticValue::TAG_ENEMY);
        // Kinematic, so it is moved by its code and not by forces, while its trigger travels with
        // the body.
        o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& submarine = o.AddComponent<ChasingSubmarine>();
        submarine.defaultOffset =
            Float(t.properties, "defaultOffset", submarine.defaultOffset, w, 0, 1000);
        // The running offset starts from the authored one, so this has to come after the property
        // is read.
        submarine.offset = submarine.defaultOffset;
    }

    void LiftDoors(const TiledObject& t, GameObject& o) {
        const std::string w = Where(t);
        const Properties& p = t.properties;
        Sensor(t, o);
        auto& doors = o.AddComponent<TriggerOpenTransportDoor>();
        // As with the lift, only a rectangle gives the box that is wanted here.
        doors.triggerPlayerEnter =
            engine::Ref<engine::BoxCollider2D>(o.GetComponent<engine::BoxCollider2D>());
        RefTo(p, "startDoor", w, doors.startDoor);
        RefTo(p, "startDoorOpenPosition", w, doors.startDoorOpenPosition);
        RefTo(p, "endDoor", w, doors.endDoor);
        RefTo(p, "endDoorOpenPosition", w, doors.endDoorOpenPosition);
        RefTo(p, "playerPoint", w, doors.playerPoint);
        RefTo(p, "wallLockLeftUpstairs", w, doors.wallLockLeftUpstairs);
        RefList(p, "objectsHide", w, doors.objectsHide);
        RefList(p, "objectsShow", w, doors.objectsShow);
    }

    void ParallaxPiece(const TiledObject& t, GameObject& o, ParalaxObject* parallax,
                       const std::string& w) {
        // The layer's component holds the lists of pieces, so without one there is nowhere to put
        // this object.
        if (!parallax) return Problem(w, "a parallax piece outside a parallax layer");
        const std::string band = String(t.properties, "band", "far", w);
        // An unknown band is reported below, and the piece still goes with the far ones.
        auto& list = band == "near"     ? parallax->nearObjects
                     : band == "middle" ? parallax->middleObjects
                                        : parallax->farObjects;
        if (band != "near" && band != "middle" && band != "far")
            Problem(w, "band \"" + band + "\" is not near, middle or far");
        list.emplace_back(o);
    }

    // The picture scrolls inside its rectangle; it needs its `art`.
    void ScrollingPicture(const TiledObject& t, GameObject& o, const std::string& w) {
        engine::Transform* art = o.transform().Find("Art");
        if (!art) {
            // Without an art library no object has a picture, so its absence is a problem only
            // when there is a library to load from.
            if (engine::ArtLibrary::Find()) Problem(w, "a scrolling picture needs its art");
            return;
        }
        art->gameObject().AddComponent<ParalaxUV>().speed = Float(t.properties, "speed", 0.05f, w);
    }

    const Json& tmj_;
    GameObject& root_;
    engine::Scene& scene_;
    Map* map_ = nullptr;            // a campaign stage, or
    MapSurvival* arena_ = nullptr;  // a survival arena
    // Set once by Build and needed by World to turn y around.
    double heightPx_ = 0;
    float ppu_ = 32;
    // Filled during the walk and read by the links; objects with id 0 are not in it.
    std::map<int, GameObject*> byId_;
    // One step for each reference found during the walk. The steps write straight into component
    // fields or lists kept alive by the second queue.
    std::vector<std::function<void()>> links_;
    std::vector<std::function<void()>> afterLinks_;  // steps that need the references set
    std::vector<std::string> problems_;
};

}  // namespace

// An empty result means that no problem was found. With problems the root still holds whatever
// could be built, so the caller decides whether to keep it. The builder lives for this call only,
// and what stays behind in the scene, such as the trigger actions, holds references to components
// and not to the builder.
std::vector<std::string> BuildTiledMap(const engine::Json& tmj, engine::GameObject& root) {
    return Builder(tmj, root).Build();
}
