// Work split into pieces that run side by side: a normal start walks and
// searches a database of millions of values, and the processors beside the
// first would otherwise sit idle while it does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace tarmaq {

// How many pieces `amount` is worth splitting into: one per `per_piece`, no
// more than the processors and no more than `most`; at least one.
inline unsigned Pieces_For(size_t amount, size_t per_piece, unsigned most = 8) {
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const size_t worth = per_piece == 0 ? 1 : amount / per_piece;
    return static_cast<unsigned>(std::max<size_t>(1, std::min({worth, processors, size_t{most}})));
}

// Runs work(k) for every k below pieces and returns when all are done: piece 0
// on the calling thread, each other on a thread of its own (or, without
// side_by_side, all in order on the calling thread: pieces too small to be
// worth a thread). A piece whose thread cannot be started runs on the calling
// thread instead, so the work done is the same either way; pieces must not
// wait for one another. The first exception a piece throws is thrown here
// once every piece has ended.
template <class Work>
void Run_Pieces(unsigned pieces, const Work& work, bool side_by_side = true) {
    if (pieces == 0) return;
    std::vector<std::exception_ptr> failed(pieces);
    auto run = [&](unsigned k) {
        try {
            work(k);
        } catch (...) {
            failed[k] = std::current_exception();
        }
    };
    // Everything is allocated before the first thread starts, so nothing can
    // throw while one runs unjoined.
    std::vector<std::thread> threads;
    std::vector<unsigned> here;
    threads.reserve(pieces);
    here.reserve(pieces);
    here.push_back(0);
    for (unsigned k = 1; k < pieces; ++k) {
        if (!side_by_side) {
            here.push_back(k);
            continue;
        }
        try {
            threads.emplace_back(run, k);
        } catch (...) {
            here.push_back(k);
        }
    }
    for (unsigned k : here) run(k);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

}  // namespace tarmaq
