// Parsing an archive file's XML text in memory, refusing documents nested
// deeper than any map file is (the XML parser recurses once per level).
#pragma once
#include <tinyxml.h>

/// Deepest element nesting accepted; real map files nest a handful of levels.
constexpr int kMaxXmlDepth = 256;

/// True when `text` is nested at most kMaxXmlDepth deep and parses without error.
bool parseXmlText(TiXmlDocument& document, const char* text);
