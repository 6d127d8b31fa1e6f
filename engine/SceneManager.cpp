/*
 * Owns the object trees and drives their life: building, waking, updating, drawing, hit testing
 * and teardown. All state sits in one World, where scene roots are replaced on a load and
 * persistent roots are not. Destroy and LoadScene only leave a mark that EndOfFrame acts on, so
 * component pointers gathered during a frame's phases outlast a Destroy made in them. Components
 * go through Awake and OnEnable, then Start at the next StartNew, and only started ones get
 * FixedUpdate and Update. Routines are kept in one list and resumed by RunRoutines.
 */
#include "engine/SceneManager.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/ObjectRef.h"
#include "engine/Time.h"

namespace engine {
namespace {

// The entry owns the coroutine frame. Stopping a routine only sets dead; the frame is destroyed in
// the sweep of RunRoutines or in Shutdown, so a routine may stop itself while it runs.
struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    bool dead;
};

struct World {
    std::vector<SceneEntry> buildList;
    std::string activeName;
    int activeIndex = -1;
    int pendingIndex = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::unique_ptr<GameObject>> persistent;
    // A counter rather than a flag, because a scene's build function may call Instantiate, which
    // raises it again.
    int building = 0; // while > 0, Awake waits until the scene or copy is complete
    std::vector<Component*> pendingAwake;
    std::vector<RoutineEntry> routines;
    // Above 0 while a routine's code is on the stack. Entries must not be erased then, since the
    // callers still hold indexes into the list.
    int runningRoutines = 0;
    std::vector<std::pair<int, SceneManager::SceneLoaded>> listeners;
    int nextListenerId = 1;
    // Starts true so that the first TakeDirty asks for a drawing.
    bool dirty = true;
    bool destroyPending = false;
    bool drawnWhole = false;
    std::vector<std::pair<ObjectRef, bool>> shownFirst; // with its children or not
};

World& W() {
    static World w;
    return w;
}

// Visits a parent before its children, which is also the drawing order. With activeOnly, an
// inactive object hides its whole subtree from the visitor.
template <typename Fn>
void VisitTree(GameObject& o, bool activeOnly, const Fn& fn) {
    if (o.destroyed() || (activeOnly && !o.activeSelf())) return;
    fn(o);
    // Index loop: visitors may add children.
    for (size_t i = 0; i < o.children().size(); ++i) VisitTree(*o.children()[i], activeOnly, fn);
}

template <typename Fn>
void VisitAll(bool activeOnly, const Fn& fn) {
    // Indexes are used because a visitor may add roots and reallocate the list; roots added at the
    // end are then visited in the same pass.
    for (size_t i = 0; i < W().roots.size(); ++i) VisitTree(*W().roots[i], activeOnly, fn);
    for (size_t i = 0; i < W().persistent.size(); ++i) VisitTree(*W().persistent[i], activeOnly, fn);
}

int IndexOf(const std::string& name) {
    for (size_t i = 0; i < W().buildList.size(); ++i)
        if (W().buildList[i].name == name) return int(i);
    return -1;
}

void CopyHeader(const GameObject& from, GameObject& to) {
    to.SetTag(from.tag());
    to.SetActive(from.activeSelf());
    to.SetRect(from.rect());
    to.SetTurned(from.turned());
}

} // namespace

