#include "engine/prefs/detail/FallbackPrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::FallbackPrefStore;
using engine::MemoryPrefStore;
using engine::PrefEntry;
using engine::PrefStore;
using engine::PrefType;

// The file as the fallback sees it: a store that outlives every handle opened on it, and that
// can be made to refuse writes (a full disk, a read-only file) or to refuse opening.
struct FakeFile {
    MemoryPrefStore values;
    bool opens = true;
    bool writes = true;
};

class Handle final : public PrefStore {
public:
    explicit Handle(FakeFile& file) : file(file) {}
    std::int32_t GetInt(std::string_view k, std::int32_t d) override {
        return file.values.GetInt(k, d);
    }
    float GetFloat(std::string_view k, float d) override { return file.values.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) override {
        return file.values.GetString(k, d);
    }
    bool SetInt(std::string_view k, std::int32_t v) override {
        return file.writes && file.values.SetInt(k, v);
    }
    bool SetFloat(std::string_view k, float v) override {
        return file.writes && file.values.SetFloat(k, v);
    }
    bool SetString(std::string_view k, std::string_view v) override {
        return file.writes && file.values.SetString(k, v);
    }
    bool HasKey(std::string_view k) override { return file.values.HasKey(k); }
    bool DeleteKey(std::string_view k) override { return file.writes && file.values.DeleteKey(k); }
    bool DeleteAll() override { return file.writes && file.values.DeleteAll(); }
    std::vector<PrefEntry> List() override { return file.values.List(); }

private:
    FakeFile& file;
};

class FallbackPrefStoreTest : public ::testing::Test {
protected:
    FakeFile file;

    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }

    // The game's store on the fake file, tried again at every call; `snapshot` is what could be
    // read of the file when it did not open.
    std::unique_ptr<FallbackPrefStore>
    Open(std::optional<std::vector<PrefEntry>> snapshot = std::nullopt) {
        auto opener = [this]() -> std::unique_ptr<PrefStore> {
            return file.opens ? std::make_unique<Handle>(file) : nullptr;
        };
        return std::make_unique<FallbackPrefStore>(
            "prefs.db", opener(), opener, [snapshot] { return snapshot; }, 0.0);
    }
};

TEST_F(FallbackPrefStoreTest, WhileTheFileWorksEveryCallGoesToIt) {
    auto store = Open();
    EXPECT_TRUE(store->Saving());
    EXPECT_TRUE(store->SetInt("Coin", 5));
    EXPECT_TRUE(store->SetFloat("Volume", 0.5f));
    EXPECT_EQ(file.values.GetInt("Coin", 0), 5);
    EXPECT_EQ(store->GetFloat("Volume", 0), 0.5f);
}

// A write that fails (the disk filled up, the file was made read-only) is not silent: the
// session goes on in memory from what the file holds, says so, and saves to the file again once
// it can, the changes made meanwhile included.
TEST_F(FallbackPrefStoreTest, AFailedWriteGoesOnInMemoryAndIsSavedWhenTheFileComesBack) {
    auto store = Open();
    store->SetInt("TotalUnlockedLevel_Block", 7);
    store->SetString("Name", "old");
    file.writes = false;
    file.opens = false;
    engine::Log::BeginCapture();
    EXPECT_FALSE(store->SetInt("TotalUnlockedLevel_Block", 8));
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("PROGRESS IS NOT BEING SAVED"), std::string::npos) << log;
    EXPECT_FALSE(store->Saving());
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block"), 8);
    EXPECT_EQ(store->GetString("Name"), "old");
    store->DeleteKey("Name");
    store->SetFloat("Volume", 0.25f);
    EXPECT_EQ(file.values.GetInt("TotalUnlockedLevel_Block", 0), 7);

    file.writes = true;
    file.opens = true;
    EXPECT_TRUE(store->Saving());
    EXPECT_EQ(file.values.GetInt("TotalUnlockedLevel_Block", 0), 8);
    EXPECT_FALSE(file.values.HasKey("Name"));
    EXPECT_EQ(file.values.GetFloat("Volume", 0), 0.25f);
    EXPECT_TRUE(store->SetInt("Coin", 3));
    EXPECT_EQ(file.values.GetInt("Coin", 0), 3);
}

TEST_F(FallbackPrefStoreTest, AFileThatDoesNotOpenIsPlayedFromWhatCouldBeReadOfIt) {
    file.values.SetInt("TotalUnlockedLevel_Block", 12);
    file.opens = false;
    auto store = Open(file.values.List());
    EXPECT_FALSE(store->Saving());
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block"), 12);
    store->SetInt("TotalUnlockedLevel_Block", 13);
    EXPECT_EQ(file.values.GetInt("TotalUnlockedLevel_Block", 0), 12);
    file.opens = true;
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block"), 13);
    EXPECT_EQ(file.values.GetInt("TotalUnlockedLevel_Block", 0), 13);
}

// Values that started from nothing (the file could not even be read) must not overwrite the
// progress the file kept: only keys it lacks are added.
TEST_F(FallbackPrefStoreTest, ASessionThatStartedFromNothingNeverOverwritesTheFile) {
    file.values.SetInt("TotalUnlockedLevel_Block", 40);
    file.opens = false;
    auto store = Open();
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block", 1), 1);
    store->SetInt("TotalUnlockedLevel_Block", 2);
    store->SetInt("FirstTut", 1);
    store->DeleteAll();
    store->SetInt("SoundOn", 0);
    file.opens = true;
    EXPECT_TRUE(store->Saving());
    EXPECT_EQ(file.values.GetInt("TotalUnlockedLevel_Block", 0), 40);
    EXPECT_EQ(file.values.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block"), 40);
}

} // namespace
