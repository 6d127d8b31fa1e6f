#pragma once
// One row of a text table: a key and its English and Indonesian texts.
#include <string>
#include <vector>

namespace kalova {

struct TextRow {
    std::string key;
    std::string english;
    std::string indonesian;
};

// The game's own keys, beyond the design's table, one table a feature so that
// each feature's texts live beside each other (locale/texts/).
const std::vector<TextRow>& ProfileTexts();   // the profile and its notices
const std::vector<TextRow>& DesktopTexts();   // sheets, dialogs, help, keys
const std::vector<TextRow>& ProgressTexts();  // the answer log and its screens
const std::vector<TextRow>& ClassroomTexts(); // large matches, rooms, reports
const std::vector<TextRow>& AccessTexts();    // calm play, speech, text size, shapes
const std::vector<TextRow>& BrowserTexts();   // the page browsers play on

} // namespace kalova
