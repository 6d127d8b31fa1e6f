#pragma once
// The folder of the teacher's files (`reports/` in the profile's folder) and
// how a file gets there: written whole under a temporary name first, so no
// half file is ever listed or opened.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kalova {

using FileWriter = std::function<void(std::ostream&)>;

// `folder`/reports, made when missing; "" with a reason when it cannot be made.
std::string MakeReportsFolder(const std::string& folder, std::string& error);

// A file of one match's report ("match-…" with that extension), not the class page.
bool IsMatchFile(const std::filesystem::path& path, const std::string& extension);

// Puts a file written by `write` at `path`, replacing what was there. False with a reason.
bool ReplaceFile(const std::filesystem::path& path, const FileWriter& write, std::string& error);

// Puts files written by the writers at `stem` + each extension, none of which may exist yet:
// where one does, the next free stem (`stem`-2, `stem`-3, …) takes them all, so a pair is never
// split and nothing is written over. The stem taken, or "" with a reason.
std::string AddFilesOnce(const std::filesystem::path& stem,
                         const std::vector<std::pair<std::string, FileWriter>>& extensionWriters,
                         std::string& error);

} // namespace kalova
