// How many questions the generator makes per second, over every question
// mode and level in turn. Prints one line: the median of several runs.
#include "engine/Random.h"
#include "questions/QuestionGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kQuestionsPerModeAndLevel = 4000;
constexpr int kLevels = 10;

// Returns questions per second of one pass over all modes and levels.
double OneRun(kalova::QuestionGenerator& generator, std::size_t& shownCharacters) {
    const auto start = std::chrono::steady_clock::now();
    for (kalova::QuestionMode mode : kalova::kQuestionModes) {
        for (int level = 0; level < kLevels; ++level) {
            for (int i = 0; i < kQuestionsPerModeAndLevel; ++i) {
                generator.GenerateQuestion(mode, level);
                shownCharacters += generator.Question().size();
            }
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return double(kalova::kQuestionModeCount * kLevels * kQuestionsPerModeAndLevel) / elapsed.count();
}

} // namespace

int main() {
    engine::Random::Seed(20240601);
    kalova::QuestionGenerator generator;
    std::size_t shownCharacters = 0;
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run) rates.push_back(OneRun(generator, shownCharacters));
    std::sort(rates.begin(), rates.end());
    std::printf("questions generated per second: %.0f\n", rates[rates.size() / 2]);
    // Also keeps the generated text observable, so no run can be optimised away.
    return shownCharacters > 0 ? 0 : 1;
}
