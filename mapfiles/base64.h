// Base64 (RFC 4648, the standard alphabet with "=" padding), the text form
// of the grids in a game-grids file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Decodes `text` into `out`; false (and `out` left as it was) when it is not
/// base64: a character outside the alphabet, a length that is not a multiple
/// of four, or padding anywhere but at the end. Line breaks are not allowed.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
std::string encodeBase64(const std::vector<uint8_t>& bytes);
