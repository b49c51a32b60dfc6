/*
 * Runs the object lifecycle and the frame loop of a world. Objects belong to a persistent or an
 * active scene, while behaviours_ keeps plain pointers to the components that tick. Attaching a
 * component leads to Activate, which runs Awake and OnEnable at once, or queues the component
 * while a creation batch is open; Start waits in pendingStarts_ until the frame reaches it.
 * Destroy calls and scene requests are queued as well and carried out at the end of Frame, and
 * pointers leave behaviours_ before the components they point to are freed.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ks {

namespace {
// The newest world; previous_ links each world to the one it replaced here.
World* g_current = nullptr;

// The object and all its descendants, parents before children, in child order.
std::vector<GameObject*> Subtree(GameObject& root) {
    std::vector<GameObject*> out;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->gameObject());
        const auto& kids = t->children();
        // Pushed in reverse so that the first child is popped first: a root with children A and B,
        // where A has A1, yields root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

std::string DescribeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

World::World()
    : persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      previous_(g_current) {
    g_current = this;
}

World::~World() {
    // OnDisable and OnDestroy hooks run here, while the systems still exist and this world can
    // still be the current one. Systems therefore go last.
    DestroyAllIn(*activeScene_);
    DestroyAllIn(*persistentScene_);
    activeScene_.reset();
    persistentScene_.reset();
    behaviours_.clear();
    systems_.clear();
    // A world that is no longer the newest leaves the current pointer alone.
    if (g_current == this) g_current = previous_;
}

World& World::current() {
    if (!g_current) throw MissingReferenceError("no world is running");
    return *g_current;
}

World* World::currentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // A child joins its parent's scene, so an object created under a persistent parent also
    // survives scene loads.
    Scene& scene = parent ? parent->gameObject().scene() : sceneForNewObjects();
    auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& go = *owned;
    scene.objects_.push_back(std::move(owned));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

Handle<GameObject> World::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                      Transform* parent) {
    if (!prefab.valid()) {
        Log::Error("Instantiate: the template \"" + prefab.name + "\" has no builder");
        return {};
    }
    // Holds back Awake and OnEnable until the pose is set and the builder has added its
    // components. Inside an outer batch, such as a scene being built, they wait for that one to
    // close.
    BeginCreationBatch();
    GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
    root.transform().SetPositionAndRotation(position, rotation);
    try {
        prefab.build(root);
    } catch (const std::exception& e) {
        // The object is kept and returned with whatever the builder had added before it threw.
        Log::Error("Instantiate: building \"" + prefab.name + "\" failed: " + e.what());
    }
    EndCreationBatch();
    return root;
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The due time is on the scaled clock, so pausing or a time scale of 0 holds the countdown
        // too.
        delayedDestroys_.push_back({Handle<Object>(&object), time_.time + delaySeconds});
        return;
    }
    // Only queued: the object is not marked yet, so it still ticks and Find still returns it until
    // the frame ends. Queuing it twice is harmless, as ProcessDestroys skips what is already
    // marked.
    pendingDestroys_.emplace_back(&object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Warning("Destroy: a transform cannot be removed from \"" + component.name() +
                     "\"; destroy the object instead");
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Handle<Object>(&component), time_.time + delaySeconds});
        return;
    }
    pendingDestroys_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene& from = root.scene();
    if (&from == persistentScene_.get()) return;
    // Move the whole hierarchy, keeping creation order.
    const std::vector<GameObject*> subtree = Subtree(root);
    // Walks the old scene's list rather than the subtree, because that list is in creation order.
    // Moved entries leave null pointers, erased after the loop so that the iteration stays valid.
    for (auto& owned : from.objects_) {
        if (owned && std::find(subtree.begin(), subtree.end(), owned.get()) != subtree.end()) {
            owned->scene_ = persistentScene_.get();
            persistentScene_->objects_.push_back(std::move(owned));
        }
    }
    std::erase(from.objects_, nullptr);
}

Handle<GameObject> World::Find(std::string_view name) const {
    // The persistent scene is searched first, so its object wins when both scenes have one of this
    // name.
    for (const Scene* s : {persistentScene_.get(), activeScene_.get()})
        for (const auto& o : s->objects())
            if (o->activeInHierarchy() && !o->destroyPending() && o->name() == name) return o.get();
    return {};
}

bool World::SendMessage(std::string_view objectName, std::string_view operation,
                        const std::string& argument) {
    Handle<GameObject> target = Find(objectName);
    if (!target) {
        Log::Warning("SendMessage: no active object named \"" + std::string(objectName) + "\" to receive " +
                     std::string(operation));
        return false;
    }
    if (!target->SendMessage(operation, argument)) {
        Log::Warning("SendMessage: \"" + std::string(objectName) + "\" has no operation " +
                     std::string(operation));
        return false;
    }
    return true;
}

std::size_t World::objectCount() const {
    return persistentScene_->objects().size() + activeScene_->objects().size();
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& c) {
    // ticks() is what vouches for the cast: a component that returns true must be a Behaviour.
    if (c.ticks()) behaviours_.push_back(static_cast<Behaviour*>(&c));
    Activate(c);
}

void World::EndCreationBatch() {
    // Only the outermost close runs the queue: with two batches open, the first call takes the
    // depth from 2 to 1 and returns. A call with no batch open does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Hooks may create more objects: they run immediately since the batch is closed.
    std::vector<Handle<Component>> queue;
    // Swapped out first, because a hook may open a batch of its own and fill batchQueue_ during
    // the loop. Handles let components that died while waiting be skipped.
    queue.swap(batchQueue_);
    for (const Handle<Component>& h : queue)
        if (Component* c = h.get()) Activate(*c);
}

void World::Activate(Component& c) {
    if (batchDepth_ > 0) {
        batchQueue_.emplace_back(&c);
        return;
    }
    // Under an inactive object even Awake waits; OnActiveInHierarchyChanged calls back here once
    // the object becomes active.
    if (c.destroyPending_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the hook, so that a call back into Activate from Awake, or a throw, does not
        // run it twice. A disabled component still gets its Awake.
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Checked again because Awake may have disabled the component, deactivated its object or
    // destroyed it.
    if (!c.enabled_ || !c.owner_->activeInHierarchy() || c.destroyPending_) return;
    if (!c.enabledCalled_) {
        c.enabledCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
    // startQueued_ keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable; a component that never got OnEnable gets no
    // OnDisable. A queued Start stays queued and is filtered in RunPendingStarts.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::OnActiveInHierarchyChanged(GameObject& object, bool active) {
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            Activate(c);
        } else {
            Deactivate(c);
            // Routines stop when the object goes inactive, whereas disabling just the component
            // goes through Deactivate alone and leaves them running.
            if (c.ticks()) static_cast<Behaviour&>(c).StopAllCoroutines();
        }
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        // A component attached during an open batch is already queued, and Activate reads enabled_
        // when the batch closes, so queuing it again here would be redundant.
        if (c.awoken_ || batchDepth_ == 0) Activate(c);
    } else {
        Deactivate(c);
    }
}

void World::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Start hooks may queue more components, so the list being walked is kept apart from the
        // one that grows. The outer loop then starts the newcomers in this same call.
        startsRunning_.swap(pendingStarts_);
        for (const Handle<Component>& h : startsRunning_) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared before the checks below: a component disabled before its Start is dropped
            // here, and enabling it again must be able to queue it anew.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || !c->enabledCalled_) continue;
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
        startsRunning_.clear();
    }
}

template <void (Behaviour::*Hook)()>
void World::TickAll(const char* hookName) {
    // Components added during the pass wait for their Start; removals are deferred to the frame end.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Read for each behaviour at its turn, so one that an earlier hook in this pass disabled
        // is already skipped.
        if (!b->started_ || !b->enabledCalled_ || b->destroyPending_) continue;
        try {
            (b->*Hook)();
        } catch (...) {
            ReportHookFailure(*b, hookName, std::current_exception());
        }
    }
}

void World::ReportHookFailure(Component& c, std::string_view hook, std::exception_ptr error) {
    Log::Error(std::string(hook) + " failed in component " + std::string(c.typeName()) + " on object \"" +
               c.name() + "\": " + DescribeError(error));
}

// ---------------------------------------------------------------- the frame

void World::Frame(float realDeltaTime) {
    TimeState& t = time_;
    const float dt = std::clamp(realDeltaTime, 0.0f, TimeState::kMaximumDeltaTime);
    // Takes the whole real time, while the other clocks get the capped step: a 2 s hitch adds 2
    // here but only kMaximumDeltaTime to unscaledTime. Negative input counts as 0.
    realtime_ += std::max(realDeltaTime, 0.0f);
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    // A paused application (the window lost focus) advances no game time, as time scale 0 does.
    t.deltaTime = paused_ ? 0.0f : dt * t.timeScale;
    t.time += t.deltaTime;

    ForEachSystem([&](EngineSystem& s) { s.OnBeginFrame(*this, dt); });
    RunPendingStarts();

    // Physics ticks: fixed steps of scaled time. Float frame times never quite sum to whole steps,
    // so a remainder within a microsecond counts as a full step.
    t.fixedAccumulator += t.deltaTime;
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-6) {
        // With steps of 0.02, an accumulator of 0.05 runs two steps and keeps 0.01 for the next
        // frame. The max matters when the tolerance let a step run slightly early, which would
        // otherwise leave a negative remainder.
        t.fixedAccumulator = std::max(0.0, t.fixedAccumulator - t.fixedDeltaTime);
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        TickAll<&Behaviour::FixedUpdate>("FixedUpdate");
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(*this, t.fixedDeltaTime); });
        t.inFixedTimeStep = false;
        // Objects created during a step get their Start before the next step, or before this
        // frame's Update.
        RunPendingStarts();
    }

    ForEachSystem([&](EngineSystem& s) { s.OnBeforeUpdate(*this); });
    TickAll<&Behaviour::Update>("Update");

    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Neither started_ nor enabled_ is asked for here, so routines of a disabled component go
        // on as long as its object is active. Scaled time, real time and the frame count are all
        // handed over.
        if (b->hasRoutines() && !b->destroyPending_ && b->owner_->activeInHierarchy())
            b->ResumeRoutines(t.time, realtime_, t.frameCount);
    }

    ForEachSystem([&](EngineSystem& s) { s.OnAnimate(*this); });
    TickAll<&Behaviour::LateUpdate>("LateUpdate");
    ForEachSystem([&](EngineSystem& s) { s.OnRender(*this); });
    ForEachSystem([&](EngineSystem& s) { s.OnBeginGui(*this); });
    TickAll<&Behaviour::OnGUI>("OnGUI");
    ForEachSystem([&](EngineSystem& s) { s.OnEndGui(*this); });

    // Left until the passes are over, since they hold plain pointers into behaviours_. Destroys
    // come before the scene load, so objects already queued get their hooks before the old scene
    // is torn down.
    ProcessDestroys();
    ProcessSceneLoad();
    ForEachSystem([&](EngineSystem& s) { s.OnEndFrame(*this); });
}

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Wider than the test in TickAll: disabled behaviours and those still waiting for Start
        // are told too, provided they are awake.
        if (b->destroyPending_ || !b->awoken_ || !b->owner_->activeInHierarchy()) continue;
        Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
    ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(*this, paused); });
}

void World::RunQuitHooks() {
    if (quitHooksRan_) return;
    // Set first, so a quit hook that asks for the quit hooks again does not restart them.
    quitHooksRan_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->destroyPending_ || !b->awoken_ || !b->owner_->activeInHierarchy()) continue;
        Guard(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
    ForEachSystem([&](EngineSystem& s) { s.OnApplicationQuit(*this); });
}

// ---------------------------------------------------------------- destruction

void World::ProcessDestroys() {
    for (auto& d : delayedDestroys_) {
        // A destroy asked for at time 10 with a delay of 1.5 is due in the first frame whose time
        // reaches 11.5.
        if (d.target && time_.time >= d.dueTime) {
            pendingDestroys_.push_back(d.target);
            // An empty target marks the entry as done; the erase below drops it along with entries
            // whose target died in the meantime.
            d.target.reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    // OnDestroy may destroy more; keep going until nothing is left.
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
        std::vector<Handle<Object>> batch;
        batch.swap(pendingDestroys_);
        for (const Handle<Object>& h : batch) {
            Object* o = h.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // Covers duplicates in the queue and children whose ancestor was destroyed earlier
                // in the batch. Marked objects stay in memory until Compact, so the flag can still
                // be read.
                if (!go->destroyPending_) DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->destroyPending_) DestroyNow(*c);
            }
        }
    }
    Compact();
}

void World::DestroyNow(Component& c) {
    // Marked before the hooks run, so an attempt to enable the component from OnDisable or
    // OnDestroy is turned away by Activate.
    c.destroyPending_ = true;
    Deactivate(c);
    // A component that never woke, such as one on an object that was never active, gets no
    // OnDestroy.
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    hasDeadObjects_ = true;
}

void World::DestroyNow(GameObject& root) {
    const std::vector<GameObject*> subtree = Subtree(root);
    // The whole subtree is marked before any hook runs, so no OnDestroy can find a relative that
    // is about to go.
    for (GameObject* go : subtree) go->destroyPending_ = true;
    for (GameObject* go : subtree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            // The size is read on each turn, so components that a hook adds to a dying object are
            // destroyed as well.
            Component& c = *go->components_[i];
            if (!c.destroyPending_) DestroyNow(c);
        }
    // Detached now so that Find and hierarchy walks no longer see it.
    root.transform().SetParent(nullptr, true);
    hasDeadObjects_ = true;
}

void World::Compact() {
    if (!hasDeadObjects_) return;
    hasDeadObjects_ = false;
    // Must come before the components are freed: the test reads the flag through plain pointers.
    std::erase_if(behaviours_, [](const Behaviour* b) { return b->destroyPending_; });
    for (Scene* s : {persistentScene_.get(), activeScene_.get()}) {
        for (auto& o : s->objects_) {
            // A dead object takes its components with it below; only survivors need single
            // components removed.
            if (o->destroyPending_) continue;
            std::erase_if(o->components_, [](const auto& c) { return c->destroyPending_; });
        }
        // Children before parents would be fine too: destructors only unlink.
        std::erase_if(s->objects_, [](const auto& o) { return o->destroyPending_; });
    }
}

void World::DestroyAllIn(Scene& scene) {
    // Roots first, so that each hierarchy is torn down from parent to child. Both loops read the
    // size on each turn and so reach objects that hooks create in this scene meanwhile.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        GameObject& go = *scene.objects_[i];
        if (!go.destroyPending_ && !go.transform().parent()) DestroyNow(go);
    }
    // Picks up what the first pass passed over, such as an object still alive under a parent.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        GameObject& go = *scene.objects_[i];
        if (!go.destroyPending_) DestroyNow(go);
    }
    std::erase_if(behaviours_, [](const Behaviour* b) { return b->destroyPending_; });
    scene.objects_.clear();
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string_view name) {
    if (!registry_.Find(name)) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" is registered");
        return;
    }
    // A later request in the same frame replaces this one, while a failed lookup above leaves an
    // earlier request standing.
    hasSceneRequest_ = true;
    sceneRequest_ = std::string(name);
}

void World::LoadScene(int buildIndex) {
    const SceneRegistry::Entry* e = registry_.At(buildIndex);
    if (!e) {
        Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    hasSceneRequest_ = true;
    sceneRequest_ = e->name;
}

void World::ProcessSceneLoad() {
    if (!hasSceneRequest_) return;
    // Cleared before loading, so a request made by the new scene's own hooks is kept for the end
    // of the next frame.
    hasSceneRequest_ = false;
    LoadSceneNow(sceneRequest_);
}

bool World::LoadSceneNow(std::string_view name) {
    const int index = registry_.IndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" is registered");
        return false;
    }
    // From here on the registry's own name is used: the argument may be a view of sceneRequest_,
    // which a hook can overwrite by calling LoadScene during the build.
    const SceneRegistry::Entry* e = registry_.At(index);
    return BuildScene(e->name, index, e->build);
}

void World::LoadSceneNow(const std::string& name, const SceneBuilder& builder) {
    BuildScene(name, -1, builder);
}

bool World::BuildScene(const std::string& name, int index, const SceneBuilder& builder) {
    // Systems hear of the unload while the old objects still exist, and the old scene is emptied
    // before the new one is made.
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*this); });
    DestroyAllIn(*activeScene_);
    pendingStarts_.clear();
    // A new scene's physics ticks fall on the same frames whatever the last scene left of a step.
    time_.fixedAccumulator = 0.0;
    activeScene_ = std::make_unique<Scene>(name, index);
    Log::Info("scene: loading \"" + name + "\"");
    // Keeps Awake from running until the builder is done, so hooks can find objects that are
    // created later in the same scene.
    BeginCreationBatch();
    buildingScene_ = activeScene_.get();
    bool built = true;
    try {
        // An empty builder is accepted and gives an empty scene that counts as built.
        if (builder) builder(*this);
    } catch (const std::exception& e) {
        Log::Error("scene \"" + name + "\": building failed: " + e.what());
        // The partly built scene stays active; its hooks still run and systems still get
        // OnSceneLoaded. Only the return value and the log tell the failure.
        built = false;
    }
    buildingScene_ = nullptr;
    // Closed after buildingScene_ is cleared and before systems are told, so unless an outer batch
    // is open OnSceneLoaded follows Awake and OnEnable. Start still waits for RunPendingStarts.
    EndCreationBatch();
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(*this); });
    return built;
}

// ---------------------------------------------------------------- shortcuts

namespace SceneManager {
// Like the other shortcuts below, goes through World::current and so throws MissingReferenceError
// when no world is running.
void LoadScene(std::string_view name) {
    World::current().LoadScene(name);
}
void LoadScene(int buildIndex) {
    World::current().LoadScene(buildIndex);
}
const std::string& activeSceneName() {
    return World::current().activeScene().name();
}
// Scenes made from a bare builder, and the untitled one a world begins with, are created with
// index -1.
int activeSceneBuildIndex() {
    return World::current().activeScene().buildIndex();
}
}  // namespace SceneManager

Handle<GameObject> Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    return World::current().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject& object, float delaySeconds) {
    World::current().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    World::current().Destroy(component, delaySeconds);
}
void DontDestroyOnLoad(GameObject& object) {
    World::current().DontDestroyOnLoad(object);
}
// Opens no batch, unlike Instantiate: outside one, a component added to the new object gets Awake
// and OnEnable as soon as it is attached.
GameObject& CreateGameObject(std::string name, Transform* parent) {
    return World::current().CreateObject(std::move(name), parent);
}

}  // namespace ks
