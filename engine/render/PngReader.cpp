/*
 * Checks the bytes, then lets libpng decode them straight into the result's pixel buffer. Decode
 * tests the signature and the chunk lengths before DecodeInto creates a reader; from there libpng
 * pulls its input through ReadFn. An error during reading goes through ErrorFn, which stores the
 * message in Work and jumps back to the setjmp in DecodeInto, where the reader is freed. Decode
 * then builds a separate result that carries the message alone.
 */
#include "engine/render/PngReader.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace engine {
namespace {

constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;  // one ancillary chunk (text, profile, ...)
constexpr png_uint_32 kMaxCachedChunks = 128;          // ancillary chunks kept at most

// Everything libpng's callbacks touch lives here, outside the frame that calls setjmp, so no
// value changed between setjmp and longjmp is read from a register afterwards.
struct Work {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    char error[160] = {};
    PngImage* out = nullptr;
    // One pointer per PNG row into out->rgba, so rgba must not be resized while libpng is writing.
    std::vector<png_bytep> rows;
};

// pos never passes size, so the subtraction cannot wrap. png_error does not return, so the copy
// runs only when enough bytes are left.
void ReadFn(png_structp png, png_bytep dest, png_size_t count) {
    auto* w = static_cast<Work*>(png_get_io_ptr(png));
    if (count > w->size - w->pos) png_error(png, "unexpected end of data");
    std::memcpy(dest, w->data + w->pos, count);
    w->pos += count;
}

// libpng requires that this function never returns. The message is copied, cut to 159 characters
// if longer, because it is read after the jump.
void ErrorFn(png_structp png, png_const_charp message) {
    auto* w = static_cast<Work*>(png_get_error_ptr(png));
    std::snprintf(w->error, sizeof w->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void WarningFn(png_structp, png_const_charp) {}  // recoverable oddities are not reported

// True when every chunk's stated length lies within the data. libpng allocates an ancillary
// chunk's buffer from its stated length before reading it, so without this a few bytes could
// ask for gigabytes; after it, what libpng holds is bounded by the size of the file.
bool ChunksFit(const uint8_t* data, size_t size) {
    // Chunks start after the 8-byte signature; each has 4 bytes of length, 4 of type, its data and
    // a 4-byte checksum.
    size_t pos = 8;
    while (pos + 8 <= size) {
        const uint32_t length = (uint32_t(data[pos]) << 24) | (uint32_t(data[pos + 1]) << 16) |
                                (uint32_t(data[pos + 2]) << 8) | uint32_t(data[pos + 3]);
        // The loop condition keeps size - pos - 8 from going below zero. Comparing with what
        // remains, instead of adding length to pos, avoids overflow.
        if (length > 0x7fffffffu || length > size - pos - 8) return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        // An IHDR chunk with 13 bytes of data at position 8 moves pos to 8 + 8 + 13 + 4 = 33.
        pos += 8 + static_cast<size_t>(length) + 4;
    }
    // Data that ends without an IEND chunk passes here; if libpng then needs more bytes, ReadFn
    // reports it.
    return true;
}

bool Allocate(Work& w, int width, int height) {
    // An exception leaving this function would skip png_destroy_read_struct in the caller, so a
    // failed allocation is turned into false and then into a libpng error.
    try {
        w.out->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
        w.rows.resize(static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4u;
    for (int y = 0; y < height; ++y)  // PNG rows run top down; Texture rows bottom up
        w.rows[static_cast<size_t>(y)] = w.out->rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
    return true;
}

bool DecodeInto(Work& w, int maxSize) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &w, ErrorFn, WarningFn);
    if (!png) {
        std::snprintf(w.error, sizeof w.error, "cannot create the libpng reader");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(w.error, sizeof w.error, "cannot create the libpng reader");
        return false;
    }
    // Errors raised by the calls below come back here with a nonzero value. The jump runs no
    // destructors, so this function must not hold locals that need one; such data belongs in Work.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &w, ReadFn);
    // The limits must be set before png_read_info, which already parses the header and the chunks
    // ahead of the pixels.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSize), static_cast<png_uint_32>(maxSize));
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSize) ||
        height > static_cast<png_uint_32>(maxSize))
        png_error(png, "image size out of range");

    // These steps bring each colour type to four 8-bit channels. A 4-bit grey image without
    // transparency is widened to 8 bits, spread to RGB and given an alpha of 255, while a palette
    // image with a tRNS chunk takes its alpha from there.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run all passes of an interlaced file; it has to come before
    // png_read_update_info.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row size now includes the conversions. The buffer is laid out for exactly 4 bytes per
    // pixel, so a larger row would be written past its place.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4u) png_error(png, "unsupported pixel layout");

    if (!Allocate(w, static_cast<int>(width), static_cast<int>(height))) png_error(png, "out of memory");
    w.out->width = static_cast<int>(width);
    w.out->height = static_cast<int>(height);
    png_read_image(png, w.rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool PngReader::HasSignature(const uint8_t* data, size_t size) {
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

PngImage PngReader::Decode(const uint8_t* data, size_t size, int maxSize) {
    PngImage image;
    if (!HasSignature(data, size)) {
        image.error = "not a PNG file";
        return image;
    }
    if (!ChunksFit(data, size)) {
        image.error = "a chunk runs past the end of the file";
        return image;
    }
    // A limit outside 1 to kMaxSize is replaced, not refused: 0 and 10000 both become 8192.
    if (maxSize < 1 || maxSize > kMaxSize) maxSize = kMaxSize;
    Work w;
    w.data = data;
    w.size = size;
    w.out = &image;
    if (DecodeInto(w, maxSize)) {
        image.ok = true;
        return image;
    }
    // image may already hold a size and half-decoded pixels, so it is dropped in favour of an
    // empty result.
    PngImage failed;
    failed.error = w.error[0] ? w.error : "libpng error";
    return failed;
}

PngImage PngReader::DecodeFile(const std::string& path, int maxSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PngImage failed;
        failed.error = "cannot open " + path;
        return failed;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, maxSize);
}

}  // namespace engine
