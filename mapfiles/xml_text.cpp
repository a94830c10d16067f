// The XML guard and in-memory parsing: the size of the text first, then the
// depth and the attributes of the tree the parser built.
#include "mapfiles/xml_text.h"

#include <cstring>


XmlGuard checkXmlDocument(const pugi::xml_document& document) {
    // Depth-first over the tree through its parent and sibling links, so
    // that a deep document needs no deep stack here either.
    int depth = 1;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth > kMaxXmlDepth) return XmlGuard::TooDeep;
            int attributes = 0;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                if (++attributes > kMaxXmlAttributes) return XmlGuard::TooManyAttributes;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) node = pugi::xml_node();
        }
        if (node) node = node.next_sibling();
    }
    return XmlGuard::Fine;
}

XmlGuard checkXmlText(const char* text, size_t size) {
    if (size > kMaxXmlBytes) return XmlGuard::TooLarge;
    pugi::xml_document document;
    if (document.load_buffer(text, size, pugi::parse_default, pugi::encoding_auto).status != pugi::status_ok)
        return XmlGuard::NotXml;
    return checkXmlDocument(document);
}

bool parseXmlText(pugi::xml_document& document, char* text, size_t size) {
    // An empty file may come with no buffer at all; memchr must not see a null pointer.
    const void* zero = size ? std::memchr(text, 0, size) : nullptr;
    if (zero) size = (size_t)(static_cast<const char*>(zero) - text);
    if (size > kMaxXmlBytes) return false;
    if (document.load_buffer_inplace(text, size, pugi::parse_default, pugi::encoding_auto).status != pugi::status_ok)
        return false;
    return checkXmlDocument(document) == XmlGuard::Fine;
}
