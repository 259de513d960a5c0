// make_fuzz_seeds TARGET FOLDER: writes the seeds of one fuzz target into FOLDER.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "FuzzSeeds.h"

namespace fr::fuzz {
namespace {

std::map<std::string, SeedWriter>& writers() {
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
    int n = 0;
    for (const auto& seed : found->second()) {
        std::ofstream out(std::string(argv[2]) + "/seed-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()),
                  static_cast<std::streamsize>(seed.size()));
    }
    return 0;
}
