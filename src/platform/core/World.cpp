/*
 * Owns the game objects of one world and drives their life from creation through each frame to
 * removal. Creation links an object into the hierarchy, and activation then calls Awake and
 * OnEnable; Start waits for the next StartPending. Tick runs a frame in fixed order: clock, input,
 * Start, fixed steps, Update, routines, LateUpdate, rendering, removal. Destroy only marks its
 * target, and RemoveMarked later runs the callbacks, clears the raw pointer lists and frees the
 * memory. A global pointer names the current world, and Tick sets it so that static calls made by
 * callbacks reach the right one.
 */
#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

#include <algorithm>
#include <cassert>

namespace hh {
namespace {
World* g_current = nullptr;
}

World::World() : World(Config{}) {}

World::World(Config config) : m_config(config), m_random(config.seed) {
    SetSettings(config.settings);
    // Remembered so that the destructor can hand the role back to the world that was current
    // before.
    m_previousCurrent = g_current;
    g_current = this;
}

World::~World() {
    // Tear down in reverse creation order with the usual callbacks, so components can let go
    // of whatever they registered elsewhere.
    World* saved = g_current;
    // OnDisable and OnDestroy may use World::Current(), so it has to be this world during
    // teardown.
    g_current = this;
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        MarkForDestroy(*root);
    RemoveMarked();
    // Modules go after RemoveMarked, which still reports each removed component to them.
    m_modules.clear();
    g_current = saved == this ? m_previousCurrent : saved;
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::MakeCurrent() {
    g_current = this;
}

void World::SetSettings(const ProjectSettings* s) {
    // The pointer is kept, so the settings must outlive their use here. The two values below are
    // copied, so later edits to them need another call.
    m_settings = s;
    if (s) {
        m_time.fixedDeltaTime = s->fixedDeltaTime;
        m_input.touchSlop = s->touchSlop;
    }
}

void World::RemoveInputSource(InputSource* source) {
    m_inputSources.erase(std::remove(m_inputSources.begin(), m_inputSources.end(), source),
                         m_inputSources.end());
}

GameObject* World::NewObject(std::string name, Transform* parent, bool deferred) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    m_objects.push_back(std::move(owned));
    // A child created under an object still being built waits with it for FinishConstruction.
    go->m_constructing = deferred || (parent && parent->gameObject().m_constructing);
    auto t = std::make_unique<Transform>();
    t->m_gameObject = go;
    go->m_transform = t.get();
    // Both flags start out set, so ActivateComponent calls neither Awake nor OnEnable on a
    // Transform.
    t->m_awoken = true;
    t->m_onEnableCalled = true;
    go->m_components.push_back(std::move(t));
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        go->m_activeInHierarchy = parent->gameObject().activeInHierarchy();
    } else {
        m_roots.push_back(go);
    }
    return go;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* World::CreateGameObjectDeferred(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

void World::Register(Component& c) {
    m_components.push_back(&c);
    if (c.IsBehaviour()) {
        // Behaviours without frame callbacks stay out of the list that Tick dispatches to, but
        // still wait for their Start below.
        if (c.HasFrameCallbacks())
            m_behaviours.push_back(&c);
        m_pendingStart.push_back(&c);
    }
}

void World::FinishConstruction(GameObject& root) {
    // The subtree is gathered up front, because the callbacks below may change the hierarchy while
    // it is being walked.
    std::vector<GameObject*> order;
    root.VisitSubtree(true, [&](const GameObject& go) {
        order.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    // Cleared on the whole subtree before the first Awake, so no callback meets a sibling or child
    // still marked as under construction.
    for (GameObject* go : order)
        go->m_constructing = false;
    for (GameObject* go : order) {
        if (go->m_destroyed || !go->activeInHierarchy())
            continue;
        // A copy, because Awake or OnEnable may add components and so reallocate the object's own
        // list.
        std::vector<Component*> comps;
        for (auto& c : go->m_components)
            comps.push_back(c.get());
        for (Component* c : comps)
            if (go->activeInHierarchy())
                ActivateComponent(*c);
    }
}

void World::ActivateComponent(Component& c) {
    if (c.m_destroyed && !c.m_awoken)
        return;
    // Awake runs once, even on a disabled component. The flag is set before the call so that a
    // nested activation cannot run it again.
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object;
    // OnEnable then waits for a later activation.
    if (c.m_enabled && !c.m_onEnableCalled && c.gameObject().activeInHierarchy()) {
        c.m_onEnableCalled = true;
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c.m_onEnableCalled)
        return;
    // Cleared before the callback, so a nested call returns early and OnDisable is paired with one
    // OnEnable.
    c.m_onEnableCalled = false;
    c.OnDisable();
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->m_destroyed)
        return;
    if (delay > 0.0f) {
        // Held through a Ref, so the entry simply lapses if the object dies sooner. The delay
        // counts game time: 2 seconds asked for at time 10 falls due at the end of the first frame
        // at 12 or later.
        m_delayed.push_back({Ref<Object>(object), m_time.time + delay, false});
        return;
    }
    MarkForDestroy(*object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->m_destroyed)
        return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Write("Destroying the Transform component is not allowed; destroy the object instead");
        return;
    }
    if (delay > 0.0f) {
        m_delayed.push_back({Ref<Object>(component), m_time.time + delay, true});
        return;
    }
    component->m_destroyed = true;
    m_hasMarked = true;
    ListMoved(component->gameObject().transform());
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    // The first call switches the listing on.
    if (!m_listMoved) {
        m_listMoved = true;
        m_moved.reserve(512); // the two lists trade storage; neither grows in play
    }
    out.clear();
    out.swap(m_moved); // both lists keep their storage
    // Touch lists a transform only while this flag is false, so clearing it lets the next change
    // be recorded.
    for (Transform* t : out)
        t->m_listedAsMoved = false;
}

// Marks the whole subtree, components included, but runs no callback and frees nothing. Pointers
// stay valid until RemoveMarked.
void World::MarkForDestroy(GameObject& go) {
    go.m_destroyed = true;
    ListMoved(*go.m_transform);
    for (auto& c : go.m_components)
        c->m_destroyed = true;
    for (Transform* child : go.m_transform->children())
        MarkForDestroy(child->gameObject());
    m_hasMarked = true;
}

void World::DestroyImmediate(GameObject* object) {
    if (!object)
        return;
    MarkForDestroy(*object);
    // Removes everything marked so far, including objects passed to Destroy earlier in the frame.
    RemoveMarked();
}

void World::DontDestroyOnLoad(GameObject* object) {
    // Restricted to roots because LoadSceneNow looks at this flag on roots alone; children share
    // the fate of their root.
    if (object && !object->transform().parent())
        object->m_keepAcrossLoads = true;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& go : m_objects)
        if (go->activeInHierarchy() && !go->m_destroyed && go->name() == name)
            return go.get();
    return nullptr;
}

GameObject* World::FindByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // "UI/Score/Label" looks for a root "UI" and passes "Score/Label" to Transform::Find. If that
    // fails, the next root of the same name is tried. Unlike Find, this also returns inactive
    // objects.
    for (GameObject* root : m_roots) {
        if (root->name() != head || root->m_destroyed)
            continue;
        if (slash == std::string::npos)
            return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

void World::AddRoot(GameObject& go) {
    m_roots.push_back(&go);
}

void World::RemoveRoot(GameObject& go) {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &go), m_roots.end());
}

