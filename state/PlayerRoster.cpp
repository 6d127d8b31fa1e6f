#include "state/PlayerRoster.h"

#include <filesystem>
#include <memory>
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "locale/LanguageController.h"
#include "state/GameController.h"

namespace kalova {
namespace {

struct Roster {
    std::string firstPath;
    // The first profile while another player plays; while the first plays,
    // the list is read and written through the game's own store of that file
    // (one connection to a file, so no second copy of its values goes stale).
    std::unique_ptr<engine::PreferenceStore> first;
    PlayerRoster::ProfileOpener open;
    int current = 0;
    bool Started() const { return !firstPath.empty(); }
    engine::PreferenceStore& List() { return first ? *first : engine::PreferenceStore::Current(); }
};

Roster& Installed() {
    static Roster roster;
    return roster;
}

std::string Key(const char* family, int index) { return family + std::to_string(index); }

std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

int Count(engine::PreferenceStore& first) { return 1 + std::max(0, first.GetInt("playerCount")); }
int Count(Roster& r) { return r.Started() ? Count(r.List()) : 1; }

std::string PathOf(Roster& r, int index) {
    if (index == 0) return r.firstPath;
    // Only a plain file name is kept: the list never sends the game outside the profile's folder.
    const std::filesystem::path file = std::filesystem::path(r.List().GetString(PlayerRoster::FileKey(index))).filename();
    return file.empty() ? "" : (std::filesystem::path(r.firstPath).parent_path() / file).string();
}

std::string NameOf(Roster& r, int index) {
    if (index == r.current) return GameController::GetUserName(); // what the one playing shows
    std::string name = index == 0 ? r.List().GetString("userName") : r.List().GetString(Key("playerName_", index));
    return name.empty() ? LanguageController::GetString("default_player") : name;
}

// "prefs-player-2.db" beside "prefs.db": a name no file has yet.
std::string NewFileName(Roster& r) {
    const std::filesystem::path first(r.firstPath);
    for (int index = Count(r);; ++index) {
        const std::string name = PlayerRoster::FileNameBeside(r.firstPath, index);
        std::error_code ec;
        if (!std::filesystem::exists(first.parent_path() / name, ec) && !ec) return name;
        if (index > 1000) return "";
    }
}

// What GameController keeps of a player in memory, read again from their profile.
void ReloadPlayer() {
    GameController::GetUserName();
    GameController::LoadUserCoin();
    GameController::LoadScoresArray();
    GameController::LoadLockedArray();
    GameController::CalculateScoreAndTitle();
    GameController::LoadDuelHistory();
    GameController::GetPlayer1();
    GameController::GetPlayer2();
}

} // namespace

void PlayerRoster::Start(const std::string& firstPath, ProfileOpener open) {
    Roster& r = Installed();
    r = Roster{};
    if (firstPath.empty()) return;
    r.firstPath = firstPath;
    r.open = std::move(open);
    const int chosen = r.List().GetInt("playerChosen");
    if (chosen > 0 && chosen < Count(r) && !Choose(chosen))
        engine::Log::Write("players: player " + std::to_string(chosen) + " could not be opened; the first plays");
}

void PlayerRoster::Stop() { Installed() = Roster{}; }

std::vector<PlayerRoster::Player> PlayerRoster::List() {
    Roster& r = Installed();
    if (!r.Started()) return {{GameController::GetUserName(), ""}};
    std::vector<Player> players;
    for (int i = 0; i < Count(r); ++i) players.push_back({NameOf(r, i), PathOf(r, i)});
    return players;
}

int PlayerRoster::Current() { return Installed().current; }

bool PlayerRoster::Choose(int index) {
    Roster& r = Installed();
    if (!r.Started() || index < 0 || index >= Count(r)) return false;
    if (index == r.current) return true;
    const std::string path = PathOf(r, index);
    // Opened while the game's store still reads the first profile, so it starts from what that one wrote.
    if (index != 0 && !r.first) r.first = engine::OpenSqlitePreferenceStore(r.firstPath);
    if (path.empty() || !r.open(path)) {
        if (r.current == 0) r.first.reset();
        return false;
    }
    r.current = index;
    if (index == 0) r.first.reset();
    if (!r.List().SetInt("playerChosen", index)) engine::Log::Write("players: the chosen player is not kept");
    ReloadPlayer();
    return true;
}

int PlayerRoster::Add(const std::string& typed) {
    Roster& r = Installed();
    const std::string name = Trimmed(typed);
    const int count = Count(r);
    if (!r.Started() || name.empty() || count >= kMostPlayers || IndexOfName(name) >= 0) return -1;
    const std::string file = NewFileName(r);
    if (file.empty()) return -1;
    const std::string path = (std::filesystem::path(r.firstPath).parent_path() / file).string();
    {
        // The new profile starts with its name and the language of the one who made it.
        std::unique_ptr<engine::PreferenceStore> store = engine::OpenSqlitePreferenceStore(path);
        const std::string language = engine::PreferenceStore::Current().GetString("Language");
        if (!store->SetString("userName", name) || (!language.empty() && !store->SetString("Language", language)))
            return -1;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) { // the store fell back to memory: nothing of the player would last
        engine::Log::Write("players: no profile file could be made for " + name);
        return -1;
    }
    const bool kept = r.List().Change([&](engine::PreferenceStore& s) {
        return s.SetString(FileKey(count), file) && s.SetString(Key("playerName_", count), name) &&
               s.SetInt("playerCount", count);
    });
    if (!kept) {
        engine::Log::Write("players: " + name + " could not be added to the list");
        return -1;
    }
    return count;
}

int PlayerRoster::IndexOfName(const std::string& name) {
    const std::vector<Player> players = List();
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].name == name) return int(i);
    return -1;
}

std::string PlayerRoster::OtherPlayersPath(const std::string& name) {
    Roster& r = Installed();
    if (!r.Started()) return "";
    const int index = IndexOfName(name);
    return index < 0 || index == r.current ? "" : PathOf(r, index);
}

void PlayerRoster::CurrentRenamed(const std::string& name) {
    Roster& r = Installed();
    // The first player's name is its own "userName", read from its file.
    if (!r.Started() || r.current == 0) return;
    if (!r.List().SetString(Key("playerName_", r.current), name))
        engine::Log::Write("players: the new name is not kept in the list");
}

std::vector<std::string> PlayerRoster::ListedFiles(engine::PreferenceStore& first) {
    std::vector<std::string> files;
    for (int i = 1; i < Count(first); ++i)
        files.push_back(std::filesystem::path(first.GetString(FileKey(i))).filename().string());
    return files;
}

std::string PlayerRoster::FileKey(int index) { return Key("playerFile_", index); }

std::string PlayerRoster::FileNameBeside(const std::string& firstFile, int index) {
    const std::filesystem::path first(firstFile);
    return first.stem().string() + "-player-" + std::to_string(index + 1) + first.extension().string();
}

} // namespace kalova
