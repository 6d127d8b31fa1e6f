#pragma once
// A scratch folder and a log catcher for the tests of the stores on disk.
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace storetest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalova-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    // Names of the entries of the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

class LogCatcher {
public:
    LogCatcher() {
        engine::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCatcher() { engine::Log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Every name below the folder with its bytes (folders as "/"), to see that nothing there changed.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "/";
    return entries;
}

// Refreshes as the game's idle poll does until `wanted` is told to the
// player (other problems told meanwhile are taken); false after 20 s.
inline bool RefreshUntilTold(engine::PreferenceStore& store, engine::StoreProblem wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        store.Refresh();
        for (engine::StoreProblem told : engine::TakeNewStoreProblems())
            if (told == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace storetest
