/*
 * Turns text command lines into actions on the running game, with one answer line for each. Run
 * takes lines from the input reader and hands them to Execute, which splits them into words, finds
 * the row in the Commands table, checks the argument count and calls the handler. Handlers look
 * objects up by name through FindNamed and FindOne, queue input or change state, and run a frame
 * where the effect needs one. With live_ off the game stands still, so the handlers drive GameLoop
 * themselves; with it on, the loop started in Run goes on between commands. The flag quit_ is how
 * a handler tells Run to stop.
 */
#include "app/Driver.h"
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include "app/DriverInput.h"
#include "app/DriverProtocol.h"
#include "engine/Audio.h"
#include "engine/Dropdown.h"
#include "engine/FocusNavigation.h"
#include "engine/GameLoop.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LoopWake.h"
#include "engine/PreferenceStore.h"
#include "engine/PresentedFrame.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "questions/QuestionGenerator.h"
#include "speech/ReadAloud.h"
#include "state/GameController.h"
#include "state/GameMusic.h"
#include "state/OpenQuestion.h"
#include "state/PlayerRoster.h"
#include "ui/Profile.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::SceneManager;

using engine::GameLoop;

// Nothing is escaped in these three, so free text has to go through QuoteDriverWord before it
// becomes part of an ok answer.
std::string Ok(const std::string& value) { return "ok " + value; }
std::string Ok0() { return "ok"; }
std::string Err(const std::string& message) { return "err " + message; }

// Looks at the object itself and then at each parent, so anything inside a template counts as part
// of it, however deep it sits.
bool InTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate()) return true;
    return false;
}

// Objects named NAME, or INNER inside OUTER for "OUTER/INNER".
std::vector<GameObject*> FindNamed(const std::string& path, bool visibleOnly) {
    // For "Panel/Close" the object's own name is compared with Close first, which is cheap; only
    // objects that pass have their whole chain of names built and matched.
    std::vector<std::string> parts = engine::SplitNamePath(path);
    std::vector<GameObject*> found;
    // Has to come before the search, since parts.back() is undefined on an empty vector.
    if (parts.empty()) return found;
    SceneManager::ForEachObject([&](GameObject& o) {
        // Template parts are left out, else a name they share with a real object would be found
        // twice and FindOne would call it ambiguous.
        if (o.name() != parts.back() || InTemplate(o)) return;
        if (visibleOnly && !o.activeInHierarchy()) return;
        if (engine::MatchesNamePath(parts, engine::NameChain(o))) found.push_back(&o);
    });
    return found;
}

// One object or the error answer.
GameObject* FindOne(const std::string& name, bool visibleOnly, std::string& error) {
    // On failure error holds the finished answer line, "err " included, so a handler returns it as
    // it stands. Several matches are refused instead of the first being taken; a script narrows
    // the name with OUTER/INNER.
    auto found = FindNamed(name, visibleOnly);
    if (found.empty()) {
        error = Err("no " + name);
        return nullptr;
    }
    if (found.size() > 1) {
        error = Err("ambiguous " + name);
        return nullptr;
    }
    return found.front();
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// The table is built once, but it holds readers and not values, so each call sees the field as it
// is now. An unknown name gives ok = false and an empty string; ok is what tells this apart from a
// field that is itself empty.
std::string StateField(const std::string& field, bool& ok) {
    using G = GameController;
    static const std::map<std::string, std::function<std::string()>> fields = {
        {"intGameMode", [] { return std::to_string(G::intGameMode); }},
        {"intMode", [] { return std::to_string(ToInt(G::intMode)); }},
        {"intLevel", [] { return std::to_string(G::intLevel); }},
        {"intScore", [] { return std::to_string(G::intScore); }},
        {"intMaxScore", [] { return std::to_string(G::intMaxScore); }},
        {"intQuestionNo", [] { return std::to_string(G::intQuestionNo); }},
        {"intCountdown", [] { return std::to_string(G::intCountdown); }},
        {"isGameStarted", [] { return Bool(G::isGameStarted); }},
        {"isGameOver", [] { return Bool(G::isGameOver); }},
        {"userName", [] { return G::userName; }},
        {"userTitle", [] { return G::userTitle; }},
        {"userScore", [] { return std::to_string(G::userScore); }},
        {"m_player1", [] { return G::m_player1; }},
        {"m_player2", [] { return G::m_player2; }},
        {"m_ServerAddress", [] { return G::m_ServerAddress; }},
        {"parentScene", [] { return G::parentScene; }},
        {"timeScale",
         [] {
             char buf[32];
             // %g keeps the number short: 1.0 is written as 1 and 0.5 as 0.5, where to_string
             // would add zeros up to six decimals.
             std::snprintf(buf, sizeof buf, "%g", engine::Time::timeScale);
             return std::string(buf);
         }},
    };
    auto it = fields.find(field);
    ok = it != fields.end();
    return ok ? it->second() : "";
}

// The whole text has to be a number: "1.5s" stops at the s and fails. The empty text needs its own
// test, because strtod then stops at the closing zero and looks successful. The limits keep out
// nan, infinity, negative times and more than seven days, 604800 seconds.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == 0 && !text.empty() && std::isfinite(out) && out >= 0 && out <= 86400 * 7;
}

