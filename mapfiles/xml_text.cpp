// In-memory XML parsing with a nesting limit.
#include "mapfiles/xml_text.h"

namespace {
/// Upper bound of the element nesting: counts opening and closing tags,
/// skipping quoted attribute values so that a ">" or "/>" inside one cannot
/// hide a level. Comments and declarations only ever raise the estimate.
int nestingDepth(const char* text) {
    int depth = 0, deepest = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '<') continue;
        const char next = p[1];
        if (next == '/') {
            if (depth > 0) --depth;
            continue;
        }
        if (next == '?' || next == '!' || next == '\0') continue;
        ++depth;
        if (depth > deepest) deepest = depth;
        // Find the end of this tag, outside quotes.
        char quote = 0;
        const char* q = p + 1;
        for (; *q; ++q) {
            if (quote) {
                if (*q == quote) quote = 0;
            } else if (*q == '"' || *q == '\'') {
                quote = *q;
            } else if (*q == '>') {
                break;
            }
        }
        if (*q == '>' && q[-1] == '/' && !quote) --depth;
        if (!*q) break;
        p = q;
    }
    return deepest;
}
}  // namespace

bool parseXmlText(TiXmlDocument& document, const char* text) {
    if (nestingDepth(text) > kMaxXmlDepth) return false;
    document.Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}
