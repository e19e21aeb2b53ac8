/*
 * Holds the in-memory store and the SQLite store to one contract through the PrefStore interface.
 * The tests write, call Reopen and read back: the file store is closed and opened again on the
 * same file, while the memory store is kept, so the same expectations fit both. A shared table
 * supplies keys and values of all three types, and the helpers choose the typed call from the
 * alternative the variant holds.
 */
#include "ScratchDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <variant>

namespace {

using engine::PrefStore;
using engine::PrefType;

enum class Kind { Memory, File };

// The same contract for both stores; the file store is also closed and reopened, so every
// check covers a restart as well.
class PrefStoreContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { Reopen(); }

    // Also serves as the first opening. The memory store is created only once, because a new one
    // would have lost the values the test is about to read.
    void Reopen() {
        if (GetParam() == Kind::Memory) {
            if (!store) store = std::make_unique<engine::MemoryPrefStore>();
            return;
        }
        // Closes the old store first. With the assignment alone, it would be destroyed only after
        // Open had returned, and two stores would have the file open at once.
        store.reset();
        store = engine::SqlitePrefStore::Open(dir.File("prefs.db"));
        ASSERT_NE(store, nullptr);
    }

    // Declared before the store, so that it is destroyed after it and the file is closed while the
    // folder object still exists.
    prefs_test::ScratchDir dir;
    std::unique_ptr<PrefStore> store;
};

using Value = std::variant<std::int32_t, float, std::string>;
struct Case {
    std::string key;
    Value value;
    std::string listed; // as List() shows it
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Coin", std::int32_t{42}, "42"},
        {"Heart", std::int32_t{0}, "0"},
        {"IntMin", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {"IntMax", std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {"Volume", 0.1f, "0.100000001"},
        {"NegativeZero", -0.0f, "-0"},
        {"FloatMax", FLT_MAX, "3.40282347e+38"},
        {"Tiny", std::numeric_limits<float>::denorm_min(), "1.40129846e-45"},
        {"Infinite", -std::numeric_limits<float>::infinity(), "-inf"},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN(), "nan"},
        {"Stats_1_Block", std::string("01"), "01"},
        {"Empty", std::string(), ""},
        {"Unicode ✓", std::string("héllo wörld ✓"), "héllo wörld ✓"},
        {"Lines", std::string("one\ntwo\tthree"), "one\ntwo\tthree"},
        {"Long", std::string(20000, 'x'), std::string(20000, 'x')},
        {"a'); DROP TABLE prefs;--", std::string("' OR 1=1 --"), "' OR 1=1 --"},
        {"", std::int32_t{7}, "7"},
    };
    return cases;
}

void Write(PrefStore& store, const Case& c) {
    // get_if gives null when the variant holds another type, so whatever is neither int nor float
    // is written as text.
    if (auto* i = std::get_if<std::int32_t>(&c.value))
        EXPECT_TRUE(store.SetInt(c.key, *i));
    else if (auto* f = std::get_if<float>(&c.value))
        EXPECT_TRUE(store.SetFloat(c.key, *f));
    else
        EXPECT_TRUE(store.SetString(c.key, std::get<std::string>(c.value)));
}

void ExpectStored(PrefStore& store, const Case& c) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    EXPECT_TRUE(store.HasKey(c.key));
    if (auto* i = std::get_if<std::int32_t>(&c.value)) {
        // The fallbacks in this function differ from the stored values, so a lost key cannot pass:
        // "Heart" holds 0, but would read -99 if it were missing.
        EXPECT_EQ(store.GetInt(c.key, -99), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        // Bit for bit: the sign of zero and NaN must come back too.
        float read = store.GetFloat(c.key, 12.5f);
        // A NaN only has to come back as some NaN. The other floats are compared by their bits,
        // because 0.0f == -0.0f would hide a lost sign.
        if (std::isnan(*f))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

TEST_P(PrefStoreContract, EveryTypeRoundTripsExactlyAndListsSortedByKey) {
    for (const Case& c : Cases())
        Write(*store, c);
    Reopen();
    for (const Case& c : Cases())
        ExpectStored(*store, c);

    std::vector<engine::PrefEntry> listed = store->List();
    ASSERT_EQ(listed.size(), Cases().size());
    // Strictly less, so a key listed twice fails as well as a wrong order.
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(listed[i - 1].key, listed[i].key);
    for (const Case& c : Cases()) {
        auto it = std::find_if(listed.begin(), listed.end(),
                               [&](const engine::PrefEntry& e) { return e.key == c.key; });
        ASSERT_NE(it, listed.end()) << c.key;
        // The cast relies on Value and PrefType having the same order: int is 0, float 1 and text
        // 2.
        EXPECT_EQ(it->type, static_cast<PrefType>(c.value.index())) << c.key;
        EXPECT_EQ(it->value, c.listed) << c.key;
    }
}

TEST_P(PrefStoreContract, MissingKeysReadTheirDefaultsQuietly) {
    engine::Log::BeginCapture();
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetInt("Coin", 5), 5);
    EXPECT_EQ(store->GetFloat("Coin", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Stats_2_Block", "00"), "00");
    // A missing key is an ordinary case, unlike a key of the wrong type, so nothing may be logged.
    EXPECT_EQ(engine::Log::EndCapture(), "");
}

TEST_P(PrefStoreContract, AKeyReadWithAnotherTypeGivesTheDefaultAndAWarning) {
    store->SetInt("Rate", 1);
    store->SetFloat("Volume", 0.5f);
    store->SetString("LastSpinTime", "2024-01-02 03:04:05");
    Reopen();

    engine::Log::BeginCapture();
    // The stored 1 must not be converted to 1.0f; the fallback of -1 would reveal it.
    EXPECT_EQ(store->GetFloat("Rate", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Rate", "none"), "none");
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    EXPECT_EQ(store->GetInt("LastSpinTime", -1), -1);
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("warning: prefs: key \"Rate\" holds int, read as float"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"Volume\" holds float, read as int"), std::string::npos) << log;
    EXPECT_NE(log.find("\"LastSpinTime\" holds text, read as int"), std::string::npos) << log;
    // The stored values are untouched by the wrong reads.
    EXPECT_EQ(store->GetInt("Rate", -1), 1);
    EXPECT_EQ(store->GetFloat("Volume", -1.0f), 0.5f);

    // Writing another type replaces the value and its type.
    store->SetString("Rate", "yes");
    Reopen();
    EXPECT_EQ(store->GetString("Rate"), "yes");
    // The earlier int must be gone, not hidden behind the text: reading it would give 1 and not
    // the default.
    EXPECT_EQ(store->GetInt("Rate", -1), -1);
}

TEST_P(PrefStoreContract, DeletingOneKeyOrAllKeysLastsAndTheStoreStaysWritable) {
    store->SetInt("Coin", 10);
    store->SetInt("Gem", 3);
    store->SetString("Skin0", "2");
    EXPECT_TRUE(store->DeleteKey("Coin"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("NeverWritten"));
    Reopen();
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetInt("Coin", 0), 0);
    EXPECT_EQ(store->GetInt("Gem", 0), 3);

    EXPECT_TRUE(store->DeleteAll());
    Reopen();
    EXPECT_TRUE(store->List().empty());
    EXPECT_FALSE(store->HasKey("Skin0"));
    // Clearing must leave a store that still accepts writes and keeps them over the next
    // reopening.
    EXPECT_TRUE(store->SetInt("Coin", 1));
    Reopen();
    EXPECT_EQ(store->GetInt("Coin", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(BothStores, PrefStoreContract, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) {
                             return info.param == Kind::Memory ? "Memory" : "File";
                         });

} // namespace
