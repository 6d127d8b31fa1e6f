/*
 * A tap casts a ray from the camera and keeps the hit distance and the pointer's id. While the
 * drag lasts, Update puts the piece at that same distance along the ray under the pointer. Release
 * ends the drag and either hands the piece's picture to a target or returns it to the position
 * saved in Start.
 */
#include "decor/DragDrop.h"
#include "engine/Audio.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace kalova {

void DragDrop::Start() {
    auto* own = gameObject().GetComponent<engine::Camera>();
    mainCamera = own ? own : &engine::Camera::Main();
    oldPosition = engine::WorldPosition(gameObject());
}

void DragDrop::OnTapped(const engine::Tap& tap) {
    if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
    engine::RaycastHit hit;
    if (!mainCamera || !engine::Physics::Raycast(mainCamera->ScreenPointToRay(tap.position), kRayLength, hit)) return;
    dragging_ = true;
    pointerId_ = tap.pointerId;
    distance_ = hit.distance;
}

void DragDrop::Update() {
    if (!dragging_) return;
    engine::Vec2 pointer;
    if (!engine::Input::PointerPosition(pointerId_, pointer)) {
        dragging_ = false;
        return;
    }
    if (auto* transform = gameObject().GetComponent<engine::Transform>())
        transform->SetPosition(mainCamera->ScreenPointToRay(pointer).GetPoint(distance_));
}

void DragDrop::OnReleased(const engine::Tap&) {
    dragging_ = false;
    engine::Vec3 here = engine::WorldPosition(gameObject());
    for (engine::GameObject* target : {objDropImage1, objDropImage2, objDropImage3, objDropImage4, objDropImage5}) {
        // The first target in list order wins, not the nearest: with objDropImage1 at 0.9 and
        // objDropImage2 at 0.2, the first takes the piece. At exactly 1 unit a target is passed
        // over.
        if (!target || engine::Vec3::Distance(engine::WorldPosition(*target), here) >= kDropDistance) continue;
        auto* mine = gameObject().GetComponent<engine::Image>();
        auto* theirs = target->GetComponent<engine::Image>();
        if (mine && theirs) theirs->SetSprite(mine->sprite());
        engine::SceneManager::Destroy(gameObject());
        return;
    }
    if (auto* transform = gameObject().GetComponent<engine::Transform>()) transform->SetPosition(oldPosition);
}

} // namespace kalova
