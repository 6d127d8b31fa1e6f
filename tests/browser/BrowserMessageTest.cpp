// What the host takes from a browser, and what it refuses.
#include "multi/browser/BrowserMessage.h"

#include <gtest/gtest.h>

namespace kalova::browser {
namespace {

// One request of each kind, checked field by field. The error text is printed only when a request
// that should be read is refused.
TEST(BrowserMessage, ReadsEveryRequestOfThePage) {
    std::string error;
    auto join = ReadBrowserRequest(R"({"type":"join","version":1,"name":"Ana","token":"ab12-CD","lang":"id"})", error);
    ASSERT_TRUE(join) << error;
    EXPECT_EQ(join->kind, RequestKind::Join);
    EXPECT_EQ(join->version, 1);
    EXPECT_EQ(join->name, "Ana");
    EXPECT_EQ(join->token, "ab12-CD");
    EXPECT_EQ(join->language, "id");

    auto ready = ReadBrowserRequest(R"({"type":"ready","ready":true})", error);
    ASSERT_TRUE(ready) << error;
    EXPECT_TRUE(ready->ready);

    // An answer carries either an option or digits, and the one not sent keeps a value that cannot
    // be taken for an answer: empty digits here, option -1 for the typed one below.
    auto option = ReadBrowserRequest(R"({"type":"answer","question":7,"option":3})", error);
    ASSERT_TRUE(option) << error;
    EXPECT_EQ(option->question, 7);
    EXPECT_EQ(option->option, 3);
    EXPECT_EQ(option->digits, "");

    // The type comes last here, so the reader may not depend on the order of the fields. A leading
    // minus is part of the digits.
    auto typed = ReadBrowserRequest(R"({"digits":"-12","question":2,"type":"answer"})", error);
    ASSERT_TRUE(typed) << error;
    EXPECT_EQ(typed->option, -1);
    EXPECT_EQ(typed->digits, "-12");

    EXPECT_TRUE(ReadBrowserRequest(R"({"type":"leave"})", error));
}

TEST(BrowserMessage, RefusesWhatIsNotExactlyARequest) {
    // Many of these are a good request with one thing wrong, which marks the edges: option 3 is
    // read above but 4 is refused, question 0 is refused, and so are 13 digits or a minus with
    // none. An answer with both option and digits fails, as does one with neither. The longest
    // version is the largest unsigned 64-bit number, which must be refused and not wrap round to a
    // small or negative one.
    const char* refused[] = {
        "",
        "not json",
        "[1,2]",
        R"("join")",
        R"({"type":"join"})",
        R"({"type":"join","version":1})",
        R"({"type":"join","version":1,"name":"Ana","token":"../x"})",
        R"({"type":"join","version":1,"name":"Ana","lang":"fr"})",
        R"({"type":"join","version":1,"name":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})", // 33 bytes
        R"({"type":"join","version":-1,"name":"Ana"})",
        R"({"type":"join","version":18446744073709551615,"name":"Ana"})",
        R"({"type":"join","version":1,"name":{"first":"Ana"}})",
        R"({"type":"ready","ready":"yes"})",
        R"({"type":"answer","question":1})",
        R"({"type":"answer","question":1,"option":4})",
        R"({"type":"answer","question":1,"option":1.5})",
        R"({"type":"answer","question":1,"option":1,"digits":"1"})",
        R"({"type":"answer","question":0,"option":1})",
        R"({"type":"answer","question":1,"digits":"12a"})",
        R"({"type":"answer","question":1,"digits":"-"})",
        R"({"type":"answer","question":1,"digits":"1234567890123"})",
        R"({"type":"score","points":10})",
        R"({"type":"ready","ready":true,"x":[[[[[[1]]]]]]})",
        R"({"type":"join","version":1,"name":"Ana")",
    };
    for (const char* text : refused) {
        // Declared inside the loop so that each refusal has to give its own reason; a message left
        // from the previous text would satisfy the check below.
        std::string error;
        EXPECT_FALSE(ReadBrowserRequest(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
} // namespace kalova::browser
