// Soaks of the profile across real processes, short here and long in
// bench/profile-soak.sh (which sets KALOVA_SOAK_KILLS and KALOVA_SOAK_ROUNDS
// and reads the figures these tests print).
//
// Kill soak: a playing copy is killed (SIGKILL) at random moments, again and
// again; the file stays sound, and every answer whose verdict was drawn is
// kept. Concurrency soak: two copies play and open chests at once while
// exports run and a third copy starts and quits; every coin, every chest
// and the best score are exactly as the copies showed them.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <signal.h>
#include <thread>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/profile/ProfileRuns.h"
#include "tests/e2e/progress/RunProgram.h"
#include "tests/e2e/single/SingleRun.h"
#include "tests/engine/StoreTestSupport.h"

namespace kalova::testing {
namespace {

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::string IntegrityOf(const std::string& path) {
    const std::string out = path + ".check";
    EXPECT_EQ(RunProgram({"sqlite3", path, "PRAGMA integrity_check"}, out), 0);
    std::string verdict = storetest::ReadBytes(out);
    while (!verdict.empty() && verdict.back() == '\n') verdict.pop_back();
    return verdict;
}

long Digits(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stol(digits);
}

// A choice question answered right or wrong; false once the game is gone.
bool Answer(GameProcess& game, bool right) {
    const std::string open = game.Send("answer");
    if (open.rfind("ok ", 0) != 0) return false;
    const int option = open.back() - '0';
    return game.Send(std::string("tap button") + "ABCD"[right ? option : (option + 1) % 4]) == "ok";
}

TEST(Soak, KilledAtRandomMomentsTheGameKeepsEveryAnswerWhoseVerdictWasDrawn) {
    const int kills = Setting("KALOVA_SOAK_KILLS", 20);
    const unsigned seed = unsigned(Setting("KALOVA_SOAK_SEED", int(std::random_device{}() % 100000)));
    std::mt19937 rng(seed);
    TempPrefs prefs;
    long sent = 0, drawn = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; ++k) {
        GameProcess game({"--headless", "--prefs", prefs.path, "--seed", std::to_string(k), "--now",
                          "2026-12-23 10:00:00"});
        EnterPlay(game, 0, 0);
        // Killed while it answers, shows, commits, or waits: anywhere in a round of a few milliseconds.
        const int afterUs = std::uniform_int_distribution<int>(0, 30000)(rng);
        std::thread killer([&game, afterUs] {
            std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
            kill(game.pid(), SIGKILL);
        });
        // Right and wrong in turn, fewer than a run or a lost game holds.
        for (int i = 0; i < 8; ++i) {
            ++sent;
            if (!Answer(game, i % 2 == 1)) break;
            const std::string verdict = game.Send("drawn textMessage");
            if (verdict != "ok Correct!" && verdict != "ok Incorrect!") break;
            ++drawn;
        }
        killer.join();
        game.WaitExit();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(IntegrityOf(prefs.path), "ok");
    const int kept = ExportedAnswers(prefs.path);
    EXPECT_GE(kept, drawn) << "an answer whose verdict was drawn was lost (seed " << seed << ")";
    EXPECT_LE(kept, sent) << "an answer was kept twice (seed " << seed << ")";
    std::printf("kill soak: %d kills in %.1f s, %ld answers sent, %ld verdicts drawn, %d kept, seed %u\n", kills,
                seconds, sent, drawn, kept, seed);
}

// One long-lived copy's part: in each round the chest of that hour, then a
// whole run, with its own pace; what it was paid and what it scored.
struct Tally {
    long coins = 0;
    int chestsPaid = 0;
    long bestScore = 0;
};

void PlayRounds(GameProcess& game, int rounds, unsigned seed, Tally& tally) {
    std::mt19937 rng(seed);
    for (int r = 0; r < rounds; ++r) {
        char hour[32];
        std::snprintf(hour, sizeof hour, "\"2026-12-%02d %02d:00:00\"", 1 + r / 24, r % 24);
        game.Ok(std::string("now ") + hour);
        game.Ok("advance 1.1"); // the menu reads its clock again
        game.Ok("tap buttonChestCommon");
        if (game.Send("tap buttonOpenChest") == "ok" && game.Value("visible panelChestOpen") == "true") {
            tally.coins += Digits(game.Value("text textChestOpenCoin"));
            ++tally.chestsPaid;
            game.Ok("tap buttonCloseChestOpen");
        } else {
            game.Send("tap buttonCloseInfo");
            game.Send("tap buttonCloseChest");
        }
        EnterPlay(game, 0, 0);
        for (int right = 0; right < 10;) {
            game.Ok("advance " + std::to_string(std::uniform_int_distribution<int>(1, 40)(rng) / 10.0));
            ASSERT_TRUE(Answer(game, true));
            ++right;
            if (right < 10) game.Ok("advance 0.6"); // the next question comes
        }
        game.Ok("advance 0.1");
        ASSERT_EQ(game.Value("visible panelFinish"), "true");
        tally.bestScore = std::max(tally.bestScore, Digits(game.Value("text textFinishMessage")));
        game.Ok("tap buttonCloseFinish");
        for (int back = 0; back < 4 && game.Value("scene") != "MenuScene"; ++back) game.Send("tap buttonBack");
        ASSERT_EQ(game.Value("scene"), "MenuScene");
    }
}

TEST(Soak, CopiesAtOnceWithExportsAndACopyThatComesAndGoesTallyExactly) {
    const int rounds = Setting("KALOVA_SOAK_ROUNDS", 10);
    TempPrefs prefs;
    const auto started = std::chrono::steady_clock::now();
    std::atomic<bool> playing{true};
    std::atomic<int> exports{0}, visits{0};
    // Around the players: exports, and a copy that starts, looks and quits.
    std::thread exporter([&] {
        while (playing) {
            EXPECT_GE(ExportedAnswers(prefs.path), 0);
            ++exports;
        }
    });
    std::thread visitor([&] {
        while (playing) {
            GameProcess visit({"--headless", "--prefs", prefs.path});
            visit.Ok("advance 0.1");
            visit.Ok("quit");
            EXPECT_EQ(visit.WaitExit(), 0);
            ++visits;
        }
    });
    Tally first, second;
    {
        GameProcess a({"--headless", "--prefs", prefs.path, "--seed", "3"});
        GameProcess b({"--headless", "--prefs", prefs.path, "--seed", "4"});
        std::thread other([&] { PlayRounds(b, rounds, 4, second); });
        PlayRounds(a, rounds, 3, first);
        other.join();
        a.Ok("quit");
        b.Ok("quit");
    }
    playing = false;
    exporter.join();
    visitor.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(IntegrityOf(prefs.path), "ok");
    EXPECT_EQ(first.chestsPaid + second.chestsPaid, rounds) << "each hour's chest paid once";
    GameProcess after({"--headless", "--prefs", prefs.path});
    EXPECT_EQ(after.Value("pref-int userCoin"), std::to_string(first.coins + second.coins));
    EXPECT_EQ(after.Value("pref-int scoreChoice_0"), std::to_string(std::max(first.bestScore, second.bestScore)));
    EXPECT_EQ(ExportedAnswers(prefs.path), 2 * rounds * 10);
    std::printf("concurrency soak: %d rounds of 2 copies in %.1f s beside %d exports and %d visiting copies; "
                "%d chests paid, %ld coins, best %ld\n",
                rounds, seconds, int(exports), int(visits), first.chestsPaid + second.chestsPaid,
                first.coins + second.coins, std::max(first.bestScore, second.bestScore));
}

} // namespace
} // namespace kalova::testing
