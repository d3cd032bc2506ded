/*
 * Reads the format and sample byte count of a WAVE file by walking its chunk headers, leaving the
 * samples unread. The format chunk must come before the data chunk, because the walk ends at the
 * data chunk and returns what it has gathered. Failures go through one helper that stores a reason
 * and yields an empty result.
 */
#include "engine/audio/wav_info.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since 0x80 or more moved up 24 bits
    // does not fit an int. Bytes 44 AC 00 00 give 0xAC44, or 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A null error pointer means the caller does not want the reason.
std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    // Walk the chunks: "fmt " gives the format, "data" the sample bytes; others are skipped.
    for (int guard = 0; guard < 64; ++guard) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const uint32_t size = Le32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, "format chunk too short");
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return Fail(error, "truncated format chunk");
            const uint16_t tag = Le16(fmt.data());
            if (tag != 1 && tag != 0xFFFE) return Fail(error, "not PCM samples");
            info.channels = Le16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            info.bitsPerSample = Le16(fmt.data() + 14);
            haveFormat = true;
            // Sixteen bytes are already consumed, and chunks are padded to an even length. A size
            // of 18 skips 2 more bytes; a size of 17 skips 1 plus 1 of padding.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before format");
            info.dataBytes = size;
            // A sample rate too large for int has turned negative by now, so this refuses it along
            // with zeros.
            if (info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0)
                return Fail(error, "bad format values");
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return Fail(error, "no data chunk");
}

}  // namespace engine