// Wakes a component once and enables it if it may be enabled. Each flag is set before its
// callback, so a callback that leads back here doesn't run it twice. An object inactive in the
// hierarchy is left alone, and its components are awoken when a later call finds it active.
void SceneManager::Activate(Component& c) {
    GameObject& o = c.gameObject();
    if (o.destroyed() || !o.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // The activity is tested again because Awake may have deactivated the object.
    if (c.enabled() && !c.enabledCalled_ && o.activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

// Runs the queued Awakes once the outermost build has ended. Each batch is moved out first, as an
// Awake may instantiate objects and queue more; the loop goes on until the queue stays empty.
void SceneManager::FlushAwake() {
    if (W().building > 0) return;
    while (!W().pendingAwake.empty()) {
        auto batch = std::move(W().pendingAwake);
        W().pendingAwake.clear();
        for (Component* c : batch) Activate(*c);
    }
}

// Returns a snapshot, so callbacks may attach components without disturbing the caller's loop.
// Callers test IsActiveAndEnabled again for each one, since an earlier callback may have switched
// it off.
std::vector<Component*> SceneManager::ActiveComponents() {
    std::vector<Component*> out;
    VisitAll(true, [&](GameObject& o) {
        for (auto& c : o.components()) out.push_back(c.get());
    });
    return out;
}

void SceneManager::StartNew() {
    for (Component* c : ActiveComponents())
        if (c->awoken_ && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
}

// Children go before their parent. OnDisable runs only where OnEnable did, and OnDestroy only
// where Awake did, so a component that was never awoken gets neither.
void SceneManager::Teardown(GameObject& o) {
    for (auto& child : o.children()) Teardown(*child);
    for (auto& c : o.components()) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        StopRoutines(*c);
        if (c->awoken_) c->OnDestroy();
    }
}

// A destroyed object moves to the graveyard with its subtree intact, and Teardown walks that
// later. Only living objects are searched deeper, so no object is collected twice. The index stays
// put after an erase because the next object has moved into its place.
void SceneManager::Collect(ObjectList& list, ObjectList& graveyard) {
    for (size_t i = 0; i < list.size();) {
        if (list[i]->destroyed()) {
            graveyard.push_back(std::move(list[i]));
            list.erase(list.begin() + long(i));
        } else {
            Collect(list[i]->children_, graveyard);
            ++i;
        }
    }
}

void SceneManager::Bury(ObjectList& graveyard) {
    // Teardown may run game code that destroys more; the caller sweeps again.
    for (auto& o : graveyard) Teardown(*o);
    graveyard.clear();
    MarkDirty();
}

void SceneManager::BuildScene(int index) {
    World& w = W();
    // The old roots leave the world before teardown, so a search made from OnDestroy no longer
    // finds them. The active name and index still name the old scene at that point.
    ObjectList graveyard = std::move(w.roots);
    w.roots.clear();
    Bury(graveyard);
    w.activeIndex = index;
    w.activeName = w.buildList[size_t(index)].name;
    // Holds back Awake until the build function has returned, so that an Awake can find objects
    // created after its own.
    ++w.building;
    w.buildList[size_t(index)].build();
    --w.building;
    FlushAwake();
    // A copy, because a listener may add or remove listeners while being called. Those added now
    // first hear of the next load.
    auto listeners = w.listeners;
    for (auto& entry : listeners) entry.second(w.activeName, w.activeIndex);
    MarkDirty();
}

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { W().buildList = std::move(scenes); }
const std::vector<SceneEntry>& SceneManager::BuildList() { return W().buildList; }

void SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Write("Scene \"" + name + "\" is not in the build list; staying on \"" + W().activeName + "\".");
        return;
    }
    // A later request in the same frame replaces this one.
    W().pendingIndex = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= W().buildList.size()) {
        Log::Write("Scene number " + std::to_string(buildIndex) + " is not in the build list; staying on \"" +
                   W().activeName + "\".");
        return;
    }
    W().pendingIndex = buildIndex;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    EndOfFrame();
}

const std::string& SceneManager::ActiveSceneName() { return W().activeName; }
int SceneManager::ActiveSceneIndex() { return W().activeIndex; }
bool SceneManager::LoadPending() { return W().pendingIndex >= 0; }

int SceneManager::AddSceneLoadedListener(SceneLoaded listener) {
    int id = W().nextListenerId++;
    W().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = W().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

GameObject& SceneManager::CreateObject(std::string name) {
    W().roots.push_back(std::make_unique<GameObject>(std::move(name)));
    MarkDirty();
    return *W().roots.back();
}

// Attaches clones of the components, then recurses into children that aren't destroyed. The caller
// must hold building above 0, so that the clones wake only when the whole copy stands. The life
// flags are cleared so that a clone of a started component gets its own Awake, OnEnable and Start.
void SceneManager::CopyInto(const GameObject& original, GameObject& copy) {
    for (auto& c : original.components()) {
        std::unique_ptr<Component> clone = c->Clone();
        clone->owner_ = nullptr;
        clone->awoken_ = clone->started_ = clone->enabledCalled_ = false;
        copy.Attach(std::move(clone));
    }
    for (auto& child : original.children()) {
        if (child->destroyed()) continue;
        GameObject& cc = copy.AddChild(child->name());
        CopyHeader(*child, cc);
        CopyInto(*child, cc);
    }
}

GameObject& SceneManager::Instantiate(const GameObject& original, GameObject* parent) {
    ++W().building;
    GameObject& ref = parent ? parent->AddChild(original.name()) : CreateObject(original.name());
    CopyHeader(original, ref);
    CopyInto(original, ref);
    --W().building;
    FlushAwake();
    MarkDirty();
    return ref;
}

// Only marks the object; children carry no mark of their own and go with it when EndOfFrame
// collects it.
void SceneManager::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    W().destroyPending = true;
    MarkDirty();
}

