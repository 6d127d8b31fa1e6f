/*
 * Keeps the forms of the current run together with the scene listener that ends it. A non-empty
 * list is what marks a run as active. Start fills the list and subscribes, and loading any scene
 * other than SinglePlayScene calls Stop, which empties the list and drops the listener.
 */
#include "state/PracticeRun.h"

#include "engine/Random.h"
#include "engine/SceneManager.h"

namespace kalova {
namespace {

std::vector<int>& CurrentForms() {
    static std::vector<int> forms;
    return forms;
}

int& SceneListener() {
    static int id = 0;
    return id;
}

} // namespace

void PracticeRun::Start(std::vector<int> forms) {
    CurrentForms() = std::move(forms);
    // A second Start only swaps the forms: the listener already registered serves the new run too.
    // An id of 0 means none.
    if (SceneListener()) return;
    SceneListener() = engine::SceneManager::AddSceneLoadedListener([](const std::string& name, int) {
        if (name != "SinglePlayScene") Stop();
    });
}

void PracticeRun::Stop() {
    CurrentForms().clear();
    if (SceneListener()) engine::SceneManager::RemoveSceneLoadedListener(SceneListener());
    SceneListener() = 0;
}

bool PracticeRun::IsActive() { return !CurrentForms().empty(); }

const std::vector<int>& PracticeRun::Forms() { return CurrentForms(); }

int PracticeRun::DrawForm() {
    const auto& forms = CurrentForms();
    // An empty list has no valid index, so call this only while IsActive() is true.
    return forms[size_t(engine::Random::Range(0, int(forms.size())))];
}

} // namespace kalova
