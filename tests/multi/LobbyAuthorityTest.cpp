// Who may change what: a command runs on the host only when it comes from
// the owner its rule names. Every other sender changes nothing, seen on the
// host's own screen and state.
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include "engine/SceneManager.h"
#include "multi/settings/MultiOnlineScript.h"
#include "state/GameController.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

using LobbyAuthority = LobbyFixture;

// Everything a refused command could alter, in one value whose defaulted == compares field by
// field. The texts are what the host's screen shows, the ints and mode are the game's static state
// behind them, and hostRows would give away a row that had changed hands.
struct HostView {
    std::string names[2], ids[2], mode, level, winScore;
    engine::Color colours[2];
    QuestionMode intMode;
    int intLevel, intMaxScore;
    size_t hostRows;
    friend bool operator==(const HostView&, const HostView&) = default;
};

// Takes one snapshot of the host, sends each forbidden command from a real peer and expects the
// snapshot to hold; then the owner sends the same kind of command, to show that commands do arrive
// and that the refusals were not just silence.
TEST_F(LobbyAuthority, OnlyTheOwnerOfARowAndTheHostOfTheSettingsChangeThem) {
    HostGame("Ann");
    Peer& bea = JoinPeer("Bea");
    Peer& outsider = AddPeer(false); // connected, but never a player of the lobby
    outsider.Join("lobby");
    Run(0.3);
    ASSERT_TRUE(outsider.session.IsClientActive());
    // The outsider sees the rows of Ann and Bea but adds none. Both must have reached it by now,
    // since its attempts below dereference RowInSlot(0) and RowInSlot(1) unchecked.
    ASSERT_EQ(outsider.Rows().size(), 2u);

    // Reads screen and state afresh on each call, so the same lambda gives the snapshot before and
    // after.
    auto view = [this] {
        HostView v;
        for (int i = 0; i < 2; ++i) {
            v.names[i] = Value("text playerRow" + std::to_string(i) + "/nameInput");
            v.ids[i] = RowAt(i).playerId;
            v.colours[i] = ColourOf("playerRow" + std::to_string(i) + "/colorButton");
        }
        v.mode = Value("text textMode");
        v.level = Value("text textLevel");
        v.winScore = Value("text inputMaxScore");
        v.intMode = GameController::intMode;
        v.intLevel = GameController::intLevel;
        v.intMaxScore = GameController::intMaxScore;
        v.hostRows = Lobby().Session()->LocalLobbyPlayers().size();
        return v;
    };
    // Taken only once the outsider has joined, so that its arrival cannot count as a change.
    const HostView before = view();

    struct Attempt {
        const char* what;
        std::function<void()> send;
    };
    // Each lambda looks up its row when it runs, not when the table is built. Mode 3, level 7 and
    // score 55 differ from the host's values, and mode and level lie within the accepted ranges,
    // so the sender is the only reason left to refuse them.
    const Attempt refused[] = {
        {"a player renames the host's row", [&] { bea.RowInSlot(0)->SendName("Mallory"); }},
        {"a player recolours the host's row", [&] { bea.RowInSlot(0)->SendColorChange(); }},
        {"a player sets the host's id", [&] { bea.RowInSlot(0)->SendId("Mallory"); }},
        {"a player takes the host's row", [&] { bea.OwnRow()->SendSetAuthority(bea.RowInSlot(0)->NetId()); }},
        {"a player sets mode and level", [&] { bea.settings.SendModeLevel(3, 7); }},
        {"a player sets the win score", [&] { bea.settings.SendMaxScore(55); }},
        {"an outsider renames the host's row", [&] { outsider.RowInSlot(0)->SendName("Mallory"); }},
        {"an outsider renames a player", [&] { outsider.RowInSlot(1)->SendName("Mallory"); }},
        {"an outsider sets the win score", [&] { outsider.settings.SendMaxScore(55); }},
    };
    // Each attempt is compared with the same first snapshot, so one that got through would make
    // the following ones fail too: the first failure is the one to read.
    for (const Attempt& attempt : refused) {
        attempt.send();
        Run(0.2);
        EXPECT_TRUE(view() == before) << attempt.what;
    }
    EXPECT_TRUE(bea.session.IsClientActive()) << "a few refused commands do not cost the connection";

    // The owner itself is heard.
    bea.OwnRow()->SendName("Bea2");
    Run(0.2);
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bea2");
    // Blanks around a sent name go; a name of blanks only keeps the one the player had.
    bea.OwnRow()->SendName("\u00A0Bea3\u3000");
    Run(0.2);
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bea3");
    bea.OwnRow()->SendName("\u2003\u00A0");
    Run(0.2);
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bea3");
    // Control characters go, C0, DEL and C1 alike, and the host keeps what shows.
    const std::pair<const char*, const char*> names[] = {
        {"\x01\x07\x1b[31mX\x08\x7f", "[31mX"},
        {"\xc2\x85"
         "Bea\xc2\x9f"
         "4",
         "Bea4"},
        {"\x01\x02\x1b", "Bea4"}, // nothing left to show: the old name stays
    };
    // Only the escape byte of "\x1b[31m" is a control character, so the printable "[31m" stays.
    // The order matters: the last entry expects the "Bea4" set by the one before. The split
    // literals keep the B of "Bea" and the 4 from being read as further hex digits.
    for (const auto& [sent, kept] : names) {
        bea.OwnRow()->SendName(sent);
        Run(0.2);
        EXPECT_EQ(Value("text playerRow1/nameInput"), kept) << kept;
        EXPECT_EQ(bea.RowInSlot(1)->playerName.Get(), kept) << "as every device shows it";
    }
}

