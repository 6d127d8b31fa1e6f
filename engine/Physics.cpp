/*
 * Keeps one process-wide list of registered shapes and one of the trigger pairs that overlap at
 * present. Ray casts walk the first list. UpdateContacts compares each pair's fresh overlap with
 * what the second list remembers, and that memory is what turns a state into enter and exit
 * events. Unregister clears a shape from both lists, so neither keeps a pointer to it.
 */
#include "engine/Physics.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Contact = std::pair<const Collider*, const Collider*>;

struct World {
    std::vector<Collider*> colliders;
    std::vector<Contact> contacts; // pairs of a trigger volume and a shape inside it, lower address first
};

World& W() {
    static World w;
    return w;
}

// One order for both directions, so a pair finds the same entry whichever of its two shapes moved.
Contact Key(const Collider& a, const Collider& b) { return &a < &b ? Contact{&a, &b} : Contact{&b, &a}; }

bool Live(const Collider& c) { return c.attached() && c.IsActiveAndEnabled(); }

} // namespace

void Physics::Register(Collider& c) {
    auto& list = W().colliders;
    if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

void Physics::Unregister(Collider& c) {
    // A shape that goes away leaves its volumes without a report, as a destroyed body does.
    auto& list = W().colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    auto& contacts = W().contacts;
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [&c](const Contact& k) { return k.first == &c || k.second == &c; }),
                   contacts.end());
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    bool found = false;
    for (Collider* c : W().colliders) {
        RaycastHit h;
        if (c->isTrigger || !Live(*c) || !c->Raycast(ray, maxDistance, h)) continue;
        // The first hit is taken whatever the caller left in hit; later ones must be strictly
        // nearer, so on a tie the shape registered earlier wins. A miss leaves hit untouched.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    }
    return found;
}

void Physics::UpdateContacts(GameObject& moved) {
    // A copy: listeners may hide or destroy objects, which changes the list.
    std::vector<Collider*> all = W().colliders;
    for (Collider* mine : all) {
        if (&mine->gameObject() != &moved) continue;
        for (Collider* other : all) {
            if (&other->gameObject() == &moved || !(mine->isTrigger || other->isTrigger)) continue;
            // Either may have gone in the meantime.
            auto& live = W().colliders;
            if (std::find(live.begin(), live.end(), mine) == live.end()) break;
            if (std::find(live.begin(), live.end(), other) == live.end()) continue;
            if (!Live(*mine) || !Live(*other)) continue;
            Contact key = Key(*mine, *other);
            auto& contacts = W().contacts;
            auto it = std::find(contacts.begin(), contacts.end(), key);
            bool was = it != contacts.end();
            bool now = mine->Overlaps(*other);
            // Only a change is reported: a shape that stays inside for ten updates gives one enter
            // at the start and one exit when it leaves.
            if (was == now) continue;
            // The record is settled before the listeners run, so a listener that leads back here
            // does not report the same change again, and the iterator is used before they can
            // alter the list.
            if (now)
                contacts.push_back(key);
            else
                contacts.erase(it);
            ForEachListener<TriggerListener>(other->gameObject(), [&](TriggerListener& l) {
                now ? l.OnTriggerEnter(*mine) : l.OnTriggerExit(*mine);
            });
            ForEachListener<TriggerListener>(mine->gameObject(), [&](TriggerListener& l) {
                now ? l.OnTriggerEnter(*other) : l.OnTriggerExit(*other);
            });
        }
    }
}

} // namespace engine
