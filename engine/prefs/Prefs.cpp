/*
 * Holds the one current store of the process and swaps it on request; the swap takes no lock and
 * destroys the old store, so references from Store() end there.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/DataDir.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

namespace {
std::unique_ptr<PrefStore>& Current() {
    // Built on the first call, so even code running during static initialization finds a store.
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}
} // namespace

void Prefs::SetStore(std::unique_ptr<PrefStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

void Prefs::OpenDefaultStore() {
    SetStore(SqlitePrefStore::OpenOrMemory(DataDir::File(fileName)));
}

PrefStore& Prefs::Store() {
    return *Current();
}

} // namespace engine
