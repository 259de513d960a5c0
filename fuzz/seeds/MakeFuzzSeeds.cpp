// make_fuzz_seeds TARGET FOLDER: writes the seeds of one fuzz target into FOLDER, each input
// once (damaged variants that come out alike are kept under the first name).
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "FuzzSeeds.h"

namespace fr::fuzz {
namespace {

std::map<std::string, SeedWriter>& writers() {
    // A local static is built on first use, so registrations running during static initialisation
    // in other source files find a ready table whatever their order.
    static std::map<std::string, SeedWriter> table;
    return table;
}

}  // namespace

SeedRegistration::SeedRegistration(const char* target, SeedWriter writer) {
    writers()[target] = writer;
}

}  // namespace fr::fuzz

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds TARGET FOLDER\n");
        return 2;
    }
    auto found = fr::fuzz::writers().find(argv[1]);
    if (found == fr::fuzz::writers().end()) return 0;  // a target without own seeds
    fr::fuzz::Seeds seeds;
    // Seed writers throw std::logic_error when a field or record is not where they expect it,
    // which ends the run with status 1 before a file is written.
    try {
        seeds = found->second();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_fuzz_seeds: %s: %s\n", argv[1], failure.what());
        return 1;
    }
    std::set<fr::fuzz::Bytes> written;
    std::set<std::string> names;
    int n = 0;
    for (const auto& seed : seeds) {
        // The number is the seed's place in the whole list, counting named and repeated seeds too:
        // an unnamed seed after five others is seed-5.
        const std::string name = seed.name.empty() ? "seed-" + std::to_string(n) : seed.name;
        ++n;
        // Repeated bytes are dropped before the name check, so only different inputs can clash
        // over a name.
        if (!written.insert(seed.bytes).second) continue;
        // A second file of this name would overwrite the first.
        if (!names.insert(name).second) {
            std::fprintf(stderr, "make_fuzz_seeds: %s: two seeds named %s\n", argv[1],
                         name.c_str());
            return 1;
        }
        std::ofstream out(std::string(argv[2]) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", argv[2], name.c_str());
            return 1;
        }
    }
    return 0;
}
