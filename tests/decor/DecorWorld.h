#pragma once
// A one-scene world for the decoration behaviours: the scene is whatever the
// test builds on a full-frame root, under the default camera (96 logical
// pixels a unit, world origin at the centre of the frame), with a fixed seed.
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Vec3.h"

namespace kalova::testing {

class DecorWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the scene on a full-frame root and starts it.
    void Build(const std::function<void(engine::GameObject& root)>& build);
    // Runs frames of 1/60 s.
    void Frames(int count);
    // The logical-frame point over a world point.
    static engine::Vec2 Screen(engine::Vec3 world);
    // A finger down, optionally moved, and up again, with a frame after each step.
    void Press(engine::Vec3 at);
    void MoveTo(engine::Vec3 to);
    void Release(engine::Vec3 at);
    void Tap(engine::Vec3 at);

    // The copies (not templates) named `name` among the children of `parent`.
    static std::vector<engine::GameObject*> Copies(engine::GameObject& parent, const std::string& name);
    // A flat picture one unit square that can be tapped and moved.
    static engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                                     engine::Vec2 size = {1, 1});

    engine::GameObject* root = nullptr;
};

} // namespace kalova::testing
