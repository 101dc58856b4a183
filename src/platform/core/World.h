#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldModule.h"
#include "platform/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace hh {

class ProjectSettings;

// What a finished run reports: the game's win or loss.
enum class RunOutcome { None, Win, Lose };

// The scene and its frame loop: owns every object, dispatches the callbacks in a fixed order,
// runs routines, and hands the fixed step to physics. Everything runs on one thread.
class World {
public:
    struct Config {
        uint64_t seed = 0x5eed;
        const ProjectSettings* settings = nullptr; // layer names, tags, fixed step; may be null
    };
    World();
    explicit World(Config config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static facades (Time, Random, Input, FindObjectOfType, ...) act on: the most
    // recently created one that is still alive, unless MakeCurrent says otherwise.
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Creates an empty active root (or child) object; its Transform exists at once.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // For loaders: build a whole tree with CreateGameObject(.., deferred=true) and AddComponent,
    // then FinishConstruction(root) runs Awake/OnEnable over the tree in hierarchy order.
    GameObject* CreateGameObjectDeferred(std::string name, Transform* parent);
    void FinishConstruction(GameObject& root);

    // Marks for removal at the end of the frame (or `delay` seconds later). Children go too.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    // Removes at once; for tools and teardown only.
    void DestroyImmediate(GameObject* object);
    // Keeps a root object across scene loads; ignored for children.
    void DontDestroyOnLoad(GameObject* object);

    // First component of type T on an active object, in creation order. Objects of a tree that
    // is being built are found before their own Awake runs.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components)
            if (c && (includeInactive || c->gameObject().activeInHierarchy()))
                if (T* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (c && (includeInactive || c->gameObject().activeInHierarchy()))
                if (T* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    }
    // The same into a list the caller keeps, so a per-frame lookup allocates nothing.
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : m_components)
            if (c && (includeInactive || c->gameObject().activeInHierarchy()))
                if (T* t = dynamic_cast<T*>(c))
                    out.push_back(t);
    }
    // First active root-level or nested object with this name, in creation order.
    GameObject* Find(const std::string& name) const;
    // Object by path from a root ("UIManager/UIStart/ButtonStart"), active or not.
    GameObject* FindByPath(const std::string& path) const;

    // One frame of `dt` seconds: latch input, Start, fixed steps, Update, routines, tweens,
    // LateUpdate, render, end of frame (destroys, scene load). Input sources are polled with the
    // unscaled time, so a touch script goes on while the game is paused by a time scale of 0.
    void Tick(float dt);
    // Stops the game clock while the program is not in front (window unfocused or minimised,
    // page hidden): a Tick then only draws. No time passes, no fixed step, Update or routine
    // runs, no input is taken and the audio holds; on resume the game goes on where it was.
    void SetClockPaused(bool paused) { m_clockPaused = paused; }
    bool IsClockPaused() const { return m_clockPaused; }

    Coroutine StartCoroutine(Component& owner, Routine routine) {
        return m_routines.Start(owner, std::move(routine));
    }
    void StopCoroutine(Coroutine c) { m_routines.Stop(c); }
    void StopAllCoroutines(const Component& owner) { m_routines.StopAllOf(owner); }

    // Scenes: the load happens at the end of the frame; objects not kept are destroyed first.
    using SceneLoader = std::function<bool(World&, const std::string& sceneName)>;
    void SetSceneLoader(SceneLoader loader) { m_sceneLoader = std::move(loader); }
    void LoadScene(const std::string& name) { m_pendingScene = name; }
    // Loads a scene now (start-up); returns false when the loader fails.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return m_activeScene; }
    // How many scene loads have happened: what kept objects compare to notice a new scene.
    int sceneLoads() const { return m_sceneLoads; }

