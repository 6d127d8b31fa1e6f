/*
 * Enabled cameras sit in one list in the order they were enabled, and the front one serves as the
 * view. Both conversions share one scale and flip y, so they undo each other: by default world (1,
 * 2) lands at 270 + 96 = 366, 480 - 192 = 288.
 */
#include "engine/Camera.h"
#include <algorithm>
#include <vector>
#include "engine/Platform.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Forget(Camera* c) {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
} // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // Enabling twice keeps one entry and the camera's place in the order.
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

float Camera::PixelsPerUnit() const { return kLogicalHeight / (2 * orthographicSize); }

Vec2 Camera::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit();
    return {kLogicalWidth / 2 + (world.x - position.x) * ppu, kLogicalHeight / 2 - (world.y - position.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float distance) const {
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - kLogicalWidth / 2) / ppu, position.y - (screen.y - kLogicalHeight / 2) / ppu,
            position.z + distance};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorld(screen, 0), {0, 0, 1}}; }

Camera& Camera::Main() {
    // One shared object outside the list; changes to it last between calls.
    static Camera fallback;
    return Cameras().empty() ? fallback : *Cameras().front();
}

} // namespace engine
