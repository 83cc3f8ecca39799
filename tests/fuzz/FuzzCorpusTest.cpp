#include "fuzz/FuzzTargets.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

// Every input kept under tests/fuzz-corpus/TARGET (the crashes and hangs the
// fuzzers found, and seeds) runs through its target here, on the normal
// build: a fault that comes back fails this test (or crashes it).
TEST(FuzzCorpus, KeptInputsRunCleanThroughTheirTargets) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(BUSGAME_SOURCE_DIR) / "tests" / "fuzz-corpus";
    int replayed = 0;
    for (const auto& target : Fuzz::kTargets) {
        const fs::path dir = root / target.name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
            SCOPED_TRACE(e.path().string());
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no kept inputs under " << root;
}
