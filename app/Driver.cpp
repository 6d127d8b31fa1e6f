#include "app/Driver.h"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <poll.h>
#include <sstream>
#include <thread>
#include <unistd.h>
#include "app/DriverProtocol.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/FocusNavigation.h"
#include "engine/GameLoop.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "questions/QuestionGenerator.h"
#include "speech/ReadAloud.h"
#include "state/GameController.h"
#include "state/GameMusic.h"
#include "state/OpenQuestion.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::SceneManager;

constexpr double kFrame = 1.0 / 60;

std::string Ok(const std::string& value = "") { return value.empty() && false ? "ok" : "ok " + value; }
std::string Ok0() { return "ok"; }
std::string Err(const std::string& message) { return "err " + message; }

bool InTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate()) return true;
    return false;
}

// Objects named NAME, or INNER inside OUTER for "OUTER/INNER".
std::vector<GameObject*> FindNamed(const std::string& path, bool visibleOnly) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
    std::vector<GameObject*> found;
    if (parts.empty()) return found;
    SceneManager::ForEachObject([&](GameObject& o) {
        if (o.name() != parts.back() || InTemplate(o)) return;
        if (visibleOnly && !o.activeInHierarchy()) return;
        // Walk up for the outer names, innermost first.
        const GameObject* at = o.parent();
        for (size_t i = parts.size() - 1; i-- > 0;) {
            while (at && at->name() != parts[i]) at = at->parent();
            if (!at) return;
            at = at->parent();
        }
        found.push_back(&o);
    });
    return found;
}

// One object or the error answer.
GameObject* FindOne(const std::string& name, bool visibleOnly, std::string& error) {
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

std::string TextOf(GameObject& o, bool& ok) {
    ok = true;
    if (auto* t = o.GetComponent<engine::Text>()) return t->text();
    if (auto* f = o.GetComponent<engine::InputField>()) return f->text();
    if (auto* d = o.GetComponent<engine::Dropdown>()) {
        if (d->value() >= 0 && size_t(d->value()) < d->options().size()) return d->options()[size_t(d->value())];
        return "";
    }
    if (o.GetComponent<engine::Button>())
        if (auto* t = o.GetComponentInChildren<engine::Text>()) return t->text();
    ok = false;
    return "";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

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
             std::snprintf(buf, sizeof buf, "%g", engine::Time::timeScale);
             return std::string(buf);
         }},
    };
    auto it = fields.find(field);
    ok = it != fields.end();
    return ok ? it->second() : "";
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == 0 && !text.empty() && std::isfinite(out) && out >= 0 && out <= 86400 * 7;
}

bool ParseInt(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == 0 && !text.empty();
}

} // namespace

Driver::Driver(engine::Platform* platform, bool live, bool headless)
    : platform_(platform), live_(live), headless_(headless) {}

void Driver::Frame(double dt) {
    if (platform_ && !headless_) platform_->PumpEvents(0);
    engine::GameLoop::Frame(dt);
    engine::WallClock::Advance(dt);
    DrawIfWanted();
}

void Driver::DrawIfWanted() {
    // Headless frames are drawn only for screenshots; a window shows what changed.
    if (!platform_ || headless_) return;
    if (!SceneManager::TakeDirty()) return;
    SceneManager::Draw(platform_->BeginFrame());
    engine::GameLoop::Settle();
    platform_->EndFrame();
}

void Driver::RunFrames(double seconds) {
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && !engine::Application::QuitRequested(); ++i) Frame(kFrame);
}

void Driver::RunRealFrames(double seconds, const std::vector<std::string>* until, bool& met) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto last = start;
    met = false;
    std::string error;
    while (!engine::Application::QuitRequested()) {
        if (until && Condition(*until, error)) {
            met = true;
            return;
        }
        auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() >= seconds) return;
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::microseconds(long(kFrame * 1e6)));
    }
}

bool Driver::Condition(const std::vector<std::string>& cond, std::string& error) {
    if (cond.size() == 2 && cond[0] == "scene") return SceneManager::ActiveSceneName() == cond[1];
    if (cond.size() == 2 && (cond[0] == "visible" || cond[0] == "hidden")) {
        auto found = FindNamed(cond[1], false);
        bool visible = false;
        for (auto* o : found) visible = visible || o->activeInHierarchy();
        return cond[0] == "visible" ? visible : !visible;
    }
    if (cond.size() == 3 && cond[0] == "text") {
        for (auto* o : FindNamed(cond[1], false)) {
            bool ok;
            if (TextOf(*o, ok) == cond[2] && ok) return true;
        }
        return false;
    }
    error = "unknown condition";
    return false;
}

