#pragma once
// The page browsers play on, held in the program: its files by path (made at
// build time from assets/Web, with the game's texts and shapes) and the
// headers that go with every one of them.
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "web/WebServer.h"

namespace kalova::browser {

std::map<std::string, web::WebFile> PageFiles();
std::vector<std::pair<std::string, std::string>> PageHeaders();

} // namespace kalova::browser
