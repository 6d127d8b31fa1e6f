#include "progress/ProgressStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kalova {
namespace {

constexpr int kPractiseCount = 5;
constexpr int kMasteredPercent = 90;

// Answer times in bins 2% wide: a median to within the width of a bin, in
// time and memory that do not grow with the number of answers, and daily
// totals (many answers, one time) weigh as many answers as they stand for.
class TimeBins {
public:
    static int BinOf(int32_t ms) { return ms <= 0 ? 0 : std::min(kBins - 1, 1 + int(std::log(double(ms)) / kStep)); }
    void Add(int bin, int64_t weight) {
        if (counts_.empty()) counts_.assign(kBins, 0);
        counts_[size_t(bin)] += weight;
        total_ += weight;
    }
    int32_t Median() const {
        if (total_ == 0) return 0;
        int64_t seen = 0;
        for (int bin = 0; bin < kBins; ++bin) {
            seen += counts_[size_t(bin)];
            if (2 * seen >= total_) return bin == 0 ? 0 : int32_t(std::lround(std::exp((bin - 0.5) * kStep)));
        }
        return 0;
    }

private:
    static constexpr int kBins = 900; // up to about five hours
    static inline const double kStep = std::log(1.02);
    std::vector<int64_t> counts_;
    int64_t total_ = 0;
};

struct Group {
    Tally tally;
    TimeBins times;
    void Add(const AnswerFact& f, int bin) {
        tally.answers += f.answers;
        tally.right += f.right;
        times.Add(bin, f.answers);
    }
    Tally Done() {
        tally.medianMs = times.Median();
        return tally;
    }
};

} // namespace

ProgressStats ComputeStats(const std::vector<AnswerFact>& facts, int32_t today) {
    std::array<std::array<Group, kWindowCount>, kOperationCount> operations;
    std::array<std::array<Group, kWindowCount>, kFormCount> forms;
    std::array<Group, kPlotDays> days;
    for (const AnswerFact& f : facts) {
        const int bin = TimeBins::BinOf(f.ms);
        const int32_t age = today - f.day; // future days (a clock set back) count as today
        const bool valid = f.form >= 0 && f.form < kFormCount;
        // A network client's arithmetic question comes as text, with no form: it
        // counts in the days and nowhere else, and only a memorize string is Memory.
        const bool memory = !valid && f.mode == ToInt(QuestionMode::Memorize);
        auto& op = operations[size_t(OperationOfForm(f.form))];
        for (int w = 0; w < kWindowCount; ++w) {
            if ((w == kWeek && age >= 7) || (w == kMonth && age >= 30)) continue;
            if (valid || memory) op[size_t(w)].Add(f, bin);
            if (valid) forms[size_t(f.form)][size_t(w)].Add(f, bin);
        }
        if (age < kPlotDays) days[size_t(kPlotDays - 1 - std::max(0, age))].Add(f, bin);
    }
    ProgressStats stats;
    stats.today = today;
    for (size_t o = 0; o < operations.size(); ++o)
        for (size_t w = 0; w < kWindowCount; ++w) stats.operations[o][w] = operations[o][w].Done();
    for (size_t f = 0; f < forms.size(); ++f)
        for (size_t w = 0; w < kWindowCount; ++w) stats.forms[f][w] = forms[f][w].Done();
    for (size_t d = 0; d < days.size(); ++d) stats.days[d] = days[d].Done();
    return stats;
}

std::vector<int> WeakestForms(const ProgressStats& stats, int count) {
    std::vector<int> judged;
    for (int f = 0; f < kFormCount; ++f)
        if (stats.forms[size_t(f)][kAllTime].answers >= kAnswersToJudge) judged.push_back(f);
    // Exact shares, not rounded percents, so 19 of 20 stays ahead of 18 of 19.
    std::stable_sort(judged.begin(), judged.end(), [&](int a, int b) {
        const Tally &x = stats.forms[size_t(a)][kAllTime], &y = stats.forms[size_t(b)][kAllTime];
        const int64_t left = x.right * y.answers, right = y.right * x.answers;
        return left != right ? left < right : x.medianMs > y.medianMs;
    });
    if (int(judged.size()) > count) judged.resize(size_t(count));
    return judged;
}

std::vector<int> PracticeForms(const ProgressStats& stats) {
    std::vector<int> forms;
    for (int f : WeakestForms(stats, kFormCount))
        if (stats.forms[size_t(f)][kAllTime].Percent() < kMasteredPercent && int(forms.size()) < kPractiseCount)
            forms.push_back(f);
    std::vector<int> unjudged;
    for (int f = 0; f < kFormCount; ++f)
        if (stats.forms[size_t(f)][kAllTime].answers < kAnswersToJudge) unjudged.push_back(f);
    std::stable_sort(unjudged.begin(), unjudged.end(), [&](int a, int b) {
        return stats.forms[size_t(a)][kAllTime].answers < stats.forms[size_t(b)][kAllTime].answers;
    });
    for (int f : unjudged)
        if (int(forms.size()) < kPractiseCount) forms.push_back(f);
    if (forms.empty()) forms = WeakestForms(stats, kPractiseCount);
    return forms;
}

} // namespace kalova
