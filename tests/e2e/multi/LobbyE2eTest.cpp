// The lobby with one game process per device, on loopback only: each device
// has its own address in the test's own loopback block, all share the block's
// game and discovery ports, and beacons go to 127.255.255.255. Every wait is
// bounded.
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "multi/lobby/LobbyCanvas.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"

using kalova::testing::GameProcess;
using kalova::testing::LoopbackNetwork;
using kalova::testing::TempPrefs;

namespace {

struct Device {
    TempPrefs prefs;
    std::unique_ptr<GameProcess> game;
    Device(const LoopbackNetwork& net, int device) {
        std::vector<std::string> options{"--headless", "--live", "--prefs", prefs.path, "--seed", "5"};
        for (const std::string& option : net.GameOptions(device)) options.push_back(option);
        game = std::make_unique<GameProcess>(options);
    }
    GameProcess* operator->() { return game.get(); }
    void OpenLobby(const std::string& userName) {
        game->Ok("set-pref-string userName " + userName);
        game->Ok("tap buttonMulti");
        game->Ok("until scene MultiScene 5");
    }
};

using Rgb = std::array<int, 3>;

// The colours of the chips of the first `rows` player rows, read from a screenshot.
std::vector<Rgb> ChipColours(GameProcess& game, int rows, const std::string& path) {
    std::vector<Rgb> colours;
    if (game.Send("screenshot " + path) != "ok") return colours;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return colours;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return colours;
    float scale = float(image.width) / 540.f;
    for (int i = 0; i < rows; ++i) {
        // Left of the chip's centre, where its colour shows beside the shape it carries.
        float x = kalova::kLobbyPanelX + kalova::kPlayerListX + kalova::kColorChipX + kalova::kColorChipSize * 0.15f;
        float y = kalova::kLobbyAreaTop + kalova::kPlayerListY +
                  float(i) * (kalova::kLobbyRowHeight + kalova::kLobbyRowSpacing) + kalova::kColorChipY +
                  kalova::kColorChipSize / 2;
        size_t at = (size_t(y * scale) * image.width + size_t(x * scale)) * 3;
        colours.push_back({pixels[at], pixels[at + 1], pixels[at + 2]});
    }
    return colours;
}

TEST(LobbyE2e, ThreeDevicesMeetSetUpAMatchAndAllReachThePlayScene) {
    LoopbackNetwork net;
    ASSERT_TRUE(net.Ok());
    Device host(net, 0), a(net, 1), b(net, 2);
    for (Device* d : {&host, &a, &b}) d->OpenLobby("Ann");

    host->Ok("tap buttonCreateHost");
    host->Ok("until text statusInfo Host 5");
    EXPECT_EQ(host->Value("text hostInfo"), net.Address(0));
    host->Ok("until text playerRow0/nameInput Ann 5");
    // Settings chosen before anyone joins.
    host->Ok("tap buttonChange");
    host->Ok("until visible panelMode 2");
    host->Ok("tap buttonModeTrueFalse");
    host->Ok("until visible 3 2");
    host->Ok("tap 3");
    host->Ok("until text textLevel \"Level 4\" 2");
    host->Ok("type inputMaxScore 7");
    host->Ok("until text inputMaxScore 7 2");

    // One picks the host's room from the rooms it hears, the other types the room code.
    a->Ok("tap buttonFind");
    a->Ok("until visible roomRow0 10");
    EXPECT_EQ(a->Value("text roomRow0/textRoomPlayers"), "1/6");
    a->Ok("tap roomRow0");
    a->Ok("until text statusInfo Client 10");
    host->Ok("until text playerRow1/nameInput Ann1 10");
    std::string code = host->Value("text textRoomCode");
    ASSERT_EQ(code.size(), 6u) << code;
    b->Ok("type ipInput " + code);
    b->Ok("tap buttonJoinHost");
    b->Ok("until text statusInfo Client 10");
    EXPECT_EQ(b->Value("pref-string hostAddress"), net.Address(0));

    const Rgb blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 235, 4};
    int n = 0;
    for (Device* d : {&host, &a, &b}) {
        SCOPED_TRACE(n);
        (*d)->Ok("until text playerRow2/nameInput Ann2 10");
        EXPECT_EQ((*d)->Value("text playerRow0/nameInput"), "Ann");
        EXPECT_EQ((*d)->Value("text playerRow1/nameInput"), "Ann1");
        EXPECT_EQ((*d)->Value("children playerList"), "playerRow0 playerRow1 playerRow2 addButtonRow");
        EXPECT_EQ(ChipColours(*d->game, 3, d->prefs.folder + "/rows.png"), (std::vector<Rgb>{blue, green, yellow}));
        ++n;
    }
    for (Device* d : {&a, &b}) {
        EXPECT_EQ((*d)->Value("text textMode"), "True/False");
        EXPECT_EQ((*d)->Value("text textLevel"), "Level 4");
        EXPECT_EQ((*d)->Value("text inputMaxScore"), "7");
        EXPECT_EQ((*d)->Value("state intMaxScore"), "7");
        EXPECT_EQ((*d)->Value("visible buttonChange"), "false");
    }
    // A client's settings command reaches the host and is refused there.
    a->Ok("type inputMaxScore 9");
    a->Ok("wait 0.3");
    EXPECT_EQ(host->Value("text inputMaxScore"), "7");
    EXPECT_EQ(a->Value("text inputMaxScore"), "7");

