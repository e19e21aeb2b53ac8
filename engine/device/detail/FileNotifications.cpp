/*
 * Keeps pending reminders in memory, sorted by fire time, and mirrors them to a JSON file after
 * changes. Init loads the file through Reader and drops what is already due; Schedule and
 * CancelAll edit the list and call Save, which writes it through ToJson. An empty path turns all
 * file access off. Init belongs before the first Schedule, because a save made earlier replaces
 * the stored list with the one in memory.
 */
#include "engine/device/detail/FileNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {
int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WriteString(std::ostringstream& out, const std::string& s) {
    out << '"';
    for (char c : s) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters
        // without this cast.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c == '\n') {
            out << "\\n";
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out << buf;
        } else {
            out << c;
        }
    }
    out << '"';
}

// Reads back exactly what ToJson writes (a list of flat objects of texts and whole numbers),
// tolerating any spacing. Nothing else in the engine's device layer needs JSON.
class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Reader(const std::string& text) : s(text) {}

    // On failure the entries read so far stay in the output; FromJson clears them. Text after the
    // closing bracket also makes the list invalid.
    bool List(std::vector<Notification>& out) {
        if (!Take('[')) return false;
        if (Take(']')) return End();
        do {
            Notification n;
            if (!Object(n)) return false;
            out.push_back(std::move(n));
        } while (Take(','));
        return Take(']') && End();
    }

private:
    // Unknown keys are read and dropped, missing ones keep the defaults of Notification, and a
    // repeated key takes its last value. A value of the wrong kind is ignored too: a quoted id
    // leaves n.id at 0.
    bool Object(Notification& n) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string key;
            if (!String(key) || !Take(':')) return false;
            Skip();
            if (i < s.size() && s[i] == '"') {
                std::string value;
                if (!String(value)) return false;
                if (key == "title") n.title = value;
                if (key == "text") n.text = value;
                if (key == "channel") n.channel = value;
            } else {
                int64_t value = 0;
                if (!Integer(value)) return false;
                if (key == "id") n.id = int(value);
                if (key == "fireTime") n.fireTime = value;
            }
        } while (Take(','));
        return Take('}');
    }
    // Whitespace is skipped only before the opening quote; inside, bytes are copied as they are,
    // so spaces and UTF-8 survive.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return false;
            char e = s[i++];
            if (e == 'n') {
                out += '\n';
            } else if (e == 'u') {
                if (i + 4 > s.size()) return false;
                unsigned value = 0;
                for (int k = 0; k < 4; ++k) {
                    char h = s[i++];
                    // Each hex digit shifts the earlier ones up by four bits: 001f gives 0, 0, 1,
                    // then 1 * 16 + 15 = 31.
                    value <<= 4;
                    if (h >= '0' && h <= '9')
                        value |= unsigned(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        value |= unsigned(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        value |= unsigned(h - 'A' + 10);
                    else
                        return false;
                }
                if (value >= 0x80) return false; // only what ToJson writes
                out += char(value);
            } else if (e == '"' || e == '\\' || e == '/') {
                out += e;
            } else {
                return false;
            }
        }
        return Take('"');
    }
    // Expects the output to start at 0, since digits are added to it. Stopping after 18
    // characters, sign included, keeps the value within int64_t; a longer number leaves digits
    // behind, which the caller then rejects as neither comma nor closing brace.
    bool Integer(int64_t& out) {
        size_t start = i;
        if (i < s.size() && s[i] == '-') ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 18)
            out = out * 10 + (s[i++] - '0');
        // Refuses a value with no digits at all, including a lone minus sign.
        if (i == start || (s[start] == '-' && i == start + 1)) return false;
        if (s[start] == '-') out = -out;
        return true;
    }
    void Skip() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
            ++i;
    }
    // Moves on only when the character matches, so callers can try one character and then another
    // at the same place.
    bool Take(char c) {
        Skip();
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    bool End() {
        Skip();
        return i == s.size();
    }

    const std::string& s;
    size_t i = 0;
};
} // namespace

