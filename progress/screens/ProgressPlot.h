#pragma once
// The plot of the progress screen: for each of the last 30 days a bar of the
// share right (coloured as the grid is) and a dot of the median time joined
// into a line, with the two scales written at the sides and dates below. The
// scales and dates are labels of their own (children named plotLabel…), so
// their text is made once rather than at every drawing.
#include <array>
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progress/ProgressStats.h"

namespace kalova {

class ProgressPlot : public engine::ComponentOf<ProgressPlot> {
public:
    void Show(const std::array<Tally, kPlotDays>& days, int32_t today);
    const std::array<Tally, kPlotDays>& Days() const { return days_; }
    // Where the bars are drawn in a plot of that rectangle, inside its scales and dates.
    static engine::Rect BarsIn(const engine::Rect& plot);

    void Draw(engine::Canvas& canvas, const engine::Rect& frame, bool turned) override;

private:
    engine::Text& Label(size_t index);
    void PlaceLabel(size_t index, const std::string& text, float x, float y, engine::HAlign align, engine::Color color);

    std::vector<engine::Text*> labels_;
    std::array<Tally, kPlotDays> days_{};
    int32_t today_ = 0;
    int timeScaleSeconds_ = 10;
};

} // namespace kalova
