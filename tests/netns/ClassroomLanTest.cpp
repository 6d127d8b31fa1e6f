// A classroom on a real (if small) network: up to eight devices, each in a
// network namespace of its own with a veth link to one bridge that drops 5% of
// the game's datagrams (tests/netns/NamespaceLan). Beacons really broadcast on
// the bridge; one device hears no beacons (it joins by room code); one
// device's link is cut for 20 s in the match and comes back with its points;
// the host closing tells every device; a device cut for longer than the host
// keeps it is let go and never comes back. Needs root to make namespaces: run
// by CI as root, skipped with a message otherwise. Bounded: every wait has its
// time-out, and every namespace goes when the test ends.
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>
#include "tests/e2e/GameProcess.h"
#include "tests/netns/NamespaceLan.h"

namespace kalova::testing {
namespace {

constexpr int kDevices = 8;
constexpr int kIsolated = 7; // hears no beacons
constexpr int kCut = 3;      // loses its link for 20 s

class ClassroomLan : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why = NamespaceLan::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        lan_ = std::make_unique<NamespaceLan>(kDevices, 5);
        ASSERT_TRUE(lan_->Ok()) << lan_->Error();
        // One device sits where beacons never arrive (client isolation on the school's Wi-Fi).
        ASSERT_TRUE(lan_->In(kIsolated, "nft add table inet isolation"));
        ASSERT_TRUE(
            lan_->In(kIsolated, "nft 'add chain inet isolation input { type filter hook input priority 0; }'"));
        ASSERT_TRUE(lan_->In(kIsolated, "nft add rule inet isolation input udp dport " +
                                            std::to_string(NamespaceLan::kDiscoveryPort) + " drop"));
        ready_ = true;
    }

    void TearDown() override {
        devices_.clear(); // the games end before their networks go
        lan_.reset();
    }

    GameProcess& Start(int i) {
        prefs_.push_back(std::make_unique<TempPrefs>());
        // The default discovery address: the limited broadcast and the link's directed one.
        std::vector<std::string> options{"--headless",           "--live",    "--prefs", prefs_.back()->path, "--seed",
                                         std::to_string(20 + i), "--address", NamespaceLan::Address(i)};
        devices_.push_back(std::make_unique<GameProcess>(options, lan_->Launcher(i)));
        GameProcess& game = *devices_.back();
        game.Ok("set-pref-string userName P" + std::to_string(i));
        game.Ok("tap buttonMulti");
        game.Ok("until scene MultiScene 10");
        return game;
    }

    // The tap that answers the question open on a device, once one is (within five seconds), with the
    // option the host holds as right: no other device knows it before the question closes. "" if none opened.
    static std::string RightTap(GameProcess& host, GameProcess& d) {
        for (int tries = 0; tries < 50; ++tries) {
            const std::string open = d.Send("answer"), answer = host.Send("host-answer");
            if ((open == "err hidden" || open.rfind("ok ", 0) == 0) && answer.rfind("ok ", 0) == 0) {
                int option = std::stoi(answer.substr(answer.rfind(' ') + 1));
                return std::string("tap button") + "ABCD"[option % 4];
            }
            d.Send("wait 0.1");
        }
        return "";
    }
    static bool AnswerRight(GameProcess& host, GameProcess& d) {
        const std::string tap = RightTap(host, d);
        return !tap.empty() && d.Send(tap) == "ok";
    }
    // `d` answers right and each of `watchers` must show "NAME Correct!": they watch from before the tap,
    // since the message is up for half a second only (asked afterwards, a loaded device's may be gone).
    static void AnswerRightSeenBy(GameProcess& host, GameProcess& d, const std::vector<GameProcess*>& watchers,
                                  const std::string& message) {
        const std::string tap = RightTap(host, d);
        ASSERT_FALSE(tap.empty()) << "no question opened";
        const std::string seen = "until text textMessage " + Quote(message) + " 10";
        std::vector<std::future<std::string>> watching;
        for (GameProcess* w : watchers)
            watching.push_back(std::async(std::launch::async, [w, &seen] { return w->Send(seen); }));
        EXPECT_EQ(d.SendTogether({tap, seen}), (std::vector<std::string>{"ok", "ok"})) << "the answering device";
        for (size_t i = 0; i < watching.size(); ++i) EXPECT_EQ(watching[i].get(), "ok") << "watcher " << i;
    }
    // Every device but `except`.
    std::vector<GameProcess*> DevicesBut(const GameProcess& except) const {
        std::vector<GameProcess*> others;
        for (const auto& d : devices_)
            if (d.get() != &except) others.push_back(d.get());
        return others;
    }

