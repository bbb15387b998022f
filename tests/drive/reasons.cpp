/*
 * Expands the reason table into an array in the order of the enum, so that a Reason is the index
 * of its text, and fills the placeholders from left to right.
 */
#include "reasons.h"

namespace {
#define NOT_APPLICABLE_TEXT(name, text) text,
const char* const Templates[] = {NOT_APPLICABLE_REASONS(NOT_APPLICABLE_TEXT)};
#undef NOT_APPLICABLE_TEXT
static_assert(sizeof Templates / sizeof Templates[0] == size_t(Reason::Count),
              "a text for every reason");
}  // namespace

const char* ReasonTemplate(Reason reason)
{
    return Templates[size_t(reason)];
}

std::string ReasonText(Reason reason, const std::vector<std::string>& pieces)
{
    std::string text = ReasonTemplate(reason);
    size_t open = 0;
    for (const std::string& piece : pieces) {
        open = text.find('<', open);
        const size_t close = text.find('>', open);
        if (close == std::string::npos)
            break;
        text.replace(open, close - open + 1, piece);
        // The search goes on behind the inserted piece, so a '<' within it is not taken for the
        // next placeholder.
        open += piece.size();
    }
    return text;
}
