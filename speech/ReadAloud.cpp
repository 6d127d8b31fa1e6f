#include "speech/ReadAloud.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "locale/LanguageController.h"
#include "speech/Speaker.h"
#include "speech/SpokenWords.h"
#include "state/AccessOptions.h"
#include "state/AnswerEvent.h"

namespace kalova::speech {
namespace {

// A verdict younger than this was still being said when the next question came.
constexpr double kVerdictOverlap = 1.0;

struct Spoken {
    std::string question; // the words of the open question, for the speaker button
    std::string verdict;
    double verdictAt = -1;
    double openedAt = -1;
    int listener = -1;
    int sceneListener = -1;
};

Spoken& State() {
    static Spoken spoken;
    return spoken;
}

void SayVerdict(bool correct, const std::string& player) {
    if (!AccessOptions::ReadAloud()) return;
    Spoken& spoken = State();
    const std::string& language = LanguageController::Language();
    spoken.verdict = VerdictWords(correct, player, language);
    spoken.verdictAt = engine::Time::unscaledTime;
    Speaker::Instance().Say(spoken.verdict, language);
}

void OnAnswer(const AnswerEvent& event) {
    // In a match the right answer is announced to every device, this one's
    // included, when the host takes it (Announce); only a miss is this device's alone.
    if (event.screen == AnswerScreen::Multi && event.correct) return;
    SayVerdict(event.correct, "");
}

} // namespace

void ReadAloud::QuestionOpened(QuestionMode mode, const QuestionGenerator& question) {
    Spoken& spoken = State();
    const std::string& language = LanguageController::Language();
    std::string words = QuestionWords(mode, question, language);
    // A shared screen shows one question on both players' pads at once: it is said once.
    if (words == spoken.question && engine::Time::unscaledTime == spoken.openedAt) return;
    spoken.question = std::move(words);
    spoken.openedAt = engine::Time::unscaledTime;
    if (!AccessOptions::ReadAloud()) return;
    const bool verdictCut = spoken.verdictAt >= 0 && engine::Time::unscaledTime - spoken.verdictAt < kVerdictOverlap;
    Speaker::Instance().Say(verdictCut ? spoken.verdict + " " + spoken.question : spoken.question, language);
    spoken.verdictAt = -1;
}

void ReadAloud::Announce(const std::string& player, bool correct) { SayVerdict(correct, player); }

void ReadAloud::QuestionClosed() {
    State().question.clear();
    State().openedAt = -1;
    Speaker::Instance().Stop();
}

void ReadAloud::Repeat() {
    const Spoken& spoken = State();
    if (!spoken.question.empty()) Speaker::Instance().Say(spoken.question, LanguageController::Language());
}

void ReadAloud::Listen() {
    Spoken& spoken = State();
    if (spoken.listener >= 0) AnswerEvents::Unsubscribe(spoken.listener);
    spoken.listener = AnswerEvents::Subscribe(OnAnswer);
    // Whatever was being said belongs to the screen that has gone.
    if (spoken.sceneListener >= 0) engine::SceneManager::RemoveSceneLoadedListener(spoken.sceneListener);
    spoken.sceneListener =
        engine::SceneManager::AddSceneLoadedListener([](const std::string&, int) { QuestionClosed(); });
}

std::string ReadAloud::LastWords() { return Speaker::Instance().LastWords(); }

} // namespace kalova::speech
