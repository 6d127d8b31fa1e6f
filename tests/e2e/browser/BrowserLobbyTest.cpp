// Browsers at a real host: the game binary hosts a room on its own loopback
// block, and WebSockets stand in for pages. What a browser is told and what
// the host's screen shows are both checked; every wait is bounded.
#include <boost/asio/ip/tcp.hpp>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <vector>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"
#include "tests/e2e/browser/BrowserClient.h"

namespace kalova::testing {
namespace {

using nlohmann::json;

// Gives each test its own address block, preference file and host process, and leaves the host on
// the multiplayer screen with no room open. Tests call OpenRoom before they let browsers join.
// Members are destroyed in reverse order, so the process ends before its preference folder is
// removed and its address block is given up.
class BrowserLobby : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(net.Ok());
        std::vector<std::string> options{"--headless", "--live", "--prefs", prefs.path, "--seed", "5"};
        for (const std::string& option : net.GameOptions(0)) options.push_back(option);
        host = std::make_unique<GameProcess>(options);
        // The lobby shows this name for the host's own row, and tests look the row up by it.
        host->Ok("set-pref-string userName Ana");
        host->Ok("tap buttonMulti");
        host->Ok("until scene MultiScene 5");
    }

    // Waits for the browser button to show, so that a test connects only once the lobby is up.
    void OpenRoom() {
        host->Ok("tap buttonCreateHost");
        host->Ok("until visible buttonBrowserPage 5");
    }

    std::string Address() const { return net.Address(0); }
    uint16_t Port() const { return net.GamePort(); }

    // A browser that joined under `name`: its welcome is read.
    std::unique_ptr<BrowserClient> Join(const std::string& name, const std::string& token = "") {
        auto browser = std::make_unique<BrowserClient>(Address(), Port());
        // Only EXPECT works here, since a gtest ASSERT needs a function that returns void. The
        // caller gets a browser object even when the join failed.
        EXPECT_TRUE(browser->Ok());
        json join{{"type", "join"}, {"version", 1}, {"name", name}};
        if (!token.empty()) join["token"] = token;
        browser->Send(join);
        auto welcome = browser->NextOfType("welcome");
        EXPECT_TRUE(welcome) << name << " was not welcomed";
        // Kept by name for tests that look at a token or present it again; a second join under the
        // same name replaces the first token.
        if (welcome) tokens[name] = (*welcome)["token"];
        return browser;
    }

    // The next lobby view in which `check` holds.
    static std::optional<json> LobbyWhere(BrowserClient& browser, const std::function<bool(const json&)>& check) {
        // The type is tested first because other messages need not have `players`, and indexing a
        // const json by a missing key is undefined.
        return browser.Next([&](const json& m) { return m.value("type", "") == "lobby" && check(m["players"]); });
    }

    // The pointer leads into `players`, so it holds only as long as that json lives unchanged.
    // Null when nobody has the name.
    static const json* PlayerNamed(const json& players, const std::string& name) {
        for (const json& p : players)
            if (p["name"] == name) return &p;
        return nullptr;
    }

    // The QR code drawn by the lobby, read back by a scanner from the host's own screenshot.
    void ExpectQrCodeOf(const std::string& text) {
        // A machine without the scanner logs a note and goes on with the rest of the test.
        if (std::system("command -v zbarimg > /dev/null") != 0) {
            GTEST_LOG_(INFO) << "zbarimg missing: the QR code is not read back (scripts/setup.sh installs zbar-tools)";
            return;
        }
        // The large code, the one shown to the class.
        host->Ok("tap buttonBrowserPage");
        host->Ok("until visible panelBrowserPage 5");
        std::string shot = prefs.folder + "/lobby.png";
        // The screenshot has to be taken while the panel is up; closing it afterwards gives the
        // lobby back to the test that called.
        host->Ok("screenshot " + shot);
        host->Ok("tap buttonCloseBrowserPage");
        FILE* scan = popen(("zbarimg -q --raw " + shot + " 2>/dev/null").c_str(), "r");
        ASSERT_TRUE(scan);
        char line[512] = {};
        // When nothing is decoded there is no line to read, so the text stays empty and the
        // comparison fails. With --raw the scanner prints the bare content and a newline, hence
        // the newline in the expected text.
        std::string read = fgets(line, sizeof line, scan) ? line : "";
        pclose(scan);
        EXPECT_EQ(read, text + "\n");
    }

