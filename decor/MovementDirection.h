#pragma once
// Which way an ObjectMover sends its object. Only moveToRight and moveToUp
// steer anything; the other two are kept for the layouts that set them.
namespace kalova {

struct MovementDirection {
    bool moveToRight = true;
    bool moveToLeft = false;
    bool moveToUp = false;
    bool moveToBottom = false;
};

} // namespace kalova