    std::unique_ptr<NamespaceLan> lan_;
    std::vector<std::unique_ptr<TempPrefs>> prefs_;
    std::vector<std::unique_ptr<GameProcess>> devices_;
    bool ready_ = false;
};

TEST_F(ClassroomLan, EightDevicesMeetByBeaconAndCodeAndACutDeviceComesBackWithItsPoints) {
    ASSERT_TRUE(ready_);
    GameProcess& host = Start(0);
    host.Ok("tap buttonCreateHost");
    ASSERT_EQ(host.Send("until text statusInfo Host 10"), "ok");
    ASSERT_EQ(host.Send("until visible inputMaxPlayers 5"), "ok");
    host.Ok("type inputMaxPlayers " + std::to_string(kDevices));
    host.Ok("type inputMaxScore 50");
    const std::string code = host.Value("text textRoomCode");
    ASSERT_EQ(code.size(), 6u) << code;

    for (int i = 1; i < kDevices; ++i) {
        GameProcess& d = Start(i);
        if (i == kIsolated) {
            d.Ok("tap buttonFind");
            EXPECT_EQ(d.Send("until visible roomRow0 4"), "err timeout") << "no beacon reaches this device";
            d.Ok("type ipInput " + code);
            d.Ok("tap buttonJoinHost");
        } else {
            d.Ok("tap buttonFind");
            ASSERT_EQ(d.Send("until visible roomRow0 10"), "ok") << "device " << i << " heard the host's beacon";
            d.Ok("tap roomRow0");
        }
        ASSERT_EQ(d.Send("until text statusInfo Client 20"), "ok") << "device " << i;
    }
    // Each device's own row is on the page its list opens at.
    for (int i = 0; i < kDevices; ++i)
        ASSERT_EQ(devices_[size_t(i)]->Send("until text playerRow" + std::to_string(i) + "/nameInput P" +
                                            std::to_string(i) + " 10"),
                  "ok");
    for (int i = 0; i < kDevices; ++i) devices_[size_t(i)]->Ok("tap playerRow" + std::to_string(i) + "/readyButton");
    for (auto& d : devices_) ASSERT_EQ(d->Send("until scene MultiPlayScene 30"), "ok");
    for (auto& d : devices_) ASSERT_EQ(d->Send("until hidden panelCountdown 15"), "ok");

    // The device about to lose its link scores first.
    GameProcess& cut = *devices_[kCut];
    AnswerRightSeenBy(host, cut, DevicesBut(cut), "P3 Correct!");

    ASSERT_TRUE(lan_->Cut(kCut));
    const auto cutAt = std::chrono::steady_clock::now();
    // The match goes on without it: the host answers the next questions, each once it is open.
    for (int q = 0; q < 2; ++q) {
        EXPECT_EQ(host.Send("until hidden panelCountdown 5"), "ok");
        AnswerRightSeenBy(host, host, {devices_[1].get()}, "P0 Correct!");
    }
    // The cut lasts twenty seconds: the time itself is what this part tests.
    std::this_thread::sleep_until(cutAt + std::chrono::seconds(20));
    ASSERT_TRUE(lan_->Restore(kCut));

    // Back within the window: it reconnects by itself and plays with its point.
    EXPECT_EQ(cut.Send("until text statusInfo Client 30"), "ok");
    // P3 and P0 scored (P0 twice): places by points, then by seat, on the device that was cut as on the host
    // (eight players share six colours, so each line carries its player's number).
    for (GameProcess* d : {&cut, &host}) {
        EXPECT_EQ(d->Send("until text rankRow0 \"1) #1 P0 [2]\" 10"), "ok") << d->Send("text rankRow0");
        EXPECT_EQ(d->Send("until text rankRow1 \"2) #4 P3 [1]\" 10"), "ok") << d->Send("text rankRow1");
        EXPECT_EQ(d->Send("until text rankRow2 \"3) #2 P1 [0]\" 10"), "ok") << d->Send("text rankRow2");
    }
    EXPECT_TRUE(AnswerRight(host, cut));
    EXPECT_EQ(host.Send("until text textMessage \"P3 Correct!\" 10"), "ok");

    // The teacher closes the host's game: every device says so within moments, through the same loss.
    kill(host.pid(), SIGTERM);
    EXPECT_EQ(host.WaitExit(), 0);
    for (int i = 1; i < kDevices; ++i) {
        GameProcess& d = *devices_[size_t(i)];
        EXPECT_EQ(d.Send("until visible panelHostLeft 5"), "ok") << "device " << i;
        EXPECT_EQ(d.Value("text textHostLeftTitle"), "The host has left") << "device " << i;
    }
}

