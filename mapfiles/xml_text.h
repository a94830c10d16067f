// Parsing an archive file's XML text in memory behind a guard that refuses
// documents shaped to exhaust the stack or the clock (deep nesting, floods of
// attributes on one element, sheer size) before the parser sees them, and
// small helpers for walking the elements of the parsed document.
#pragma once
#include <cstddef>
#include <cstring>

#include <pugixml.hpp>

/// Deepest element nesting accepted; map files nest three levels.
constexpr int kMaxXmlDepth = 256;
/// Most attributes on one element; map files use at most 14.
constexpr int kMaxXmlAttributes = 256;
/// Largest document accepted [bytes]; map files hold about 1 MiB.
constexpr size_t kMaxXmlBytes = (size_t)16 << 20;

/// Why the guard refuses a text, or Fine.
enum class XmlGuard { Fine, TooLarge, NotXml, TooDeep, TooManyAttributes };

/// The guard on a text (of `size` bytes, no terminator needed): its size,
/// then its elements as the parser reads them (so tags inside comments, CDATA
/// sections, declarations and processing instructions count for nothing).
/// The parser works without recursion and in time linear in the text, so
/// parsing first and measuring the tree is safe and matches it exactly.
XmlGuard checkXmlText(const char* text, size_t size);
/// The same limits on a parsed document.
XmlGuard checkXmlDocument(const pugi::xml_document& document);

/// True when the text passes the guard and parses without error. The text
/// ends at `size` bytes or at its first zero byte; the document is built in
/// `text` itself, which must outlive it.
bool parseXmlText(pugi::xml_document& document, char* text, size_t size);

/// The value of attribute `name`, or nullptr when the element has none.
inline const char* attributeOf(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? attribute.value() : nullptr;
}
/// The first child element (named `name` when given), or an empty node.
inline pugi::xml_node firstElement(const pugi::xml_node& parent, const char* name = nullptr) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && (!name || std::strcmp(n.name(), name) == 0)) return n;
    return pugi::xml_node();
}
/// The next sibling element (named `name` when given), or an empty node.
inline pugi::xml_node nextElement(const pugi::xml_node& element, const char* name = nullptr) {
    for (pugi::xml_node n = element.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && (!name || std::strcmp(n.name(), name) == 0)) return n;
    return pugi::xml_node();
}