int World::RootIndex(const GameObject& go) const {
    auto it = std::find(m_roots.begin(), m_roots.end(), &go);
    return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

void World::SetRootIndex(GameObject& go, int index) {
    RemoveRoot(go);
    index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
    m_roots.insert(m_roots.begin() + index, &go);
}

void World::StartPending() {
    // Fixed before the loop, so behaviours registered by a Start call wait for the next frame.
    size_t n = m_pendingStart.size();
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_pendingStart[i];
        if (!c || c->m_destroyed)
            continue;
        if (c->m_started)
            continue;
        if (c->m_enabled && c->gameObject().activeInHierarchy() && c->m_awoken) {
            // Set before the call, so a second entry for the same component is dropped by the test
            // above.
            c->m_started = true;
            c->Start();
        } else {
            // Waiting entries are packed to the front. If A starts, B is disabled and C starts, B
            // moves to slot 0 and keep ends at 1.
            m_pendingStart[keep++] = c;
        }
    }
    // Keep the waiting ones and whatever Start itself created.
    std::vector<Component*> added(m_pendingStart.begin() + static_cast<std::ptrdiff_t>(n),
                                  m_pendingStart.end());
    m_pendingStart.resize(keep);
    m_pendingStart.insert(m_pendingStart.end(), added.begin(), added.end());
}

