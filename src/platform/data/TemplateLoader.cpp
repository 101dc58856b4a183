/*
 * Turns the JSON of a template or scene into one flat list of nodes linked by index, then checks
 * it. The parser walks the JSON recursively, appending each parent before its children, copying
 * nested templates in whole and laying overrides on top of the copies. Component field values stay
 * JSON, tagged with the file, pointer and node they start from. Validation then decodes them into
 * throwaway components, so bad values and references surface at load. Problems are collected
 * instead of stopping the parse, and a template is handed out only when this load added none.
 */
#include "platform/data/TemplateLoader.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/LoadErrors.h"
#include "platform/data/TypeRegistry.h"

#include <cmath>

namespace hh {

// Goes down one child per path segment, and among children of the same name the first wins.
// "Body/Hinge" takes "Body" and moves start to 5, then takes "Hinge" and moves it to 10, the
// length, which ends the loop.
int Template::Resolve(int from, const std::string& route) const {
    int current = from;
    size_t start = 0;
    while (start < route.size()) {
        size_t slash = route.find('/', start);
        std::string head =
            route.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? route.size() : slash + 1;
        // Empty and "." segments stay on the current node, so "" means the start node itself and
        // "A//B" equals "A/B".
        if (head.empty() || head == ".")
            continue;
        int next = -1;
        for (int c : nodes[static_cast<size_t>(current)].children)
            if (nodes[static_cast<size_t>(c)].name == head) {
                next = c;
                break;
            }
        if (next < 0)
            return -1;
        current = next;
    }
    return current;
}

namespace {

const char* const kNodeKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                 "scale", "components", "children", "prefab", "overrides"};

// Appends to the template's nodes while keeping m_depth in step, one entry per node. Indices, not
// node references, are carried through the recursion because the node vector reallocates as it
// grows.
class Parser {
public:
    Parser(Template& t, const std::string& file, AssetDatabase* db, LoadErrors& errors)
        : m_t(t), m_file(file), m_db(db), m_errors(errors) {}

    void Error(const std::string& pointer, const std::string& message) {
        m_errors.Add(m_file, pointer, message);
    }

