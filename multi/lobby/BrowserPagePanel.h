#pragma once
// The host's word to browsers, in its room strip: the page's address under
// the room code, a small QR code of it that opens a large one (big enough
// for the phones and tablets across a classroom) with the address written
// large beneath.
#include "engine/GameObject.h"

namespace kalova {

class LobbyManager;

void BuildBrowserPage(engine::GameObject& strip, engine::GameObject& canvas, LobbyManager& manager,
                      engine::Rect addressLine);

} // namespace kalova
