// docs/protocol.md's browser section is what a page of another make is built
// from: its JSON blocks are sent, in order, to a real host, and the host must
// answer with the blocks the document shows.
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"
#include "tests/e2e/browser/BrowserClient.h"

namespace kalova::testing {
namespace {

using nlohmann::json;

struct Block {
    bool send = false;
    std::string name;
    std::string text;
};

// Every fenced block "```json send NAME" or "```json receive NAME", in the document's order.
std::vector<Block> Blocks() {
    std::ifstream in(KALOVA_PROTOCOL_DOC);
    std::vector<Block> blocks;
    const std::regex open("^```json (send|receive) ([a-z0-9-]+)\\s*$");
    std::string line;
    std::smatch m;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && std::regex_match(line, m, open)) {
            blocks.push_back({m[1] == "send", m[2], ""});
            inside = true;
        } else if (inside && line.rfind("```", 0) == 0) {
            inside = false;
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

// The members that vary from run to run are checked for their form only.
void ExpectLike(const json& expected, const json& got, const std::string& where) {
    if (expected.is_object()) {
        ASSERT_TRUE(got.is_object()) << where << ": " << got.dump();
        EXPECT_EQ(expected.size(), got.size()) << where << ": " << got.dump();
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(got.contains(key)) << where << " has no " << key << ": " << got.dump();
            if (key == "token")
                EXPECT_TRUE(std::regex_match(got[key].get<std::string>(), std::regex("[0-9a-f]{24}"))) << got[key];
            else if (key == "room")
                EXPECT_TRUE(std::regex_match(got[key].get<std::string>(), std::regex("Ana [0-9]{2}"))) << got[key];
            else
                ExpectLike(value, got[key], where + "." + key);
        }
    } else if (expected.is_array()) {
        ASSERT_TRUE(got.is_array() && got.size() == expected.size()) << where << ": " << got.dump();
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectLike(expected[i], got[i], where + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(expected, got) << where;
    }
}

TEST(BrowserProtocolDocument, AHostAnswersTheDocumentsMessagesAsShown) {
    auto blocks = Blocks();
    ASSERT_GE(blocks.size(), 5u) << "the document's browser examples";
    LoopbackNetwork net;
    ASSERT_TRUE(net.Ok());
    TempPrefs prefs;
    std::vector<std::string> options{"--headless", "--live", "--prefs", prefs.path, "--seed", "5"};
    for (const std::string& option : net.GameOptions(0)) options.push_back(option);
    GameProcess host(options);
    host.Ok("set-pref-string userName Ana");
    host.Ok("tap buttonMulti");
    host.Ok("until scene MultiScene 5");
    host.Ok("tap buttonCreateHost");
    host.Ok("until visible buttonBrowserPage 5");

    BrowserClient browser(net.Address(0), net.GamePort());
    ASSERT_TRUE(browser.Ok());
    for (const Block& block : blocks) {
        json message = json::parse(block.text, nullptr, false);
        ASSERT_FALSE(message.is_discarded()) << block.name << " is not JSON";
        if (block.send) {
            ASSERT_TRUE(browser.SendText(block.text)) << block.name;
            continue;
        }
        // A view is sent whole each time it changes: the one the document shows comes, maybe after others.
        json last;
        auto got = browser.Next([&](const json& m) {
            last = m;
            return m.value("type", "") == message["type"] &&
                   (!message.contains("players") || m["players"] == message["players"]);
        });
        ASSERT_TRUE(got) << block.name << " never came; the last message: " << last.dump();
        ExpectLike(message, *got, block.name);
    }
}

} // namespace
} // namespace kalova::testing
