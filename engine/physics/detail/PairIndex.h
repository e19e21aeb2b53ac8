#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An open-addressing map from a 64-bit pair key to a 32-bit index. Lookups and removals never
// allocate; inserts allocate only when the table grows, so steady play does not.
class PairIndex {
public:
    static constexpr uint32_t kNone = 0xffffffffu;

    explicit PairIndex(size_t capacity = 1024);

    uint32_t Find(uint64_t key) const;
    void Insert(uint64_t key, uint32_t value);
    void Erase(uint64_t key);
    size_t Size() const { return count; }

private:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    struct Entry {
        uint64_t key = kEmpty;
        uint32_t value = 0;
    };
    size_t Slot(uint64_t key) const;
    void Grow();

    std::vector<Entry> entries;
    size_t mask = 0;
    size_t count = 0;
};

} // namespace engine