// Keeps the whole tree, as it is the root that moves. A root no longer in the scene list, such as
// one already kept, is left where it is.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.Root();
    auto& roots = W().roots;
    auto& persistent = W().persistent;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == &root) {
            // Below the roots kept on top, which stay last in drawing and first in taps.
            auto at = std::find_if(persistent.begin(), persistent.end(), [](const auto& p) { return p->onTop_; });
            if (root.onTop_) at = persistent.end();
            persistent.insert(at, std::move(roots[i]));
            roots.erase(roots.begin() + long(i));
            return;
        }
}

void SceneManager::KeepOnTop(GameObject& object) {
    object.Root().onTop_ = true;
    DontDestroyOnLoad(object);
}

GameObject* SceneManager::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    VisitAll(true, [&](GameObject& o) {
        // The first match in drawing order wins; the walk goes on but changes nothing.
        if (!found && o.tag() == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

void SceneManager::ForEachObject(const std::function<void(GameObject&)>& visit) { VisitAll(false, visit); }
void SceneManager::ForEachActiveObject(const std::function<void(GameObject&)>& visit) { VisitAll(true, visit); }

// Components that haven't had Start yet are skipped here; they get it in the next UpdateFrame.
void SceneManager::FixedStep() {
    ++Time::fixedStepCount;
    Time::inFixedStep = true;
    for (Component* c : ActiveComponents())
        if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    Time::inFixedStep = false;
}

void SceneManager::UpdateFrame() {
    StartNew();
    for (Component* c : ActiveComponents())
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
}

void SceneManager::RunRoutines(bool frameBoundary) {
    World& w = W();
    // Fixed before the loop, so routines started during this pass aren't resumed again in it.
    size_t count = w.routines.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because the resumed code may start routines and reallocate the list.
        RoutineEntry e = w.routines[i];
        if (e.dead) continue;
        auto& promise = e.handle.promise();
        // A routine waiting for a frame ignores the clock. For the others the small tolerance lets
        // a wake time of 1.0 count as reached when summed steps come out a hair below it.
        bool due = promise.waitFrame ? frameBoundary : Time::time + 1e-9 >= promise.wakeAt;
        if (!due) continue;
        // Cleared before resuming, as the routine sets it again if it next awaits another frame.
        promise.waitFrame = false;
        ++w.runningRoutines;
        e.handle.resume();
        --w.runningRoutines;
        if (e.handle.done()) w.routines[i].dead = true;
    }
    // Skipped when this call came from inside a routine, whose outer pass still relies on its
    // indexes.
    if (w.runningRoutines == 0) {
        auto& r = w.routines;
        for (auto& e : r)
            if (e.dead) e.handle.destroy();
        r.erase(std::remove_if(r.begin(), r.end(), [](const RoutineEntry& e) { return e.dead; }), r.end());
    }
}

// Takes the frame over from the Routine and runs it at once up to its first wait. The entry is
// listed before that, so code in the routine that stops its owner's routines finds it too.
void SceneManager::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    World& w = W();
    w.routines.push_back({&owner, h, false});
    size_t index = w.routines.size() - 1;
    ++w.runningRoutines;
    h.resume();
    --w.runningRoutines;
    if (h.done()) w.routines[index].dead = true;
    MarkDirty();
}

void SceneManager::StopRoutines(Component& owner) {
    for (auto& e : W().routines)
        if (e.owner == &owner) e.dead = true;
}

double SceneManager::NextRoutineWake() {
    double best = -1;
    for (auto& e : W().routines)
        if (!e.dead && !e.handle.promise().waitFrame && (best < 0 || e.handle.promise().wakeAt < best))
            best = e.handle.promise().wakeAt;
    return best;
}

bool SceneManager::HasFrameRoutines() {
    for (auto& e : W().routines)
        if (!e.dead && e.handle.promise().waitFrame) return true;
    return false;
}

void SceneManager::EndOfFrame() {
    World& w = W();
    // Teardown may destroy further objects, hence the repeated sweeps. The limit keeps objects
    // that destroy others endlessly from hanging the frame; what is left waits for the next call.
    for (int round = 0; round < 8 && w.destroyPending; ++round) {
        w.destroyPending = false;
        std::vector<std::unique_ptr<GameObject>> graveyard;
        Collect(w.roots, graveyard);
        Collect(w.persistent, graveyard);
        Bury(graveyard);
    }
    if (w.pendingIndex >= 0) {
        int index = w.pendingIndex;
        // Cleared before building, so a load requested by the new scene is kept and not
        // overwritten.
        w.pendingIndex = -1;
        BuildScene(index);
        // Start the new scene's components now, so it is complete before anyone looks at it.
        StartNew();
        if (w.destroyPending) EndOfFrame();
    }
}

void SceneManager::UpdateLayouts() {
    VisitAll(true, [](GameObject& o) {
        for (auto& c : o.components())
            if (c->enabled()) c->Arrange();
    });
}

namespace {
void DrawTree(GameObject& o, Canvas& canvas, bool withChildren = true) {
    if (o.destroyed() || !o.activeSelf()) return;
    Placement p = o.WorldPlacement();
    Rect frame = p.ApplyRect(o.rect().w, o.rect().h);
    bool clips = false;
    for (auto& c : o.components())
        if (c->enabled()) {
            c->Draw(canvas, frame, p.Turned());
            clips = clips || c->ClipsChildren();
        }
    if (!withChildren) return;
    // The clip starts after the object's own components have drawn, so it bounds only the
    // children.
    if (clips) canvas.PushClip(frame);
    for (size_t i = 0; i < o.children().size(); ++i) DrawTree(*o.children()[i], canvas);
    if (clips) canvas.PopClip();
}

// Outside the rectangle of an object that clips its children: not shown there, so not tapped there.
bool ClippedAway(const GameObject& o, Vec2 world) {
    // Starts at the parent, since an object's own clipping doesn't apply to itself.
    for (const GameObject* a = o.parent(); a; a = a->parent())
        for (auto& c : a->components())
            if (c->enabled() && c->ClipsChildren() && !a->WorldRect().Contains(world)) return true;
    return false;
}
} // namespace

void SceneManager::Draw(Canvas& canvas) {
    UpdateLayouts();
    for (size_t i = 0; i < W().roots.size(); ++i) DrawTree(*W().roots[i], canvas);
    for (size_t i = 0; i < W().persistent.size(); ++i) DrawTree(*W().persistent[i], canvas);
    W().drawnWhole = true;
    W().shownFirst.clear();
}

void SceneManager::ShowFirst(GameObject& object, bool withChildren) {
    if (!W().drawnWhole) W().shownFirst.emplace_back(ObjectRef(object), withChildren);
}

// The list is taken and emptied even when nothing gets drawn, so each request is honoured at most
// once. Objects that are gone or inactive by now are skipped.
bool SceneManager::DrawFirst(Canvas& canvas) {
    auto first = std::move(W().shownFirst);
    W().shownFirst.clear();
    if (W().drawnWhole || first.empty()) return false;
    UpdateLayouts();
    for (const auto& [ref, withChildren] : first)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy()) DrawTree(*o, canvas, withChildren);
    MarkDirty();
    return true;
}

