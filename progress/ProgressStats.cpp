#include "progress/ProgressStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kalova {
namespace {

constexpr int kPractiseCount = 5;
// A half of the recent answers needs this many to set a direction, and the
// halves must differ by this many points.
constexpr int kHalfToCompare = 5;
constexpr int kDirectionPoints = 15;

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
        tally.practisedMs += PractisedMs(f);
        times.Add(bin, f.answers);
    }
    Tally Done() {
        tally.medianMs = times.Median();
        return tally;
    }
};

// The newest answers of one form, taken newest first until kRecentAnswers.
// A daily total stands for answers of one day whose order is gone: as many
// of them are taken as still fit, right in the total's share, fluent when
// its median time was within the target.
class RecentAnswers {
public:
    bool Full() const { return taken_ >= kRecentAnswers; }
    void Take(const AnswerFact& f, int32_t targetMs) {
        int left = std::min(f.answers, kRecentAnswers - taken_);
        int rightLeft = int((int64_t(f.right) * left + f.answers / 2) / std::max(1, f.answers));
        const bool inTime = f.ms > 0 && f.ms <= targetMs;
        while (left > 0) { // the newer half first, then the older
            Half& half = taken_ < kRecentAnswers / 2 ? newer_ : older_;
            const int room = taken_ < kRecentAnswers / 2 ? kRecentAnswers / 2 - taken_ : left;
            const int n = std::min(left, room);
            const int r = int((int64_t(rightLeft) * n + left / 2) / left);
            half.answers += n;
            half.right += r;
            if (inTime) half.fluent += r;
            taken_ += n;
            left -= n;
            rightLeft -= r;
        }
    }
    Mastery Done() const {
        Mastery m;
        m.answers = newer_.answers + older_.answers;
        m.right = newer_.right + older_.right;
        m.fluent = newer_.fluent + older_.fluent;
        if (newer_.answers >= kHalfToCompare && older_.answers >= kHalfToCompare) {
            const int change = newer_.right * 100 / newer_.answers - older_.right * 100 / older_.answers;
            m.direction = change >= kDirectionPoints ? 1 : change <= -kDirectionPoints ? -1 : 0;
        }
        return m;
    }

private:
    struct Half {
        int answers = 0, right = 0, fluent = 0;
    };
    Half newer_, older_;
    int taken_ = 0;
};

// Exact shares, not rounded percents, so 19 of 20 stays ahead of 18 of 19.
bool Below(int64_t part, int64_t whole, int64_t otherPart, int64_t otherWhole) {
    return part * otherWhole < otherPart * whole;
}

} // namespace

ProgressStats ComputeStats(const std::vector<AnswerFact>& facts, int32_t today) {
    std::array<std::array<Group, kWindowCount>, kOperationCount> operations;
    std::array<std::array<Group, kWindowCount>, kFormCount> forms;
    std::array<Group, kPlotDays> days;
    int highestLevel = -1;
    int64_t answers = 0;
    for (const AnswerFact& f : facts) {
        answers += f.answers;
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
        if (valid) highestLevel = std::max(highestLevel, int(f.level));
    }
    ProgressStats stats;
    stats.today = today;
    stats.highestLevelPlayed = highestLevel;
    stats.answers = answers;
    for (size_t o = 0; o < operations.size(); ++o)
        for (size_t w = 0; w < kWindowCount; ++w) stats.operations[o][w] = operations[o][w].Done();
    for (size_t f = 0; f < forms.size(); ++f)
        for (size_t w = 0; w < kWindowCount; ++w) stats.forms[f][w] = forms[f][w].Done();
    for (size_t d = 0; d < days.size(); ++d) stats.days[d] = days[d].Done();

    std::array<RecentAnswers, kFormCount> recent;
    int full = 0;
    for (auto f = facts.rbegin(); f != facts.rend() && full < kFormCount; ++f) {
        if (f->form < 0 || f->form >= kFormCount) continue;
        RecentAnswers& form = recent[size_t(f->form)];
        if (form.Full()) continue;
        form.Take(*f, TimeTargetMs(f->form));
        if (form.Full()) ++full;
    }
    for (size_t f = 0; f < recent.size(); ++f) stats.mastery[f] = recent[f].Done();
    return stats;
}

std::vector<int> WeakestForms(const ProgressStats& stats, int count) {
    std::vector<int> judged;
    for (int f = 0; f < kFormCount; ++f)
        if (stats.mastery[size_t(f)].Judged()) judged.push_back(f);
    std::stable_sort(judged.begin(), judged.end(), [&](int a, int b) {
        const Mastery &x = stats.mastery[size_t(a)], &y = stats.mastery[size_t(b)];
        if (Below(x.fluent, x.answers, y.fluent, y.answers) || Below(y.fluent, y.answers, x.fluent, x.answers))
            return Below(x.fluent, x.answers, y.fluent, y.answers);
        if (Below(x.right, x.answers, y.right, y.answers) || Below(y.right, y.answers, x.right, x.answers))
            return Below(x.right, x.answers, y.right, y.answers);
        return stats.forms[size_t(a)][kAllTime].medianMs > stats.forms[size_t(b)][kAllTime].medianMs;
    });
    if (int(judged.size()) > count) judged.resize(size_t(count));
    return judged;
}

PracticePlan PlanPractice(const ProgressStats& stats) {
    PracticePlan plan;
    plan.level = std::max(0, stats.highestLevelPlayed);
    const auto played = [&](int f) { return LevelOfForm(f) <= plan.level; };
    const auto add = [&](int f) {
        if (int(plan.forms.size()) < kPractiseCount && played(f) &&
            std::find(plan.forms.begin(), plan.forms.end(), f) == plan.forms.end())
            plan.forms.push_back(f);
    };
    const std::vector<int> weakest = WeakestForms(stats, kFormCount);
    for (int f : weakest)
        if (!stats.mastery[size_t(f)].Mastered()) add(f);
    if (plan.forms.empty()) {
        std::vector<int> unjudged;
        for (int f = 0; f < kFormCount; ++f)
            if (stats.mastery[size_t(f)].answers > 0 && !stats.mastery[size_t(f)].Judged()) unjudged.push_back(f);
        std::stable_sort(unjudged.begin(), unjudged.end(), [&](int a, int b) {
            return stats.mastery[size_t(a)].answers < stats.mastery[size_t(b)].answers;
        });
        for (int f : unjudged) add(f);
        for (int f : weakest) add(f);
    }
    for (int f = 0; f < kFormCount && plan.newForm == kNoForm; ++f)
        if (stats.forms[size_t(f)][kAllTime].answers == 0 && played(f)) plan.newForm = f;
    return plan;
}

} // namespace kalova
