/*
 * Keeps preferences in memory, stages the writes of one change, and queues storage problems for
 * the game to collect. A change reads its own staged writes first, then the store beneath, which
 * receives them only once the change has returned true with none refused. Revisions come from one
 * process-wide counter, so a reader can tell both stores and their states apart.
 */
#include "engine/PreferenceStore.h"

#include <atomic>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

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
        revision_ = NewRevision();
        return true;
    }
    bool SetString(const std::string& key, const std::string& value) override {
        strings_[key] = value;
        revision_ = NewRevision();
        return true;
    }
    uint64_t Revision() const override { return revision_; }

private:
    // Taken at construction too, so a value kept from an earlier store is read again once this one
    // is installed.
    uint64_t revision_ = NewRevision();
    // Two maps, as the platform's store keeps an int and a string under one key apart.
    std::unordered_map<std::string, int32_t> ints_;
    std::unordered_map<std::string, std::string> strings_;
};

std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// Problems come from the game thread and from the answer log's writer.
struct ProblemBoard {
    std::mutex mutex;
    std::set<StoreProblem> told;
    std::vector<StoreProblem> fresh;
};

ProblemBoard& Problems() {
    static ProblemBoard board;
    return board;
}

} // namespace

// With no write filter nothing is refused while staging: a `change` that returns false drops its
// writes and still yields true here.
bool PreferenceStore::Change(const ChangeFunction& change) {
    StagedPreferences staged(*this, nullptr);
    if (change(staged) && !staged.Refused()) return staged.ApplyTo(*this);
    return !staged.Refused();
}

uint64_t PreferenceStore::NewRevision() {
    // Raised before use, so the first number given is 1 and kNoRevision (0) keeps its meaning.
    static std::atomic<uint64_t> last{kNoRevision};
    return ++last;
}

PreferenceStore& PreferenceStore::Current() {
    if (!Installed()) Installed() = MakeMemoryPreferenceStore();
    return *Installed();
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { Installed() = std::move(store); }

StagedPreferences::StagedPreferences(PreferenceStore& beneath, Write write)
    : beneath_(beneath), write_(std::move(write)) {}

int32_t StagedPreferences::GetInt(const std::string& key) {
    // The slot's second half is the variant's index, so a string staged under the same key is not
    // found and std::get meets the right type.
    auto found = staged_.find({key, 0});
    return found == staged_.end() ? beneath_.GetInt(key) : std::get<int32_t>(found->second);
}

std::string StagedPreferences::GetString(const std::string& key) {
    auto found = staged_.find({key, 1});
    return found == staged_.end() ? beneath_.GetString(key) : std::get<std::string>(found->second);
}

bool StagedPreferences::SetInt(const std::string& key, int32_t value) { return Stage(key, value); }

bool StagedPreferences::SetString(const std::string& key, const std::string& value) { return Stage(key, value); }

bool StagedPreferences::Stage(const std::string& key, Value value) {
    // One refusal marks the whole change, even if the caller ignores the false.
    if (write_ && !write_(key, value)) {
        refused_ = true;
        return false;
    }
    staged_[{key, value.index()}] = std::move(value);
    return true;
}

bool StagedPreferences::ApplyTo(PreferenceStore& store) const {
    bool applied = true;
    // `applied` stands last in each &&, so later writes are still tried after one fails.
    for (const auto& [slot, value] : staged_) {
        if (const auto* number = std::get_if<int32_t>(&value))
            applied = store.SetInt(slot.first, *number) && applied;
        else
            applied = store.SetString(slot.first, std::get<std::string>(value)) && applied;
    }
    return applied;
}

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

void ReportStoreProblem(StoreProblem problem) {
    ProblemBoard& board = Problems();
    std::lock_guard lock(board.mutex);
    // WriteFailed, WriteFailed, KeptAgain, WriteFailed queues the first, third and fourth;
    // KeptAgain with no refusal told queues nothing.
    if (problem == StoreProblem::KeptAgain) {
        // A later refusal is news again.
        const size_t ended = board.told.erase(StoreProblem::WriteFailed) + board.told.erase(StoreProblem::DiskFull);
        if (ended > 0) board.fresh.push_back(problem);
    } else if (board.told.insert(problem).second) {
        board.fresh.push_back(problem);
    }
}

std::vector<StoreProblem> TakeNewStoreProblems() {
    ProblemBoard& board = Problems();
    std::lock_guard lock(board.mutex);
    // Empties the queue but not `told`, so a problem already taken is not queued again.
    return std::exchange(board.fresh, {});
}

} // namespace engine
