#pragma once
// Scenes and the objects in them. A scene is built by a function from its
// name (the build list); loading replaces the whole scene at the end of the
// frame and raises the scene-loaded event. Objects marked to survive a load
// live on beside the scenes. Destroying is deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace engine {

class Canvas;

struct SceneEntry {
    std::string name;
    std::function<void()> build; // creates the scene's root objects
};

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> scenes);
    static const std::vector<SceneEntry>& BuildList();

    // Deferred to the end of the frame; an unknown scene logs one line and the scene stays.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Loads a scene now (start-up, tests); same as a deferred load followed by the end of a frame.
    static void LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneIndex();
    static bool LoadPending();

    using SceneLoaded = std::function<void(const std::string& name, int buildIndex)>;
    static int AddSceneLoadedListener(SceneLoaded listener);
    static void RemoveSceneLoadedListener(int id);

    // A new root object of the active scene.
    static GameObject& CreateObject(std::string name);
    // Copies an object and its subtree under `parent` (nullptr: a scene root), active as the original is.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent);
    static void Destroy(GameObject& object);
    static void DontDestroyOnLoad(GameObject& object);
    // Kept across loads like DontDestroyOnLoad, and drawn above and tapped before every other root, those kept
    // later included: what must never be covered (a notice to the player, the focus ring).
    static void KeepOnTop(GameObject& object);
    static GameObject* FindWithTag(const std::string& tag);
    // Every live object, scene ones first, in drawing order.
    static void ForEachObject(const std::function<void(GameObject&)>& visit);
    // The same, only those active in the hierarchy: an inactive object's children are not visited.
    static void ForEachActiveObject(const std::function<void(GameObject&)>& visit);

    // The frame's phases, run by the loop.
    static void FixedStep();
    static void UpdateFrame();
    static void RunRoutines(bool frameBoundary);
    static void EndOfFrame();
    static void UpdateLayouts();
    static void Draw(Canvas& canvas);
    // Objects the program's first frame shows on their own, in the order given, each with what it
    // holds or, without `withChildren`, alone (a screen's page and its title): rasterising and
    // painting a whole screen would keep the window empty the while longer. Once any frame was
    // drawn whole this asks for nothing.
    static void ShowFirst(GameObject& object, bool withChildren = true);
    // Draws only those objects and asks for the next frame, which draws everything; false
    // (nothing drawn) when no object waits to be shown first.
    static bool DrawFirst(Canvas& canvas);

    // Topmost object that blocks a pointer at a world position, or nullptr.
    static GameObject* HitTest(Vec2 world);

    // Something visible changed since the last drawing.
    static void MarkDirty();
    static bool TakeDirty();
    // Routines waiting on the game clock: the earliest wake time, or a negative value when none waits on time.
    static double NextRoutineWake();
    static bool HasFrameRoutines();

    // Internal hooks used by GameObject and Component.
    static void StartRoutine(Component& owner, Routine routine);
    static void StopRoutines(Component& owner);
    static void OnComponentAttached(Component& c);
    static void OnActiveChanged(GameObject& object, bool nowActive);
    static void Reparent(GameObject& object, GameObject* newParent);
    static void Shutdown();

private:
    using ObjectList = std::vector<std::unique_ptr<GameObject>>;
    static void Activate(Component& c);
    static void FlushAwake();
    static void StartNew();
    static void Teardown(GameObject& o);
    static void Collect(ObjectList& list, ObjectList& graveyard);
    static void Bury(ObjectList& graveyard);
    static void BuildScene(int index);
    static void CopyInto(const GameObject& original, GameObject& copy);
    static std::vector<Component*> ActiveComponents();
};

} // namespace engine