GameObject* SceneManager::HitTest(Vec2 world) {
    GameObject* hit = nullptr;
    VisitAll(true, [&](GameObject& o) {
        for (auto& c : o.components())
            if (c->enabled() && c->BlocksPointer() && o.WorldRect().Contains(world) && !ClippedAway(o, world)) {
                // Later objects are drawn above earlier ones, so each new hit replaces the last
                // and the topmost remains. The break only ends the search through this object's
                // components.
                hit = &o;
                break;
            }
    });
    return hit;
}

void SceneManager::MarkDirty() { W().dirty = true; }
bool SceneManager::TakeDirty() {
    bool d = W().dirty;
    W().dirty = false;
    return d;
}

void SceneManager::OnComponentAttached(Component& c) {
    if (W().building > 0) {
        W().pendingAwake.push_back(&c);
        return;
    }
    Activate(c);
}

void SceneManager::OnActiveChanged(GameObject& object, bool nowActive) {
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (nowActive) {
            // During a build the components wait in pendingAwake instead, and FlushAwake activates
            // them.
            if (W().building == 0) Activate(c);
        } else {
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            StopRoutines(c);
        }
    }
}

// Ownership passes through a local pointer from the old list to the new one, so the object is
// never without an owner. It lands last among its new siblings and is thus drawn above them.
void SceneManager::Reparent(GameObject& object, GameObject* newParent) {
    if (object.parent_ == newParent) return;
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &object) {
                self = std::move(list[i]);
                list.erase(list.begin() + long(i));
                return true;
            }
        return false;
    };
    if (object.parent_)
        take(object.parent_->children_);
    else if (!take(W().roots))
        take(W().persistent);
    if (!self) return;
    object.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        W().roots.push_back(std::move(self));
    MarkDirty();
}

void SceneManager::Shutdown() {
    World& w = W();
    std::vector<std::unique_ptr<GameObject>> graveyard = std::move(w.roots);
    for (auto& p : w.persistent) graveyard.push_back(std::move(p));
    w.roots.clear();
    w.persistent.clear();
    Bury(graveyard);
    // Teardown only marked routines dead, so every frame still listed is destroyed here, after the
    // OnDestroy calls have run.
    for (auto& e : w.routines) e.handle.destroy();
    w.routines.clear();
    w.shownFirst.clear();
    w.drawnWhole = false; // what starts next has its own first frame
}

} // namespace engine
