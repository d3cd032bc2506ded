/*
 * Copies player text into a new string and leaves out what reads as a markup tag.
 */
#include "meta/chat/chat_text.h"

#include <cctype>

std::string StripMarkup(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // The cast keeps bytes above 127 within what isalpha accepts.
        const bool opensTag = text[i] == '<' && i + 1 < text.size() &&
                              (std::isalpha(static_cast<unsigned char>(text[i + 1])) ||
                               text[i + 1] == '/' || text[i + 1] == '#');
        if (opensTag) {
            // A tag: "<" and a letter, "/" or "#", then anything but "<" up to the next ">".
            const std::size_t close = text.find_first_of("<>", i + 1);
            // Without a ">" before the next "<" or the end, the "<" is copied like other text: "a
            // <b" stays whole.
            if (close != std::string_view::npos && text[close] == '>') {
                i = close + 1;
                continue;
            }
        }
        shown += text[i++];
    }
    return shown;
}
