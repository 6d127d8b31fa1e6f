#pragma once
// The persistent key-value store of 32-bit integers and strings.
// Absent integers read as 0, absent strings as "". Every Set is durable
// before it returns (its own transaction), so a crash or power loss loses
// nothing that was reported written.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    // Returns false when the write could not be made durable (it is logged);
    // the stored value is then what it was before.
    virtual bool SetInt(const std::string& key, int32_t value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;

    // The store the game uses; tests install their own.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
};

// A store held only in memory (tests, and the fallback when no file can be used).
std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();

} // namespace engine
