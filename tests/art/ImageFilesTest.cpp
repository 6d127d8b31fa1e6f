// The hand-drawn art the game loads by path: every picture is there, and
// keeps to what the game's SVG reader draws. That reader quietly skips
// text, reused symbols, filters, style sheets and clipping; it paints
// nothing where a gradient is used before it is defined, and paints a
// see-through gradient as one flat colour or not at all. Any of those would
// show a player a blank or broken picture.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> GameImages() {
    std::vector<std::string> paths = {
        "Images/ChestClose", "Images/ChestOpen", "Images/ChestClose2",
        "Images/ChestOpen2", "Images/SpeakerOn", "Images/SpeakerOff",
    };
    for (int n = 1; n <= 10; ++n) paths.push_back("Images/Dots/" + std::to_string(n));
    for (const char* icon : {"Coin", "Back", "Lock", "Trophy", "Star", "Pause", "Person", "Gear", "Globe", "History",
                             "Close", "Check", "Crown", "Next", "Help"}) {
        paths.push_back(std::string("Images/Icons/") + icon);
    }
    for (int n = 0; n <= 9; ++n) paths.push_back("Images/Decor/Digit" + std::to_string(n));
    for (const char* prop : {"Plus", "Minus", "Times", "Divide", "Equals", "Cloud", "Cloud2", "Pop"})
        paths.push_back(std::string("Images/Decor/") + prop);
    return paths;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ImageFiles, EveryPictureIsThereAndHasASize) {
    const std::regex root(R"(<svg [^>]*width="\d+" height="\d+" viewBox="0 0 \d+ \d+")");
    for (const std::string& path : GameImages()) {
        SCOPED_TRACE(path);
        const std::string svg = ReadText(std::string(KALOVA_ASSET_DIR) + "/" + path + ".svg");
        ASSERT_FALSE(svg.empty()) << "missing";
        EXPECT_TRUE(std::regex_search(svg, root)) << "no size for the reader to draw at";
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << "cut short";
    }
}

TEST(ImageFiles, PicturesUseOnlyWhatTheReaderDraws) {
    const char* unsupported[] = {"<text",     "<use",  "<filter",  "<style",  "class=", "<image",
                                 "<clipPath", "<mask", "<pattern", "<symbol", "<tspan"};
    const std::regex gradient(R"(<(linearGradient|radialGradient)[^>]*\sid="([^"]+)\")");
    const std::regex reference(R"(url\(#([^)]+)\))");
    const std::regex seeThroughGradientFill(
        R"(<[a-zA-Z]+\s[^>]*url\(#[^>]*opacity|<[a-zA-Z]+\s[^>]*opacity[^>]*url\(#)");
    for (const std::string& path : GameImages()) {
        SCOPED_TRACE(path);
        const std::string svg = ReadText(std::string(KALOVA_ASSET_DIR) + "/" + path + ".svg");
        for (const char* tag : unsupported) EXPECT_EQ(svg.find(tag), std::string::npos) << tag;
        EXPECT_EQ(svg.find("stop-opacity"), std::string::npos) << "see-through gradient stop";
        EXPECT_FALSE(std::regex_search(svg, seeThroughGradientFill)) << "gradient fill with an opacity";

        std::vector<std::pair<size_t, std::string>> definitions;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), gradient); it != std::sregex_iterator(); ++it) {
            definitions.emplace_back(size_t(it->position()), (*it)[2].str());
        }
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), reference); it != std::sregex_iterator(); ++it) {
            const std::string id = (*it)[1].str();
            bool before = false;
            for (const auto& [at, name] : definitions) before = before || (name == id && at < size_t(it->position()));
            EXPECT_TRUE(before) << "gradient #" << id << " used before it is defined";
        }
    }
}

} // namespace
