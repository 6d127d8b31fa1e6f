/*
 * Compares the store's revision with the last one seen on every Update and runs the callback when
 * they differ.
 */
#include "ui/ProfileWatch.h"
#include "engine/PreferenceStore.h"

namespace kalova::ui {

void ProfileWatch::Add(engine::GameObject& holder, std::function<void()> refresh) {
    ProfileWatch& watch = holder.AddComponent<ProfileWatch>();
    watch.refresh_ = std::move(refresh);
    // Starting at the current revision means Add itself causes no refresh; the caller shows the
    // first values.
    watch.seen_ = engine::PreferenceStore::Current().Revision();
}

void ProfileWatch::Update() {
    const uint64_t revision = engine::PreferenceStore::Current().Revision();
    if (revision == seen_) return;
    // Noted before the callback runs, so a change made during it is noticed on the next Update.
    seen_ = revision;
    if (refresh_) refresh_();
}

} // namespace kalova::ui
