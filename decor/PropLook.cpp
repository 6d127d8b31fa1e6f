#include "decor/PropLook.h"
#include <bit>
#include <cstdint>
#include "engine/Image.h"
#include "engine/Transform.h"

namespace kalova {

void PropLook::OnEnable() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image || sprites.empty()) return;
    // Spawn places are random, so a hash of the place is as good as a fresh draw.
    engine::Vec3 p = engine::WorldPosition(gameObject());
    uint32_t h = std::bit_cast<uint32_t>(p.x) * 0x9E3779B1u ^ std::bit_cast<uint32_t>(p.y) * 0x85EBCA77u;
    h ^= h >> 15;
    image->SetSprite(sprites[(h * 0xC2B2AE3Du >> 16) % sprites.size()]);
}

} // namespace kalova
