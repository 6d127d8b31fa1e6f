// What the class page costs the teacher's tap, over a year of kept matches:
// for 10, 100 and 300 kept matches of 30 children and 20 questions each
// (600 answers a match), the time from the tap's call to both files written
// (every match CSV read and parsed, the view built, the page and CSV
// written). As a floor, in the same run and interleaved with it, reading the
// same files' bytes alone. Each size gets a fresh folder; the figure is the
// median of the runs, timed on the steady clock around the one call.
//
//   class_page_bench [RUNS]     (default 7)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>
#include "multi/report/ClassPageFiles.h"
#include "multi/report/MatchReportFiles.h"

namespace {

namespace fs = std::filesystem;
using kalova::MatchReport;

void KeepMatches(const fs::path& folder, int matches) {
    for (int m = 0; m < matches; ++m) {
        MatchReport r;
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02d 09:00:00", 1 + m / 28 % 12, 1 + m % 28);
        r.Begin("Class 3B", when);
        for (int q = 0; q < 20; ++q) {
            r.Ask(std::to_string(q) + "+" + std::to_string(m % 9), std::to_string(q + m % 9), q % 5, q * 10.0);
            for (int c = 0; c < 30; ++c)
                r.Answered({"Child " + std::to_string(c), "tag" + std::to_string(c)}, (c + q + m) % 3 != 0,
                           q * 10.0 + 1 + (c % 7));
        }
        std::string error;
        if (kalova::SaveMatchReport(r, "en", folder.string(), error).empty()) {
            std::fprintf(stderr, "cannot keep a match: %s\n", error.c_str());
            std::exit(1);
        }
    }
}

double Millis(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("class page over kept matches (30 children x 20 questions each), median of %d runs\n", runs);
    std::printf("%8s %14s %14s %10s\n", "matches", "class page ms", "floor ms", "ratio");
    for (int matches : {10, 100, 300}) {
        const fs::path folder = fs::temp_directory_path() / ("kalova-class-bench-" + std::to_string(getpid()));
        fs::remove_all(folder);
        KeepMatches(folder, matches);
        std::vector<double> page, floor;
        size_t bytes = 0;
        for (int run = 0; run < runs; ++run) {
            floor.push_back(Millis([&] {
                bytes = 0;
                for (const auto& entry : fs::directory_iterator(folder / "reports")) {
                    if (entry.path().extension() != ".csv" || entry.path().stem() == "class") continue;
                    std::ifstream in(entry.path(), std::ios::binary);
                    std::stringstream text;
                    text << in.rdbuf();
                    bytes += text.str().size();
                }
            }));
            page.push_back(Millis([&] {
                std::string error;
                if (kalova::SaveClassPage(folder.string(), "en", "2026-12-31 12:00:00", error).empty())
                    std::fprintf(stderr, "no class page: %s\n", error.c_str());
            }));
        }
        std::printf("%8d %14.1f %14.1f %9.1fx   (%zu KiB of match CSVs)\n", matches, Median(page), Median(floor),
                    Median(page) / std::max(0.001, Median(floor)), bytes / 1024);
        fs::remove_all(folder);
    }
}
