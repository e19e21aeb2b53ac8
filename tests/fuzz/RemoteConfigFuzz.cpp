/*
 * Feeds each input to the remote config reader, with a new map every time.
 */
#include "FuzzTarget.h"

#include "engine/services/detail/LocalRemoteConfig.h"

namespace {

void Run(std::string_view text) {
    std::map<std::string, std::string> out;
    engine::LocalRemoteConfig::ParseValues(text, "remote_config.json", out);
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
