#pragma once
// The exports as files: written beside their place under a temporary name and
// renamed onto it when complete, so a failed export never leaves half a file
// where an old one was.
#include <string>
#include "progress/HtmlReport.h"

namespace kalova {

class AnswerLog;

// False with a reason for the player when the file cannot be written.
bool SaveAnswersCsv(AnswerLog& log, const std::string& path, std::string& error);
bool SaveHtmlReport(AnswerLog& log, const ReportHeading& heading, const std::string& path, std::string& error);

// A file: link to an absolute path, each byte outside the unreserved set and "/" as %XX.
std::string FileUrl(const std::string& path);

// The player's documents folder: XDG_DOCUMENTS_DIR of the user's
// user-dirs.dirs, else ~/Documents; "" when there is no home.
std::string DocumentsFolder();

} // namespace kalova