    LoopbackNetwork net;
    TempPrefs prefs;
    std::unique_ptr<GameProcess> host;
    std::map<std::string, std::string> tokens;
};

TEST_F(BrowserLobby, ThePageIsServedOnlyWhileARoomIsOpen) {
    EXPECT_FALSE(HttpGet(Address(), Port(), "/")) << "a host with no room open serves nothing";
    OpenRoom();
    std::string page = "http://" + Address() + ":" + std::to_string(Port()) + "/";
    EXPECT_EQ(host->Value("text textBrowserPage"), page);
    ExpectQrCodeOf(page);

    auto index = HttpGet(Address(), Port(), "/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_NE(index->body.find("<script src=\"kalova.js\">"), std::string::npos);
    // Only the start of the policy is compared, so directives after these two may change without
    // failing the test.
    EXPECT_NE(index->headers.find("Content-Security-Policy: default-src 'none'; script-src 'self'"), std::string::npos)
        << index->headers;
    auto texts = HttpGet(Address(), Port(), "/texts.js");
    ASSERT_TRUE(texts);
    EXPECT_NE(texts->body.find("lobby_START: \"MULAI\""), std::string::npos) << "the Indonesian texts are served";
    // Two targets climb out of the served folder, one with plain dots and one with percent-encoded
    // dots. The other two name files by paths the host does not serve.
    for (const char* outside : {"/../CMakeLists.txt", "/assets/Web/kalova.js", "/%2e%2e/etc/passwd", "/prefs.db"})
        EXPECT_EQ(HttpGet(Address(), Port(), outside)->status, 404) << outside;

    host->Ok("tap backButton");
    // The room is closed from the host's screen; the next request waits until the lobby is gone,
    // or it could still meet the open room.
    host->Ok("until hidden lobbyPanel 5");
    EXPECT_FALSE(HttpGet(Address(), Port(), "/")) << "the page goes with the room";
}

TEST_F(BrowserLobby, ABrowserIsARowWithItsColourMarkAndStart) {
    OpenRoom();
    auto budi = Join("Budi");
    EXPECT_TRUE(std::regex_match(tokens["Budi"], std::regex("[0-9a-f]{24}")));
    // Row 0 is the host's own, so the first browser to join lands in row 1.
    host->Ok("until text playerRow1/nameInput Budi 10");

    // Waits for the view with both players, since an earlier one may not hold them both.
    auto lobby = LobbyWhere(*budi, [](const json& players) { return players.size() == 2; });
    ASSERT_TRUE(lobby);
    const json* own = PlayerNamed((*lobby)["players"], "Budi");
    const json* ana = PlayerNamed((*lobby)["players"], "Ana");
    // Both pointers lead into `lobby`, which stays alive to the end of the test.
    ASSERT_TRUE(own && ana);
    EXPECT_TRUE((*own)["you"]);
    EXPECT_FALSE((*ana)["you"]);
    EXPECT_EQ((*own)["mark"], "") << "two players tell apart by colour";
    EXPECT_NE((*own)["colour"], "#ffffff") << "the host gave the row a colour";
    EXPECT_NE((*own)["colour"], (*ana)["colour"]);

    // Budi's readiness has to show in a lobby view before the host taps its own ready button, so
    // that the match starts with both players ready.
    budi->Send({{"type", "ready"}, {"ready", true}});
    ASSERT_TRUE(LobbyWhere(*budi, [](const json& p) { return (*PlayerNamed(p, "Budi"))["ready"] == true; }));
    host->Ok("tap playerRow0/readyButton");
    ASSERT_TRUE(budi->NextOfType("match", 20)) << "the match began for the browser";
    host->Ok("until scene MultiPlayScene 20");
}

