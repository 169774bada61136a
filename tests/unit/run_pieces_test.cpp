#include "database/run_pieces.h"

#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

// Every piece runs exactly once, side by side or not; a piece that throws
// does not stop the others, and its exception reaches the caller after all
// of them have ended.
TEST(RunPieces, EveryPieceRunsOnceAndAThrowReachesTheCallerAfterAllEnd) {
    for (bool side_by_side : {true, false}) {
        for (unsigned pieces : {1u, 2u, 5u, 16u}) {
            std::vector<std::atomic<int>> ran(pieces);
            Run_Pieces(pieces, [&](unsigned k) { ++ran[k]; }, side_by_side);
            for (unsigned k = 0; k < pieces; ++k) EXPECT_EQ(ran[k].load(), 1) << k << " of " << pieces;

            std::vector<std::atomic<int>> again(pieces);
            auto failing = [&](unsigned k) {
                ++again[k];
                if (k == pieces / 2) throw std::runtime_error("piece failed");
            };
            EXPECT_THROW(Run_Pieces(pieces, failing, side_by_side), std::runtime_error) << pieces;
            for (unsigned k = 0; k < pieces; ++k) EXPECT_EQ(again[k].load(), 1) << k << " of " << pieces;
        }
    }
}

TEST(RunPieces, ThePiecesAreAtLeastOneAndAtMostTheProcessorsAndTheMost) {
    EXPECT_EQ(Pieces_For(0, 1 << 20), 1u);
    EXPECT_EQ(Pieces_For(5 << 20, 0), 1u);
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(Pieces_For(size_t{64} << 20, 1 << 20), std::min(processors, 8u));
    EXPECT_EQ(Pieces_For(size_t{64} << 20, 1 << 20, 3), std::min(processors, 3u));
    EXPECT_EQ(Pieces_For(size_t{2} << 20, 1 << 20), std::min(processors, 2u));
}

}  // namespace
}  // namespace tarmaq
