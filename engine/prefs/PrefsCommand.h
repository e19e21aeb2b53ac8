#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// `twinexit prefs ...`: inspects and edits the saves in DataDir::File(Prefs::fileName). `args`
// are the words after "prefs", options already removed:
//   list                          every key as "key<TAB>type<TAB>value", sorted by key
//   get KEY                       the value alone; nothing and exit 1 when KEY is missing
//   set KEY int|float|text VALUE  numbers must parse whole (ints in 32 bits)
//   delete KEY                    exit 1 when KEY is missing
//   reset                         deletes every key
// Returns the exit status: 0 done, 1 missing key or store failure, 2 usage error (a usage line
// on `err`, nothing written).
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace engine
