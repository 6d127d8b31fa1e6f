// Replays every kept fuzz input through its target: inputs that once
// crashed, and seeds that reach deep into each reader. The targets check the
// layer's promises themselves and stop the process when one is broken.
#include "fuzz/Targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

void ReplayAll(const std::string& target, void (*run)(const uint8_t*, size_t)) {
    fs::path dir = fs::path(KALOVA_NET_REGRESSIONS) / target;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        run(bytes.data(), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

TEST(FuzzRegressions, Wire) { ReplayAll("wire", netfuzz::Wire); }
TEST(FuzzRegressions, State) { ReplayAll("state", netfuzz::State); }
TEST(FuzzRegressions, Server) { ReplayAll("server", netfuzz::Server); }
TEST(FuzzRegressions, Client) { ReplayAll("client", netfuzz::Client); }

} // namespace