std::string Driver::Execute(const std::string& line) {
    std::vector<std::string> w;
    if (!SplitDriverLine(line, w)) return Err("unbalanced quotes or a bad escape");
    if (w.empty()) return Err("empty command");
    const std::string& cmd = w[0];
    auto args = [&](size_t n) { return w.size() == n + 1; };
    std::string error;

    if (cmd == "scene" && args(0)) return Ok(QuoteDriverWord(SceneManager::ActiveSceneName()));
    if (cmd == "tap" && args(1)) {
        GameObject* target = FindOne(w[1], true, error);
        if (!target) return error;
        SceneManager::UpdateLayouts();
        engine::Vec2 at = target->WorldRect().Center();
        GameObject* hit = engine::Input::PointerDown(0, at);
        // The answer is decided now: the frame after the release may destroy what took the tap.
        std::string answer = !hit                                            ? Err("nothing took the tap at " + w[1])
                             : hit == target || hit->IsDescendantOf(*target) ? Ok0()
                                                                             : Err("covered by " + hit->name());
        engine::Input::PointerUp(0, at);
        if (!live_) Frame(0);
        return answer;
    }
    if (cmd == "key" && args(1)) {
        engine::Input::KeyDown(w[1]);
        if (!live_) Frame(0);
        engine::Input::KeyUp(w[1]);
        if (!live_) Frame(0);
        return Ok0();
    }
    if (cmd == "type" && args(2)) {
        GameObject* target = FindOne(w[1], true, error);
        if (!target) return error;
        auto* field = target->GetComponent<engine::InputField>();
        if (!field) return Err(w[1] + " is not an input field");
        field->Focus();
        field->SetText(w[2]);
        field->EndEdit();
        if (!live_) Frame(0);
        return Ok0();
    }
    if (cmd == "select" && args(2)) {
        GameObject* target = FindOne(w[1], true, error);
        if (!target) return error;
        auto* dropdown = target->GetComponent<engine::Dropdown>();
        if (!dropdown) return Err(w[1] + " is not a drop-down");
        long long index;
        if (!ParseInt(w[2], index) || index < 0 || size_t(index) >= dropdown->options().size())
            return Err("no option " + w[2]);
        dropdown->SetValue(int(index));
        if (!live_) Frame(0);
        return Ok0();
    }
    if (cmd == "text" && args(1)) {
        GameObject* target = FindOne(w[1], false, error);
        if (!target) return error;
        bool ok;
        std::string text = TextOf(*target, ok);
        if (!ok) return Err(w[1] + " has no text");
        return Ok(QuoteDriverWord(text));
    }
    if (cmd == "visible" && args(1)) {
        GameObject* target = FindOne(w[1], false, error);
        if (!target) return error;
        return Ok(Bool(target->activeInHierarchy()));
    }
    if (cmd == "count" && args(1)) return Ok(std::to_string(FindNamed(w[1], true).size()));
    if (cmd == "children" && args(1)) {
        GameObject* target = FindOne(w[1], false, error);
        if (!target) return error;
        std::string names;
        for (auto& c : target->children())
            if (c->activeSelf() && !c->destroyed()) names += (names.empty() ? "" : " ") + QuoteDriverWord(c->name());
        return names.empty() ? Ok0() : Ok(names);
    }
    if (cmd == "advance" && args(1)) {
        if (live_) return Err("live");
        double s;
        if (!ParseSeconds(w[1], s)) return Err("advance needs seconds");
        RunFrames(s);
        return Ok0();
    }
    if (cmd == "wait" && args(1)) {
        double s;
        if (!ParseSeconds(w[1], s)) return Err("wait needs seconds");
        bool met;
        RunRealFrames(s, nullptr, met);
        return Ok0();
    }
    if (cmd == "until" && (w.size() == 4 || w.size() == 5)) {
        std::vector<std::string> cond(w.begin() + 1, w.end() - 1);
        double s;
        if (!ParseSeconds(w.back(), s)) return Err("until needs a time-out in seconds");
        if (!Condition(cond, error) && !error.empty()) return Err(error);
        bool met;
        RunRealFrames(s, &cond, met);
        return met ? Ok0() : Err("timeout");
    }
    if (cmd == "state" && args(1)) {
        bool ok;
        std::string v = StateField(w[1], ok);
        return ok ? Ok(QuoteDriverWord(v)) : Err("no field " + w[1]);
    }
    if (cmd == "answer" && args(0)) {
        const QuestionGenerator* q = OpenQuestion::current;
        if (!q) return Err("none");
        return Ok(QuoteDriverWord(q->Answer()) + " " + std::to_string(q->AnswerIndex()));
    }
    if (cmd == "pref-int" && args(1)) return Ok(std::to_string(engine::PreferenceStore::Current().GetInt(w[1])));
    if (cmd == "pref-string" && args(1)) return Ok(QuoteDriverWord(engine::PreferenceStore::Current().GetString(w[1])));
    if (cmd == "set-pref-int" && args(2)) {
        long long v;
        if (!ParseInt(w[2], v) || v < INT32_MIN || v > INT32_MAX) return Err("set-pref-int needs a 32-bit integer");
        return engine::PreferenceStore::Current().SetInt(w[1], int32_t(v)) ? Ok0() : Err("write failed");
    }
    if (cmd == "set-pref-string" && args(2))
        return engine::PreferenceStore::Current().SetString(w[1], w[2]) ? Ok0() : Err("write failed");
    if (cmd == "now" && args(1)) {
        engine::LocalSeconds t;
        if (!engine::WallClock::Parse(w[1], t)) return Err("now needs \"YYYY-MM-DD HH:MM:SS\"");
        engine::WallClock::SetNow(t);
        return Ok0();
    }
    if (cmd == "sound" && args(0)) return Ok(QuoteDriverWord(engine::AudioSource::LastEffectPath()));
    if (cmd == "music" && args(0)) return Ok(GameMusic::instance && GameMusic::instance->isPlaying ? "on" : "off");
    if (cmd == "url" && args(0)) return Ok(QuoteDriverWord(engine::LinkOpener::LastUrl()));
    if (cmd == "speech" && args(0)) return Ok(QuoteDriverWord(speech::ReadAloud::LastWords()));
    if (cmd == "focus" && args(0)) {
        engine::GameObject* focused = engine::FocusNavigation::Focused();
        return Ok(QuoteDriverWord(focused ? focused->name() : ""));
    }
    if (cmd == "screenshot" && args(1)) {
        if (!platform_) return Err("no renderer");
        SceneManager::Draw(platform_->BeginFrame());
        engine::GameLoop::Settle();
        platform_->EndFrame();
        return platform_->SaveScreenshot(w[1]) ? Ok0() : Err("could not write " + w[1]);
    }
    if (cmd == "quit" && args(0)) {
        quit_ = true;
        return Ok0();
    }
    static const char* known[] = {"scene",   "tap",    "key",      "type",        "select",       "text",
                                  "visible", "count",  "children", "advance",     "wait",         "until",
                                  "state",   "answer", "pref-int", "pref-string", "set-pref-int", "set-pref-string",
                                  "now",     "sound",  "music",    "url",         "screenshot",   "quit",
                                  "speech",  "focus"};
    for (const char* k : known)
        if (cmd == k) return Err("wrong arguments for " + cmd);
    return Err("unknown command " + cmd);
}

int Driver::Run() {
    std::string pending;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quit_ && !engine::Application::QuitRequested()) {
        std::string line;
        if (!live_) {
            if (!std::getline(std::cin, line)) break;
        } else {
            // Between commands the game runs in real time, a frame at a time.
            size_t nl = pending.find('\n');
            if (nl == std::string::npos) {
                pollfd p{STDIN_FILENO, POLLIN, 0};
                int ready = poll(&p, 1, int(kFrame * 1000));
                if (ready > 0) {
                    char buf[4096];
                    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
                    if (n <= 0) break;
                    pending.append(buf, size_t(n));
                }
                auto now = Clock::now();
                Frame(std::chrono::duration<double>(now - last).count());
                last = now;
                continue;
            }
            line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer = Execute(line);
        engine::GameLoop::Settle(); // what the answer reports is on disk before it is read
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        last = Clock::now();
    }
    return 0;
}

} // namespace kalova
