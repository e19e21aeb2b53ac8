#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;

// Reads the skeleton file format (docs/skeleton-format.md). A file that is not a skeleton at
// all gives null; smaller faults (an unknown bone in a timeline, a bad colour) are logged with
// the file's name and skipped, so the rest still plays.
class SkeletonJson {
public:
    // `name` names the file in log lines; image paths are taken relative to `imageDir`.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& name,
                                                     const std::string& imageDir = "");
};

} // namespace engine