// Takes whole text only, as ParseSeconds does. strtoll clamps a number that is too large to the
// end of the long long range instead of failing, so callers check their own range before they
// narrow the result.
bool ParseInt(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == 0 && !text.empty();
}

// "X Y W H" with as few digits as the numbers need.
std::string RectWords(const engine::Rect& r) {
    char buf[96];
    // A %g number is at most 13 characters long, so four of them with three blanks and the closing
    // zero fit well within 96.
    std::snprintf(buf, sizeof buf, "%g %g %g %g", r.x, r.y, r.w, r.h);
    return buf;
}

// The screen shown, built again from what the game now keeps.
void RebuildShownScreen() { engine::SceneManager::LoadSceneNow(engine::SceneManager::ActiveSceneName()); }

} // namespace

const std::vector<Driver::Command>& Driver::Commands() {
    // Execute uses this table both to find a command and to check its arguments; the counts leave
    // out the command word. until takes 3 or 4 because its condition has two words (scene NAME) or
    // three (text NAME VALUE), followed by the time-out.
    static const std::vector<Command> commands = {
        {"scene", "", 0, 0, &Driver::Scene},
        {"tap", "NAME", 1, 1, &Driver::Tap},
        {"key", "KEY", 1, 1, &Driver::Key},
        {"type", "NAME TEXT", 2, 2, &Driver::Type},
        {"select", "NAME INDEX", 2, 2, &Driver::Select},
        {"text", "NAME", 1, 1, &Driver::Text},
        {"drawn", "NAME", 1, 1, &Driver::Drawn},
        {"where", "NAME", 1, 1, &Driver::Where},
        {"frames", "", 0, 0, &Driver::Frames},
        {"visible", "NAME", 1, 1, &Driver::Visible},
        {"count", "NAME", 1, 1, &Driver::Count},
        {"children", "NAME", 1, 1, &Driver::Children},
        {"advance", "SECONDS", 1, 1, &Driver::Advance},
        {"wait", "SECONDS", 1, 1, &Driver::Wait},
        {"until", "COND TIMEOUT", 3, 4, &Driver::Until},
        {"state", "FIELD", 1, 1, &Driver::State},
        {"answer", "", 0, 0, &Driver::Answer},
        {"host-answer", "", 0, 0, &Driver::HostAnswer},
        {"pref-int", "KEY", 1, 1, &Driver::PrefInt},
        {"pref-string", "KEY", 1, 1, &Driver::PrefString},
        {"set-pref-int", "KEY V", 2, 2, &Driver::SetPrefInt},
        {"set-pref-string", "KEY TEXT", 2, 2, &Driver::SetPrefString},
        {"now", "\"YYYY-MM-DD HH:MM:SS\"", 1, 1, &Driver::Now},
        {"sound", "", 0, 0, &Driver::Sound},
        {"music", "", 0, 0, &Driver::Music},
        {"url", "", 0, 0, &Driver::Url},
        {"players", "", 0, 0, &Driver::Players},
        {"add-player", "NAME", 1, 1, &Driver::AddPlayer},
        {"choose-player", "INDEX", 1, 1, &Driver::ChoosePlayer},
        {"speech", "", 0, 0, &Driver::Speech},
        {"focus", "", 0, 0, &Driver::Focus},
        {"screenshot", "PATH", 1, 1, &Driver::Screenshot},
        {"quit", "", 0, 0, &Driver::Quit},
    };
    return commands;
}

