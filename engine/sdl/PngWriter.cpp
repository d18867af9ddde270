/*
 * Builds a complete PNG in memory and, on request, puts it on disk. Encode turns the pixels into
 * rows that each begin with a filter byte, deflates them with zlib and wraps the result in chunks.
 * Write calls Encode first and touches the disk only if bytes came back, so an empty vector is the
 * failure signal between the two.
 */
#include "engine/sdl/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Most significant byte first, the order PNG requires: 640 (0x280) is stored as 00 00 02 80.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// length, type, data, CRC over type and data
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, static_cast<uint32_t>(size));
    // An offset rather than a pointer, because the inserts below may reallocate out. It lies past
    // the length field, which the CRC must not cover.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, std::span<const uint8_t> rgba, bool bottomUp) {
    // The signs are checked before the casts, which would turn a negative size into a huge one. A
    // 2x3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("PngWriter.Encode: " + std::to_string(width) + "x" + std::to_string(height) + " does not match " +
                   std::to_string(rgba.size()) + " bytes of pixels");
        return {};
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    // Each row starts with its filter byte (0 = none).
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3 and bottomUp set, output rows 0, 1, 2 come from source rows 2, 1, 0.
        const int src = bottomUp ? height - 1 - y : y;
        uint8_t* row = raw.data() + static_cast<size_t>(y) * (stride + 1);
        row[0] = 0;
        std::copy_n(rgba.data() + static_cast<size_t>(src) * stride, stride, row + 1);
    }
    // Goes in as the buffer's capacity and comes back from compress2 as the length really used, so
    // the IDAT chunk takes packedSize and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        Log::Error("PngWriter.Encode: compression failed");
        return {};
    }

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", ihdr.data(), ihdr.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, std::span<const uint8_t> rgba, bool bottomUp) {
    const std::vector<uint8_t> bytes = Encode(width, height, rgba, bottomUp);
    if (bytes.empty()) return false;
    const std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) {
            Log::Error("PngWriter.Write: cannot open " + temp);
            return false;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out, so that a full disk shows in the stream state before the
        // rename replaces the old image.
        f.flush();
        if (!f) {
            Log::Error("PngWriter.Write: cannot write " + temp);
            // Closed before the removal, since some platforms cannot delete an open file.
            f.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("PngWriter.Write: cannot move " + temp + " to " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
