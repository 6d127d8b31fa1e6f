#pragma once
// Copies of templates placed in the world: how spawners make props and a
// touched prop makes its effect.
#include "engine/GameObject.h"
#include "engine/Vec3.h"

namespace kalova {

// Copies `original` under `parent` (nullptr: a scene root), puts it at `position`
// turned by `eulerAngles`, and shows it, even when the original is a hidden template.
engine::GameObject& PlaceCopy(const engine::GameObject& original, engine::GameObject* parent, engine::Vec3 position,
                              engine::Vec3 eulerAngles);

} // namespace kalova