    // Modules: engine subsystems hooked into the frame. Added once, owned by the world.
    template <class T, class... Args> T& AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        m_moduleTypes.push_back(typeid(T));
        m_modules.push_back(std::move(m));
        return ref;
    }
    template <class T> T* GetModule() const {
        for (size_t i = 0; i < m_modules.size(); ++i)
            if (m_moduleTypes[i] == typeid(T))
                return static_cast<T*>(m_modules[i].get());
        return nullptr;
    }

    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    RandomSource& random() { return m_random; }
    const RandomSource& random() const { return m_random; }
    uint64_t seed() const { return m_config.seed; }
    // A fresh seed for a private random source (effects), derived from the world's seed so that
    // runs repeat, without drawing from the game's own sequence.
    uint64_t DeriveSeed() {
        return m_config.seed * 0x9e3779b97f4a7c15ULL + (++m_derivedSeeds) * 0xbf58476d1ce4e5b9ULL;
    }
    InputState& input() { return m_input; }
    void AddInputSource(InputSource* source) { m_inputSources.push_back(source); }
    void RemoveInputSource(InputSource* source);
    const ProjectSettings* settings() const { return m_settings; }
    void SetSettings(const ProjectSettings* s);

    RunOutcome outcome() const { return m_outcome; }
    void ReportOutcome(RunOutcome o) { m_outcome = o; }

    // The transforms changed since the last call (moved, turned, scaled or re-parented), or whose
    // object or a component of it was marked for destroy, each once, into `out`. A change of a
    // parent is listed on the parent only: a reader walks the subtree. Listing starts with the
    // first call, so a world that nobody asks keeps no list.
    void TakeMovedTransforms(std::vector<Transform*>& out);
    bool hasMovedTransforms() const { return !m_moved.empty(); }

    const std::vector<GameObject*>& roots() const { return m_roots; }
    size_t objectCount() const { return m_objects.size(); }
    size_t routineCount() const { return m_routines.count(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    GameObject* NewObject(std::string name, Transform* parent, bool deferred);
    void Register(Component& c);
    void ActivateComponent(Component& c);   // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component& c); // OnDisable if inside the bracket
    void StartPending();
    void EndOfFrame();
    void RemoveMarked();
    void MarkForDestroy(GameObject& go);
    void AddRoot(GameObject& go);
    void RemoveRoot(GameObject& go);
    int RootIndex(const GameObject& go) const;
    void ListMoved(Transform& t) {
        if (!m_listMoved || t.m_listedAsMoved)
            return;
        t.m_listedAsMoved = true;
        m_moved.push_back(&t);
    }
    void SetRootIndex(GameObject& go, int index);

    Config m_config;
    const ProjectSettings* m_settings = nullptr;
    TimeState m_time;
    RandomSource m_random;
    InputState m_input;
    std::vector<InputSource*> m_inputSources;
    RoutineScheduler m_routines{m_time};

    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_components; // creation order; nulls compacted at frame end
    std::vector<Component*> m_behaviours; // the dispatch list
    std::vector<Component*> m_pendingStart;
    bool m_hasMarked = false;
    struct Delayed {
        Ref<Object> target;
        double at;
        bool isComponent;
    };
    std::vector<Delayed> m_delayed;

    std::vector<Transform*> m_moved; // see TakeMovedTransforms
    bool m_listMoved = false;

    std::vector<std::unique_ptr<WorldModule>> m_modules;
    std::vector<std::type_index> m_moduleTypes;

    SceneLoader m_sceneLoader;
    std::string m_activeScene;
    std::string m_pendingScene;
    int m_sceneLoads = 0;
    RunOutcome m_outcome = RunOutcome::None;
    bool m_clockPaused = false;
    uint64_t m_derivedSeeds = 0;
    World* m_previousCurrent = nullptr;
};

// The game's object calls (Unity style), acting on the current world.
template <class T> T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
inline void Destroy(GameObject* go, float delay = 0.0f) {
    World::Current().Destroy(go, delay);
}
inline void Destroy(Component* c, float delay = 0.0f) {
    World::Current().Destroy(c, delay);
}
inline void DontDestroyOnLoad(GameObject* go) {
    World::Current().DontDestroyOnLoad(go);
}

} // namespace hh
