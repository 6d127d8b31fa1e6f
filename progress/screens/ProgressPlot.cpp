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
#include "ui/Widgets.h"

namespace kalova {
namespace {

constexpr engine::Color kTimeColor = theme::kOrange;
// Below the bars, a strip of the minutes practised each day, then the dates.
constexpr float kMinutesStrip = 16;
constexpr engine::Color kMinutesColor = theme::kPurple;

// The room the scales and dates take around the bars, wider and taller as their type grows: the top scale's
// label is centred on the bars' top.
struct Margins {
    float left = ui::Grown(46), right = ui::Grown(44), top = ui::Grown(18) / 2 + 1,
          bottom = ui::Grown(26) + kMinutesStrip;
};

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
    const float width = ui::Grown(60), height = ui::Grown(18);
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
    const Margins m;
    const float w = frame.w - m.left - m.right, h = frame.h - m.top - m.bottom, slot = w / kPlotDays;
    const float dates = m.top + h + kMinutesStrip + ui::Grown(14);
    size_t n = 0;
    for (int pct = 0; pct <= 100; pct += 50) {
        const float y = m.top + h * (1 - float(pct) / 100.f);
        PlaceLabel(n++, std::to_string(pct) + "%", m.left - 6, y, engine::HAlign::Right, theme::kInkSoft);
        PlaceLabel(n++, std::to_string(timeScaleSeconds_ * pct / 100) + " s", m.left + w + 6, y, engine::HAlign::Left,
                   kTimeColor.Scaled(0.8f));
    }
    // The strip's scale: the most minutes of a day (before the dates, whose count depends on the type's size).
    PlaceLabel(n++,
               std::to_string(std::max(1, MostMinutes(days))) + " " +
                   LanguageController::GetString("progress_minutes_short"),
               m.left + w + m.right - 2, dates, engine::HAlign::Right, kMinutesColor);
    // Every fifth day from the first, so the last date leaves room for the minutes' scale beside it; every tenth
    // when the dates' type is too large for five days' room.
    const int every = 5 * slot >= ui::Grown(48) ? 5 : 10;
    for (int d = 0; d < kPlotDays; ++d)
        if (d % every == 0)
            PlaceLabel(n++, DayMonthText(today_ - kPlotDays + 1 + d), m.left + float(d) * slot + slot / 2, dates,
                       engine::HAlign::Center, theme::kInkSoft);
    engine::SceneManager::MarkDirty();
}

engine::Rect ProgressPlot::BarsIn(const engine::Rect& plot) {
    const Margins m;
    return {plot.x + m.left, plot.y + m.top, plot.w - m.left - m.right, plot.h - m.top - m.bottom};
}

void ProgressPlot::Draw(engine::Canvas& canvas, const engine::Rect& frame, bool) {
    const engine::Rect bars = BarsIn(frame);
    const float x0 = bars.x, y0 = bars.y, w = bars.w, h = bars.h, slot = w / kPlotDays;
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