TEST_F(BrowserLobby, ABrowserTheHostRemovesIsToldSoAndItsRowGoes) {
    OpenRoom();
    auto budi = Join("Budi");
    host->Ok("until text playerRow1/nameInput Budi 10");
    host->Ok("tap playerRow1/removePlayerButton");
    // The reason is read before the close is awaited, because ClosedByHost throws away every
    // message it meets.
    auto refused = budi->NextOfType("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["reason"], "kicked");
    EXPECT_TRUE(budi->ClosedByHost());
    host->Ok("until hidden playerRow1 10");
}

TEST_F(BrowserLobby, AJoinTheHostCannotTakeIsToldWhy) {
    OpenRoom();
    // Ana holds one of the two places and Budi takes the other, so Citra is the one too many.
    host->Ok("type inputMaxPlayers 2");
    auto budi = Join("Budi");
    host->Ok("until text playerRow1/nameInput Budi 10");
    BrowserClient late(Address(), Port());
    late.Send({{"type", "join"}, {"version", 1}, {"name", "Citra"}});
    json last;
    // Each message is stored in `last` while it is tested, so a failed wait can print what the
    // host said instead.
    auto refused = late.Next([&](const json& m) { return (last = m).value("type", "") == "refused"; });
    ASSERT_TRUE(refused) << "the last message: " << last.dump() << "; players " << host->Value("text inputMaxPlayers");
    EXPECT_EQ((*refused)["reason"], "full");
    EXPECT_TRUE(late.ClosedByHost());

    // The room is still full, yet the expected reason is the version: that is judged before the
    // free places are.
    BrowserClient future(Address(), Port());
    future.Send({{"type", "join"}, {"version", 2}, {"name", "Dewi"}});
    refused = future.NextOfType("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["reason"], "version");
}

TEST_F(BrowserLobby, HostileBrowsersLoseOnlyTheirOwnSocket) {
    OpenRoom();
    auto budi = Join("Budi");
    host->Ok("until text playerRow1/nameInput Budi 10");

    struct Hostile {
        const char* what;
        std::string text;
    } hostile[] = {
        {"not JSON", "{\"type\":\"join\",\"version\":1,"},
        {"a frame past the size limit", std::string(64 * 1024, ' ')},
        {"a request the page never makes", R"({"type":"score","player":"Budi","points":10})"},
        {"a blank name", R"({"type":"join","version":1,"name":"   "})"},
    };
    for (const Hostile& h : hostile) {
        BrowserClient intruder(Address(), Port());
        // The handshake must succeed first, so that the close seen below answers the text and not
        // the connection.
        ASSERT_TRUE(intruder.Ok()) << h.what;
        intruder.SendText(h.text);
        EXPECT_TRUE(intruder.ClosedByHost()) << h.what;
    }

    // A page of another site cannot open a socket at all.
    BrowserClient foreign(Address(), Port(), "http://quiz.example");
    // The host turns down the upgrade because of the Origin header, so the handshake fails and no
    // message is ever exchanged.
    EXPECT_FALSE(foreign.Ok());

    // A claim of Budi's token while Budi is there takes nothing from him: the claimant is a player of its own.
    BrowserClient thief(Address(), Port());
    thief.Send({{"type", "join"}, {"version", 1}, {"name", "Thief"}, {"token", tokens["Budi"]}});
    // Both players have to be in the same view: the newcomer gets a row of its own, and only that
    // row is marked as its own.
    auto view = LobbyWhere(thief, [](const json& p) { return PlayerNamed(p, "Thief") != nullptr; });
    ASSERT_TRUE(view);
    EXPECT_TRUE((*PlayerNamed((*view)["players"], "Thief"))["you"]);
    EXPECT_FALSE((*PlayerNamed((*view)["players"], "Budi"))["you"]);
    EXPECT_EQ(host->Value("text playerRow1/nameInput"), "Budi");
    ASSERT_TRUE(
        LobbyWhere(*budi, [](const json& p) { return PlayerNamed(p, "Budi") && (*PlayerNamed(p, "Budi"))["you"]; }));
}

TEST_F(BrowserLobby, AFloodOfConnectionsLeavesTheRoomOpenToOthers) {
    OpenRoom();
    boost::asio::io_context io;
    // Holds the sockets open, since destroying one closes it. Declared after `io`, so they are
    // destroyed before the context they use.
    std::vector<boost::asio::ip::tcp::socket> flood;
    for (int i = 0; i < 400; ++i) {
        boost::asio::ip::tcp::socket s(io);
        boost::system::error_code ec;
        s.connect({boost::asio::ip::make_address(Address()), Port()}, ec);
        // A refused connection is not a failure here; the host may turn some of the 400 away.
        // Those that get through send nothing.
        if (!ec) flood.push_back(std::move(s));
    }
    // The host's own screen still answers at once.
    EXPECT_EQ(host->Value("scene"), "MultiScene");
    // Closes every flood connection before Budi joins, so this checks that the host takes new
    // players after the flood, not during it.
    flood.clear();
    auto budi = Join("Budi");
    host->Ok("until text playerRow1/nameInput Budi 10");
}

} // namespace
} // namespace kalova::testing
