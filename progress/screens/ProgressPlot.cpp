#include "progress/screens/ProgressPlot.h"

#include <algorithm>
#include <cmath>
#include "engine/Canvas.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "locale/LanguageController.h"
#include "progress/PlotScale.h"
#include "progress/ShareColors.h"
#include "ui/Theme.h"

namespace kalova {
namespace {

constexpr engine::Color kTimeColor = theme::kOrange;
// Below the bars, a strip of the minutes practised each day, then the dates.
constexpr float kMinutesStrip = 16;
constexpr float kLeft = 46, kRight = 44, kTop = 10, kBottom = 26 + kMinutesStrip;
constexpr engine::Color kMinutesColor = theme::kPurple;

int MostMinutes(const std::array<Tally, kPlotDays>& days) {
    int most = 0;
    for (const Tally& t : days) most = std::max(most, t.Minutes());
    return most;
}

// A line of small squares: the canvas draws rectangles only.
void Segment(engine::Canvas& canvas, engine::Vec2 from, engine::Vec2 to, float width, engine::Color color) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, int(length / (width * 0.8f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        canvas.FillRect(
            {from.x + (to.x - from.x) * t - width / 2, from.y + (to.y - from.y) * t - width / 2, width, width}, color,
            width / 2);
    }
}

} // namespace

engine::Text& ProgressPlot::Label(size_t index) {
    while (labels_.size() <= index) {
        engine::GameObject& child = gameObject().AddChild("plotLabel" + std::to_string(labels_.size()));
        auto& text = child.AddComponent<engine::Text>();
        text.fontSize = 13;
        text.wrap = false;
        labels_.push_back(&text);
    }
    return *labels_[index];
}

// A label in the plot's own frame: `x` is its left, centre or right as `align` says, `y` its middle.
void ProgressPlot::PlaceLabel(size_t index, const std::string& value, float x, float y, engine::HAlign align,
                              engine::Color color) {
    const float width = 60, height = 18;
    engine::Text& text = Label(index);
    const float left = align == engine::HAlign::Right ? x - width : align == engine::HAlign::Center ? x - width / 2 : x;
    text.gameObject().SetRect({left, y - height / 2, width, height});
    text.align = align;
    text.color = color;
    text.SetText(value);
}

void ProgressPlot::Show(const std::array<Tally, kPlotDays>& days, int32_t today) {
    days_ = days;
    today_ = today;
    timeScaleSeconds_ = PlotTimeScaleSeconds(days);
    const engine::Rect frame = gameObject().rect();
    const float w = frame.w - kLeft - kRight, h = frame.h - kTop - kBottom, slot = w / kPlotDays;
    size_t n = 0;
    for (int pct = 0; pct <= 100; pct += 50) {
        const float y = kTop + h * (1 - float(pct) / 100.f);
        PlaceLabel(n++, std::to_string(pct) + "%", kLeft - 6, y, engine::HAlign::Right, theme::kInkSoft);
        PlaceLabel(n++, std::to_string(timeScaleSeconds_ * pct / 100) + " s", kLeft + w + 6, y, engine::HAlign::Left,
                   kTimeColor.Scaled(0.8f));
    }
    // Every fifth day from the first, so the last date leaves room for the minutes' scale beside it.
    for (int d = 0; d < kPlotDays; ++d)
        if (d % 5 == 0)
            PlaceLabel(n++, DayMonthText(today_ - kPlotDays + 1 + d), kLeft + float(d) * slot + slot / 2,
                       kTop + h + kMinutesStrip + 14, engine::HAlign::Center, theme::kInkSoft);
    // The strip's scale: the most minutes of a day.
    PlaceLabel(n++, std::to_string(std::max(1, MostMinutes(days))) + " " + LanguageController::GetString("progress_minutes_short"),
               kLeft + w + kRight - 2, kTop + h + kMinutesStrip + 14, engine::HAlign::Right, kMinutesColor);
    engine::SceneManager::MarkDirty();
}

void ProgressPlot::Draw(engine::Canvas& canvas, const engine::Rect& frame, bool) {
    const float x0 = frame.x + kLeft, y0 = frame.y + kTop;
    const float w = frame.w - kLeft - kRight, h = frame.h - kTop - kBottom, slot = w / kPlotDays;
    for (int pct = 0; pct <= 100; pct += 25) {
        const float y = y0 + h * (1 - float(pct) / 100.f);
        canvas.FillRect({x0, y, w, 1}, theme::kInkSoft.WithAlpha(pct == 0 ? 120 : 40), 0);
    }
    const float most = float(std::max(1, MostMinutes(days_)));
    for (int d = 0; d < kPlotDays; ++d) {
        const Tally& t = days_[size_t(d)];
        if (t.practisedMs <= 0) continue;
        const float strip = kMinutesStrip - 4, height = std::max(2.f, strip * std::min(1.f, float(t.Minutes()) / most));
        canvas.FillRect({x0 + float(d) * slot + slot * 0.14f, y0 + h + 3 + strip - height, slot * 0.72f, height},
                        kMinutesColor, 1.5f);
    }
    engine::Vec2 last{};
    bool joined = false;
    for (int d = 0; d < kPlotDays; ++d) {
        const Tally& t = days_[size_t(d)];
        const float x = x0 + float(d) * slot;
        if (t.answers == 0) {
            joined = false;
            continue;
        }
        const float bar = std::max(2.f, h * float(t.Percent()) / 100.f);
        canvas.FillRect({x + slot * 0.14f, y0 + h - bar, slot * 0.72f, bar}, ShareColor(t.Percent()), 3);
        const engine::Vec2 dot{x + slot / 2,
                               y0 + h * (1 - std::min(1.f, float(t.medianMs) / (float(timeScaleSeconds_) * 1000.f)))};
        if (joined) Segment(canvas, last, dot, 3, kTimeColor);
        last = dot;
        joined = true;
    }
    // The dots over the line, so that a day alone still shows.
    for (int d = 0; d < kPlotDays; ++d) {
        const Tally& t = days_[size_t(d)];
        if (t.answers == 0) continue;
        const float cx = x0 + float(d) * slot + slot / 2;
        const float cy = y0 + h * (1 - std::min(1.f, float(t.medianMs) / (float(timeScaleSeconds_) * 1000.f)));
        canvas.FillRect({cx - 5, cy - 5, 10, 10}, kTimeColor, 5);
        canvas.FillRect({cx - 2.5f, cy - 2.5f, 5, 5}, theme::kWhite, 2.5f);
    }
}

} // namespace kalova
