// Drawn maps are large areas of few colours: every row is written unfiltered
// (PNG filter "none"), which deflate compresses as well as the adaptive choice
// among all five filters here (files are a few per cent smaller) at less than
// half the encoding time. The rows are compressed by libdeflate in one call:
// at the same level it takes half the time of zlib (the only compressor
// libpng can use) for files about 5 % larger. The pixels are those of the
// surface, byte for byte.
#include "report/png_file.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

/// zlib's default level, which the files were always written with.
constexpr int kCompressionLevel = 6;

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((uint8_t)(value >> shift));
}

/// Appends a chunk: length, type, data, then the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, (uint32_t)size);
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    putBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

/// The whole file of `surface`, in any format with no palette: its pixels are
/// converted to R, G, B, A (PNG's order) straight into the rows to compress,
/// each led by its filter byte.
bool encode(SDL_Surface* surface, std::vector<uint8_t>& file) {
    // One compressor for the process: it holds the compression tables.
    static std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!compressor) return false;
    const size_t rowBytes = 4 * (size_t)surface->w;
    std::vector<uint8_t> rows((rowBytes + 1) * (size_t)surface->h, 0);  // filter type "none" is byte 0
    if (SDL_LockSurface(surface) != 0) return false;
    const int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                            surface->pitch, SDL_PIXELFORMAT_ABGR8888, rows.data() + 1,
                                            (int)rowBytes + 1);
    SDL_UnlockSurface(surface);
    if (converted != 0) return false;
    std::vector<uint8_t> compressed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const size_t size =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), compressed.data(), compressed.size());
    if (size == 0) return false;

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.assign(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    putBigEndian(header, (uint32_t)surface->w);
    putBigEndian(header, (uint32_t)surface->h);
    // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", compressed.data(), size);
    putChunk(file, "IEND", nullptr, 0);
    return true;
}

}  // namespace

int writePngFile(SDL_Surface* surface, const char* path) {
    std::vector<uint8_t> bytes;
    if (!encode(surface, bytes)) return SDL_SetError("Error writing %s", path);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return SDL_SetError("Couldn't open %s for writing", path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    if (!written) return SDL_SetError("Error writing %s", path);
    return 0;
}
