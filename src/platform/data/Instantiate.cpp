/*
 * Turns parsed templates and scenes into live game objects in three passes over the node tree:
 * objects first, then components with their decoded values, then the references those values asked
 * for. A vector parallel to the template's nodes carries the created objects from pass to pass,
 * and a sink holds the reference requests until the last one. FinishConstruction comes after
 * binding, so start-up code sees its references set. Decoding and binding problems are logged and
 * the build goes on.
 */
#include "platform/data/Instantiate.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

namespace hh {
namespace {

class BindingSink : public RefSink {
public:
    // Only stores the request: while values decode, the target object may not have its components
    // yet.
    void Defer(RefRequest r) override { requests.push_back(std::move(r)); }
    std::vector<RefRequest> requests;
};

// Creates objects depth first so that creation order is hierarchy order.
void CreateNodes(World& world, const Template& t, int index, Transform* parent,
                 std::vector<GameObject*>& objects) {
    const TemplateNode& n = t.nodes[static_cast<size_t>(index)];
    GameObject* go = world.CreateGameObjectDeferred(n.name, parent);
    objects[static_cast<size_t>(index)] = go;
    go->set_tag(n.tag);
    go->set_layer(n.layer);
    Transform& tr = go->transform();
    tr.SetLocalPosition(n.position);
    tr.SetLocalRotation(n.rotation);
    tr.SetLocalScale(n.scale);
    if (!n.active)
        go->SetActive(false);
    for (int c : n.children)
        CreateNodes(world, t, c, &tr, objects);
}

void AddComponents(const Template& t, int index, std::vector<GameObject*>& objects, BindingSink& sink,
                   LoadErrors& errors) {
    const TemplateNode& n = t.nodes[static_cast<size_t>(index)];
    GameObject* go = objects[static_cast<size_t>(index)];
    for (const ComponentSpec& s : n.components) {
        // The object takes ownership of the component; c stays a borrowed pointer.
        Component* c = go->AddComponentOwned(s.type->create());
        if (s.enabled.has_value())
            if (auto* b = dynamic_cast<Behaviour*>(c))
                b->set_enabled(*s.enabled);
        // decode casts its void pointer straight to the concrete type, so the pointer must come
        // from downcast; a plain Component address could differ when the type has several bases.
        void* object = s.type->downcast(*c);
        for (const FieldValue& v : s.values) {
            // File, pointer and scope travel with the value, so one written by an overriding file
            // is reported there and resolves references from its own start node.
            DecodeContext ctx{&errors, v.file, t.database, &sink, v.scope};
            v.field->decode(object, v.value, ctx, v.pointer);
        }
    }
    for (int c : n.children)
        AddComponents(t, c, objects, sink, errors);
}

void Bind(const Template& t, std::vector<GameObject*>& objects, BindingSink& sink) {
    for (RefRequest& r : sink.requests) {
        int target = t.Resolve(r.scope, r.path);
        // A scene's placeholder has no object, so its slot stays null and a reference to it is
        // logged like an unresolved path.
        GameObject* go = target >= 0 ? objects[static_cast<size_t>(target)] : nullptr;
        if (!go || !r.bind(*go))
            Log::Write(t.file + ": " + r.pointer + ": reference \"" + r.path + "\" could not be bound");
    }
}

void ReportErrors(const LoadErrors& errors) {
    for (const LoadError& e : errors.all())
        Log::Write(e.Format());
}

} // namespace

namespace {
GameObject* Build(World& world, const Template& t, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    // Scenes go through InstantiateScene, since their node 0 is a placeholder and not an object.
    if (t.nodes.empty() || t.isScene)
        return nullptr;
    std::vector<GameObject*> objects(t.nodes.size(), nullptr);
    CreateNodes(world, t, 0, parent, objects);
    // Both pose pointers are given or neither is, so testing position covers rotation.
    if (position)
        objects[0]->transform().SetPositionAndRotation(*position, *rotation);
    BindingSink sink;
    LoadErrors errors;
    AddComponents(t, 0, objects, sink, errors);
    Bind(t, objects, sink);
    ReportErrors(errors);
    GameObject* root = objects[0];
    world.FinishConstruction(*root);
    return root;
}
} // namespace

GameObject* InstantiateTemplate(World& world, const Template& t, Transform* parent) {
    return Build(world, t, parent, nullptr, nullptr);
}

GameObject* InstantiateTemplate(World& world, const Template& t, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return Build(world, t, parent, &position, &rotation);
}

std::vector<GameObject*> InstantiateScene(World& world, const Template& scene) {
    std::vector<GameObject*> objects(scene.nodes.size(), nullptr);
    const std::vector<int>& roots = scene.nodes[0].children;
    for (int r : roots)
        CreateNodes(world, scene, r, nullptr, objects);
    BindingSink sink;
    LoadErrors errors;
    for (int r : roots)
        AddComponents(scene, r, objects, sink, errors);
    Bind(scene, objects, sink);
    ReportErrors(errors);
    std::vector<GameObject*> out;
    for (int r : roots)
        out.push_back(objects[static_cast<size_t>(r)]);
    // A separate loop after all roots are bound: the first root's Awake may reach objects of the
    // last one through its references.
    for (GameObject* go : out)
        world.FinishConstruction(*go);
    return out;
}

GameObject* Instantiate(const Template* t, Transform* parent) {
    if (!t) {
        Log::Write("Instantiate: the template is missing");
        return nullptr;
    }
    return InstantiateTemplate(World::Current(), *t, parent);
}

GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t) {
        Log::Write("Instantiate: the template is missing");
        return nullptr;
    }
    return InstantiateTemplate(World::Current(), *t, position, rotation, parent);
}

void UseSceneFiles(World& world, AssetDatabase& db) {
    AssetDatabase* dbp = &db;
    // The world keeps a pointer to the database, so db must outlive the loader set here.
    world.SetSceneLoader([dbp](World& w, const std::string& name) {
        std::string problem;
        const Template* scene = dbp->LoadScene(name, &problem);
        if (!scene) {
            Log::Write(problem);
            for (const LoadError& e : dbp->errors().all())
                Log::Write(e.Format());
            return false;
        }
        InstantiateScene(w, *scene);
        return true;
    });
}

} // namespace hh