    // Parses one node (plain or template instance) under `parent`; returns its index or -1.
    int Node(const Json& j, const std::string& p, int parent, int scope) {
        if (!j.is_object()) {
            Error(p, std::string("expected an object, got ") + JsonTypeName(j));
            return -1;
        }
        std::vector<std::string> keys(std::begin(kNodeKeys), std::end(kNodeKeys));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                Error(p + "/" + it.key(), "unknown key \"" + it.key() + "\"" + DidYouMean(it.key(), keys));

        int depth = parent >= 0 ? m_depth[static_cast<size_t>(parent)] + 1 : 0;
        // Returning before any child is parsed also bounds the recursion; depth 64 is still
        // accepted.
        if (depth > kMaxObjectDepth) {
            Error(p, "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
            return -1;
        }
        int index;
        if (j.contains("prefab")) {
            index = Instance(j["prefab"], p + "/prefab", parent, depth);
            if (index < 0)
                return -1;
        } else {
            if (!Room(p, 1))
                return -1;
            index = static_cast<int>(m_t.nodes.size());
            m_depth.push_back(depth);
            m_t.nodes.emplace_back();
            m_t.nodes.back().parent = parent;
            if (parent >= 0)
                m_t.nodes[static_cast<size_t>(parent)].children.push_back(index);
            if (!j.contains("name"))
                m_t.nodes.back().name = "GameObject";
            // Only a template's own root arrives with a negative scope; it becomes the node from
            // which references in this file are resolved, and its children inherit it.
            if (scope < 0)
                scope = index;
        }
        // Entries on a template instance amend its components; on a plain node they add new ones.
        Apply(j, p, index, scope < 0 ? index : scope, j.contains("prefab"));
        return index;
    }

    // Properties, components, children and deep overrides of `j` applied to node `index`.
    void Apply(const Json& j, const std::string& p, int index, int scope, bool merge) {
        // Looked up afresh at each use, because parsing children grows the vector and would leave
        // a held reference dangling.
        auto node = [&]() -> TemplateNode& { return m_t.nodes[static_cast<size_t>(index)]; };
        DecodeContext ctx{&m_errors, m_file, m_db, nullptr, scope};
        if (j.contains("name"))
            Codec<std::string>::Decode(j["name"], node().name, ctx, p + "/name");
        if (j.contains("tag")) {
            std::string tag;
            if (Codec<std::string>::Decode(j["tag"], tag, ctx, p + "/tag")) {
                // Tags can be checked only when a world with settings is current; otherwise any
                // string is taken.
                const ProjectSettings* s = World::CurrentOrNull() ? World::Current().settings() : nullptr;
                if (s && !s->HasTag(tag))
                    Error(p + "/tag", "unknown tag \"" + tag + "\"" + DidYouMean(tag, s->tags));
                node().tag = tag;
            }
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
                node().layer = l.get<int>();
            } else if (l.is_string()) {
                int layer = LayerMask::NameToLayer(l.get<std::string>());
                if (layer < 0)
                    Error(p + "/layer", "unknown layer \"" + l.get<std::string>() + "\"");
                else
                    node().layer = layer;
            } else {
                Error(p + "/layer", "expected a layer name or a number from 0 to 31");
            }
        }
        if (j.contains("active"))
            Codec<bool>::Decode(j["active"], node().active, ctx, p + "/active");
        // Far past any level, short of where float arithmetic and the navigation bake break down.
        auto within = [&](const char* key, Vector3& out, float limit) {
            // Decoding into a copy leaves the node's value untouched on failure.
            Vector3 v = out;
            if (!Codec<Vector3>::Decode(j[key], v, ctx, p + "/" + key))
                return;
            // Written as a negated test so that NaN, which fails every comparison, is refused too.
            if (!(std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit))
                Error(p + "/" + key,
                      "must be from " + NumberForMessage(-limit) + " to " + NumberForMessage(limit));
            else
                out = v;
        };
        if (j.contains("position"))
            within("position", node().position, 100000.0f);
        if (j.contains("rotation"))
            Codec<Quaternion>::Decode(j["rotation"], node().rotation, ctx, p + "/rotation");
        if (j.contains("scale"))
            within("scale", node().scale, 1000.0f);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array())
                Error(p + "/components", "expected a list of components");
            else
                for (size_t i = 0; i < list.size(); ++i)
                    Component(list[i], p + "/components/" + std::to_string(i), index, scope, merge);
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array())
                Error(p + "/children", "expected a list of objects");
            else
                for (size_t i = 0; i < list.size(); ++i)
                    Node(list[i], p + "/children/" + std::to_string(i), index, scope);
        }
        // Overrides come last, so a path can also reach children added just above. They run in
        // file order against current names: once one renames "Body" to "Torso", later paths must
        // say "Torso".
        if (j.contains("overrides")) {
            const Json& o = j["overrides"];
            if (!o.is_object()) {
                Error(p + "/overrides", "expected an object of paths to overrides");
                return;
            }
            for (auto it = o.begin(); it != o.end(); ++it) {
                std::string op = p + "/overrides/" + it.key();
                int target = m_t.Resolve(index, it.key());
                if (target < 0) {
                    Error(op, "no object at path \"" + it.key() + "\" in this template");
                    continue;
                }
                // What passes these tests amends the target with the outer scope, so a reference
                // written in an override starts from this file's root and not from the target.
                if (it.value().is_object() && it.value().contains("prefab"))
                    Error(op + "/prefab", "an override cannot replace an object with a template");
                else if (it.value().is_object() && it.value().contains("overrides"))
                    Error(op + "/overrides", "overrides do not nest; write the full path instead");
                else if (!it.value().is_object())
                    Error(op, "expected an object");
                else
                    Apply(it.value(), op, target, scope, true);
            }
        }
    }

    // With merge set, only the first component of that type is amended, and one is added when the
    // node has none. Without it, two entries of the same type give two components.
    void Component(const Json& c, const std::string& p, int index, int scope, bool merge) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(p, "expected a component {\"type\": \"Name\", ...}");
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // A type without create is abstract or has no default constructor, so it could not be
        // instantiated and counts as unknown.
        if (!type || !type->isComponent || !type->create) {
            Error(p + "/type", "unknown component type \"" + typeName + "\"" +
                                   DidYouMean(typeName, TypeRegistry::Get().ComponentNames()));
            return;
        }
        auto& specs = m_t.nodes[static_cast<size_t>(index)].components;
        ComponentSpec* spec = nullptr;
        for (ComponentSpec& s : specs)
            if (merge && s.type == type) {
                spec = &s;
                break;
            }
        if (!spec) {
            specs.push_back(ComponentSpec{type, std::nullopt, {}, p, m_file});
            // Taken after the push, which may move the specs; nothing else is added to the list
            // while the loop below uses the pointer.
            spec = &specs.back();
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            std::string fp = p + "/" + key;
            if (key == "type")
                continue;
            if (key == "enabled") {
                if (!it.value().is_boolean())
                    Error(fp, "expected a boolean");
                else
                    spec->enabled = it.value().get<bool>();
                continue;
            }
            const FieldInfo* f = type->FindField(key);
            if (!f) {
                Error(fp,
                      "unknown field \"" + key + "\" on " + type->name + DidYouMean(key, type->FieldNames()));
                continue;
            }
            // The value is appended even if the field already has one, so an override wins by
            // being decoded last. It keeps a pointer to the registered field, which has to stay in
            // place as long as the template is used.
            spec->values.push_back(FieldValue{f, it.value(), scope, fp, m_file});
        }
    }

    // Whether `more` objects still fit in the tree; reports at `p` when not.
    bool Room(const std::string& p, size_t more) {
        // With 49,990 nodes present, 10 more fit and 11 do not.
        if (m_t.nodes.size() + more <= kMaxTemplateObjects)
            return true;
        Error(p, "the tree grows past " + std::to_string(kMaxTemplateObjects) + " objects");
        return false;
    }

    // Copies the nodes of another template in under `parent`; returns the copy's root index.
    int Instance(const Json& ref, const std::string& p, int parent, int depth) {
        if (!ref.is_string()) {
            Error(p, "expected a template path");
            return -1;
        }
        if (!m_db) {
            Error(p, "templates cannot be used here");
            return -1;
        }
        std::string problem;
        const Template* other = m_db->LoadTemplate(ref.get<std::string>(), &problem);
        if (!other) {
            Error(p, problem);
            return -1;
        }
        // Height is the depth of the other template's deepest node, so the whole copy is judged
        // before anything is added: at depth 60 a height of 4 fits and 5 does not.
        if (depth + other->height > kMaxObjectDepth) {
            Error(p, "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
            return -1;
        }
        if (!Room(p, other->nodes.size()))
            return -1;
        // Node 0 of the other template lands at this index, so adding offset turns each of its
        // indices into one of this tree.
        int offset = static_cast<int>(m_t.nodes.size());
        for (size_t i = 0; i < other->nodes.size(); ++i) {
            int up = other->nodes[i].parent;
            // Parents precede their children in nodes, so the parent's depth is already there:
            // with offset 10, a node whose parent is 1 reads entry 11.
            m_depth.push_back(up < 0 ? depth : m_depth[static_cast<size_t>(offset + up)] + 1);
        }
        for (const TemplateNode& n : other->nodes) {
            TemplateNode copy = n;
            copy.parent = n.parent < 0 ? parent : n.parent + offset;
            for (int& c : copy.children)
                c += offset;
            // References written inside the copied template must resolve within the copy, so their
            // start nodes move along with it.
            for (ComponentSpec& s : copy.components)
                for (FieldValue& v : s.values)
                    v.scope += offset;
            m_t.nodes.push_back(std::move(copy));
        }
        if (parent >= 0)
            m_t.nodes[static_cast<size_t>(parent)].children.push_back(offset);
        return offset;
    }

private:
public:
    // Open to Parse, which adds the scene placeholder's entry and reads the greatest depth at the
    // end.
    std::vector<int> m_depth; // of each node, the root's being 0

private:
    Template& m_t;
    std::string m_file;
    AssetDatabase* m_db;
    LoadErrors& m_errors;
};

