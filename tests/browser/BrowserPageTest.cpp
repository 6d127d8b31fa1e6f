// The page as a browser receives it: small, whole, and asking for nothing
// beyond the host.
#include "multi/browser/BrowserPage.h"

#include <gtest/gtest.h>
#include <regex>

namespace kalova::browser {
namespace {

TEST(BrowserPage, IsWholeSmallAndNeedsNothingFromOutside) {
    auto files = PageFiles();
    size_t total = 0;
    for (const auto& [path, file] : files) {
        total += file.body.size();
        EXPECT_FALSE(file.contentType.empty()) << path;
        // No other server is named: every resource is the host's own.
        EXPECT_FALSE(std::regex_search(file.body, std::regex(R"(https?://(?!www\.w3\.org/2000/svg))"))) << path;
    }
    EXPECT_LT(total, 150u * 1024u) << "the page and its files in all";

    // Every file the page refers to is one the host serves.
    const std::string& html = files.at("/").body;
    std::regex reference(R"re((?:src|href)="([^"]+)")re");
    int references = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), reference); it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(files.count("/" + (*it)[1].str())) << (*it)[1];
        ++references;
    }
    EXPECT_EQ(references, 4) << "the icon, the style sheet, the texts and the script";
    for (const char* shape : {"Circle", "Square", "Triangle", "Diamond", "Star", "Plus"})
        EXPECT_TRUE(files.count(std::string("/shapes/") + shape + ".svg")) << shape;
}

TEST(BrowserPage, TextFollowsTheBrowsersZoomAndFontSize) {
    // Sizes in rem grow with the reader's own font size; a font size in pixels would not.
    const auto files = PageFiles();
    const std::string& css = files.at("/kalova.css").body;
    EXPECT_FALSE(std::regex_search(css, std::regex(R"(font-size:\s*[0-9.]+px)"))) << "a font size in pixels";
    EXPECT_NE(css.find("html { font-size: 100%; }"), std::string::npos);
    // Nothing stops a phone's pinch zoom.
    const std::string& html = files.at("/").body;
    EXPECT_EQ(html.find("user-scalable"), std::string::npos);
    EXPECT_EQ(html.find("maximum-scale"), std::string::npos);
}

TEST(BrowserPage, TextsCarryBothLanguagesOfTheGame) {
    const std::string texts = PageFiles().at("/texts.js").body;
    for (const char* expected : {"correct: \"Correct!\"", "correct: \"Benar!\"", "lobby_START: \"START\"",
                                 "lobby_START: \"MULAI\"", "bigger: \"Lebih Besar\""})
        EXPECT_NE(texts.find(expected), std::string::npos) << expected;
}

TEST(BrowserPage, HeadersKeepThePageToItsHost) {
    std::string csp;
    for (const auto& [name, value] : PageHeaders())
        if (name == "Content-Security-Policy") csp = value;
    for (const char* rule : {"default-src 'none'", "script-src 'self'", "connect-src 'self'", "frame-ancestors 'none'"})
        EXPECT_NE(csp.find(rule), std::string::npos) << rule;
    EXPECT_EQ(csp.find("unsafe"), std::string::npos);
}

} // namespace
} // namespace kalova::browser
