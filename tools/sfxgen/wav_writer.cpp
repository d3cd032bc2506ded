/*
 * Turns floating-point samples into an in-memory WAV file in two steps, first to 16-bit integers,
 * then to header and data bytes. Fields are appended in file order and not patched later, so the
 * data size is computed first.
 */
#include "sfxgen/wav_writer.h"

#include <cmath>
#include <string_view>

namespace sfxgen {

namespace {

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (const char c : tag) out.push_back(static_cast<uint8_t>(c));
}

// Shifting, rather than copying memory, keeps the output independent of the host's byte order.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<int16_t> QuantisePcm16(const std::vector<double>& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double s : samples) {
        double v = std::round(s * 32767.0);
        // Clip before the cast, since converting an out-of-range double to int16_t is undefined;
        // -1.2 gives -39320, then -32767.
        if (v > 32767.0) v = 32767.0;
        if (v < -32767.0) v = -32767.0;
        pcm.push_back(static_cast<int16_t>(v));
    }
    return pcm;
}

std::vector<uint8_t> EncodeWavMono16(const std::vector<int16_t>& pcm, int sampleRate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBits = 16;
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    const auto rate = static_cast<uint32_t>(sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less 8, plus the data.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);  // size of the fmt chunk
    PutLe(out, 1, 2);   // integer PCM
    PutLe(out, kChannels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * kChannels * kBits / 8, 4);  // byte rate
    PutLe(out, kChannels * kBits / 8, 2);         // block align
    PutLe(out, kBits, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (const int16_t s : pcm) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace sfxgen
