#pragma once
// The multiplayer screen as it is seen only with other devices around, for
// checks on drawn frames: the rooms a device hears, a host's lobby waiting for
// players and with five clients (every colour) on every page, and a
// client's lobby before and after it is ready. The host's port is out of the
// room code's reach, so its strip shows the longer address itself, and the
// room is open to browsers, so the strip shows their page's address too.
#include <functional>
#include <memory>
#include <string>
#include "tests/access/DrawnScreens.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {

class DrawnLobbies : public LobbyFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Visits each of them afresh, in the language and text size set now (a page that scrolls at each of its
    // windows); `where` names it.
    void ForEveryLobby(const std::function<void(const std::string& where)>& check);

    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;

private:
    uint16_t port_ = 0;
};

} // namespace kalova::testing
