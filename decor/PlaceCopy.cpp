/*
 * Clones an object, makes sure the copy has a transform, poses it and activates it last.
 */
#include "decor/PlaceCopy.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace kalova {

engine::GameObject& PlaceCopy(const engine::GameObject& original, engine::GameObject* parent, engine::Vec3 position,
                              engine::Vec3 eulerAngles) {
    engine::GameObject& copy = engine::SceneManager::Instantiate(original, parent);
    auto* transform = copy.GetComponent<engine::Transform>();
    if (!transform) transform = &copy.AddComponent<engine::Transform>();
    transform->SetEulerAngles(eulerAngles);
    transform->SetPosition(position);
    // Comes after the pose because PropLook::OnEnable picks a picture from the position.
    copy.SetActive(true);
    return copy;
}

} // namespace kalova
