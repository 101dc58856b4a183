/*
 * Examines the scene and its levels as template data, without instantiating them, and adds
 * whatever would keep the game from being played to the caller's error list. Services counts
 * components by type name in the scene. Levels finds the LevelLoader's list, loads each template
 * it names and files the sentences from LevelProblems under that list entry. References that are
 * missing or malformed are passed over here, because the fields' own checks report them.
 */
#include "flow/PlayabilityCheck.h"

#include "loot/Obstacles.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// What the game reaches through a class-wide accessor: without it the first frame that asks
// fails and the game never starts.
const char* const kNeededServices[] = {"GameManager",  "UIManager",    "UserDataManager",
                                       "AudioManager", "LevelLoader",  "GlobalVariable",
                                       "ItemFactory",  "SpriteLoader", "CamControll"};
// Singletons the scene may leave out; a second copy of one would destroy its whole object,
// and whatever else that object carries, on its first frame.
const char* const kOptionalServices[] = {"CombatManager", "LevelManager"};

// Compares the registered type name exactly, so a derived type registered under its own name is
// not counted. Two such components on one node count as two.
int Count(const hh::Template& t, const std::string& type) {
    int n = 0;
    for (const hh::TemplateNode& node : t.nodes)
        for (const hh::ComponentSpec& s : node.components)
            if (s.type->name == type)
                ++n;
    return n;
}

// The value data gave a component's field (the last one written wins), or null.
const hh::Json* FieldValueOf(const hh::ComponentSpec& s, const std::string& field) {
    // Points into the spec's own values, so the result is good only while the spec lives
    // unchanged.
    const hh::Json* out = nullptr;
    for (const hh::FieldValue& v : s.values)
        if (v.field && v.field->name == field)
            out = &v.value;
    return out;
}

// The furniture record a slot or an item names, or null when it names none (its own check says so).
const Obstacles* FurnitureOf(const hh::ComponentSpec& s, hh::AssetDatabase& db) {
    const hh::Json* v = FieldValueOf(s, "m_Obstacle");
    // A reference is an object with exactly one member, a string; its key and value go to Load as
    // they stand. The size is tested before begin() is read, since an empty object has no first
    // member.
    if (!v || !v->is_object() || v->size() != 1 || !v->begin().value().is_string())
        return nullptr;
    const hh::Asset* a = db.Load(v->begin().key(), v->begin().value().get<std::string>(), nullptr);
    // The cast gives null for a failed load and for an asset of another type alike, so callers
    // have one case to test.
    return dynamic_cast<const Obstacles*>(a);
}

// Messages use the name registered for the kind, the same word the data files use. An unregistered
// enum or value falls back to its number.
std::string KindName(ObstaclesType kind) {
    if (const hh::EnumInfo* info = hh::TypeRegistry::Get().FindEnum(std::type_index(typeid(ObstaclesType))))
        for (auto& [name, value] : info->values)
            if (value == static_cast<int>(kind))
                return name;
    return std::to_string(static_cast<int>(kind));
}

