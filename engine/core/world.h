#pragma once
// The world runs the frame: it owns the objects of the loaded scene (and those kept across
// scene changes), calls the component hooks in a fixed order, schedules routines and delayed
// calls, and switches scenes. One world is current at a time; the static facades (Time,
// SceneManager, Objects) talk to it.
//
// One frame, in order:
//   input latch -> pending Starts -> fixed steps due (FixedUpdate, then the systems' step;
//   none while the time scale is 0) -> pending Starts -> Update of every active component in
//   creation order -> routines and delayed calls whose wait is over -> late systems (tweens)
//   -> end of frame (destroys, then a requested scene switch) -> frame-end systems (render).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace lh {

class World;

// An engine module that takes part in the frame (physics, tweens, audio, rendering).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameBegin(World&) {}
    // After the components' FixedUpdate of one step; `dt` is the fixed step.
    virtual void OnFixedStep(World&, float /*dt*/) {}
    // After routines; `dt` is the scaled frame time.
    virtual void OnLateTick(World&, float /*dt*/) {}
    virtual void OnFrameEnd(World&) {}
    // An object is about to be destroyed (its components still exist).
    virtual void OnObjectDestroyed(GameObject&) {}
    // Adds top-level fields to a dump record.
    virtual void Dump(nlohmann::json& /*record*/) {}
};

// An asynchronous operation that a routine can await (scene loads, downloads).
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};
detail::WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op);

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::function<void(World&)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();
    void MakeCurrent();

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Removes the object, its children and everything they own at the end of the frame.
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Find(const std::string& name) const;  // first active-or-not object by name
    std::vector<GameObject*> FindAll(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;  // first active one
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    template <class T>
    T* FindComponent() const;  // first of its kind on any object

    // --- frame ---
    // Runs one frame of `frameSeconds` unscaled time.
    void Frame(double frameSeconds);
    // Runs frames of `frameSeconds` until `seconds` of unscaled time passed (tests).
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    void RunPendingStarts();

    // --- time ---
    double time() const { return gameTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    // The game's own time scale: a level's pause sets 0, its resume 1.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Holds stop game time on top of the time scale without touching it, so an ad card's hold
    // and a level's pause compose: each holder holds and releases by its own name, holding twice
    // is one hold, and releasing gives back whatever scale the game set meanwhile.
    void HoldTime(const std::string& by) { timeHolds_.insert(by); }
    void ReleaseTime(const std::string& by) { timeHolds_.erase(by); }
    bool timeHeld() const { return !timeHolds_.empty(); }
    bool timeHeldBy(const std::string& by) const { return timeHolds_.count(by) > 0; }
    // The scale game time runs at now: 0 while held, else the time scale.
    float effectiveTimeScale() const { return timeHolds_.empty() ? timeScale_ : 0; }
    static constexpr float kFixedDeltaTime = 0.02f;
    long frameCount() const { return frame_; }
    double runClock() const { return runClock_; }
    double realtimeSinceStartup() const;
    // Replaces the real-time clock (tests, --fast); null restores the steady clock.
    void SetRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build);
    const SceneInfo* FindScene(const std::string& nameOrIndex) const;
    const SceneInfo* SceneAt(int buildIndex) const;
    // Switches at the end of this frame.
    bool LoadScene(const std::string& nameOrIndex);
    bool LoadScene(int buildIndex);
    // Switches one or more frames later; the operation reports when it is done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrIndex);
    // Loads at once (app start, tests): destroys the non-kept objects and builds the scene.
    bool LoadSceneNow(const std::string& nameOrIndex);
    const SceneInfo* activeScene() const { return activeScene_; }

    // --- routines ---
    void StartRoutine(GameObject& owner, Routine routine);
    void InvokeLater(GameObject& owner, std::function<void()> fn, double seconds);
    size_t pendingRoutineCount() const { return routines_.size() + invokes_.size(); }

    // --- systems ---
    // A system may be added at any time, also from inside another system's callback (a
    // component awoken during a physics step may add the system it needs).
    template <class T>
    T& GetOrAddSystem();
    template <class T>
    T* GetSystem() const;

    // --- quit ---
    void RequestQuit(int code) {
        if (!quitCode_) quitCode_ = code;
    }
    std::optional<int> quitCode() const { return quitCode_; }

    // A trace "dump" record: scene, and the objects (all, or those named).
    nlohmann::json Dump(const std::vector<std::string>& names = {}) const;

private:
    friend class GameObject;
    struct RoutineEntry {
        Handle<GameObject> owner;
        std::unique_ptr<RoutineState> state;
        Routine root;
    };
    struct InvokeEntry {
        Handle<GameObject> owner;
        double due;
        long notBefore;
        std::function<void()> fn;
    };

    void RegisterComponent(Component* c, bool updates, bool fixedUpdates);
    void AwakeComponent(Component* c);
    void FixedStep();
    void RunUpdates();
    void RunScheduler();
    bool WaitIsOver(const RoutineWait& w) const;
    void ResumeRoutine(RoutineEntry& e);
    void EndOfFrame();
    void DrainDestroyQueue();
    const SceneInfo* FindSceneOrLog(const std::string& nameOrIndex) const;
    void DestroyNow(GameObject& object);
    void SwitchScene(const SceneInfo& scene);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    bool building_ = false;
    std::vector<GameObject*> destroyQueue_;
    bool needsCompact_ = false;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;

    std::vector<SceneInfo> scenes_;
    const SceneInfo* activeScene_ = nullptr;
    const SceneInfo* pendingScene_ = nullptr;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    long asyncSwitchFrame_ = -1;
    bool inFrame_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemByType_;

    double gameTime_ = 0;
    double runClock_ = 0;
    float deltaTime_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    std::set<std::string> timeHolds_;
    double fixedAccumulator_ = 0;
    long frame_ = 0;
    double realtimeOrigin_;
    std::function<double()> realtime_;
    std::optional<int> quitCode_;
    World* previousCurrent_ = nullptr;
};

