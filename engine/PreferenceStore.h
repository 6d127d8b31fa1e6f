#pragma once
// The persistent key-value store of 32-bit integers and strings.
// Absent integers read as 0, absent strings as "". Every Set is durable
// before it returns (its own transaction), so a crash or power loss loses
// nothing that was reported written.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    // Returns false when the write could not be made durable (it is logged).
    // A store on disk then holds the new value in memory, read back as
    // written, and tries it again until the disk takes it (see Refresh).
    [[nodiscard]] virtual bool SetInt(const std::string& key, int32_t value) = 0;
    [[nodiscard]] virtual bool SetString(const std::string& key, const std::string& value) = 0;

    // A read-change-write: `change` reads and writes through the store it is
    // handed, and returns false to keep none of its writes. Its reads see
    // every write committed before it, by this process or another copy of
    // the game on the same file, and no other write comes between its reads
    // and its writes, which are kept all together or not at all.
    // Returns false when they could not be kept (logged); they then wait as a
    // refused write does.
    using ChangeFunction = std::function<bool(PreferenceStore&)>;
    [[nodiscard]] virtual bool Change(const ChangeFunction& change);

    // A number that moves whenever the values this store holds change (its own
    // writes, another copy's changes once they are read in), and is never
    // shared by two stores: the same number means the same values, so a
    // caller may keep what it read. It asks the file nothing. A store that
    // cannot tell answers kNoRevision, and is read every time.
    static constexpr uint64_t kNoRevision = 0;
    virtual uint64_t Revision() const { return kNoRevision; }

    // Reads in what another copy of the game changed in the store's file, if
    // it did: reads themselves take values from memory and never ask the
    // file. Cheap when nothing changed (a counter in shared memory). Writes
    // the disk refused are tried again here, at most every kRetryInterval.
    virtual void Refresh() {}
    static constexpr double kRetryInterval = 2.0; // seconds

    // The store the game uses; tests install their own.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

protected:
    // A revision no store had before.
    static uint64_t NewRevision();
};

// The store one change sees: its own writes first, then the store beneath.
// Each write passes through `write`, which may refuse it; the accepted ones
// are kept here until they are applied to the store beneath.
class StagedPreferences final : public PreferenceStore {
public:
    using Value = std::variant<int32_t, std::string>;
    using Write = std::function<bool(const std::string& key, const Value& value)>;
    StagedPreferences(PreferenceStore& beneath, Write write);

    int32_t GetInt(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    bool SetInt(const std::string& key, int32_t value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    // Already inside one: a nested change is part of it.
    bool Change(const ChangeFunction& change) override { return change(*this); }

    // Some write was refused: the change as a whole must not be kept.
    bool Refused() const { return refused_; }
    bool Empty() const { return staged_.empty(); }
    // False when the store refused one of the writes.
    [[nodiscard]] bool ApplyTo(PreferenceStore& store) const;

private:
    bool Stage(const std::string& key, Value value);

    PreferenceStore& beneath_;
    Write write_;
    // By key and kind (0 int, 1 string), as the store keeps them apart.
    std::map<std::pair<std::string, size_t>, Value> staged_;
    bool refused_ = false;
};

// A store held only in memory (tests, and the fallback when no file can be used).
std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();

// What went wrong with keeping the player's data, for the game to tell the
// player once in its own words (the debug log has the details).
enum class StoreProblem {
    MovedAside,  // the file failed its check, was kept under another name and a fresh one started
    NotKept,     // no file can be used: this session is kept in memory only
    WriteFailed, // a write was refused by the file (read-only, locked, gone); it is tried again
    DiskFull,    // a write was refused by the disk (full, or failing); it is tried again
    KeptAgain,   // every refused write has since been kept
};

// Records a problem; one of each kind is enough for the player, until
// KeptAgain ends the refused writes (told only when one was told).
void ReportStoreProblem(StoreProblem problem);
// The problems reported and not taken yet, oldest first.
std::vector<StoreProblem> TakeNewStoreProblems();

} // namespace engine
