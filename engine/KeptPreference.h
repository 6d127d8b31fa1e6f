#pragma once
// A stored value that screens ask for many times a step, kept in memory: it
// is read from the store again only when the store's values changed (its
// revision moved), and every time from a store that cannot tell.
#include <string>
#include <type_traits>
#include "engine/PreferenceStore.h"

namespace engine {

template <typename T>
class KeptPreference {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>, "the store keeps these two");

public:
    explicit KeptPreference(std::string key) : key_(std::move(key)) {}

    const T& Get() {
        PreferenceStore& store = PreferenceStore::Current();
        const uint64_t revision = store.Revision();
        if (revision == PreferenceStore::kNoRevision || revision != revision_) {
            if constexpr (std::is_same_v<T, std::string>)
                value_ = store.GetString(key_);
            else
                value_ = store.GetInt(key_);
            revision_ = revision;
        }
        return value_;
    }

private:
    std::string key_;
    uint64_t revision_ = PreferenceStore::kNoRevision;
    T value_{};
};

} // namespace engine
