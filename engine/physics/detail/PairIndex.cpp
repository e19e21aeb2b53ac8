#include "engine/physics/detail/PairIndex.h"

namespace engine {

PairIndex::PairIndex(size_t capacity) {
    size_t size = 16;
    while (size < capacity * 2)
        size <<= 1;
    entries.assign(size, Entry{});
    mask = size - 1;
}

size_t PairIndex::Slot(uint64_t key) const {
    // A 64-bit mix, so that neighbouring keys spread over the table.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return size_t(key) & mask;
}

uint32_t PairIndex::Find(uint64_t key) const {
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
        const Entry& e = entries[i];
        if (e.key == key) return e.value;
        if (e.key == kEmpty) return kNone;
    }
}

void PairIndex::Insert(uint64_t key, uint32_t value) {
    if ((count + 1) * 2 > entries.size()) Grow();
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
        Entry& e = entries[i];
        if (e.key == key) {
            e.value = value;
            return;
        }
        if (e.key == kEmpty) {
            e = {key, value};
            ++count;
            return;
        }
    }
}

void PairIndex::Erase(uint64_t key) {
    size_t i = Slot(key);
    for (;; i = (i + 1) & mask) {
        if (entries[i].key == key) break;
        if (entries[i].key == kEmpty) return;
    }
    // Backward-shift deletion: later entries of the same run move up, so no tombstones.
    size_t hole = i;
    for (size_t j = (i + 1) & mask; entries[j].key != kEmpty; j = (j + 1) & mask) {
        size_t home = Slot(entries[j].key);
        // Move j into the hole unless its home lies cyclically in (hole, j].
        bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        entries[hole] = entries[j];
        hole = j;
    }
    entries[hole] = Entry{};
    --count;
}

void PairIndex::Grow() {
    std::vector<Entry> old = std::move(entries);
    entries.assign(old.size() * 2, Entry{});
    mask = entries.size() - 1;
    count = 0;
    for (const Entry& e : old)
        if (e.key != kEmpty) Insert(e.key, e.value);
}

} // namespace engine
