#pragma once

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// An engine plus a content root of its own in a fresh temporary folder, so tests write the
// files they load and no cache survives from one test to the next.
class ContentFixture : public EngineFixture {
protected:
    std::filesystem::path root;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root = std::filesystem::temp_directory_path() /
               ("twinexit-content-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Resources::Clear();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text) {
        auto file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Error and warning lines written while `run` ran.
    template <typename F> static std::vector<std::string> LinesOf(F&& run) {
        engine::Log::BeginCapture();
        run();
        std::string text = engine::Log::EndCapture();
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

} // namespace testing_support