FileNotifications::FileNotifications(std::string file)
    : FileNotifications(std::move(file), SystemNow) {}

FileNotifications::FileNotifications(std::string file, Clock clock)
    : file(std::move(file)), clock(std::move(clock)) {}

// The comma goes before each entry except the first, so none trails. An empty list gives just the
// two brackets on separate lines, which List accepts because Take skips the line break.
std::string FileNotifications::ToJson(const std::vector<Notification>& list) {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < list.size(); ++i) {
        const Notification& n = list[i];
        out << (i ? ",\n " : "\n ") << "{\"id\": " << n.id << ", \"title\": ";
        WriteString(out, n.title);
        out << ", \"text\": ";
        WriteString(out, n.text);
        out << ", \"channel\": ";
        WriteString(out, n.channel);
        out << ", \"fireTime\": " << n.fireTime << "}";
    }
    out << "\n]\n";
    return out.str();
}

bool FileNotifications::FromJson(const std::string& text, std::vector<Notification>& out) {
    out.clear();
    if (Reader(text).List(out)) return true;
    out.clear();
    return false;
}

void FileNotifications::Init() {
    pending.clear();
    if (file.empty()) return;
    std::string error;
    auto text = ReadRegularFile(file, error);
    if (!text) {
        // Missing: nothing scheduled yet. Anything else is left alone and never written over.
        if (!error.empty()) {
            Log::Error("Notifications: ", error, "; notifications are not kept");
            // With the path empty, each later Save returns at once, which is what protects the
            // unreadable file; reminders then live in memory only.
            file.clear();
        }
        return;
    }
    std::vector<Notification> stored;
    if (!FromJson(*text, stored)) {
        Log::Error("Notifications: ", file, " is damaged; starting with none");
        // The pending list is empty here, so this replaces the damaged text with a valid empty
        // list.
        Save();
        return;
    }
    int64_t now = clock();
    for (const Notification& n : stored) {
        // A reminder due exactly now counts as shown. The others keep the order they had in the
        // file.
        if (n.fireTime <= now)
            Log::Debug("Notification shown while away: ", n.id, " ", n.title);
        else
            pending.push_back(n);
    }
    // The sizes differ only when something was dropped; otherwise the file already matches.
    if (pending.size() != stored.size()) Save();
}

void FileNotifications::Schedule(Notification notification, double delaySeconds) {
    // NaN, infinity and negative delays become 0, that is, due at once; rounding a non-finite
    // value would give no usable number.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    // Halves round away from zero: at clock 1000 a delay of 2.5 gives 1003.
    notification.fireTime = clock() + int64_t(std::llround(delaySeconds));
    Log::Debug("Notification ", notification.id, " scheduled in ",
               int64_t(std::llround(delaySeconds)), " s: ", notification.title, " / ",
               notification.text);
    // Removing the old entry before adding the new one keeps ids unique among scheduled reminders.
    std::erase_if(pending, [&](const Notification& n) { return n.id == notification.id; });
    pending.push_back(std::move(notification));
    // Scheduled returns the list as it stands, so the order is restored here; reminders with equal
    // times stay in the order they were added.
    std::stable_sort(
        pending.begin(), pending.end(),
        [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
    Save();
}

void FileNotifications::CancelAll() {
    if (!pending.empty()) Log::Debug("Notifications cancelled: ", pending.size());
    pending.clear();
    // Runs even when nothing was pending, so entries still in the file are removed as well.
    Save();
}

void FileNotifications::Save() const {
    if (file.empty()) return;
    // Written beside and renamed over only once all of it is on the disk, so neither a crash
    // nor a full disk ever leaves half a file or an empty one.
    std::string error;
    // A failed write leaves the list in memory untouched, and the next change tries again with the
    // whole list.
    if (!ReplaceFile(file, ToJson(pending), error))
        Log::Error("Notifications: cannot save ", file, " (", error, "); the old file is kept");
}

} // namespace engine
