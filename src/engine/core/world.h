#pragma once
// The world: loaded scenes, their objects, the engine systems, the clocks and the frame loop.
//
// One frame (Frame):
//   systems' OnBeginFrame (input) -> pending Start -> physics ticks, each: every FixedUpdate, then
//   systems' OnFixedStep (the physics step and its trigger and collision callbacks) -> pending Start
//   -> systems' OnBeforeUpdate (interpolated poses) -> every Update -> routines whose wait is over ->
//   systems' OnAnimate (animation and IK) -> every LateUpdate -> systems' OnRender -> GUI pass (OnGUI) ->
//   deferred destroys and scene load -> systems' OnEndFrame.
// Hooks that throw are logged with the object, component and hook; the frame goes on.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace ks {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world components live in (the most recently created one still alive).
    static World& current();
    static World* currentOrNull();

    // ---- Engine systems
    /// The system of type T, created on first use when T is default-constructible.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    /// Adds a system made before it could join (the renderer of a window opened before the start
    /// scene was built joins after the scene's own systems, in the order it always had).
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> system);

    // ---- Scenes
    SceneRegistry& scenes() { return registry_; }
    Scene& activeScene() { return *activeScene_; }
    /// Objects kept across scene loads live here.
    Scene& persistentScene() { return *persistentScene_; }
    /// Requests a scene load; it happens at the end of the frame. Unknown names are logged.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    /// Loads at once (start-up and tests); false when no scene has that name or its builder failed.
    bool LoadSceneNow(std::string_view name);
    /// Replaces the active scene by one built from this builder (tests and tools).
    void LoadSceneNow(const std::string& name, const SceneBuilder& builder);

    // ---- Objects
    /// A new active object in the scene being built, or the active scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A copy of the template named "<name>(Clone)" at this pose.
    Handle<GameObject> Instantiate(const Prefab& prefab, Vector3 position = {}, Quaternion rotation = {},
                                   Transform* parent = nullptr);
    /// Deferred to the end of the frame (or after delaySeconds of scaled time).
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(GameObject& object);
    Handle<GameObject> Find(std::string_view name) const;
    template <class T>
    Handle<T> FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// Calls the operation on the active object of that name; logs when either is missing.
    bool SendMessage(std::string_view objectName, std::string_view operation,
                     const std::string& argument = {});
    /// Every object of every loaded scene, in creation order (persistent scene first).
    template <class F>
    void ForEachObject(F&& f) const;

    /// While a batch is open, creation hooks wait; they run in creation order when it closes.
    void BeginCreationBatch() { ++batchDepth_; }
    void EndCreationBatch();

    // ---- Time and frames
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    double realtimeSinceStartup() const { return realtime_; }
    /// Runs one frame of realDeltaTime seconds (capped at 1/3 s).
    void Frame(float realDeltaTime);
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    /// Asks the loop to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Application-quit hooks of behaviours and systems; runs once.
    void RunQuitHooks();

    // ---- Failures
    /// Runs f as hook of component c; what it throws is logged and swallowed.
    template <class F>
    void Guard(Component& c, const char* hook, F&& f);
    void ReportHookFailure(Component& c, std::string_view hook, std::exception_ptr error);

    std::size_t behaviourCount() const { return behaviours_.size(); }
    std::size_t objectCount() const;

    // ---- Called by game objects.
    void OnComponentAttached(Component& c);
    void OnActiveInHierarchyChanged(GameObject& object, bool active);
    void OnComponentEnabledChanged(Component& c);
    Scene& sceneForNewObjects() { return buildingScene_ ? *buildingScene_ : *activeScene_; }

private:
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RunPendingStarts();
    template <void (Behaviour::*Hook)()>
    void TickAll(const char* hookName);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void DestroyAllIn(Scene& scene);
    void ProcessSceneLoad();
    // False when the builder threw (logged with the scene's name and the reason).
    bool BuildScene(const std::string& name, int index, const SceneBuilder& builder);
    void Compact();

    struct DelayedDestroy {
        Handle<Object> target;
        double dueTime;
    };

    TimeState time_;
    double realtime_ = 0.0;
    SceneRegistry registry_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    Scene* buildingScene_ = nullptr;
    // Walks by index: a hook may add a system (created on first use), which grows the list.
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].second);
    }

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<Component>> startsRunning_;
    std::vector<Handle<Component>> batchQueue_;
    std::vector<Handle<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int batchDepth_ = 0;
    bool hasDeadObjects_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitHooksRan_ = false;
    bool hasSceneRequest_ = false;
    std::string sceneRequest_;
    World* previous_ = nullptr;
};

// ---- Templates

template <class T>
T* World::FindSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

template <class T>
T& World::AdoptSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T& World::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    return AddSystem<T>();
}

template <class F>
void World::ForEachObject(F&& f) const {
    for (const Scene* s : {persistentScene_.get(), activeScene_.get()})
        for (std::size_t i = 0; i < s->objects().size(); ++i) f(*s->objects()[i]);
}

template <class T>
Handle<T> World::FindObjectOfType(bool includeInactive) const {
    for (const Scene* s : {persistentScene_.get(), activeScene_.get()})
        for (const auto& o : s->objects()) {
            if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (Handle<T> c = o->GetComponent<T>()) return c;
        }
    return {};
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
        if (o.destroyPending() || (!includeInactive && !o.activeInHierarchy())) return;
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class F>
void World::Guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        ReportHookFailure(c, hook, std::current_exception());
    }
}

/// Shortcuts to the current world, as game code reads them.
namespace SceneManager {
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
/// The active scene's name and build index.
const std::string& activeSceneName();
int activeSceneBuildIndex();
}  // namespace SceneManager

Handle<GameObject> Instantiate(const Prefab& prefab, Vector3 position = {}, Quaternion rotation = {},
                               Transform* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);
void DontDestroyOnLoad(GameObject& object);
/// A new object in the current world.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

}  // namespace ks
