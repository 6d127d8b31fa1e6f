/*
 * Keeps a record of the text each shown object held when a frame was presented, and answers
 * queries against it by name path. Record walks the active objects and fills one shared store, and
 * TextsOf reads only that store, so later changes to the objects don't alter its answers. Nothing
 * is recorded until SetRecording turns it on.
 */
#include "engine/PresentedFrame.h"
#include <sstream>
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace engine {
namespace {

struct Shown {
    std::vector<std::string> chain;
    std::string text;
};

struct Presented {
    bool on = false;
    std::vector<Shown> shown;
};

Presented& R() {
    static Presented r;
    return r;
}

bool InTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate()) return true;
    return false;
}

} // namespace

std::vector<std::string> SplitNamePath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
    return parts;
}

std::vector<std::string> NameChain(const GameObject& object) {
    std::vector<std::string> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o->name());
    return chain;
}

// The object's own name must equal the last part; outer names may skip levels. For {Panel, Title}
// and chain {Title, Row, Panel}, Title matches at 0, Row is passed over and Panel matches at 2, so
// the result is true.
bool MatchesNamePath(const std::vector<std::string>& path, const std::vector<std::string>& chain) {
    if (path.empty() || chain.empty() || chain.front() != path.back()) return false;
    // The outer names, innermost first, each found further up than the one before.
    size_t at = 1;
    for (size_t i = path.size() - 1; i-- > 0;) {
        while (at < chain.size() && chain[at] != path[i]) ++at;
        if (at >= chain.size()) return false;
        ++at;
    }
    return true;
}

bool ShownText(const GameObject& o, std::string& text) {
    if (auto* t = o.GetComponent<Text>()) {
        text = t->text();
        return true;
    }
    if (auto* f = o.GetComponent<InputField>()) {
        text = f->text();
        return true;
    }
    if (auto* d = o.GetComponent<Dropdown>()) {
        // An index outside the options still counts as shown text, but empty.
        bool chosen = d->value() >= 0 && size_t(d->value()) < d->options().size();
        text = chosen ? d->options()[size_t(d->value())] : "";
        return true;
    }
    if (o.GetComponent<Button>())
        if (auto* t = o.GetComponentInChildren<Text>()) {
            text = t->text();
            return true;
        }
    return false;
}

void PresentedFrame::SetRecording(bool on) { R().on = on; }
bool PresentedFrame::Recording() { return R().on; }

void PresentedFrame::Record() {
    // While recording is off the previous record stays and TextsOf keeps answering from it.
    if (!R().on) return;
    // Written over the last frame's record in place: a screen shows mostly the same objects frame
    // after frame, so their names and texts go into strings that already have room for them.
    std::vector<Shown>& shown = R().shown;
    size_t count = 0;
    SceneManager::ForEachActiveObject([&shown, &count](GameObject& o) {
        if (InTemplate(o)) return;
        if (count == shown.size()) shown.emplace_back();
        Shown& s = shown[count];
        // The slot is claimed only by ++count below, so an object without text leaves it for the
        // next one.
        if (!ShownText(o, s.text)) return;
        size_t depth = 0;
        for (const GameObject* p = &o; p; p = p->parent(), ++depth) {
            if (depth == s.chain.size()) s.chain.emplace_back();
            s.chain[depth].assign(p->name());
        }
        // Drops names left over from a deeper object that used this slot in an earlier frame.
        s.chain.resize(depth);
        ++count;
    });
    shown.resize(count);
}

std::vector<std::string> PresentedFrame::TextsOf(const std::string& path) {
    std::vector<std::string> parts = SplitNamePath(path), texts;
    for (const Shown& s : R().shown)
        if (MatchesNamePath(parts, s.chain)) texts.push_back(s.text);
    return texts;
}

// Also turns recording off, as the flag is part of the replaced state.
void PresentedFrame::Reset() { R() = Presented{}; }

} // namespace engine