Driver::Driver(engine::Platform* platform, bool live) : platform_(platform), live_(live) {
    // The drawn command and the drawn condition read their texts from this record, so it has to be
    // switched on for them to find anything.
    engine::PresentedFrame::SetRecording(true);
}

void Driver::NextFrame() {
    // A frame of length 0 lets queued input and changes take effect without moving the game's time
    // on.
    if (!live_) {
        GameLoop::Frame(0);
        return;
    }
    // The loop runs until the counter differs from the value taken here, with one second as the
    // limit so that a stalled loop cannot hold the command for ever. The empty last member means
    // that no command lines are served in this inner run, so one command cannot start in the
    // middle of another.
    long frame = engine::Time::frameCount;
    GameLoop::Run({[frame] { return engine::Time::frameCount != frame; }, 1.0, {}});
}

// Tells whether the condition holds at this moment. error is set only when the words fit no known
// form, so false with an empty error means "not yet"; Until depends on that difference.
bool Driver::Condition(const Words& cond, std::string& error) {
    if (cond.size() == 2 && cond[0] == "scene") return SceneManager::ActiveSceneName() == cond[1];
    if (cond.size() == 2 && (cond[0] == "visible" || cond[0] == "hidden")) {
        bool visible = false;
        // The search takes in hidden objects and several matches are allowed: one shown match
        // makes the name visible. A name that matches nothing counts as hidden, so waiting for
        // hidden also covers an object that gets destroyed.
        for (auto* o : FindNamed(cond[1], false)) visible = visible || o->activeInHierarchy();
        return cond[0] == "visible" ? visible : !visible;
    }
    if (cond.size() == 3 && cond[0] == "text") {
        // One match with the right text is enough, and hidden objects count, unlike the text
        // command, which wants a single object of that name.
        for (auto* o : FindNamed(cond[1], false)) {
            std::string text;
            if (engine::ShownText(*o, text) && text == cond[2]) return true;
        }
        return false;
    }
    if (cond.size() == 3 && cond[0] == "drawn") {
        for (const std::string& text : engine::PresentedFrame::TextsOf(cond[1]))
            if (text == cond[2]) return true;
        return false;
    }
    error = "unknown condition";
    return false;
}

std::string Driver::Execute(const std::string& line) {
    Words w;
    if (!SplitDriverLine(line, w)) return Err("unbalanced quotes or a bad escape");
    if (w.empty()) return Err("empty command");
    for (const Command& c : Commands()) {
        if (w[0] != c.name) continue;
        // The command word is in w too, so it is taken off first: "select Mode 2" has three words
        // and two arguments. Handlers read w[1] and w[2] without a test of their own and depend on
        // this check being made before the call.
        size_t given = w.size() - 1;
        if (given < c.leastArguments || given > c.mostArguments) return Err("wrong arguments for " + w[0]);
        return (this->*c.run)(w);
    }
    return Err("unknown command " + w[0]);
}

std::string Driver::Scene(const Words&) { return Ok(QuoteDriverWord(SceneManager::ActiveSceneName())); }

// Sends a press and a release through the input queue at the object's centre, so that whatever
// lies on top takes it, as with a player's finger, and then judges the answer by what was hit.
std::string Driver::Tap(const Words& w) {
    std::string error;
    GameObject* target = FindOne(w[1], true, error);
    if (!target) return error;
    // A control below the fold is scrolled into view first, as a player would before tapping it.
    engine::ScrollArea::Reveal(*target);
    // Scrolling may have moved the target; without this step its rectangle could still be the old
    // one and the press would land in the wrong place.
    SceneManager::UpdateLayouts();
    engine::Vec2 at = target->WorldRect().Center();
    // The answer is decided as the press is handled: the frame after the release may destroy what took it.
    std::string answer = Err("the tap was not handled");
    engine::Input::QueuePointerDown(0, at, [&](GameObject* hit) {
        // A label inside a button is tapped as the player taps it: the button around it takes the tap.
        const bool took = hit && (hit == target || hit->IsDescendantOf(*target) || target->IsDescendantOf(*hit));
        // There are three outcomes: no object at that point, the target or a relative of it, or a
        // stranger, whose name is given so that the script can tell what lies on top.
        answer = !hit ? Err("nothing took the tap at " + w[1]) : took ? Ok0() : Err("covered by " + hit->name());
    });
    engine::Input::QueuePointerUp(0, at);
    NextFrame();
    return answer;
}

