#pragma once
// What a player gave for a question, for the host to judge: the option
// tapped, or the digits typed, with the number of the question it answers.
#include <string>

namespace kalova {

struct GivenAnswer {
    int questionNo = 0;
    bool typed = false;
    int option = -1;
    std::string digits;
};

} // namespace kalova
