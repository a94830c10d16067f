// The XML guard and in-memory parsing. The scan follows the parser's own
// tokens: "<!--" to "-->", "<![CDATA[" to "]]>", "<?" and other "<!" to the
// next ">", closing tags, and start tags whose attribute values may hold any
// character between their quotes. Where the scan and the parser could read a
// broken document differently, the scan only ever counts more levels.
#include "mapfiles/xml_text.h"

#include <cstring>

namespace {

/// Position after the first `token` at or after `p`, or `end` when there is none.
const char* skipPast(const char* p, const char* end, const char* token) {
    const size_t n = std::strlen(token);
    for (; p + n <= end; ++p)
        if (std::memcmp(p, token, n) == 0) return p + n;
    return end;
}

bool startsWith(const char* p, const char* end, const char* token) {
    const size_t n = std::strlen(token);
    return (size_t)(end - p) >= n && std::memcmp(p, token, n) == 0;
}

}  // namespace

XmlGuard checkXmlText(const char* text, size_t size) {
    if (size > kMaxXmlBytes) return XmlGuard::TooLarge;
    const char* p = text;
    const char* const end = text + size;
    int depth = 0;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', (size_t)(end - p)));
        if (!p) break;
        if (startsWith(p, end, "<!--")) {
            p = skipPast(p + 4, end, "-->");
        } else if (startsWith(p, end, "<![CDATA[")) {
            p = skipPast(p + 9, end, "]]>");
        } else if (startsWith(p, end, "<?") || startsWith(p, end, "<!")) {
            p = skipPast(p + 2, end, ">");
        } else if (startsWith(p, end, "</")) {
            if (depth > 0) --depth;
            p = skipPast(p + 2, end, ">");
        } else {
            // A start tag: attributes are counted by their "=" outside quotes.
            int attributes = 0;
            char quote = 0;
            const char* q = p + 1;
            for (; q < end; ++q) {
                if (quote) {
                    if (*q == quote) quote = 0;
                } else if (*q == '"' || *q == '\'') {
                    quote = *q;
                } else if (*q == '=') {
                    if (++attributes > kMaxXmlAttributes) return XmlGuard::TooManyAttributes;
                } else if (*q == '>') {
                    break;
                }
            }
            const bool empty = q < end && q[-1] == '/';
            if (!empty && ++depth > kMaxXmlDepth) return XmlGuard::TooDeep;
            p = q < end ? q + 1 : end;
        }
    }
    return XmlGuard::Fine;
}

bool parseXmlText(pugi::xml_document& document, char* text, size_t size) {
    const void* zero = std::memchr(text, 0, size);
    if (zero) size = (size_t)(static_cast<const char*>(zero) - text);
    if (checkXmlText(text, size) != XmlGuard::Fine) return false;
    return document.load_buffer_inplace(text, size, pugi::parse_default, pugi::encoding_auto).status ==
           pugi::status_ok;
}
