#pragma once
// The device's other players as small named chips under the name card, so a
// child takes their turn with one tap; "Who is playing?" stays for adding
// and naming players.
#include "engine/GameObject.h"
#include "menu/PlayerChooser.h"

namespace kalova {

// One chip "buttonSwitchPlayerN" for each player N of the device but the one
// playing, laid out in `row`; false when the device has no other player (and
// nothing was built).
bool BuildPlayerChips(engine::GameObject& root, PlayerChooser& chooser, engine::Rect row);

} // namespace kalova
