#include "engine/GameLoop.h"
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include "engine/Input.h"
#include "engine/LoopWake.h"
#include "engine/Platform.h"
#include "engine/PresentedFrame.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

struct LoopState {
    // Shared, so a frame's pass over them calls the pollers themselves (with the state they keep)
    // while one may remove itself.
    std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> pollers;
    int nextHook = 1;
    double accumulator = 0;
    Platform* platform = nullptr;
    bool drawFrames = false;
    std::function<void()> firstFrame;
    // What the last frame leaves for the sleep after it. `paced`: it changed the picture by
    // more than its fixed steps (input, the network, an update, a routine), and what moves
    // that way may move again at the next frame.
    bool paced = false;
    long changedFrames = 0;
    // Whether the next fixed step may change the picture: after a change, until a step shows it does not.
    bool stepsOnTime = true;
    // The next step a body moves on (-1: none), told by the bodies at each step, and whether the last
    // step no body moved on changed nothing: then the steps between two moves can be slept through.
    long moveStep = -1;
    bool quietBetweenMoves = false;
    double wakeWithin = -1;
    // The loop's own clock at the end of the last real-time frame, and how deep runs are nested.
    double lastFrameAt = 0;
    int runDepth = 0;
};

LoopState& S() {
    static LoopState s;
    return s;
}

double Seconds() {
    if (S().platform) return S().platform->Seconds();
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether the steps changed the picture is told apart from what the rest of the frame did.
bool RunFixedSteps() {
    LoopState& s = S();
    bool ranSteps = false, stepsChanged = false, changedOffMoves = false, movesChanged = false;
    // The small tolerance keeps 1/60 s frames from drifting against 0.02 s steps.
    while (s.accumulator + 1e-9 >= Time::fixedDeltaTime) {
        s.accumulator -= Time::fixedDeltaTime;
        ranSteps = true;
        const long step = Time::fixedStepCount + 1;
        const bool moves = s.moveStep >= 0 && step >= s.moveStep;
        if (moves) s.moveStep = -1; // the bodies tell their next one as they move
        SceneManager::FixedStep();
        const bool changed = SceneManager::TakeDirty();
        stepsChanged = changed || stepsChanged;
        if (moves) {
            movesChanged = changed || movesChanged;
        } else {
            changedOffMoves = changed || changedOffMoves;
            s.quietBetweenMoves = !changed;
        }
    }
    // A step that changed the picture may do so again at the next one, unless only bodies changed it on
    // their own steps and the steps between showed nothing.
    if (ranSteps) s.stepsOnTime = changedOffMoves || (movesChanged && !s.quietBetweenMoves);
    return stepsChanged;
}

void Present() {
    if (!SceneManager::TakeDirty()) return;
    ++S().changedFrames;
    // What changed outside the steps may be something the steps move on.
    if (S().paced) {
        S().stepsOnTime = true;
        S().quietBetweenMoves = false;
    }
    bool whole = true;
    if (S().platform && S().drawFrames) {
        Canvas& canvas = S().platform->BeginFrame();
        whole = !SceneManager::DrawFirst(canvas);
        if (whole) SceneManager::Draw(canvas);
        S().platform->EndFrame();
        if (whole && S().firstFrame) {
            auto heard = std::move(S().firstFrame);
            S().firstFrame = nullptr;
            heard();
        }
    }
    // A frame of a screen's title alone does not count as showing the screen's texts.
    if (whole) PresentedFrame::Record();
}

// When the next frame is due on the loop's clock, after the last one ended at `last`.
double NextFrameDue(double last) {
    LoopState& s = S();
    // Changed outside a frame (a scene built, a driver command): shown at once.
    bool changed = SceneManager::TakeDirty();
    if (changed) SceneManager::MarkDirty();
    if (Input::HasQueued() || changed) return last;
    if (s.paced || Input::AnyPointerDown() || SceneManager::HasFrameRoutines()) return last + GameLoop::kFrame;
    double due = last + GameLoop::kIdleWake;
    if (s.wakeWithin >= 0) due = std::min(due, last + s.wakeWithin);
    if (Time::timeScale > 0) {
        const double toNextStep = (Time::fixedDeltaTime - s.accumulator) / Time::timeScale;
        if (s.stepsOnTime) {
            due = std::min(due, last + toNextStep);
        } else if (s.moveStep >= 0) {
            const long stepsBefore = std::max(0L, s.moveStep - (Time::fixedStepCount + 1));
            due = std::min(due, last + toNextStep + double(stepsBefore) * Time::fixedDeltaTime / Time::timeScale);
        }
        double wake = SceneManager::NextRoutineWake();
        if (wake >= 0) due = std::min(due, last + std::max(0.0, (wake - Time::time) / Time::timeScale));
    }
    return due;
}

// Waits up to `seconds` for events; false once the window was closed.
bool WaitForEvents(double seconds) {
    if (LoopWake::Pending()) seconds = 0; // woken before the window could hear of it
    if (S().platform) return S().platform->PumpEvents(seconds);
    LoopWake::Sleep(seconds);
    return true;
}

} // namespace

