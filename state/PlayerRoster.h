#pragma once
// The players of one device ("Who is playing?"). Each player keeps all they
// own, name, coins, bests, calm bests, titles and every answer, in a profile
// file of their own, so every figure and report is theirs alone and every
// stored key keeps the meaning it always had. The device's first profile is
// the first player, exactly as an earlier build left it; beside its own keys
// it holds the list of the others ("playerCount", "playerFile_N",
// "playerName_N" for N from 1, and "playerChosen"). Without a profile file
// (tests, a profile kept in memory) the device has its one player.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace kalova {

class PlayerRoster {
public:
    static constexpr int kMostPlayers = 6;

    struct Player {
        std::string name;
        std::string path; // the player's profile file
    };
    // Installs the profile at a path as the game's (store, leaderboard,
    // answers); false when it cannot be used.
    using ProfileOpener = std::function<bool(const std::string& path)>;

    // Reads the list kept in the first profile at `firstPath`, whose profile
    // is installed already, and goes on with the player chosen last.
    static void Start(const std::string& firstPath, ProfileOpener open);
    // Forgets the list (tests).
    static void Stop();

    static std::vector<Player> List();
    static int Current();
    // Makes player `index` the one playing and reloads what the game keeps of
    // them in memory; false (nothing changed) when their profile cannot be opened.
    static bool Choose(int index);
    // A new player of that name (trimmed); their index, or -1 when the name
    // is empty or taken, the device has kMostPlayers, or nothing can be kept.
    static int Add(const std::string& name);
    // The device's player of that name, -1 for none (a guest's name in a duel).
    static int IndexOfName(const std::string& name);
    // The profile that keeps `name`'s answers when they are a player of this
    // device other than the one playing; "" otherwise.
    static std::string OtherPlayersPath(const std::string& name);
    // Keeps the list's copy of the current player's name in step.
    static void CurrentRenamed(const std::string& name);

    // The other players' profile files as the first profile `first` lists
    // them (plain names, in the first profile's folder), for player 1 on.
    static std::vector<std::string> ListedFiles(engine::PreferenceStore& first);
    // The key under which the first profile names player `index`'s file.
    static std::string FileKey(int index);
    // The name a new player's file takes beside the first profile's file
    // `firstFile` when they are player `index` ("prefs-player-2.db" for 1).
    static std::string FileNameBeside(const std::string& firstFile, int index);
};

} // namespace kalova
