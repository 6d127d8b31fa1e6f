/*
 * Keeps one process-wide plan of question forms and draws from it by weight. Start fills the plan
 * and hooks scene loads. DrawForm advances its counter, and Stop, also run by that hook, empties
 * it.
 */
#include "state/PracticeRun.h"

#include "engine/Random.h"
#include "engine/SceneManager.h"

namespace kalova {
namespace {

struct Plan {
    std::vector<int> forms;
    int newForm = -1;
    int drawn = 0;
    int sceneListener = 0;
};

Plan& Current() {
    static Plan plan;
    return plan;
}

} // namespace

void PracticeRun::Start(std::vector<int> forms, int newForm) {
    Plan& plan = Current();
    plan.forms = std::move(forms);
    plan.newForm = newForm;
    plan.drawn = 0;
    // A repeated Start keeps the listener already registered, so scene loads are not hooked twice.
    if (plan.sceneListener) return;
    plan.sceneListener = engine::SceneManager::AddSceneLoadedListener([](const std::string& name, int) {
        if (name != "SinglePlayScene") Stop();
    });
}

void PracticeRun::Stop() {
    Plan& plan = Current();
    if (plan.sceneListener) engine::SceneManager::RemoveSceneLoadedListener(plan.sceneListener);
    plan = Plan{};
}

bool PracticeRun::IsActive() { return !Current().forms.empty() || Current().newForm >= 0; }

int PracticeRun::DrawForm() {
    Plan& plan = Current();
    const int n = plan.drawn++;
    if (plan.forms.empty() || (plan.newForm >= 0 && n % kNewFormEvery == kNewFormEvery - 1)) return plan.newForm;
    // Weights n, n-1, …, 1 for the weakest to the least weak.
    const int count = int(plan.forms.size());
    int pick = engine::Random::Range(0, count * (count + 1) / 2);
    // With three forms the weights are 3, 2, 1: a pick of 4 drops to 1, then -1, and selects the
    // second.
    for (int i = 0; i < count; ++i) {
        pick -= count - i;
        if (pick < 0) return plan.forms[size_t(i)];
    }
    return plan.forms.back();
}

} // namespace kalova