template <class T>
T& World::GetOrAddSystem() {
    auto it = systemByType_.find(typeid(T));
    if (it != systemByType_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    systemByType_[typeid(T)] = sys.get();
    systems_.push_back(std::move(sys));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    auto it = systemByType_.find(typeid(T));
    return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* World::FindComponent() const {
    for (const auto& o : objects_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// A value as dumps write it: rounded to three decimals, never -0.
double DumpRound(float v);
nlohmann::json DumpRound(const Vec3& v);

// Facades over the current world, for game code.
struct Time {
    static float deltaTime() { return World::current().deltaTime(); }
    static float unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
    static double time() { return World::current().time(); }
    static float timeScale() { return World::current().timeScale(); }
    static void SetTimeScale(float s) { World::current().SetTimeScale(s); }
    static void Hold(const std::string& by) { World::current().HoldTime(by); }
    static void Release(const std::string& by) { World::current().ReleaseTime(by); }
    static bool held() { return World::current().timeHeld(); }
    static float fixedDeltaTime() { return World::kFixedDeltaTime; }
    static double realtimeSinceStartup() { return World::current().realtimeSinceStartup(); }
    static long frameCount() { return World::current().frameCount(); }
};

struct SceneManager {
    static bool LoadScene(const std::string& nameOrIndex) {
        return World::current().LoadScene(nameOrIndex);
    }
    static bool LoadScene(int index) { return World::current().LoadScene(index); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrIndex) {
        return World::current().LoadSceneAsync(nameOrIndex);
    }
    static int activeBuildIndex() {
        auto* s = World::current().activeScene();
        return s ? s->buildIndex : -1;
    }
};

inline void Destroy(GameObject& object) { object.world().Destroy(object); }
inline void DontDestroyOnLoad(GameObject& object) { object.world().DontDestroyOnLoad(object); }

}  // namespace lh
