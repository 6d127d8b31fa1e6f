/*
 * Gives a decoration test a scene of its own and plays one finger on it. Build replaces the build
 * list with a single scene, loads it at once and keeps its root object in `root`. Tests speak in
 * world points, which the finger helpers pass through the main camera to get the screen point, so
 * Build comes before them. Each helper ends with one frame, in which the scene can react to the
 * input just queued.
 */
#include "tests/decor/DecorWorld.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace kalova::testing {

using engine::SceneManager;

void DecorWorld::SetUp() {
    engine::Random::Seed(1);
    // The time scale is global, so a test that ended while paused would otherwise leave the next
    // one with a stopped clock.
    engine::Time::timeScale = 1;
}

void DecorWorld::TearDown() { SceneManager::Shutdown(); }

void DecorWorld::Build(const std::function<void(engine::GameObject&)>& build) {
    // The builder is captured by value because the scene list keeps this function after Build has
    // returned.
    SceneManager::SetBuildList({{"DecorWorld", [this, build] {
                                     root = &SceneManager::CreateObject("root");
                                     // The root gets its size before the builder runs, so children
                                     // can be laid out against the full frame.
                                     root->SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
                                     build(*root);
                                 }}});
    SceneManager::LoadSceneNow("DecorWorld");
}

void DecorWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine::GameLoop::Frame(1.0 / 60);
}

engine::Vec2 DecorWorld::Screen(engine::Vec3 world) { return engine::Camera::Main().WorldToScreen(world); }

void DecorWorld::Press(engine::Vec3 at) {
    engine::Input::PointerDown(0, Screen(at));
    Frames(1);
}

void DecorWorld::MoveTo(engine::Vec3 to) {
    engine::Input::PointerMove(0, Screen(to));
    Frames(1);
}

void DecorWorld::Release(engine::Vec3 at) {
    engine::Input::PointerUp(0, Screen(at));
    Frames(1);
}

void DecorWorld::Tap(engine::Vec3 at) {
    // Down and up fall within the same frame here, unlike Press followed by Release, which gives
    // the press a frame of its own.
    engine::Input::PointerDown(0, Screen(at));
    engine::Input::PointerUp(0, Screen(at));
    Frames(1);
}

std::vector<engine::GameObject*> DecorWorld::Copies(engine::GameObject& parent, const std::string& name) {
    std::vector<engine::GameObject*> out;
    // Children marked as destroyed can still be in the list, so they are left out along with the
    // templates. The pointers are still owned by the parent and may go stale once more frames run.
    for (auto& child : parent.children())
        if (child->name() == name && !child->isTemplate() && !child->destroyed()) out.push_back(child.get());
    return out;
}

engine::GameObject& DecorWorld::Piece(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                                      engine::Vec2 size) {
    engine::GameObject& o = parent.AddChild(name);
    o.AddComponent<engine::Transform>(at, size);
    // The picture does not take hits itself, which leaves the collider as the part that a finger
    // meets.
    o.AddComponent<engine::Image>().raycastTarget = false;
    o.AddComponent<engine::Collider>();
    return o;
}

} // namespace kalova::testing
