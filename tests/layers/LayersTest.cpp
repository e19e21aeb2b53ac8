#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders each folder may include besides its own, as docs/architecture.md draws them.
// "engine/*" stands for every engine folder.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        std::map<std::string, std::set<std::string>> a;
        a["engine/core"] = {};
        for (const char* f : {"content", "physics", "input", "prefs", "device"})
            a[std::string("engine/") + f] = {"engine/core"};
        a["engine/audio"] = {"engine/core", "engine/content"};
        a["engine/render"] = {"engine/core", "engine/content", "engine/physics"};
        a["engine/ui"] = {"engine/core", "engine/content", "engine/input", "engine/render"};
        a["engine/anim"] = {"engine/core", "engine/content", "engine/render", "engine/ui"};
        a["engine/services"] = {"engine/core", "engine/content", "engine/device", "engine/render"};

        // game/, from the ground up: each floor may include every floor below it.
        std::set<std::string> below = {"engine/*"};
        auto floor = [&](std::initializer_list<const char*> folders) {
            for (const char* f : folders)
                a[std::string("game/") + f] = below;
            for (const char* f : folders)
                below.insert(std::string("game/") + f);
        };
        floor({"base"});
        floor({"fx", "economy", "localization"});
        floor({"level"});
        floor({"player"});
        floor({"mechanisms"});
        floor({"hazards"});
        floor({"services"});
        floor({"ui"});
        floor({"flow"});
        below.insert("app");
        a["app"] = below;
        return a;
    }();
    return allowed;
}

// Includes that still run upward, each "file -> included header". They are to be retired (by
// an event or an interface below); the list only shrinks.
const std::set<std::string>& KnownUpward() {
    static const std::set<std::string> known = {};
    return known;
}

// The layer folder of a path under the project ("game/ui/Panel.h" -> "game/ui"; "app/x/y.cpp"
// -> "app"); empty for a path outside the layers.
std::string FolderOf(const std::string& path) {
    if (path.rfind("app/", 0) == 0) return "app";
    for (const char* top : {"engine/", "game/"}) {
        if (path.rfind(top, 0) != 0) continue;
        size_t slash = path.find('/', std::string(top).size());
        if (slash == std::string::npos) return "";
        return path.substr(0, slash);
    }
    return "";
}

// An engine header that only the engine may include: one in a detail/ folder of an engine
// subsystem ("engine/physics/detail/PhysicsWorld.h").
bool IsEngineDetail(const std::string& header) {
    return header.rfind("engine/", 0) == 0 && header.find("/detail/") != std::string::npos;
}

// Whether a file in folder `from` may include `header`: game/ and app/ see the engine's public
// headers only; tests and benchmarks are outside the layers and may reach the internals.
bool MaySeeHeader(const std::string& from, const std::string& header) {
    return !IsEngineDetail(header) || from.rfind("engine/", 0) == 0;
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    auto it = Allowed().find(from);
    if (it == Allowed().end()) return false;
    if (it->second.count(to)) return true;
    return to.rfind("engine/", 0) == 0 && it->second.count("engine/*");
}

struct Include {
    std::string file; // relative to the project root
    int line = 0;
    std::string header; // as written between the quotes
};

// The project's own includes ("engine/...", "game/...", "app/...") of every source under
// engine/, game/ and app/.
std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<Include> all;
    for (const char* top : {"engine", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                size_t at = text.find_first_not_of(" \t");
                if (at == std::string::npos || text.compare(at, 8, "#include") != 0) continue;
                size_t open = text.find('"', at);
                size_t close = open == std::string::npos ? open : text.find('"', open + 1);
                if (close == std::string::npos) continue;
                std::string header = text.substr(open + 1, close - open - 1);
                if (FolderOf(header).empty()) continue;
                all.push_back({file, line, header});
            }
        }
    }
    return all;
}

TEST(LayersTest, TheTableReadsAsTheLayersDraw) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"game/ui", "game/ui", true},
        {"game/flow", "game/ui", true},
        {"game/ui", "game/flow", false},
        {"game/player", "game/level", true},
        {"game/player", "game/mechanisms", false},
        {"game/mechanisms", "game/player", true},
        {"game/fx", "game/economy", false},
        {"game/base", "engine/render", true},
        {"engine/core", "engine/render", false},
        {"engine/ui", "game/base", false},
        {"app", "game/flow", true},
        {"game/flow", "app", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    EXPECT_EQ(FolderOf("game/ui/Panel.h"), "game/ui");
    EXPECT_EQ(FolderOf("app/script/ScriptRunner.cpp"), "app");
    EXPECT_EQ(FolderOf("nlohmann/json.hpp"), "");
    EXPECT_EQ(FolderOf("engine/physics/detail/PhysicsWorld.h"), "engine/physics");

    struct HeaderCase {
        const char* from;
        const char* header;
        bool allowed;
    };
    const HeaderCase headers[] = {
        {"engine/physics", "engine/physics/detail/PhysicsWorld.h", true},
        {"engine/render", "engine/physics/detail/PhysicsWorld.h", true},
        {"game/level", "engine/physics/detail/PhysicsWorld.h", false},
        {"app", "engine/render/detail/DrawList.h", false},
        {"game/level", "engine/physics/Physics2D.h", true},
        {"app", "engine/render/RenderSystem.h", true},
        {"game/ui", "game/ui/detail/Helper.h", true},
    };
    for (const HeaderCase& c : headers)
        EXPECT_EQ(MaySeeHeader(c.from, c.header), c.allowed) << c.from << " -> " << c.header;
}

TEST(LayersTest, NoIncludeRunsUpward) {
    fs::path root = fs::path(TWINEXIT_CONTENT_DIR).parent_path();
    std::vector<Include> includes = ReadIncludes(root);
    ASSERT_FALSE(includes.empty()) << "no sources under " << root;
    std::set<std::string> stillUpward;
    for (const Include& inc : includes) {
        std::string from = FolderOf(inc.file);
        std::string to = FolderOf(inc.header);
        if (from.empty() || MayInclude(from, to)) continue;
        std::string edge = inc.file + " -> " + inc.header;
        if (KnownUpward().count(edge)) {
            stillUpward.insert(edge);
            continue;
        }
        ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header << ": " << from
                      << " may not include " << to << " (docs/architecture.md)";
    }
    // A retired one leaves the list too, so the list tells the truth.
    for (const std::string& edge : KnownUpward())
        EXPECT_TRUE(stillUpward.count(edge))
            << "no longer upward, strike it from the list: " << edge;
}

TEST(LayersTest, GameAndAppSeeOnlyThePublicEngine) {
    fs::path root = fs::path(TWINEXIT_CONTENT_DIR).parent_path();
    std::vector<Include> includes = ReadIncludes(root);
    ASSERT_FALSE(includes.empty()) << "no sources under " << root;
    for (const Include& inc : includes) {
        std::string from = FolderOf(inc.file);
        if (from.empty() || MaySeeHeader(from, inc.header)) continue;
        ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header
                      << ": an engine detail/ header is the engine's own; use the subsystem's "
                         "public API (docs/architecture.md)";
    }
}

} // namespace
