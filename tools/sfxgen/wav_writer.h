#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

// Converts samples in [-1, 1] to 16-bit PCM: scaled by 32767, rounded half away from zero,
// clipped to [-32767, 32767] so that the waveform stays symmetric.
std::vector<int16_t> QuantisePcm16(const std::vector<double>& samples);

// A canonical 44-byte-header RIFF/WAVE file: PCM format 1, mono, 16 bits, little-endian.
std::vector<uint8_t> EncodeWavMono16(const std::vector<int16_t>& pcm, int sampleRate);

}  // namespace sfxgen
