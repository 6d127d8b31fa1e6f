#pragma once
// Two kinds of lines go to standard error (standard output belongs to the
// driver): the debug log, diagnostic lines for developers shown only when
// asked for (--verbose), and problems, one plain sentence each, shown always
// so that whoever started the game learns what is wrong without the noise.
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    static void Write(const std::string& line);
    // A whole sentence that a parent or a teacher can act on.
    static void Problem(const std::string& sentence);
    // Whether debug lines are printed; off at start.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    // Tests capture every line, shown or not, by installing a sink; nullptr restores stderr.
    static void SetSink(std::function<void(const std::string&)> sink);
};

} // namespace engine
