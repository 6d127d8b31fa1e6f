#include "state/AnswerEvent.h"
#include <map>

namespace kalova {
namespace {

std::map<int, AnswerEvents::Listener>& Listeners() {
    static std::map<int, AnswerEvents::Listener> listeners;
    return listeners;
}
int nextId = 1;

} // namespace

int AnswerEvents::Subscribe(Listener listener) {
    int id = nextId++;
    Listeners().emplace(id, std::move(listener));
    return id;
}

void AnswerEvents::Unsubscribe(int id) { Listeners().erase(id); }

void AnswerEvents::Publish(const AnswerEvent& event) {
    // A listener may unsubscribe while it is told: walk a copy.
    auto listeners = Listeners();
    for (auto& [id, listener] : listeners) listener(event);
}

void AnswerEvents::Reset() { Listeners().clear(); }

} // namespace kalova