// A device whose link stays cut past the host's two minutes is let go: its row leaves the ranking on
// the host and on the other devices, and when its link comes back it is told the match went on without
// it; its point never comes back. The wait is the window itself, about two minutes.
TEST_F(ClassroomLan, ADeviceCutPastTheRejoinWindowIsLetGoAndNeverComesBack) {
    ASSERT_TRUE(ready_);
    GameProcess& host = Start(0);
    host.Ok("tap buttonCreateHost");
    ASSERT_EQ(host.Send("until text statusInfo Host 10"), "ok");
    ASSERT_EQ(host.Send("until visible inputMaxPlayers 5"), "ok");
    host.Ok("type inputMaxScore 50");
    const std::string code = host.Value("text textRoomCode");
    for (int i = 1; i <= 2; ++i) {
        GameProcess& d = Start(i);
        d.Ok("type ipInput " + code);
        d.Ok("tap buttonJoinHost");
        ASSERT_EQ(d.Send("until text statusInfo Client 30"), "ok") << "device " << i;
    }
    // As long as a join may take: an attempt the loss cut short may hold a row until ENet lets it go.
    for (int i = 0; i <= 2; ++i)
        ASSERT_EQ(host.Send("until text playerRow" + std::to_string(i) + "/nameInput P" + std::to_string(i) + " 30"),
                  "ok");
    for (int i = 0; i <= 2; ++i) devices_[size_t(i)]->Ok("tap playerRow" + std::to_string(i) + "/readyButton");
    for (auto& d : devices_) ASSERT_EQ(d->Send("until scene MultiPlayScene 30"), "ok");
    for (auto& d : devices_) ASSERT_EQ(d->Send("until hidden panelCountdown 15"), "ok");

    GameProcess &stays = *devices_[1], &leaves = *devices_[2];
    ASSERT_TRUE(AnswerRight(host, leaves));
    for (auto& d : devices_) ASSERT_EQ(d->Send("until text rankRow0 \"1) P2 [1]\" 10"), "ok");
    ASSERT_TRUE(lan_->Cut(2));
    // The host notices the silence within ENet's time-out, and keeps the player, away, with its point.
    EXPECT_EQ(host.Send("until text rankRow0 \"1) P2 [1] (away)\" 20"), "ok") << host.Send("text rankRow0");
    // Past the window the player is gone from every ranking that is still playing.
    for (GameProcess* d : {&host, &stays}) {
        EXPECT_EQ(d->Send("until text rankRow0 \"1) P0 [0]\" 150"), "ok") << d->Send("text rankRow0");
        EXPECT_EQ(d->Value("text rankRow1"), "2) P1 [0]");
        EXPECT_NE(d->Send("text rankRow2").rfind("ok", 0), 0u) << "a third row: " << d->Send("text rankRow2");
    }
    // Back on the network, the device learns the match went on without it, and the host does not take it back.
    ASSERT_TRUE(lan_->Restore(2));
    EXPECT_EQ(leaves.Send("until text textConnecting \"The match went on\" 30"), "ok")
        << leaves.Send("text textConnecting");
    EXPECT_EQ(leaves.Value("scene"), "MultiScene");
    EXPECT_NE(host.Send("text rankRow2").rfind("ok", 0), 0u) << "came back: " << host.Send("text rankRow2");
    ASSERT_TRUE(AnswerRight(host, stays));
    EXPECT_EQ(host.Send("until text rankRow0 \"1) P1 [1]\" 10"), "ok") << host.Send("text rankRow0");
}

// Joining by room code through the bridge's 5% loss: a handshake or hello lost on the way is tried again
// within the join's time, so every one of twenty joins gets in.
TEST_F(ClassroomLan, EveryJoinByCodeAtFivePercentLossGetsIn) {
    ASSERT_TRUE(ready_);
    GameProcess& host = Start(0);
    host.Ok("tap buttonCreateHost");
    ASSERT_EQ(host.Send("until text statusInfo Host 10"), "ok");
    const std::string code = host.Value("text textRoomCode");
    GameProcess& device = Start(1);
    int joined = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        device.Ok("type ipInput " + code);
        device.Ok("tap buttonJoinHost");
        if (device.Send("until text statusInfo Client 30") == "ok")
            ++joined;
        else
            ADD_FAILURE() << "join " << attempt << " ended at " << device.Send("text statusInfo");
        device.Ok("tap backButton");
        ASSERT_EQ(device.Send("until text statusInfo Offline 10"), "ok");
        ASSERT_EQ(host.Send("until hidden playerRow1 15"), "ok") << "the host let the player go";
    }
    EXPECT_EQ(joined, 20);
}

} // namespace
} // namespace kalova::testing
