// Drives a harness without libFuzzer (gcc builds and the tests): every seed as it is, then a
// fixed number of mutations of them from a fixed seed, so a run repeats exactly.
//   fuzz_NAME [--runs N] [--seed S] FILE_OR_FOLDER...
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pieces that reach the readers' edges: nesting, huge and odd numbers, kinds in the wrong place.
const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               "\"",
                               ",",
                               ":",
                               "null",
                               "true",
                               "false",
                               "-1",
                               "0",
                               "1e30",
                               "-1e30",
                               "1e999",
                               "3000000000",
                               "-9223372036854775809",
                               "18446744073709551616",
                               "2.5",
                               "\\u0000",
                               "\\ud800",
                               "<",
                               ">",
                               "</",
                               "<size=",
                               "<color=#",
                               "<sprite=",
                               "%",
                               "\\n",
                               "\n",
                               "#",
                               " ",
                               "\"layer\"",
                               "\"type\"",
                               "\"value\"",
                               "\"children\"",
                               "\"components\"",
                               "\"fields\"",
                               "\"prefab\"",
                               "\"ref\"",
                               "\"points\"",
                               "\"polygon\"",
                               "\"x\"",
                               "\"int\"",
                               "\"group\"",
                               "\"layers\"",
                               "\"bones\"",
                               "\"clips\"",
                               "\"entries\"",
                               "9999-12-31 23:59:59",
                               "0000-00-00",
                               "2024-02-29",
                               "press ",
                               "wait ",
                               "expect ",
                               "\xff",
                               "\xc3\x28",
                               "\xf0\x9f\x98"};

// Applies one to four random edits to a copy of the input, each working on the result of the one
// before. All choices come from rng, so an added or removed draw changes every later mutation of a
// run. The seeds must not be empty, as splicing takes a remainder by their count.
std::string Mutate(const std::string& input, const std::vector<std::string>& seeds,
                   std::mt19937& rng) {
    std::string s = input;
    int steps = 1 + int(rng() % 4);
    for (int k = 0; k < steps; ++k) {
        // The position may equal the size, so inserts can also append. Edits that need an existing
        // byte take it modulo the size: in a text of 10 bytes, position 10 becomes 0.
        size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 7) {
        case 0: // flip a byte
            if (!s.empty()) s[at % s.size()] = char(rng());
            break;
        case 1: // drop a stretch
            // Takes out 1 to 64 bytes; erase stops at the end of the text when fewer are left.
            if (!s.empty()) s.erase(at % s.size(), 1 + rng() % std::min<size_t>(s.size(), 64));
            break;
        case 2: { // a token
            const char* t = kTokens[rng() % (sizeof kTokens / sizeof *kTokens)];
            s.insert(at, t);
            break;
        }
        case 3: { // repeat a stretch (deep nesting, long lists)
            if (s.empty()) break;
            size_t from = rng() % s.size();
            // The start lies inside the text, so at least one byte remains and the remainder is
            // never taken by zero.
            size_t len = 1 + rng() % std::min<size_t>(s.size() - from, 32);
            std::string piece = s.substr(from, len);
            // Usually 1 to 8 copies, but about one time in eight up to 3000. With a piece of 32
            // bytes that adds at most 96000 bytes in one step.
            int times = 1 + int(rng() % (rng() % 8 == 0 ? 3000 : 8));
            std::string many;
            for (int i = 0; i < times; ++i)
                many += piece;
            s.insert(from, many);
            break;
        }
        case 4: { // splice another seed in
            const std::string& other = seeds[rng() % seeds.size()];
            // An empty seed has no position to pick, and the remainder below would divide by zero.
            if (other.empty()) break;
            size_t from = rng() % other.size();
            // Takes up to 255 bytes, fewer near the seed's end; a length of zero leaves the text
            // as it was.
            s.insert(at, other.substr(from, rng() % 256));
            break;
        }
        case 5: // a digit changed into another number
            for (size_t i = at; i < s.size(); ++i)
                if (s[i] >= '0' && s[i] <= '9') {
                    // The new digits go in front of the old one: with 7 drawn, "12" becomes
                    // "7e912" or "700000012". The loop has to end here, or it would find the
                    // digits just inserted.
                    s.insert(i, std::to_string(int(rng() % 10)) + (rng() % 2 ? "e9" : "000000"));
                    break;
                }
            break;
        default: // cut short
            s.resize(at);
            break;
        }
    }
    // Repeated edits can pile up, so an input is held to 1 MiB, which bounds the time of a single
    // run.
    if (s.size() > 1 << 20) s.resize(1 << 20);
    return s;
}

// Reads one file as one seed, or the regular files directly inside a folder; deeper folders are
// skipped. A path that can't be read ends the program with code 2, so a mistyped name does not
// pass as a run.
void Add(const std::filesystem::path& path, std::vector<std::string>& out) {
    // With an error code, a missing path answers false here instead of throwing and is reported by
    // the failed open below.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Folder order is up to the file system, and mutations pick seeds by index; sorting keeps
        // a run the same between machines.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            Add(file, out);
        return;
    }
    // Binary mode keeps line ends and odd bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", path.string().c_str());
        std::exit(2);
    }
    std::ostringstream text;
    text << in.rdbuf();
    out.push_back(text.str());
}

// Goes through the same entry point libFuzzer calls, so both ways of running exercise the same
// code.
void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    unsigned seed = 1;
    std::vector<std::string> seeds;
    // The shared setup and the harness's own preparation must be done before the first input runs.
    LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        // An option that comes last, without its value, falls through to Add and is taken for a
        // path.
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = unsigned(std::atol(argv[++i]));
        else
            Add(argv[i], seeds);
    }
    // One empty seed stands in when no path is given, so picking a seed below never divides by
    // zero.
    if (seeds.empty()) seeds.push_back("");
    for (const std::string& s : seeds)
        Run(s);
    std::mt19937 rng(seed);
    for (long i = 0; i < runs; ++i)
        Run(Mutate(seeds[rng() % seeds.size()], seeds, rng));
    // Reached only if no input ended the process, which is what lets it report no crash.
    std::printf("fuzz: %zu seeds and %ld mutations (seed %u), no crash\n", seeds.size(), runs,
                seed);
    return 0;
}