std::string Driver::Key(const Words& w) {
    // Down and up are given a frame each, so the key is held across a frame instead of going down
    // and up within the same one.
    engine::Input::QueueKeyDown(w[1]);
    NextFrame();
    engine::Input::QueueKeyUp(w[1]);
    NextFrame();
    return Ok0();
}

std::string Driver::Type(const Words& w) {
    std::string error;
    GameObject* target = FindOne(w[1], true, error);
    if (!target) return error;
    auto* field = target->GetComponent<engine::InputField>();
    if (!field) return Err(w[1] + " is not an input field");
    // The order matters: the field has the focus before its text changes, and Return comes last so
    // that the submit works on the new text.
    field->Focus();
    field->SetText(w[2]);
    field->OnKey("Return"); // the field's submit as well as its end of editing, as a player's Return
    // When the game stands still no frame would follow by itself to take up the change; when live,
    // the running loop brings one.
    if (!live_) GameLoop::Frame(0);
    return Ok0();
}

std::string Driver::Select(const Words& w) {
    std::string error;
    GameObject* target = FindOne(w[1], true, error);
    if (!target) return error;
    auto* dropdown = target->GetComponent<engine::Dropdown>();
    if (!dropdown) return Err(w[1] + " is not a drop-down");
    long long index;
    // Options count from 0, so a list of three takes 0 to 2. The test is made on the long long,
    // before SetValue gets it narrowed to int.
    if (!ParseInt(w[2], index) || index < 0 || size_t(index) >= dropdown->options().size())
        return Err("no option " + w[2]);
    dropdown->SetValue(int(index));
    if (!live_) GameLoop::Frame(0);
    return Ok0();
}

std::string Driver::Text(const Words& w) {
    std::string error;
    // Hidden objects are searched too, so a label can be read before it is shown; the price is
    // that a shown and a hidden object of the same name make the answer ambiguous.
    GameObject* target = FindOne(w[1], false, error);
    if (!target) return error;
    std::string text;
    if (!engine::ShownText(*target, text)) return Err(w[1] + " has no text");
    return Ok(QuoteDriverWord(text));
}

std::string Driver::Drawn(const Words& w) {
    // Asks the record of the presented frame and not the objects, so a name without a recorded
    // text is reported as not on screen even if such an object exists.
    std::vector<std::string> texts = engine::PresentedFrame::TextsOf(w[1]);
    if (texts.empty()) return Err("not on screen " + w[1]);
    if (texts.size() > 1) return Err("ambiguous " + w[1]);
    return Ok(QuoteDriverWord(texts.front()));
}

std::string Driver::Where(const Words& w) {
    std::string error;
    GameObject* target = FindOne(w[1], true, error);
    if (!target) return error;
    // Without this the rectangle could date from before the last change to the layout.
    SceneManager::UpdateLayouts();
    return Ok(RectWords(target->WorldRect()));
}

std::string Driver::Frames(const Words&) { return Ok(std::to_string(GameLoop::ChangedFrames())); }

std::string Driver::Visible(const Words& w) {
    std::string error;
    // Hidden objects are part of the search, so false means that the object exists but is not
    // shown, while a missing one is an error.
    GameObject* target = FindOne(w[1], false, error);
    if (!target) return error;
    return Ok(Bool(target->activeInHierarchy()));
}

// Counts shown objects only. No match is an ordinary answer here, "ok 0", and several are no
// error, which suits names that repeat.
std::string Driver::Count(const Words& w) { return Ok(std::to_string(FindNamed(w[1], true).size())); }

std::string Driver::Children(const Words& w) {
    std::string error;
    GameObject* target = FindOne(w[1], false, error);
    if (!target) return error;
    std::string names;
    // Only direct children are listed. activeSelf asks about the child alone, so children under a
    // hidden parent are still named; those already destroyed but not yet removed are passed over.
    for (auto& c : target->children())
        if (c->activeSelf() && !c->destroyed()) names += (names.empty() ? "" : " ") + QuoteDriverWord(c->name());
    return names.empty() ? Ok0() : Ok(names);
}