// Gives "1 slot", but "0 slots" and "2 slots".
std::string Counted(int n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Carries the position up through the ancestors, each step scaling, then rotating, then shifting
// by that parent. Under an unrotated parent at x 10 with scale 2, a node at x 3 ends at 10 + 2 * 3
// = 16. The root's own transform is included; the walk ends at the first parent index below 0.
hh::Vector3 WorldPosition(const hh::Template& t, int node) {
    hh::Vector3 p = t.nodes[static_cast<size_t>(node)].position;
    for (int up = t.nodes[static_cast<size_t>(node)].parent; up >= 0;
         up = t.nodes[static_cast<size_t>(up)].parent) {
        const hh::TemplateNode& n = t.nodes[static_cast<size_t>(up)];
        p = n.position + n.rotation * hh::Vector3::Scale(n.scale, p);
    }
    return p;
}

// "PlayerHome/Slot0": the node's path below the level's root.
std::string PathOf(const hh::Template& t, int node) {
    std::string path;
    // Node 0 is the root, and stopping there keeps its name out of the path. Names go in front as
    // the walk climbs: "Slot0" first, then "PlayerHome/Slot0".
    for (int n = node; n > 0; n = t.nodes[static_cast<size_t>(n)].parent)
        path = t.nodes[static_cast<size_t>(n)].name + (path.empty() ? "" : "/" + path);
    return path;
}

// The node index serves to name the slot in a message; the position, with all parents applied,
// makes slots under different parents comparable.
struct Slot {
    int node;
    hh::Vector3 at;
};

// The level's problems, each a sentence about the level named `path`.
std::vector<std::string> LevelProblems(const hh::Template& level, const std::string& path,
                                       hh::AssetDatabase& db) {
    std::vector<std::string> out;
    const std::string name = "level \"" + path + "\" ";
    const int players = Count(level, "MainChar");
    const int homes = Count(level, "PlayerHome");
    if (players == 0)
        out.push_back(name + "has no player (MainChar)");
    else if (players > 1)
        out.push_back(name + "has " + std::to_string(players) + " players (MainChar); it needs one");
    if (homes == 0)
        out.push_back(name + "has no home (PlayerHome)");
    else if (homes > 1)
        out.push_back(name + "has " + std::to_string(homes) + " homes (PlayerHome); it needs one");

    // Counts per furniture kind. A piece or slot whose record cannot be read is left out of both.
    std::map<ObstaclesType, int> pieces, slots;
    std::vector<Slot> placed;
    for (size_t i = 0; i < level.nodes.size(); ++i)
        for (const hh::ComponentSpec& s : level.nodes[i].components) {
            const bool isPiece = s.type->name == "RealObstacles";
            const bool isSlot = s.type->name == "MaskObstacles";
            if (!isPiece && !isSlot)
                continue;
            const Obstacles* kind = FurnitureOf(s, db);
            // Noted whether or not the kind could be read, so such a slot still takes part in the
            // distance test below.
            if (isSlot)
                placed.push_back({static_cast<int>(i), WorldPosition(level, static_cast<int>(i))});
            if (kind)
                ++(isPiece ? pieces : slots)[kind->m_obstaclesType];
        }
    if (Count(level, "RealObstacles") == 0)
        out.push_back(name + "has no furniture to steal (RealObstacles)");
    // Only kinds that have slots are walked, so spare pieces are no problem: two slots with three
    // pieces pass, two slots with one piece do not.
    for (auto& [kind, count] : slots) {
        const int have = pieces.count(kind) ? pieces[kind] : 0;
        if (have < count)
            out.push_back(name + "has " + Counted(count, KindName(kind) + " slot") + " but " +
                          Counted(have, KindName(kind) + " piece") + " to fill " +
                          (count == 1 ? "it" : "them"));
    }
    // Slots a quarter of a unit apart stand in one place: an item put down there fills one of
    // them, and the other waits for ever.
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // Height is left out: slots one above the other count as one place. Offsets of 0.1 and
            // 0.2 give about 0.22 and are reported; 0.2 and 0.2 give about 0.28 and pass.
            const hh::Vector3 d = placed[a].at - placed[b].at;
            if (std::sqrt(d.x * d.x + d.z * d.z) < 0.25f)
                out.push_back(name + "has two slots in one place (" + PathOf(level, placed[a].node) +
                              " and " + PathOf(level, placed[b].node) + ")");
        }
    return out;
}

} // namespace

void PlayabilityCheck::Services(const hh::Template& scene, hh::AssetDatabase&, hh::LoadErrors& errors) {
    // A missing service has no component to point at, so the error names the scene's object list
    // instead.
    for (const char* type : kNeededServices)
        if (Count(scene, type) == 0)
            errors.Add(scene.file, "/objects",
                       std::string("has no ") + type + ": the game cannot start without one");
    // The first copy found passes and each later one is reported at its own place in the data:
    // three copies give two errors.
    auto once = [&](const char* type) {
        bool seen = false;
        for (const hh::TemplateNode& node : scene.nodes)
            for (const hh::ComponentSpec& s : node.components)
                if (s.type->name == type) {
                    if (seen)
                        errors.Add(s.file, s.pointer,
                                   std::string("a second ") + type +
                                       ": the scene takes one, and the copy would be "
                                       "destroyed with its object");
                    seen = true;
                }
    };
    for (const char* type : kNeededServices)
        once(type);
    for (const char* type : kOptionalServices)
        once(type);
}

void PlayabilityCheck::Levels(const hh::Template& scene, hh::AssetDatabase& db, hh::LoadErrors& errors) {
    for (const hh::TemplateNode& n : scene.nodes)
        for (const hh::ComponentSpec& s : n.components) {
            if (s.type->name != "LevelLoader")
                continue;
            for (const hh::FieldValue& v : s.values) {
                if (v.field->name != "levels" || !v.value.is_array())
                    continue;
                for (size_t i = 0; i < v.value.size(); ++i) {
                    const hh::Json& entry = v.value[i];
                    if (!entry.is_object() || !entry.contains("prefab") || !entry["prefab"].is_string())
                        continue; // the field's own check reports it
                    const std::string path = entry["prefab"].get<std::string>();
                    const hh::Template* level = db.LoadTemplate(path, nullptr);
                    if (!level)
                        continue;
                    // The entry's index is added to the list's pointer, so a problem in the third
                    // level is reported at "/2" of the scene's list, next to the name that brought
                    // the level in.
                    for (const std::string& problem : LevelProblems(*level, path, db))
                        errors.Add(v.file, v.pointer + "/" + std::to_string(i), problem);
                }
            }
        }
}