TEST_F(LobbyAuthority, TheHostGivesEveryPlayerAnIdOfItsOwnThatNoPlayerCanTake) {
    HostGame("Ann");
    Peer& bea = JoinPeer("Bea");
    Peer& cy = JoinPeer("Cy"); // neither peer has a device token
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) ids.insert(RowAt(i).playerId.Get());
    EXPECT_EQ(ids.size(), 3u) << "every player its own id";
    EXPECT_EQ(ids.count(""), 0u) << "and never an empty one";

    // Copied before the theft, so the checks below compare with the ids as they were given.
    const std::string annId = RowAt(0).playerId.Get(), beaId = RowAt(1).playerId.Get();
    bea.OwnRow()->SendId(annId); // the host's id, stolen
    cy.OwnRow()->SendId("");
    Run(0.3);
    EXPECT_EQ(RowAt(1).playerId.Get(), beaId);
    // Read through Cy, who is neither the host nor the sender, to show that the stolen id was not
    // passed on either.
    EXPECT_EQ(cy.RowInSlot(1)->playerId.Get(), beaId) << "as every device sees it";
    EXPECT_EQ(cy.RowInSlot(0)->playerId.Get(), annId);
}

// Calls the command methods directly on the host's own component, where the sender is no ground
// for refusal and only the values can be.
TEST_F(LobbyAuthority, TheHostsOwnSettingsCommandsAreRangeChecked) {
    HostGame("Ann");
    MultiOnlineScript* settings = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (auto* s = o.GetComponent<MultiOnlineScript>()) settings = s;
    });
    ASSERT_NE(settings, nullptr);
    // Pairs of mode and level, each with one value just outside its range and the other a valid 0:
    // modes run from 0 to 4, levels from 0 to 9.
    const int cases[][2] = {{5, 0}, {-1, 0}, {0, 10}, {0, -1}};
    for (const auto& c : cases) {
        settings->CmdModeLevelChanged(c[0], c[1]);
        EXPECT_EQ(GameController::intMode, QuestionMode::Choice) << c[0] << "," << c[1];
        EXPECT_EQ(GameController::intLevel, 0) << c[0] << "," << c[1];
    }
    settings->CmdMaxScoreChanged(0);
    EXPECT_EQ(GameController::intMaxScore, 10);
    // The highest valid pair is accepted, so the range check does not refuse everything. Levels
    // count from 0, hence index 9 shows as "Level 10".
    settings->CmdModeLevelChanged(4, 9);
    EXPECT_EQ(Value("text textMode"), "Memorize Number");
    EXPECT_EQ(Value("text textLevel"), "Level 10");
}

} // namespace
} // namespace kalova::testing