std::string Driver::Advance(const Words& w) {
    // When live the loop sets the pace itself, and wait is the command for letting time pass.
    if (live_) return Err("live");
    double s;
    if (!ParseSeconds(w[1], s)) return Err("advance needs seconds");
    // The time is rounded to the nearest whole frame: 2.4 frames' worth runs 2, 2.6 runs 3, and
    // less than half a frame runs none.
    long frames = std::lround(s / GameLoop::kFrame);
    // The quit request is tested before each step, so a game that ends itself partway is not run
    // any further.
    for (long i = 0; i < frames && !engine::Application::QuitRequested(); ++i) GameLoop::Frame(GameLoop::kFrame);
    return Ok0();
}

std::string Driver::Wait(const Words& w) {
    double s;
    if (!ParseSeconds(w[1], s)) return Err("wait needs seconds");
    // There is no condition to end this early, so the loop runs for the full time, and in real
    // time even when the game otherwise stands still.
    GameLoop::Run({{}, s, {}});
    return Ok0();
}

std::string Driver::Until(const Words& w) {
    // The condition is what lies between the command and the time-out: "until text Score 10 5"
    // waits up to 5 seconds for Score to read 10. At least three arguments are guaranteed, so the
    // condition has two words or more.
    Words cond(w.begin() + 1, w.end() - 1);
    double s;
    if (!ParseSeconds(w.back(), s)) return Err("until needs a time-out in seconds");
    std::string error;
    // One try ahead of the loop catches a condition that could never be met, so a misspelt one is
    // answered at once and not after the whole time-out.
    if (!Condition(cond, error) && !error.empty()) return Err(error);
    bool met = GameLoop::Run({[&] { return Condition(cond, error); }, s, {}});
    return met ? Ok0() : Err("timeout");
}

std::string Driver::State(const Words& w) {
    bool ok;
    std::string v = StateField(w[1], ok);
    return ok ? Ok(QuoteDriverWord(v)) : Err("no field " + w[1]);
}

// The text comes first and the index second: an answer 12 at index 2 gives "ok 12 2". An answer
// counts as hidden only if the index is negative and the text is empty as well.
std::string Driver::Answer(const Words&) {
    const QuestionGenerator* q = OpenQuestion::current;
    if (!q) return Err("none");
    // A network match's client is not told the answer before the question closes.
    if (q->AnswerIndex() < 0 && q->Answer().empty()) return Err("hidden");
    return Ok(QuoteDriverWord(q->Answer()) + " " + std::to_string(q->AnswerIndex()));
}

std::string Driver::HostAnswer(const Words&) {
    // Reads the hosted question, not the current one, and makes no check for a hidden answer.
    const QuestionGenerator* q = OpenQuestion::hosted;
    if (!q) return Err("none");
    return Ok(QuoteDriverWord(q->Answer()) + " " + std::to_string(q->AnswerIndex()));
}

// As the file holds it now, though no frame may have run since another copy wrote it.
std::string Driver::PrefInt(const Words& w) {
    engine::PreferenceStore::Current().Refresh();
    return Ok(std::to_string(engine::PreferenceStore::Current().GetInt(w[1])));
}

std::string Driver::PrefString(const Words& w) {
    engine::PreferenceStore::Current().Refresh();
    return Ok(QuoteDriverWord(engine::PreferenceStore::Current().GetString(w[1])));
}

std::string Driver::SetPrefInt(const Words& w) {
    long long v;
    // The range is tested before the cast, else 2147483648 would wrap round and be stored as
    // -2147483648.
    if (!ParseInt(w[2], v) || v < INT32_MIN || v > INT32_MAX) return Err("set-pref-int needs a 32-bit integer");
    return engine::PreferenceStore::Current().SetInt(w[1], int32_t(v)) ? Ok0() : Err("write failed");
}

std::string Driver::SetPrefString(const Words& w) {
    return engine::PreferenceStore::Current().SetString(w[1], w[2]) ? Ok0() : Err("write failed");
}

std::string Driver::Now(const Words& w) {
    engine::LocalSeconds t;
    if (!engine::WallClock::Parse(w[1], t)) return Err("now needs \"YYYY-MM-DD HH:MM:SS\"");
    engine::WallClock::SetNow(t);
    return Ok0();
}

std::string Driver::Sound(const Words&) { return Ok(QuoteDriverWord(engine::AudioSource::LastEffectPath())); }

std::string Driver::Music(const Words&) {
    // Having no music object yet counts as off and not as an error.
    return Ok(GameMusic::instance && GameMusic::instance->isPlaying ? "on" : "off");
}

std::string Driver::Url(const Words&) { return Ok(QuoteDriverWord(engine::LinkOpener::LastUrl())); }

