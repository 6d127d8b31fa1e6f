#pragma once
// Opens links in the desktop's browser through the system's opener program
// (xdg-open), started directly with the link as its one argument: no shell
// ever reads the link.
#include <memory>
#include <string>
#include "engine/Platform.h"

namespace engine {

// `program` is looked up on PATH; tests hand in one of their own.
std::unique_ptr<LinkOpener> CreateDesktopLinkOpener(std::string program = "xdg-open");

} // namespace engine
