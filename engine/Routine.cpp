/*
 * Destroys a coroutine frame along with the Routine that holds it, turns a wait in seconds into a
 * wake time on the game clock, and defines that clock's shared values.
 */
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time + seconds;
    // Cleared so that the time, not the next frame, decides when it resumes.
    h.promise().waitFrame = false;
}

double Time::time = 0;
double Time::unscaledTime = 0;
double Time::deltaTime = 0;
double Time::unscaledDeltaTime = 0;
double Time::fixedDeltaTime = Time::kFixedDeltaTime;
double Time::timeScale = 1;
long Time::frameCount = 0;
long Time::fixedStepCount = 0;
bool Time::inFixedStep = false;

} // namespace engine
