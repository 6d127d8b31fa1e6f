#include "engine/GameLoop.h"
#include <algorithm>
#include <vector>
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {
namespace {
std::vector<std::pair<int, std::function<void()>>>& Pollers() {
    static std::vector<std::pair<int, std::function<void()>>> pollers;
    return pollers;
}
std::vector<std::pair<int, std::function<void()>>>& Settlers() {
    static std::vector<std::pair<int, std::function<void()>>> settlers;
    return settlers;
}
int nextHookId = 1;
double& Accumulator() {
    static double a = 0;
    return a;
}
} // namespace

int GameLoop::AddPoller(std::function<void()> poll) {
    Pollers().emplace_back(nextHookId, std::move(poll));
    return nextHookId++;
}

void GameLoop::RemovePoller(int id) {
    std::erase_if(Pollers(), [id](auto& e) { return e.first == id; });
}

int GameLoop::AddSettler(std::function<void()> settle) {
    Settlers().emplace_back(nextHookId, std::move(settle));
    return nextHookId++;
}

void GameLoop::RemoveSettler(int id) {
    std::erase_if(Settlers(), [id](auto& e) { return e.first == id; });
}

void GameLoop::Settle() {
    auto settlers = Settlers();
    for (auto& s : settlers) s.second();
}

void GameLoop::Frame(double unscaledDelta) {
    auto pollers = Pollers();
    for (auto& p : pollers) p.second();
    unscaledDelta = std::max(0.0, unscaledDelta);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    double scaled = std::min(unscaledDelta, kMaxFrameDelta) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    Accumulator() += scaled;
    // The small tolerance keeps 1/60 s frames from drifting against 0.02 s steps.
    while (Accumulator() + 1e-9 >= Time::fixedDeltaTime) {
        Accumulator() -= Time::fixedDeltaTime;
        SceneManager::FixedStep();
    }
    SceneManager::UpdateFrame();
    SceneManager::RunRoutines(true);
    Input::EndFrame();
    SceneManager::EndOfFrame();
    ++Time::frameCount;
}

double GameLoop::SleepAllowance(double idleWait) {
    if (Input::AnyPointerDown() || SceneManager::HasFrameRoutines()) return 0;
    double wait = idleWait;
    double wake = SceneManager::NextRoutineWake();
    if (wake >= 0 && Time::timeScale > 0) wait = std::min(wait, std::max(0.0, (wake - Time::time) / Time::timeScale));
    return wait;
}

void GameLoop::Reset() { Accumulator() = 0; }

} // namespace engine
