#pragma once
// Keeps what a screen shows of the profile (name, coins, chests, bests, title)
// as the store holds it: another copy of the game on the same profile may
// change it at any time, and the player must see that without leaving the
// screen. It asks the store only for its revision, which moves when the
// values it holds in memory change; the store reads another copy's changes
// in on its own (app/ProfileOpening polls it).
#include <cstdint>
#include <functional>
#include "engine/GameObject.h"

namespace kalova::ui {

class ProfileWatch : public engine::ComponentOf<ProfileWatch> {
public:
    // `refresh` shows the profile again; it runs in the frame after each change, while `holder` lives.
    static void Add(engine::GameObject& holder, std::function<void()> refresh);

    void Update() override;

private:
    std::function<void()> refresh_;
    uint64_t seen_ = 0;
};

} // namespace kalova::ui