int GameLoop::AddPoller(std::function<void()> poll) {
    S().pollers.emplace_back(S().nextHook, std::make_shared<std::function<void()>>(std::move(poll)));
    return S().nextHook++;
}

void GameLoop::RemovePoller(int id) {
    std::erase_if(S().pollers, [id](auto& e) { return e.first == id; });
}

void GameLoop::WakeWithin(double seconds) {
    double& w = S().wakeWithin;
    w = w < 0 ? seconds : std::min(w, seconds);
}

void GameLoop::MovesAtStep(long step) {
    long& next = S().moveStep;
    next = next < 0 ? step : std::min(next, step);
}

long GameLoop::ChangedFrames() { return S().changedFrames; }

void GameLoop::SetPlatform(Platform* platform, bool drawFrames) {
    S().platform = platform;
    S().drawFrames = drawFrames;
}

void GameLoop::SetFirstFrameListener(std::function<void()> listener) { S().firstFrame = std::move(listener); }

void GameLoop::Frame(double unscaledDelta, double maxGameDelta) {
    LoopState& s = S();
    unscaledDelta = std::max(0.0, unscaledDelta);
    s.wakeWithin = -1;
    // The frame's work sees the time it ends at.
    WallClock::Advance(unscaledDelta);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    double scaled = std::min(unscaledDelta, maxGameDelta) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    s.accumulator += scaled;

    auto pollers = s.pollers; // a poller may remove itself
    for (auto& p : pollers) (*p.second)();
    Input::DispatchQueued();
    bool changedBeforeSteps = SceneManager::TakeDirty();
    bool stepsChanged = RunFixedSteps();
    SceneManager::UpdateFrame();
    SceneManager::RunRoutines(true);
    Input::EndFrame();
    SceneManager::EndOfFrame();
    s.paced = changedBeforeSteps || SceneManager::TakeDirty();
    if (s.paced || stepsChanged) SceneManager::MarkDirty();
    ++Time::frameCount;
    Present();
    if (s.platform && s.drawFrames) {
        if (Input::Focus())
            s.platform->StartTextInput();
        else
            s.platform->StopTextInput();
    }
}

bool GameLoop::Run(const RunUntil& until) {
    LoopState& s = S();
    double start = Seconds();
    // Time that passed outside any run (the driver standing still between commands) is no game time.
    if (s.runDepth == 0) s.lastFrameAt = start;
    ++s.runDepth;
    bool met = false;
    while (!Application::QuitRequested()) {
        if (until.betweenFrames) until.betweenFrames();
        if (until.done && until.done()) {
            met = true;
            break;
        }
        double now = Seconds();
        double deadline = start + until.timeoutSeconds;
        if (now >= deadline || Application::QuitRequested()) break;
        double wait = std::clamp(std::min(NextFrameDue(s.lastFrameAt), deadline) - now, 0.0, kIdleWake);
        if (!WaitForEvents(wait)) {
            Application::Quit();
            break;
        }
        // Cleared before the frame looks at the network, so a datagram from now on wakes the next sleep.
        LoopWake::Clear();
        now = Seconds();
        double elapsed = now - s.lastFrameAt;
        s.lastFrameAt = now;
        // The time the loop chose to sleep held nothing that was due: it is game time, all of it.
        Frame(elapsed, std::max(kMaxFrameDelta, wait + kFrame));
    }
    --s.runDepth;
    return met;
}

void GameLoop::Reset() {
    LoopState& s = S();
    s.accumulator = 0;
    s.paced = false;
    s.stepsOnTime = true;
    s.moveStep = -1;
    s.quietBetweenMoves = false;
    s.wakeWithin = -1;
}

} // namespace engine