// Checks references against the tree during validation.
class ValidationSink : public RefSink {
public:
    ValidationSink(const Template& t, LoadErrors& errors, const std::string& file)
        : m_file(file), m_t(t), m_errors(errors) {}
    // Answers at once from the parsed tree, since validation creates no objects and all nodes are
    // present by now.
    void Defer(RefRequest r) override {
        int target = m_t.Resolve(r.scope, r.path);
        if (target < 0) {
            m_errors.Add(m_file, r.pointer, "dangling reference: no object at path \"" + r.path + "\"");
            return;
        }
        // An empty test means that the object alone is enough.
        if (!r.accepts)
            return;
        // Prototypes stand in for the components that do not exist yet; a type without a prototype
        // cannot satisfy the reference.
        for (const ComponentSpec& s : m_t.nodes[static_cast<size_t>(target)].components)
            if (s.type->prototype && r.accepts(*s.type->prototype))
                return;
        m_errors.Add(m_file, r.pointer, "object \"" + r.path + "\" has no " + r.wanted + " component");
    }
    std::string m_file;

private:
    const Template& m_t;
    LoadErrors& m_errors;
};

// Whether the node or one below it has a component of type `wanted` (walked without recursion).
bool SubtreeHas(const Template& t, int node, const std::string& wanted) {
    std::vector<int> open{node};
    while (!open.empty()) {
        const TemplateNode& n = t.nodes[static_cast<size_t>(open.back())];
        open.pop_back();
        for (const ComponentSpec& s : n.components)
            if (s.type->prototype && ComponentIsA(*s.type->prototype, wanted))
                return true;
        open.insert(open.end(), n.children.begin(), n.children.end());
    }
    return false;
}

