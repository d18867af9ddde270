/*
 * Builds the bytes of a PCM WAV file in memory and stores bytes under a path. The two halves are
 * independent: Encode touches no file, and Write does not look at what it is given. Write fills a
 * temporary file next to the target and renames it only once it is complete, so a failed write
 * leaves an earlier file at that path as it was.
 */
#include "audio/voice/Pcm16WavFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/util/Logger.h"

namespace tilehop {

namespace {

// Lowest byte first, as WAV requires, whatever the byte order of the machine: 0x01020304 is stored
// as 04 03 02 01.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutText(std::vector<uint8_t>& b, size_t at, const char* t) { std::memcpy(b.data() + at, t, 4); }

}  // namespace

int16_t Pcm16WavFile::ToPcm16(float v) {
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (!(v == v)) v = 0.0f;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    // 0.5 gives 16383 and -1 gives -32767; -32768 is never produced.
    return static_cast<int16_t>(v * 32767.0f);  // truncates toward zero
}

std::vector<uint8_t> Pcm16WavFile::Encode(const std::vector<float>& samples, int channels, int frequency) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b(HEADER_SIZE + dataSize, 0);
    PutText(b, 0, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 100 samples make 200 data bytes, a 244-byte file
    // and a value of 236 here.
    Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
    PutText(b, 8, "WAVE");
    PutText(b, 12, "fmt ");
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, static_cast<uint16_t>(channels));
    Put32(b, 24, static_cast<uint32_t>(frequency));
    // Bytes per second; 48000 Hz in stereo gives 192000. The next field is the size of one frame,
    // 4 bytes in stereo.
    Put32(b, 28, static_cast<uint32_t>(frequency * channels * 2));
    Put16(b, 32, static_cast<uint16_t>(channels * 2));
    Put16(b, 34, 16);
    PutText(b, 36, "data");
    Put32(b, 40, dataSize);
    for (size_t i = 0; i < samples.size(); ++i) {
        Put16(b, HEADER_SIZE + 2 * i, static_cast<uint16_t>(ToPcm16(samples[i])));
    }
    return b;
}

bool Pcm16WavFile::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A bare file name has no parent folder to create, and ec then stays clear.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        Logger::LogError("WAV file: cannot create the folder of " + path + ": " + ec.message());
        return false;
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Logger::LogError("WAV file: cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so each round continues after the bytes already
    // stored. A call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            Logger::LogError("WAV file: cannot write " + temp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0600);
    // The flush comes before the rename so that the final name does not point to data that has not
    // reached storage.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        Logger::LogError("WAV file: cannot store " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tilehop
