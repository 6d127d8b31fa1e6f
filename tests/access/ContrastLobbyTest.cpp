// The multiplayer screen reads at 4.5:1 too, measured on drawn frames as the
// walk of the other screens is: the rooms a device hears, the lobby of a host
// with five clients (all six colours) on both its pages, and a client's
// lobby, in both languages and at every text size.
#include <gtest/gtest.h>
#include "locale/LanguageController.h"
#include "tests/access/ContrastMeasure.h"
#include "tests/access/DrawnLobbies.h"

namespace kalova::testing {
namespace {

class ContrastLobby : public DrawnLobbies {};

TEST_F(ContrastLobby, TheRoomsAndTheLobbiesOfAHostAndOfAClient) {
    for (const char* language : {"en", "id"})
        for (int size = 0; size < 3; ++size) {
            SCOPED_TRACE(std::string(language) + " at size " + std::to_string(size));
            LanguageController::SetLanguage(language);
            Ok("set-pref-int TextSize " + std::to_string(size));
            int checked = 0;
            ForEveryLobby([&](const std::string& where) {
                const engine::test::Picture behind = DrawnFrameNow(*platform, dir, false);
                ASSERT_TRUE(behind.ok());
                checked += ExpectEveryTextReadable(DrawnTextsNow(*platform), behind, where);
            });
            EXPECT_GT(checked, 30);
        }
}

} // namespace
} // namespace kalova::testing
