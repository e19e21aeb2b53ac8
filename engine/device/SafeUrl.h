#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The only URLs the game opens: built here from fixed prefixes and validated, percent-encoded
// parts. There is no way to make one from arbitrary text, so an ad, a remote value or a content
// field can never make the platform open (or run) something else: FromText accepts a text only
// when it is exactly what one of the builders makes, and rebuilds it from its parts.
class SafeUrl {
public:
    static constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view kShare = "https://twinexit.app/share?";
    static constexpr std::string_view kAppSettings = "app-settings:";
    static constexpr size_t kLongestPart = 512;

    // An app's page in the store, by its id ("com.maker.game"). Refused (logged) when the id
    // is not an app id.
    static std::optional<SafeUrl> StorePage(std::string_view appId);
    // The web page that shares `link` (an https address) with a title and a text.
    static std::optional<SafeUrl> Share(std::string_view link, std::string_view title,
                                        std::string_view text);
    // The system's settings page of this app.
    static SafeUrl AppSettings();
    // A link written in content or received remotely: accepted only when it is a store page,
    // a share page or the settings page as built above; anything else is refused and logged.
    static std::optional<SafeUrl> FromText(std::string_view text);

    // Dot-separated names, each a letter then letters, digits or '_'; at least two.
    static bool IsAppId(std::string_view id);
    // An https address of plain URL characters (no spaces, quotes, controls or backslashes).
    static bool IsWebLink(std::string_view link);
    // Percent-encodes everything but letters, digits and "-._~" (UTF-8 byte by byte).
    static std::string Encode(std::string_view text);
    // The inverse; false for a text that is not strictly percent-encoded.
    static bool Decode(std::string_view text, std::string& out);

    const std::string& Text() const { return text; }
    bool operator==(const SafeUrl&) const = default;

private:
    explicit SafeUrl(std::string text) : text(std::move(text)) {}
    std::string text;
};

} // namespace engine
