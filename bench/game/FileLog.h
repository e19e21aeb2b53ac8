#pragma once

#include <string>
#include <vector>

namespace bench {

// The content files a stretch of the program opens, seen at the C library's open calls, and the
// floor they set: reading each in full and parsing it as its kind (JSON and Tiled maps parsed,
// images decoded, fonts opened, WAV files decoded).
class FileLog {
public:
    static void Start();
    // The files opened since Start, each once, in the order first opened.
    static std::vector<std::string> Stop();
    // Seconds to read and parse the files.
    static double ReadAndParse(const std::vector<std::string>& files);
};

} // namespace bench
