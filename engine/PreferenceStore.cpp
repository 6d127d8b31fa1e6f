#include "engine/PreferenceStore.h"

#include <unordered_map>

namespace engine {
namespace {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int32_t GetInt(const std::string& key) override {
        auto found = ints_.find(key);
        return found == ints_.end() ? 0 : found->second;
    }
    std::string GetString(const std::string& key) override {
        auto found = strings_.find(key);
        return found == strings_.end() ? std::string() : found->second;
    }
    bool SetInt(const std::string& key, int32_t value) override {
        ints_[key] = value;
        return true;
    }
    bool SetString(const std::string& key, const std::string& value) override {
        strings_[key] = value;
        return true;
    }

private:
    // Two maps, as the platform's store keeps an int and a string under one key apart.
    std::unordered_map<std::string, int32_t> ints_;
    std::unordered_map<std::string, std::string> strings_;
};

std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

PreferenceStore& PreferenceStore::Current() {
    if (!Installed()) Installed() = MakeMemoryPreferenceStore();
    return *Installed();
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { Installed() = std::move(store); }

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

} // namespace engine