// A required reference (or each entry of a required list) is set, and carries what it must.
void CheckRequired(const Template& t, const FieldInfo& f, const FieldValue& v, const Json& value,
                   const std::string& pointer, LoadErrors& errors) {
    // v stays the same through the recursion and supplies file and scope, while value and pointer
    // narrow to one entry. An empty list has no entries to fail and passes.
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CheckRequired(t, f, v, value[i], pointer + "/" + std::to_string(i), errors);
        return;
    }
    if (value.is_null()) {
        errors.Add(v.file, pointer, "must not be null: the game relies on it");
        return;
    }
    if (f.requiredInChildren.empty() || !value.is_object() || !value.contains("ref") ||
        !value["ref"].is_string())
        return;
    const std::string path = value["ref"].get<std::string>();
    int target = t.Resolve(v.scope, path);
    // A path that leads nowhere adds nothing here; ValidationSink has its own message for it.
    if (target >= 0 && !SubtreeHas(t, target, f.requiredInChildren))
        errors.Add(v.file, pointer,
                   "object \"" + path + "\" has no " + f.requiredInChildren +
                       " on it or below it: the game relies on one");
}

void CheckRequiredFields(const Template& t, const ComponentSpec& s, LoadErrors& errors) {
    for (const FieldInfo& f : s.type->fields) {
        if (!f.required)
            continue;
        // Only the value that wins at instantiation counts: a reference followed by null fails,
        // null followed by a reference passes the null test.
        const FieldValue* last = nullptr;
        for (const FieldValue& v : s.values)
            if (v.field == &f)
                last = &v;
        if (!last)
            errors.Add(s.file, s.pointer + "/" + f.name,
                       "is required: " + s.type->name + " cannot work without \"" + f.name + "\"");
        else
            CheckRequired(t, f, *last, last->value, last->pointer, errors);
    }
}

// Runs the same decode step as instantiation, on a scratch component that belongs to no object.
// Every value is decoded, even one that a later value replaces, so a mistake under an override is
// still reported.
void Validate(const Template& t, AssetDatabase* db, LoadErrors& errors) {
    for (const TemplateNode& n : t.nodes)
        for (const ComponentSpec& s : n.components) {
            CheckRequiredFields(t, s, errors);
            // create is set for each spec here, because the parser refuses types without it.
            std::unique_ptr<Component> scratch = s.type->create();
            void* object = s.type->downcast(*scratch);
            if (s.enabled.has_value() && !dynamic_cast<Behaviour*>(scratch.get()))
                errors.Add(s.file, s.pointer + "/enabled", s.type->name + " cannot be disabled");
            for (const FieldValue& v : s.values) {
                ValidationSink sink(t, errors, v.file);
                DecodeContext ctx{&errors, v.file, db, &sink, v.scope};
                v.field->decode(object, v.value, ctx, v.pointer);
            }
        }
}

} // namespace

std::unique_ptr<Template> TemplateLoader::Parse(const Json& json, const std::string& file, bool isScene,
                                                AssetDatabase* db, LoadErrors& errors) {
    auto t = std::make_unique<Template>();
    t->file = file;
    t->isScene = isScene;
    t->database = db;
    // The caller's list may already hold problems, so only growth beyond this count fails the
    // load.
    size_t before = errors.size();
    Parser parser(*t, file, db, errors);
    if (isScene) {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
            errors.Add(file, "", "expected a scene {\"name\": ..., \"objects\": [...]}");
            return nullptr;
        }
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "name" && it.key() != "objects")
                errors.Add(file, "/" + it.key(), "unknown key \"" + it.key() + "\" in a scene");
        // The placeholder takes index 0 and depth 0, so scene objects start at depth 1 and their
        // references start above them: a path begins with the name of a root object.
        t->nodes.emplace_back();
        parser.m_depth.push_back(0);
        t->nodes[0].name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                             : std::string("Scene");
        const Json& objects = json["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            parser.Node(objects[i], "/objects/" + std::to_string(i), 0, 0);
    } else {
        parser.Node(json, "", -1, -1);
    }
    for (int d : parser.m_depth)
        t->height = std::max(t->height, d);
    // Validation relies on complete nodes and indices, so it runs only after a parse without new
    // problems.
    if (errors.size() == before && !t->nodes.empty())
        Validate(*t, db, errors);
    if (errors.size() != before || t->nodes.empty())
        return nullptr;
    return t;
}

} // namespace hh