namespace {
template <class F> void Dispatch(std::vector<Component*>& list, F&& call) {
    // Index loop: callbacks may append; new behaviours have not started and are skipped.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->isStartedAndLive())
            call(*c);
    }
}
} // namespace

void World::Tick(float dt) {
    World* saved = g_current;
    g_current = this;

    if (m_clockPaused) {
        // The last frame stays on screen (an uncovered window is redrawn); nothing else moves.
        for (auto& m : m_modules)
            m->Render(*this);
        g_current = saved ? saved : this;
        return;
    }

    ++m_time.frameCount;
    float scaled = dt * m_time.timeScale;
    // The first frame runs at time 0; the clock advances from the second on.
    if (m_time.frameCount > 1) {
        m_time.time += scaled;
        m_time.unscaledTime += dt;
    }
    m_time.deltaTime = scaled;
    m_time.unscaledDeltaTime = dt;

    // Sources get unscaled time, so input timing carries on when timeScale is 0. Latch follows
    // once all of them have been polled.
    for (InputSource* s : m_inputSources)
        s->Poll(m_time.unscaledTime, m_input);
    m_input.Latch();
    for (auto& m : m_modules)
        m->BeginFrame(*this);

    StartPending();

    m_time.fixedAccumulator += scaled;
    const double step = m_time.fixedDeltaTime;
    // Runs as many whole steps as the saved-up time holds and carries the rest over. With frames
    // of 1/60 s and a step of 0.02, the first frame runs none, and the second reaches 0.0333, runs
    // one and keeps 0.0133. The small tolerance stops rounding from delaying a step that is due.
    // The step must be above zero for the loop to end.
    while (m_time.fixedAccumulator + 1e-9 >= step) {
        m_time.fixedAccumulator -= step;
        m_time.inFixedStep = true;
        // Code that reads deltaTime in FixedUpdate or a module's FixedStep gets the step length;
        // the frame's value is put back below.
        m_time.deltaTime = m_time.fixedDeltaTime;
        Dispatch(m_behaviours, [](Component& c) { c.FixedUpdate(); });
        for (auto& m : m_modules)
            m->FixedStep(*this, m_time.fixedDeltaTime);
        m_time.inFixedStep = false;
        m_time.deltaTime = scaled;
    }

    Dispatch(m_behaviours, [](Component& c) { c.Update(); });
    for (auto& m : m_modules)
        m->AfterUpdate(*this, scaled);
    // After Update and before LateUpdate, so LateUpdate sees what routines changed. A wait begun
    // in this frame's Update has a wake frame of the next one and is not resumed here.
    m_routines.Resume(m_time.time, m_time.frameCount);
    for (auto& m : m_modules)
        m->AfterRoutines(*this, scaled);
    Dispatch(m_behaviours, [](Component& c) { c.LateUpdate(); });
    for (auto& m : m_modules)
        m->Render(*this);

    // Objects passed to Destroy during the callbacks are normally freed only here, once rendering
    // is done.
    EndOfFrame();
    for (auto& m : m_modules)
        m->EndFrame(*this);
    // If no world was current before the call, this one stays current.
    g_current = saved ? saved : this;
}

