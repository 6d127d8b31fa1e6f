#pragma once
// The driver's command lines, read from standard input on a thread of their
// own so that the game's loop can sleep until a line (or anything else)
// arrives; each line wakes the loop. Only the loop's thread takes lines.
#include <memory>
#include <string>

namespace kalova {

class DriverInput {
public:
    DriverInput(); // starts reading
    // The next whole line, without its line break; false when none is waiting.
    bool TakeLine(std::string& line);
    // Standard input has ended and every line before the end was taken.
    bool Ended();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_; // outlives this object while the reader blocks in read()
};

} // namespace kalova
