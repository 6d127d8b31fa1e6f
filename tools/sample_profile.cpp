// Makes a profile whose answer log holds a plausible stretch of play, for the
// screenshots of the progress screen and the report, and for the benchmarks.
//
//   sample_profile PATH [--answers N] [--days D] [--now "YYYY-MM-DD HH:MM:SS"] [--seed S] [--name NAME]
//
// A child named NAME (default Ana) plays most days: single-player runs,
// duels against Budi and now and then a network match. She gets better and
// faster over the days, and two forms stay hard for her: two-digit
// subtraction with borrowing (9) and long division (23). Without --answers
// the days decide how much is played; with it, play continues until N
// answers are logged over the days.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include "engine/Random.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"
#include "progress/AnswerLog.h"
#include "progress/QuestionForms.h"
#include "questions/QuestionGenerator.h"

namespace {

using namespace kalova;

struct Settings {
    std::string path, name = "Ana", now = "2026-12-24 18:00:00";
    long answers = 0;
    int days = 30;
    uint32_t seed = 7;
};

bool Parse(int argc, char** argv, Settings& s) {
    if (argc < 2) return false;
    s.path = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--answers")
            s.answers = std::stol(value);
        else if (arg == "--days")
            s.days = std::max(1, std::stoi(value));
        else if (arg == "--now")
            s.now = value;
        else if (arg == "--seed")
            s.seed = uint32_t(std::stoul(value));
        else if (arg == "--name")
            s.name = value;
        else
            return false;
    }
    return true;
}

// How likely a right answer is, from the form's level, the days of practice and the hard forms.
double RightChance(int form, double progress) {
    const double hard = form == 9 ? 0.34 : form == 23 ? 0.3 : 0;
    return std::clamp(0.96 - 0.028 * LevelOfForm(form) + 0.1 * progress - hard, 0.25, 0.995);
}

class Player {
public:
    Player(const Settings& s, AnswerLog& log) : s_(s), log_(log), random_(s.seed) {}

    long Day(engine::LocalSeconds dayStart, double progress, long budget) {
        long given = 0;
        const int sessions = Pick(0, 9) < 2 ? 0 : Pick(2, 6);
        engine::LocalSeconds t = dayStart + 3600 * Pick(8, 11);
        for (int session = 0; session < sessions && given < budget; ++session) {
            const int kind = Pick(0, 9); // 0..6 single, 7..8 duel, 9 match
            const AnswerScreen screen = kind < 7   ? AnswerScreen::Single
                                        : kind < 9 ? AnswerScreen::Duel
                                                   : AnswerScreen::Multi;
            const QuestionMode mode = QuestionMode(Pick(0, 9) < 8 ? Pick(0, 3) : 4);
            const int level = std::min(9, Pick(int(progress * 3), 3 + int(progress * 7)));
            const int questions = Pick(10, 16);
            for (int q = 0; q < questions && given < budget; ++q) {
                t += Answer(t, screen, screen == AnswerScreen::Duel && q % 2 ? "Budi" : s_.name, mode, level, progress);
                ++given;
            }
            t += 60 * Pick(20, 90);
        }
        return given;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Logs one answer at `t`; the seconds until the next one.
    int Answer(engine::LocalSeconds t, AnswerScreen screen, const std::string& player, QuestionMode mode, int level,
               double progress) {
        generator_.GenerateQuestion(mode, level);
        AnswerEvent e;
        e.screen = screen;
        e.player = player;
        e.mode = mode;
        e.level = level;
        e.form = generator_.Form();
        e.operands = generator_.Operands();
        e.question = generator_.Question();
        e.expected = generator_.Answer();
        const double chance = e.form >= 0 ? RightChance(e.form, progress) : 0.9 - 0.03 * level;
        e.correct = std::uniform_real_distribution<double>(0, 1)(random_) < chance;
        e.given = e.correct ? e.expected : Slip(e);
        const double typical =
            (1100 + 520 * level + (mode == QuestionMode::Input ? 900 : 0)) * (1.25 - 0.45 * progress);
        e.milliseconds = int64_t(typical * std::exp(std::normal_distribution<double>(0, 0.35)(random_)));
        engine::WallClock::SetNow(t);
        log_.Record(e);
        return 2 + int(e.milliseconds / 1000);
    }

    // A wrong answer as a child gives it: a digit off in a string to remember,
    // a near miss of a sum.
    std::string Slip(const AnswerEvent& e) {
        if (e.mode == QuestionMode::Memorize) {
            std::string typed = e.expected;
            if (typed.empty()) return "0";
            char& digit = typed[size_t(Pick(0, int(typed.size()) - 1))];
            digit = char('0' + (digit - '0' + Pick(1, 9)) % 10);
            return typed;
        }
        const int step = generator_.IntAnswer() > 30 ? 10 : 1;
        return std::to_string(generator_.IntAnswer() + (Pick(0, 1) ? step : -step) * Pick(1, 2));
    }

    const Settings& s_;
    AnswerLog& log_;
    std::mt19937 random_;
    QuestionGenerator generator_;
};

} // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!Parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: sample_profile PATH [--answers N] [--days D] [--now TIME] [--seed S] [--name NAME]\n");
        return 2;
    }
    engine::LocalSeconds now = 0;
    if (!engine::WallClock::Parse(s.now, now)) {
        std::fprintf(stderr, "sample_profile: --now needs \"YYYY-MM-DD HH:MM:SS\"\n");
        return 2;
    }
    engine::Random::Seed(s.seed);
    {
        auto prefs = engine::SqlitePreferenceStore::Open(s.path);
        if (!prefs || !prefs->SetString("userName", s.name)) return 1;
    }
    auto log = AnswerLog::Open(s.path);
    if (!log) return 1;
    Player player(s, *log);
    const engine::LocalSeconds today = now - now % 86400;
    long total = 0;
    // With a number to reach, every day takes its share of it.
    const long perDay = s.answers > 0 ? (s.answers + s.days - 1) / s.days : 1L << 40;
    for (int pass = 0; pass < 1000 && (s.answers == 0 ? pass == 0 : total < s.answers); ++pass)
        for (int day = s.days - 1; day >= 0; --day) {
            const double progress = 1.0 - double(day) / s.days;
            const long budget = s.answers > 0 ? std::min(perDay, s.answers - total) : perDay;
            total += player.Day(today - engine::LocalSeconds(day) * 86400, progress, budget);
            if (day == 0 && s.answers > 0 && total >= s.answers) break;
        }
    if (!log->WaitWritten(600000)) return 1;
    std::printf("%ld answers over %d days in %s\n", total, s.days, s.path.c_str());
    return 0;
}