void World::EndOfFrame() {
    if (!m_delayed.empty()) {
        for (Delayed& d : m_delayed) {
            if (!d.target || d.at > m_time.time + 1e-6)
                continue;
            if (d.isComponent)
                Destroy(static_cast<Component*>(d.target.get()));
            else
                Destroy(static_cast<GameObject*>(d.target.get()));
            // Emptied so that the erase below drops it, together with entries whose target died
            // some other way.
            d.target = nullptr;
        }
        m_delayed.erase(
            std::remove_if(m_delayed.begin(), m_delayed.end(), [](const Delayed& d) { return !d.target; }),
            m_delayed.end());
    }
    RemoveMarked();
    if (!m_pendingScene.empty()) {
        // The request is taken out and cleared before loading, so a scene asked for during the
        // load is kept for the next frame's end.
        std::string name = std::move(m_pendingScene);
        m_pendingScene.clear();
        if (!LoadSceneNow(name))
            Log::Write("scene \"" + name + "\" could not be loaded");
    }
}

bool World::LoadSceneNow(const std::string& name) {
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        if (!root->m_keepAcrossLoads)
            MarkForDestroy(*root);
    RemoveMarked();
    // Pending timed destroys are dropped, even those aimed at objects that survive the load.
    m_delayed.clear();
    ++m_sceneLoads;
    if (!m_sceneLoader)
        return false;
    // Set before the loader runs, so code it calls already sees the new name; it stays set if the
    // loader fails.
    m_activeScene = name;
    return m_sceneLoader(*this, name);
}

void World::RemoveMarked() {
    // Callbacks may destroy or create more; repeat until nothing is marked.
    while (m_hasMarked) {
        // Cleared before the callbacks run, so a mark they set brings another pass.
        m_hasMarked = false;
        std::vector<Component*> doomed;
        std::vector<GameObject*> doomedObjects;
        // Walks the hierarchy from the roots, visiting parents before children. Live objects are
        // searched too, since a single component of theirs may be marked.
        auto collect = [&](GameObject& go, auto&& self) -> void {
            if (go.m_destroyed)
                doomedObjects.push_back(&go);
            for (auto& c : go.m_components)
                if (c->m_destroyed)
                    doomed.push_back(c.get());
            for (Transform* child : go.m_transform->children())
                self(child->gameObject(), self);
        };
        for (GameObject* root : m_roots)
            collect(*root, collect);
        if (doomed.empty() && doomedObjects.empty())
            break;

        // Callbacks run while the collected objects are still allocated, so they can reach each
        // other. The order is OnDisable, then stopping routines, then OnDestroy, which is skipped
        // for components that never had Awake.
        for (Component* c : doomed) {
            DeactivateComponent(*c);
            m_routines.StopAllOf(*c);
            if (c->m_awoken && c != &c->gameObject().transform())
                c->OnDestroy();
        }
        // Modules are told while the pointers are still valid, so they can drop whatever they hold
        // for a component.
        for (auto& m : m_modules)
            for (Component* c : doomed)
                m->OnComponentRemoved(*c);

        // These lists hold raw pointers and must be cleaned before the owning pointers are
        // released below.
        auto gone = [](Component* c) { return c == nullptr || c->m_destroyed; };
        m_components.erase(std::remove_if(m_components.begin(), m_components.end(), gone),
                           m_components.end());
        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), gone),
                           m_behaviours.end());
        m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), gone),
                             m_pendingStart.end());

        // Components destroyed on their own (their object lives on).
        for (Component* c : doomed) {
            GameObject& go = c->gameObject();
            if (go.m_destroyed)
                continue;
            auto& list = go.m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Whole objects: detach the top of each doomed subtree, then free them all.
        for (GameObject* go : doomedObjects) {
            Transform* p = go->m_transform->parent();
            // Only the top of a doomed subtree is unlinked from a surviving parent. Objects below
            // it need no unlinking, because their parent is freed as well.
            if (p && !p->gameObject().m_destroyed) {
                auto& siblings = p->m_children;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), go->m_transform),
                               siblings.end());
            } else if (!p) {
                RemoveRoot(*go);
            }
        }
        // The moved list does not own its transforms, so it has to let go of them before their
        // objects are freed.
        m_moved.erase(std::remove_if(m_moved.begin(), m_moved.end(),
                                     [](const Transform* t) { return t->gameObject().m_destroyed; }),
                      m_moved.end());
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [](const std::unique_ptr<GameObject>& g) { return g->m_destroyed; }),
                        m_objects.end());
    }
}

} // namespace hh
