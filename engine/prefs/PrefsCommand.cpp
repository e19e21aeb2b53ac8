/*
 * Runs one preference command and turns its outcome into an exit status. The words are validated
 * first; then "check" inspects the file by itself, while the other verbs share one SqlitePrefStore
 * opened directly, not through the Prefs facade. Results go to out and explanations to err, so the
 * output can be piped, and the store logs its own failures.
 */
#include "engine/prefs/PrefsCommand.h"

#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <charconv>
#include <cstdint>

namespace engine {

namespace {

constexpr const char* usage =
    "usage: twinexit prefs list | get KEY | set KEY int|float|text VALUE | delete KEY | reset | "
    "check";

int UsageError(std::ostream& err, const std::string& why = {}) {
    if (!why.empty()) err << "prefs: " << why << "\n";
    err << usage << "\n";
    return 2;
}

// from_chars stops at the first character it cannot use, so the comparison with end is what
// rejects "12x". Leading spaces and a plus sign fail as well, and 3000000000 is out of range for
// an int32_t.
template <typename T> bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && stop == end;
}

// One entry per line: keys and texts that hold tabs or line breaks are escaped, so every line
// splits into exactly three fields.
std::string Escaped(const std::string& text) {
    // The backslash is escaped too, so a tab (written \t) stays distinct from a backslash followed
    // by a t (written \\t).
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err);
    const std::string& verb = args[0];
    // The counts include the verb itself, so "set" needs four words. A value with spaces must
    // arrive as one word: "set k text a b" split at its spaces has five and is refused.
    const size_t wanted = verb == "list" || verb == "reset" || verb == "check" ? 1
                          : verb == "get" || verb == "delete"                  ? 2
                          : verb == "set"                                      ? 4
                                                                               : 0;
    if (wanted == 0) return UsageError(err, "unknown command " + verb);
    if (args.size() != wanted) return UsageError(err, "wrong number of words for " + verb);

    // Check a value before touching the file, so a typo writes nothing.
    PrefType type = PrefType::Text;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    if (verb == "set") {
        std::optional<PrefType> parsed = ParsePrefType(args[2]);
        if (!parsed) return UsageError(err, "the type is int, float or text, not " + args[2]);
        type = *parsed;
        if (type == PrefType::Int && !ParseWhole(args[3], intValue))
            return UsageError(err, "not a 32-bit integer: " + args[3]);
        if (type == PrefType::Float && !ParseWhole(args[3], floatValue))
            return UsageError(err, "not a float: " + args[3]);
    }

    const std::string path = DataDir::File(Prefs::fileName);
    // SQLite's integrity check, on the file as it is: nothing is opened for writing or moved.
    if (verb == "check") {
        std::string result = SqlitePrefStore::IntegrityCheck(path);
        (result == "ok" ? out : err) << result << "\n";
        return result == "ok" ? 0 : 1;
    }
    // Never a memory fallback here: a change that reached no file must not report success.
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(path);
    if (!store) {
        err << "prefs: cannot open " << path << "\n";
        return 1;
    }

    if (verb == "list") {
        for (const PrefEntry& e : store->List())
            out << Escaped(e.key) << '\t' << PrefTypeName(e.type) << '\t' << Escaped(e.value)
                << '\n';
        return 0;
    }
    if (verb == "reset") return store->DeleteAll() ? 0 : 1;

    const std::string& key = args[1];
    if (verb == "get") {
        // The typed getters must be told the kind of value, which "get" does not know, so it
        // searches List, where values are already formatted. The value is printed unescaped,
        // unlike in "list", so a text with line breaks spans several lines.
        for (const PrefEntry& e : store->List()) {
            if (e.key != key) continue;
            out << e.value << '\n';
            return 0;
        }
        return 1;
    }
    if (verb == "delete") {
        // DeleteKey also succeeds when no row matches, so a missing key has to be noticed
        // beforehand.
        if (!store->HasKey(key)) {
            err << "prefs: no key " << key << "\n";
            return 1;
        }
        return store->DeleteKey(key) ? 0 : 1;
    }

    // The store replaces the whole row, so "set" may change the type of an existing key.
    bool stored = type == PrefType::Int     ? store->SetInt(key, intValue)
                  : type == PrefType::Float ? store->SetFloat(key, floatValue)
                                            : store->SetString(key, args[3]);
    return stored ? 0 : 1;
}

} // namespace engine