std::string Driver::Players(const Words&) {
    // The current player's number comes first and the names follow in the roster's order: "ok 1
    // Red Blue" is number 1 and two names.
    std::string answer = std::to_string(PlayerRoster::Current());
    for (const PlayerRoster::Player& p : PlayerRoster::List()) answer += " " + QuoteDriverWord(p.name);
    return Ok(answer);
}

std::string Driver::AddPlayer(const Words& w) {
    // Trimmed before the checks, so that a name of blanks counts as empty and one with blanks
    // around it is compared, and kept, without them.
    const std::string name = ui::TrimBlanks(w[1]);
    if (name.empty()) return Err("add-player needs a name");
    // Asked before Add, so that a taken name gets an answer of its own and "not kept" is left for
    // other failures.
    if (PlayerRoster::IndexOfName(name) >= 0) return Err("taken");
    const int index = PlayerRoster::Add(name);
    if (index < 0) return Err("not kept");
    RebuildShownScreen(); // the menu's chips of the other players take the new one in
    return Ok(std::to_string(index));
}

std::string Driver::ChoosePlayer(const Words& w) {
    long long index;
    if (!ParseInt(w[1], index) || index < 0 || index >= PlayerRoster::kMostPlayers)
        return Err("choose-player needs a player's number");
    // A number within the limit may still fail to open; the shown screen is then not rebuilt.
    if (!PlayerRoster::Choose(int(index))) return Err("not opened");
    RebuildShownScreen(); // with the new player's name, coins and figures
    return Ok0();
}

std::string Driver::Speech(const Words&) { return Ok(QuoteDriverWord(speech::ReadAloud::LastWords())); }

std::string Driver::Focus(const Words&) {
    engine::GameObject* focused = engine::FocusNavigation::Focused();
    // Having no focus is an ordinary answer, an empty word in quotes, and not an error.
    return Ok(QuoteDriverWord(focused ? focused->name() : ""));
}

std::string Driver::Screenshot(const Words& w) {
    if (!platform_) return Err("no renderer");
    // The scene is drawn for the picture alone; no frame of the loop runs, so the game's time
    // stays where it is.
    SceneManager::Draw(platform_->BeginFrame());
    platform_->EndFrame();
    return platform_->SaveScreenshot(w[1]) ? Ok0() : Err("could not write " + w[1]);
}

std::string Driver::Quit(const Words&) {
    // Only sets the flag, so Run still writes the answer to quit before it stops.
    quit_ = true;
    return Ok0();
}

int Driver::Run() {
    DriverInput input;
    auto serve = [&] {
        std::string line;
        // Takes all waiting lines in one go. quit_ is tested first, so lines that follow a quit
        // are neither taken nor answered.
        while (!quit_ && input.TakeLine(line)) {
            std::string answer = Execute(line);
            std::fwrite(answer.data(), 1, answer.size(), stdout);
            std::fputc('\n', stdout);
            // Into a pipe, stdout is buffered in blocks; without the flush a script waiting for
            // this answer before its next line would wait for ever.
            std::fflush(stdout);
        }
    };
    // Ended is true only once the waiting lines are taken as well, so a script piped in whole is
    // carried out to its last line.
    auto over = [&] { return quit_ || input.Ended(); };
    if (live_) {
        // Between commands the game runs in real time, as it does for a player.
        GameLoop::Run({over, 1e300, serve});
        return 0;
    }
    // Standing still: events are taken from the window while the next line is awaited, but no frame runs.
    while (!over() && !engine::Application::QuitRequested()) {
        serve();
        // The quit or the last line may have come in serve just now; without this test the loop
        // would wait once more before noticing.
        if (over()) break;
        // A line may have arrived after serve last looked. The wake is then already pending, and
        // the loop goes round without waiting.
        if (!engine::LoopWake::Pending()) {
            // With a platform the wait is spent taking its events, and false from it ends the run;
            // without one a plain sleep takes its place.
            if (platform_ && !platform_->PumpEvents(GameLoop::kIdleWake)) break;
            if (!platform_) engine::LoopWake::Sleep(GameLoop::kIdleWake);
        }
        // Clearing comes before the next serve, never after it: a line that arrived earlier is
        // taken by that serve, and one that arrives later sets the wake again, so none is slept
        // through.
        engine::LoopWake::Clear();
    }
    return 0;
}

} // namespace kalova