    // The host kicks the third player: its info panel shows and its connection closes.
    host->Ok("tap playerRow2/removePlayerButton");
    b->Ok("until visible infoPanel 5");
    b->Ok("until text statusInfo Offline 5");
    host->Ok("until hidden playerRow2 5");
    a->Ok("until hidden playerRow2 5");
    EXPECT_EQ(a->Value("text statusInfo"), "Client");
    // And it comes back.
    b->Ok("tap buttonConnectCancel");
    b->Ok("tap buttonJoinHost");
    b->Ok("until text statusInfo Client 10");
    for (Device* d : {&host, &a, &b}) (*d)->Ok("until text playerRow2/nameInput Ann2 10");

    host->Ok("tap playerRow0/readyButton");
    a->Ok("tap playerRow1/readyButton");
    host->Ok("until text playerRow1/readyButton READY 5");
    b->Ok("tap playerRow2/readyButton");

    // Every device counts down 4, 3, 2, 1 and loads the match scene; watched side by side.
    std::vector<std::vector<std::string>> answers(3);
    std::vector<std::thread> watchers;
    GameProcess* games[] = {host.game.get(), a.game.get(), b.game.get()};
    for (int d = 0; d < 3; ++d)
        watchers.emplace_back([&answers, d, game = games[d]] {
            for (int count = 4; count >= 1; --count)
                answers[size_t(d)].push_back(
                    game->Send("until text UIText \"Match Starting in " + std::to_string(count) + "\" 3"));
            answers[size_t(d)].push_back(game->Send("until scene MultiPlayScene 5"));
        });
    for (auto& w : watchers) w.join();
    const char* names[] = {"Ann", "Ann1", "Ann2"};
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(answers[size_t(d)], std::vector<std::string>(5, "ok")) << "device " << d;
        // The play object of each device's own player carries its lobby name.
        games[d]->Ok(std::string("until text textPlayer ") + names[d] + " 5");
        EXPECT_EQ(games[d]->Value("visible lobbyPanel"), "false");
    }
}

TEST(LobbyE2e, AClientWhereNobodyListensTimesOutAndCancelStopsTrying) {
    LoopbackNetwork net;
    ASSERT_TRUE(net.Ok());
    Device lone(net, 0);
    lone.OpenLobby("Dee");
    // An address of this test's own block where nothing listens.
    lone->Ok("type ipInput " + net.Address(1));
    lone->Ok("tap buttonJoinHost");
    lone->Ok("until text statusInfo Connecting... 2");
    EXPECT_EQ(lone->Value("visible infoPanel"), "true");
    EXPECT_EQ(lone->Value("text hostInfo"), net.Address(1));
    // The join tries again for its twenty seconds before it gives up.
    EXPECT_EQ(lone->Send("until text statusInfo Offline 15"), "err timeout") << "still trying";
    EXPECT_EQ(lone->Value("visible infoPanel"), "true");
    lone->Ok("until text statusInfo Offline 15");
    EXPECT_EQ(lone->Value("visible infoPanel"), "true") << "the time-out shows the info panel";
    lone->Ok("tap buttonConnectCancel");
    lone->Ok("until hidden infoPanel 2");

    lone->Ok("tap buttonJoinHost");
    lone->Ok("until text statusInfo Connecting... 2");
    lone->Ok("tap buttonConnectCancel");
    lone->Ok("until text statusInfo Offline 2");
    EXPECT_EQ(lone->Value("visible infoPanel"), "false");
    lone->Ok("wait 6");
    EXPECT_EQ(lone->Value("visible infoPanel"), "false") << "no time-out after a cancel";
    EXPECT_EQ(lone->Value("pref-string hostAddress"), "") << "only a host that was joined is saved";
}

} // namespace
