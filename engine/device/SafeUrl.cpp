/*
 * Builds URLs from fixed prefixes and checked or percent-encoded parts, and recognises texts that
 * match what it builds. FromText picks a builder by prefix; for a share page it decodes the parts,
 * passes them to Share and compares the result with the text. A refusal returns nullopt and is
 * logged through Refuse, while the predicates and Decode just return false. Characters are tested
 * by ASCII range, so the locale plays no part and a byte from 0x80 up is neither letter nor digit.
 */
#include "engine/device/SafeUrl.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUnreserved(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A refused text in a log line: short, and unable to forge lines of its own.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        unsigned char u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    if (text.size() > 200) out += "...";
    return out;
}

void Refuse(std::string_view what, std::string_view text) {
    Log::Warning("URL refused (", what, "): \"", Printable(text), "\"");
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

bool SafeUrl::IsAppId(std::string_view id) {
    if (id.empty() || id.size() > 150) return false;
    int names = 0;
    size_t start = 0;
    // The equal case catches a trailing dot: for "com." start becomes 4, the size, and the empty
    // name found there is refused.
    while (start <= id.size()) {
        size_t dot = id.find('.', start);
        std::string_view name =
            id.substr(start, dot == std::string_view::npos ? id.npos : dot - start);
        if (name.empty() || !IsLetter(name[0])) return false;
        for (char c : name)
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
        ++names;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return names >= 2;
}

bool SafeUrl::IsWebLink(std::string_view link) {
    constexpr std::string_view kHttps = "https://";
    // A bare prefix is turned away here because the last line reads the character after it.
    if (!StartsWith(link, kHttps) || link.size() > kLongestPart || link.size() == kHttps.size())
        return false;
    // RFC 3986 characters, less the ones a shell or a quoted argument would care about.
    constexpr std::string_view kAllowed = "-._~:/?#[]@!&()*+,;=%";
    for (char c : link)
        if (!IsLetter(c) && !IsDigit(c) && kAllowed.find(c) == std::string_view::npos) return false;
    return IsLetter(link[kHttps.size()]) || IsDigit(link[kHttps.size()]);
}

std::string SafeUrl::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        if (IsUnreserved(c)) {
            out += c;
            continue;
        }
        // Unsigned, so that the shift gives an index from 0 to 15: 0xC3 becomes %C3, where a
        // negative char would index outside kHex.
        unsigned char u = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
    return out;
}

// Reserved characters left raw, such as '+' or '/', fail. After a failure out holds what was
// decoded up to that point.
bool SafeUrl::Decode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsUnreserved(c)) {
            out += c;
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<SafeUrl> SafeUrl::StorePage(std::string_view appId) {
    if (!IsAppId(appId)) {
        Refuse("not an app id", appId);
        return std::nullopt;
    }
    return SafeUrl(std::string(kStorePage) + std::string(appId));
}

std::optional<SafeUrl> SafeUrl::Share(std::string_view link, std::string_view title,
                                      std::string_view text) {
    if (!IsWebLink(link)) {
        Refuse("not a plain https link", link);
        return std::nullopt;
    }
    // Lengths are in bytes before encoding, so a part of 512 can take up to 1536 characters in the
    // URL.
    if (title.size() > kLongestPart || text.size() > kLongestPart) {
        Refuse("share text too long", title);
        return std::nullopt;
    }
    return SafeUrl(std::string(kShare) + "u=" + Encode(link) + "&title=" + Encode(title) +
                   "&text=" + Encode(text));
}

SafeUrl SafeUrl::AppSettings() {
    return SafeUrl(std::string(kAppSettings));
}

std::optional<SafeUrl> SafeUrl::FromText(std::string_view text) {
    if (text == kAppSettings) return AppSettings();
    if (StartsWith(text, kStorePage)) {
        std::string_view id = text.substr(kStorePage.size());
        // An app id needs no encoding, so prefix plus valid id is already what StorePage would
        // build.
        if (IsAppId(id)) return SafeUrl(std::string(text));
        Refuse("not a store page", text);
        return std::nullopt;
    }
    if (StartsWith(text, kShare)) {
        // Exactly the three parts Share writes, in its order.
        std::string_view rest = text.substr(kShare.size());
        std::string parts[3];
        const char* names[3] = {"u=", "&title=", "&text="};
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            if (!StartsWith(rest, names[i])) {
                ok = false;
                break;
            }
            rest.remove_prefix(std::char_traits<char>::length(names[i]));
            // The last part runs to the end, so an extra "&x=1" lands in it and Decode refuses its
            // raw '&'.
            size_t end = i < 2 ? rest.find('&') : rest.size();
            if (end == std::string_view::npos) end = rest.size();
            ok = Decode(rest.substr(0, end), parts[i]);
            // Leaves the '&' in place, as the next name begins with it.
            rest.remove_prefix(end);
        }
        if (ok && rest.empty() && IsWebLink(parts[0])) {
            auto rebuilt = Share(parts[0], parts[1], parts[2]);
            // Decode accepts spellings Encode does not write, such as %41 for A or lower-case hex
            // digits; the comparison refuses those.
            if (rebuilt && rebuilt->Text() == text) return rebuilt;
        }
        Refuse("not a share page", text);
        return std::nullopt;
    }
    Refuse("not a link the game builds", text);
    return std::nullopt;
}

} // namespace engine
