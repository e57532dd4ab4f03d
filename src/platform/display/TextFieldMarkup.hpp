#pragma once
#include <optional>
#include <string>

#include "platform/display/TextField.hpp"

namespace platform {

// Turns the game's small HTML dialect into Pango markup. Known tags: <b> <i> <u> <br> <p align>
// <font color="#rrggbb" size="n|+n|-n" face="name">. Entities: &lt; &gt; &amp; &quot; &apos;
// &nbsp; and numeric ones. Everything else is text and is escaped, so no input can inject
// markup or make Pango reject the result: unknown tags are dropped (their content kept),
// stray closing tags ignored, mis-nested ones closed and reopened, open ones closed at the end.
class TextFieldMarkup {
public:
    struct Result {
        std::string markup; // Pango markup, wrapped in a span carrying the base format
        std::string plain;  // the text alone, breaks as '\n'
        std::optional<TextFormat::Align> align; // from the first <p align="...">
    };

    // With multiline false, <br> and paragraph breaks are dropped and source line breaks become
    // spaces (a single-line field keeps its text on one line).
    static Result fromHtml(const std::string& html, const TextFormat& base, bool multiline);
    // Plain text as markup in the base format (line breaks kept).
    static std::string fromPlain(const std::string& text, const TextFormat& base);
    // Escapes text for Pango markup; invalid UTF-8 is repaired and control characters other than
    // tab and newline are dropped.
    static std::string escape(const std::string& text);
    // Decodes the entities of a run of HTML text.
    static std::string decodeEntities(const std::string& text);
    // The opening span for a format (closed by "</span>").
    static std::string openSpan(const TextFormat& f);
};

} // namespace platform
