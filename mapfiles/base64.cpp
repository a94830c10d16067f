// Base64 decoding and encoding.
#include "mapfiles/base64.h"

namespace {
// Converts between bytes and text by passing three bytes, or four 6-bit values, through one 24-bit
// word. Both directions treat only the last group specially, where one or two bytes may be absent.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The 6-bit value of a character, -1 for one outside the alphabet.
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    const size_t n = text.size();
    if (n % 4 != 0) return false;
    size_t padding = 0;
    // A non-empty length is a multiple of four here, so n - 2 is in range.
    if (n > 0 && text[n - 1] == '=') padding = text[n - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> bytes;
    bytes.reserve(n / 4 * 3);
    for (size_t i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        int v[4];
        for (size_t k = 0; k < 4; ++k) {
            // Only the counted trailing "=" become 0; one anywhere else reaches sextet and is
            // refused.
            const bool padded = last && k >= 4 - padding;
            v[k] = padded ? 0 : sextet((unsigned char)text[i + k]);
            if (v[k] < 0) return false;
        }
        // "TWE=" gives 19, 22, 4, 0, the word 0x4D6100; with one padding character the bytes 0x4D
        // and 0x61 are kept.
        const uint32_t word = (uint32_t)v[0] << 18 | (uint32_t)v[1] << 12 | (uint32_t)v[2] << 6 | (uint32_t)v[3];
        bytes.push_back((uint8_t)(word >> 16));
        if (!last || padding < 2) bytes.push_back((uint8_t)(word >> 8));
        if (!last || padding < 1) bytes.push_back((uint8_t)word);
    }
    // Reached only after full success, which leaves out untouched on failure.
    out.swap(bytes);
    return true;
}

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    // One leftover byte yields two characters and "==", two yield three and "=".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        const uint32_t word = (uint32_t)bytes[i] << 16 | (left > 1 ? (uint32_t)bytes[i + 1] << 8 : 0) |
                              (left > 2 ? (uint32_t)bytes[i + 2] : 0);
        text += kAlphabet[word >> 18 & 63];
        text += kAlphabet[word >> 12 & 63];
        text += left > 1 ? kAlphabet[word >> 6 & 63] : '=';
        text += left > 2 ? kAlphabet[word & 63] : '=';
    }
    return text;
}
