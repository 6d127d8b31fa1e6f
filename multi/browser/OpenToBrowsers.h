#pragma once
// From now on every room this program hosts is open to browsers too: the
// lobby's listener becomes a BrowserGateway around the game's own one, and
// the lobby shows the page's address while the room is open.
namespace kalova::browser {

void OpenRoomsToBrowsers();

} // namespace kalova::browser
