// tarmaq-bench-folder: the real-size simulator folder of the database
// benchmarks on disk, and the physical reference beside which whole-process
// figures (tarmaq-cli under /usr/bin/time) are judged.
//
//   tarmaq-bench-folder write OUTFOLDER [AIRPORTS LARGE]
//                                            writes the folder (a missing or empty one),
//                                            by default 24,000 airports of which 300
//                                            large ones with a full taxiway network
//   tarmaq-bench-folder read-build SIMFOLDER reads the bytes a build needs, as cat
//                                            reads: scenery.cfg and magdec.bgl whole,
//                                            the 4 bytes of the mark of every scenery
//                                            file and the marked files whole, each
//                                            through one reused buffer
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/big_sim_folder.h"

namespace {

namespace fs = std::filesystem;

// Like cat: reads the rest of the file from fd through buffer; the bytes read.
long long Drain(int fd, std::vector<char>& buffer) {
    long long total = 0;
    ssize_t n;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) total += n;
    return n < 0 ? -1 : total;
}

int Write(const std::string& out, const tarmaq::testing::BigSimShape& shape) {
    std::error_code ec;
    if (fs::exists(out, ec) && !fs::is_empty(out, ec)) {
        std::fprintf(stderr, "%s is not empty.\n", out.c_str());
        return 2;
    }
    auto facts = tarmaq::testing::Write_Big_Sim_Folder(out, shape);
    if (!facts) {
        std::fprintf(stderr, "The folder %s could not be written.\n", out.c_str());
        return 1;
    }
    std::printf("%d airports in %d airport files, %d unmarked files, %d boundary files, %d areas; %.1f MB\n",
                facts->AirportCount, facts->AirportFileCount, facts->UnmarkedFileCount, facts->BoundaryFileCount,
                facts->AreaCount,
                static_cast<double>(facts->AirportFileBytes + facts->UnmarkedFileBytes + facts->BoundaryFileBytes) /
                    1e6);
    std::printf("pair: %s / %s\n", facts->DepartureItem.c_str(), facts->DestinationItem.c_str());
    return 0;
}

int Read_Build(const std::string& sim) {
    std::vector<char> buffer(128 * 1024);  // cat's buffer size
    long long bytes = 0, files = 0, marked = 0;
    auto whole = [&](const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY);
        const long long n = fd < 0 ? -1 : Drain(fd, buffer);
        if (fd >= 0) close(fd);
        if (n >= 0) bytes += n;
        return n >= 0;
    };
    // The folder's names as the generator spells them.
    std::error_code ec;
    if (!whole(sim + "/scenery.cfg") || !whole(sim + "/Scenery/MAGDEC.BGL")) {
        std::fprintf(stderr, "%s has no scenery.cfg or Scenery/MAGDEC.BGL.\n", sim.c_str());
        return 1;
    }
    for (fs::recursive_directory_iterator it(sim, ec), end; it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().parent_path().filename() != "scenery") continue;
        const int fd = open(it->path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ++files;
        unsigned char mark[4];
        if (pread(fd, mark, 4, 118) == 4) {
            bytes += 4;
            if (std::memcmp(mark, "\x21\x43\x65\x87", 4) == 0 && lseek(fd, 0, SEEK_SET) == 0) {
                ++marked;
                const long long n = Drain(fd, buffer);
                if (n > 0) bytes += n - 4;
            }
        }
        close(fd);
    }
    std::printf("%lld scenery files, %lld marked; %.1f MB read\n", files, marked, static_cast<double>(bytes) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command == "write" && (argc == 3 || argc == 5)) {
        tarmaq::testing::BigSimShape shape;
        if (argc == 5) {
            char* end1 = nullptr;
            char* end2 = nullptr;
            const long airports = std::strtol(argv[3], &end1, 10);
            const long large = std::strtol(argv[4], &end2, 10);
            if (*end1 || *end2 || airports < 2 || large < 2 || large > airports || airports > 1000000) {
                std::fprintf(stderr, "AIRPORTS and LARGE: whole numbers, 2 <= LARGE <= AIRPORTS <= 1000000.\n");
                return 2;
            }
            shape.AirportCount = static_cast<int32_t>(airports);
            shape.LargeAirportCount = static_cast<int32_t>(large);
        }
        return Write(argv[2], shape);
    }
    if (command == "read-build" && argc == 3) return Read_Build(argv[2]);
    std::fprintf(stderr, "Usage: tarmaq-bench-folder write OUTFOLDER [AIRPORTS LARGE] | read-build SIMFOLDER\n");
    return 2;
}
