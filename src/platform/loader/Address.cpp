/*
 * Turns a loader address into a file path, or refuses it with a reason. toPath cuts off the query,
 * checks the scheme and host of a URL, decodes its escapes and puts the base directory before a
 * relative result. Only addresses with a scheme are decoded; in a plain path a percent sign is an
 * ordinary character.
 */
#include "platform/loader/Address.hpp"

#include <cctype>

namespace platform {

namespace {

// Lets toPath store the reason and return nullopt in one statement; callers that don't want the
// reason pass null.
std::optional<std::string> refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Digits past the end count as bad, so a cut-off escape such as "%4" fails the whole
        // string. "%41" gives 4 * 16 + 1 = 65, the letter A.
        const int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
        const int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// "scheme:" at the front, as URLs have it; a one-letter scheme would be a drive letter, which
// this system has none of, so it is a scheme too.
std::optional<std::string> schemeOf(const std::string& a) {
    if (a.empty() || !std::isalpha(static_cast<unsigned char>(a[0]))) return std::nullopt;
    for (size_t i = 1; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        if (c == ':') return a.substr(0, i);
        // A slash ends the search, so "data/a:b.xml" is a path and not a URL. A question mark does
        // too, so a scheme found in the address lies wholly before the query.
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return std::nullopt;
    }
    return std::nullopt;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Made on first use, so it can be set during static initialisation of other sources.
std::string& Address::base() {
    static std::string dir;
    return dir;
}

std::optional<std::string> Address::toPath(const std::string& address, std::string* error) {
    if (address.empty()) return refuse(error, "empty address");
    // A query (such as the dialogs' version suffix "?v=1") names no part of the file.
    std::string path = address.substr(0, address.find('?'));
    if (path.empty()) return refuse(error, "no path in address: " + address);
    if (auto scheme = schemeOf(address)) {
        if (lower(*scheme) != "file") return refuse(error, "unsupported address: " + address);
        std::string rest = path.substr(scheme->size() + 1);
        if (rest.rfind("//", 0) == 0) {
            const size_t slash = rest.find('/', 2);
            const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && lower(host) != "localhost") return refuse(error, "not a local file: " + address);
            if (slash == std::string::npos) return refuse(error, "no path in address: " + address);
            rest = rest.substr(slash);
        }
        auto decoded = percentDecode(rest);
        if (!decoded) return refuse(error, "bad escape in address: " + address);
        path = *decoded;
    }
    if (path.empty()) return refuse(error, "no path in address: " + address);
    // Tested after decoding because "%00" yields this character, at which C file functions would
    // end the name early.
    if (path.find('\0') != std::string::npos) return refuse(error, "bad character in address");
    // With no base set, a relative path stays as it is and the system resolves it against the
    // working directory.
    if (path[0] != '/' && !base().empty()) path = base() + "/" + path;
    return path;
}

} // namespace platform
