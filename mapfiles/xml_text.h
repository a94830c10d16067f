// Parsing an archive file's XML text in memory behind a guard: the parser
// recurses once per nesting level and compares every new attribute of an
// element with all earlier ones, so documents shaped to exhaust the stack or
// the clock are refused before it sees them.
#pragma once
#include <cstddef>

#include <tinyxml.h>

/// Deepest element nesting accepted; map files nest three levels.
constexpr int kMaxXmlDepth = 256;
/// Most attributes on one element; map files use at most 14.
constexpr int kMaxXmlAttributes = 256;
/// Largest document accepted [bytes]; map files hold about 1 MiB.
constexpr size_t kMaxXmlBytes = (size_t)16 << 20;

/// Why the guard refuses a text, or Fine.
enum class XmlGuard { Fine, TooLarge, TooDeep, TooManyAttributes };

/// Scans `text` (of `size` bytes, no terminator needed) as the parser would
/// tokenise it: comments, CDATA sections, declarations and processing
/// instructions are skipped whole, so that tags inside them count for nothing.
XmlGuard checkXmlText(const char* text, size_t size);

/// True when `text` (zero-terminated) passes the guard and parses without error.
bool parseXmlText(TiXmlDocument& document, const char* text);
