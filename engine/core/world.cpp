/*
 * Drives a game world frame by frame and keeps its bookkeeping consistent while game code changes
 * it mid-frame. Objects are created at once, but Destroy and LoadScene only queue their work,
 * which EndOfFrame carries out after the hooks have run. Destroyed components are first nulled in
 * the lists that the passes index into; Compact later removes the nulls and frees the objects.
 * Frame advances the scaled game time and the unscaled run clock before it runs anything, and
 * fixed steps and delayed calls are timed from game time. A file-level pointer names the current
 * world, which the static facades look up.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/virtual_input.h"

namespace lh {

namespace {
// Set by the constructor, MakeCurrent, Frame and SwitchScene, and handed back by the destructor.
// There is no locking, so worlds belong on one thread.
World* gCurrent = nullptr;
// A frame longer than this runs at most this many physics steps; the rest is dropped so a stall
// cannot snowball into ever longer frames.
constexpr int kMaxFixedStepsPerFrame = 25;
// Clock comparisons tolerate accumulated rounding of 1/60 s frame times.
constexpr double kClockEpsilon = 1e-6;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

detail::WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return WaitForDone(op);
}

World::World() : realtimeOrigin_(SteadySeconds()) {
    // Worlds can nest: one built while another is current remembers it here, and its destructor
    // can make that one current again.
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    // Components may look at the world while they go, so keep it current until the end.
    World* keep = gCurrent;
    gCurrent = this;
    // Routines and delayed calls go first, while the objects their captured state may refer to
    // still exist.
    routines_.clear();
    invokes_.clear();
    // OnDestroy runs on all components before the first object is freed, so a hook can still reach
    // other objects. The systems outlast the objects for the same reason.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->OnDestroy();
    objects_.clear();
    systems_.clear();
    // If a different world was current when destruction began, it becomes current again; otherwise
    // the one this world displaced returns.
    gCurrent = (keep == this) ? previousCurrent_ : keep;
}

World& World::current() {
    if (!gCurrent) {
        Log::Line("fatal: no world is current");
        std::abort();
    }
    return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

void World::MakeCurrent() { gCurrent = this; }

double World::realtimeSinceStartup() const {
    return realtime_ ? realtime_() : SteadySeconds() - realtimeOrigin_;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // Objects are held by unique_ptr, so the returned reference survives growth of objects_ and
    // lasts until the object is erased.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.SetParent(parent, false);
    return o;
}

// Start is queued before Awake runs, so components that Awake itself creates are queued behind
// this one. While SwitchScene builds a scene, Awake is not called here but collected in
// pendingAwake_.
void World::RegisterComponent(Component* c, bool updates, bool fixedUpdates) {
    if (updates) updaters_.push_back(c);
    if (fixedUpdates) fixedUpdaters_.push_back(c);
    pendingStart_.push_back(c);
    if (building_)
        pendingAwake_.push_back(c);
    else
        AwakeComponent(c);
}

void World::AwakeComponent(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so a re-entrant request cannot run Awake twice.
    c->awoken_ = true;
    c->Awake();
}

// Only marks and queues. destroyPending_ keeps an object from being queued twice and hides it from
// the Find methods at once, although it lives on until DrainDestroyQueue.
void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // SwitchScene tests the flag on roots only, so marking a child has to keep its whole tree.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name_ == name && !o->destroyPending_) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAll(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->name_ == name && !o->destroyPending_) out.push_back(o.get());
    return out;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy() && !o->destroyPending_) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- frame

void World::Frame(double frameSeconds) {
    gCurrent = this;
    // The negated comparison also catches NaN. Negative, NaN and infinite times become a frame of
    // zero length, which still counts and still runs its hooks.
    if (!(frameSeconds >= 0) || !std::isfinite(frameSeconds)) frameSeconds = 0;
    ++frame_;
    inFrame_ = true;
    unscaledDelta_ = static_cast<float>(frameSeconds);
    deltaTime_ = static_cast<float>(frameSeconds * effectiveTimeScale());
    gameTime_ += deltaTime_;
    runClock_ += frameSeconds;
    Trace::SetClock({runClock_, gameTime_, frame_});

    Input::BeginFrame();
    // Systems are looped by index, with the size read again on each turn, because a callback may
    // add a system and reallocate the vector. The newcomer joins the same pass.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin(*this);
    RunPendingStarts();

    // Left-over time carries into the next frame. At 1/60 s per frame the first frame collects
    // 0.0167 and runs no step; the second reaches 0.0333, runs one and keeps 0.0133. Six such
    // frames make 0.1 s and five steps.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + kClockEpsilon >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        // A frame of 1 s at normal scale has 50 steps due: 25 run, then the 26th turn empties the
        // accumulator and leaves the loop.
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        FixedStep();
    }
    // The epsilon admits a step when the accumulator is just short of the step length, which can
    // leave it slightly negative; that debt is dropped.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunPendingStarts();
    RunUpdates();
    RunScheduler();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateTick(*this, deltaTime_);
    EndOfFrame();
    // Cleared before OnFrameEnd, so a LoadSceneAsync made from there is counted as coming from
    // between frames.
    inFrame_ = false;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd(*this);
}

void World::Advance(double seconds, double frameSeconds) {
    // Rounding keeps a quotient such as 59.9999 from losing a frame: 1 s at 1/60 s gives 60. A
    // requested quit ends the loop early.
    const long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames && !quitCode_; ++i) Frame(frameSeconds);
}

void World::RunPendingStarts() {
    // A Start may create objects; their Starts run in the same pass. Components of inactive
    // objects wait until their object is first active.
    bool progressed = true;
    // Each round takes the list by swap, so components queued by a Start land in the next round.
    // Those of inactive objects go back on the list without counting as progress; a round that
    // starts nothing therefore ends the loop instead of spinning on them.
    while (progressed && !pendingStart_.empty()) {
        progressed = false;
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c || c->started_) continue;
            if (!c->ownerObject_->activeInHierarchy()) {
                pendingStart_.push_back(c);
                continue;
            }
            c->started_ = true;
            progressed = true;
            c->Start();
        }
    }
}

void World::FixedStep() {
    // The count is taken up front, so components added during the pass wait for the next step.
    // Destroyed ones leave a null in their slot, which keeps the indices steady.
    const size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(*this, kFixedDeltaTime);
}

void World::RunUpdates() {
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        // An object activated in the middle of this pass may hold components that have not
        // started; they are skipped until a later start pass has run their Start.
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

bool World::WaitIsOver(const RoutineWait& w) const {
    // The frame gate applies to all kinds, so a wait whose time is already up still holds until
    // frame w.frame.
    if (frame_ < w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frames: return true;
        case RoutineWait::Kind::GameTime: return gameTime_ + kClockEpsilon >= w.until;
        case RoutineWait::Kind::RealTime: return realtimeSinceStartup() + kClockEpsilon >= w.until;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void World::ResumeRoutine(RoutineEntry& e) {
    // A running routine may start another, which nests this call; the outer routine's state has to
    // be current again afterwards.
    RoutineState* previous = detail::CurrentRoutineState();
    detail::SetCurrentRoutineState(e.state.get());
    auto point = e.state->resumePoint;
    // Cleared before resuming, because the routine's next wait is recorded in this same state and
    // clearing later would wipe it. RunScheduler skips an entry that has no resume point.
    e.state->resumePoint = {};
    e.state->wait = {};
    point.resume();
    detail::SetCurrentRoutineState(previous);
}

void World::StartRoutine(GameObject& owner, Routine routine) {
    if (!routine.valid() || owner.destroyPending_) return;
    auto e = std::make_unique<RoutineEntry>();
    e->owner = owner.handle();
    e->state = std::make_unique<RoutineState>();
    e->state->resumePoint = routine.handle();
    e->root = std::move(routine);
    // The routine's first stretch may start further routines and grow routines_. The entry itself
    // sits on the heap, so this reference stays valid.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    ResumeRoutine(ref);
}

void World::InvokeLater(GameObject& owner, std::function<void()> fn, double seconds) {
    if (owner.destroyPending_) return;
    // A delay of 0 seconds still waits for the next frame: scheduled in frame 10, the call runs in
    // frame 11 at the earliest. The delay counts game time, so a pause or a hold stretches it.
    invokes_.push_back({owner.handle(), gameTime_ + seconds, frame_ + 1, std::move(fn)});
}

void World::RunScheduler() {
    // Routines started during this pass run to their first wait at once and are looked at from
    // the next frame on.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->root.done() || !e->owner.alive()) continue;
        if (!e->state->resumePoint || !WaitIsOver(e->state->wait)) continue;
        ResumeRoutine(*e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return e->root.done() || !e->owner.alive();
    });

    // Take the due calls out first: a call may schedule new ones.
    std::vector<std::function<void()>> calls;
    // Due calls run in the order they were scheduled, not by due time. Those of dead owners are
    // dropped without running.
    std::erase_if(invokes_, [&](InvokeEntry& inv) {
        if (!inv.owner.alive()) return true;
        if (frame_ < inv.notBefore || gameTime_ + kClockEpsilon < inv.due) return false;
        calls.push_back(std::move(inv.fn));
        return true;
    });
    for (auto& fn : calls)
        if (fn) fn();
}

// ---------------------------------------------------------------- destroy and scenes

void World::DestroyNow(GameObject& object) {
    // Children first, so a component's OnDestroy can still see its parent.
    while (!object.children_.empty()) DestroyNow(*object.children_.back());
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(object);
    for (auto& c : object.components_) c->OnDestroy();
    // Slots are nulled rather than erased so that the lists keep their length and order until
    // Compact.
    for (auto& c : object.components_) {
        Component* raw = c.get();
        std::replace(updaters_.begin(), updaters_.end(), raw, static_cast<Component*>(nullptr));
        std::replace(fixedUpdaters_.begin(), fixedUpdaters_.end(), raw,
                     static_cast<Component*>(nullptr));
        std::replace(pendingStart_.begin(), pendingStart_.end(), raw,
                     static_cast<Component*>(nullptr));
    }
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    object.life_.reset();  // every handle now reads not alive
    object.destroyPending_ = true;
    needsCompact_ = true;
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(updaters_, nullptr);
    std::erase(fixedUpdaters_, nullptr);
    std::erase(pendingStart_, nullptr);
    std::erase_if(routines_,
                  [](const std::unique_ptr<RoutineEntry>& e) { return !e->owner.alive(); });
    std::erase_if(invokes_, [](const InvokeEntry& inv) { return !inv.owner.alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->life_; });
}

void World::DrainDestroyQueue() {
    // Destroying may queue more (a component's OnDestroy destroying another object).
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        // An object may already have died as the child of an earlier entry. Its life_ can still be
        // tested because Compact, which frees the memory, runs only once the queue is empty.
        for (GameObject* o : queue)
            if (o->life_) DestroyNow(*o);
    }
    Compact();
}

void World::EndOfFrame() {
    DrainDestroyQueue();

    if (pendingScene_ && (!pendingAsync_ || frame_ >= asyncSwitchFrame_)) {
        // The request is taken out before the switch, so a LoadScene made while the new scene
        // builds or awakes is kept for the end of the next frame.
        const SceneInfo* scene = pendingScene_;
        auto op = std::move(pendingAsync_);
        pendingScene_ = nullptr;
        pendingAsync_.reset();
        SwitchScene(*scene);
        if (op) {
            op->progress = 1;
            op->isDone = true;
        }
    }
}

void World::RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build) {
    // Registering an index again replaces the earlier scene.
    std::erase_if(scenes_, [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

const SceneInfo* World::SceneAt(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* World::FindScene(const std::string& nameOrIndex) const {
    for (const auto& s : scenes_)
        if (s.name == nameOrIndex) return &s;
    // Names win over indices: a scene named "3" is found before the one with build index 3. The
    // limit of five digits keeps std::stoi within int; "00012" means index 12.
    if (!nameOrIndex.empty() &&
        std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                    [](unsigned char ch) { return std::isdigit(ch) != 0; }) &&
        nameOrIndex.size() < 6)
        return SceneAt(std::stoi(nameOrIndex));
    return nullptr;
}

const SceneInfo* World::FindSceneOrLog(const std::string& nameOrIndex) const {
    const SceneInfo* s = FindScene(nameOrIndex);
    if (!s) Log::Line("scene \"" + nameOrIndex + "\" is not in the build");
    return s;
}

bool World::LoadScene(const std::string& nameOrIndex) {
    const SceneInfo* s = FindSceneOrLog(nameOrIndex);
    if (!s) return false;
    pendingScene_ = s;
    // A plain load replaces a waiting asynchronous one, whose operation then stays not done.
    pendingAsync_.reset();
    return true;
}

bool World::LoadScene(int buildIndex) { return LoadScene(std::to_string(buildIndex)); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& nameOrIndex) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneInfo* s = FindSceneOrLog(nameOrIndex);
    if (!s) return op;  // never completes, as a load that cannot happen
    pendingScene_ = s;
    pendingAsync_ = op;
    // Switches at the end of the next frame, so a loading label gets drawn once.
    asyncSwitchFrame_ = inFrame_ ? frame_ + 1 : frame_ + 2;
    op->progress = 0.5f;
    return op;
}

bool World::LoadSceneNow(const std::string& nameOrIndex) {
    const SceneInfo* s = FindSceneOrLog(nameOrIndex);
    if (!s) return false;
    SwitchScene(*s);
    return true;
}

void World::SwitchScene(const SceneInfo& scene) {
    gCurrent = this;
    // Only roots are queued, since DestroyNow takes their children along. The queue is drained
    // before the build, so old and new scene objects do not mix.
    for (auto& o : objects_) {
        GameObject* root = o.get();
        if (root->parent_ || root->dontDestroyOnLoad_ || !root->life_) continue;
        Destroy(*root);
    }
    DrainDestroyQueue();

    activeScene_ = &scene;
    // Awake of the scene's components waits until the whole scene is built and its settings
    // filled in, as a loaded scene file would be.
    building_ = true;
    if (scene.build) scene.build(*this);
    building_ = false;
    std::vector<Component*> awake;
    // building_ is already false here, so components created by one of these Awakes are awoken at
    // once instead of being collected.
    awake.swap(pendingAwake_);
    for (Component* c : awake)
        if (c && c->ownerObject_->life_) AwakeComponent(c);
    Trace::Emit("scene", {{"name", scene.name}, {"index", scene.buildIndex}});
}

// ---------------------------------------------------------------- dump

double DumpRound(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

nlohmann::json DumpRound(const Vec3& v) { return {DumpRound(v.x), DumpRound(v.y), DumpRound(v.z)}; }

nlohmann::json World::Dump(const std::vector<std::string>& names) const {
    nlohmann::json rec = nlohmann::json::object();
    rec["scene"] = activeScene_ ? activeScene_->name : "";
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : objects_) {
        // Destroyed objects stay in objects_ until Compact; an empty life_ keeps them out of the
        // record.
        if (!o->life_) continue;
        if (!names.empty() && std::find(names.begin(), names.end(), o->name_) == names.end())
            continue;
        nlohmann::json r;
        r["name"] = o->name_;
        r["parent"] = o->parent_ ? nlohmann::json(o->parent_->name_) : nlohmann::json(nullptr);
        r["tag"] = o->tag_;
        r["layer"] = o->layer_;
        r["active"] = o->activeInHierarchy();
        r["pos"] = DumpRound(o->position());
        r["euler"] = DumpRound(o->eulerAngles());
        nlohmann::json comps = nlohmann::json::array();
        for (const auto& c : o->components_) comps.push_back(c->typeName());
        r["components"] = comps;
        for (const auto& c : o->components_) c->DumpTo(r);
        objects.push_back(std::move(r));
    }
    rec["objects"] = std::move(objects);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Dump(rec);
    return rec;
}

}  // namespace lh
