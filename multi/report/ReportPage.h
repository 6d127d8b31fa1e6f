#pragma once
// What the teacher's two pages (a match, the class) have in common: the
// frame of a self-contained page under the progress page's
// Content-Security-Policy, in one language, with the same look, and the
// cells every table of them uses.
#include <ostream>
#include <string>
#include "multi/report/AnswerFigures.h"

namespace kalova {

class ReportPage {
public:
    ReportPage(std::ostream& out, const std::string& language);
    // A text of the table in the page's language, escaped.
    std::string T(const char* key) const;
    // The head and the page's heading; `heading` is markup already escaped.
    void Begin(const std::string& heading);
    void End();
    // A device's tag, or "–" for a device that gave none.
    static std::string Device(const std::string& tag);
    // A <td> of the share right in the colour the progress screen gives it, "–" without answers.
    static std::string ShareCell(const AnswerFigures& figures);

private:
    std::ostream& out_;
    std::string language_;
};

// The name of a question form in `language`; a memorize string (-1) is named as such.
std::string FormName(const std::string& language, int form);

} // namespace kalova
