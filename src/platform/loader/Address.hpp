#pragma once
#include <optional>
#include <string>

namespace platform {

// The addresses the loader understands: local paths ("data/a.xml", "/abs/a.xml") and file:
// URLs ("file:///abs/a.xml", "file://localhost/abs/a.xml", "file:relative/a.xml"), with
// %-escapes decoded. Anything with another scheme (http:, https:, ...) is refused. Relative
// paths are taken from the base directory (the working directory unless set).
class Address {
public:
    // The file path for an address, or nullopt with the reason in `error`.
    static std::optional<std::string> toPath(const std::string& address, std::string* error = nullptr);

    static void setBaseDirectory(const std::string& dir) { base() = dir; }
    static const std::string& baseDirectory() { return base(); }

private:
    static std::string& base();
};

} // namespace platform
