#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The format of a RIFF/WAVE file, read from its header without decoding the samples.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    uint32_t dataBytes = 0;

    double LengthSeconds() const {
        const double frameBytes = channels * (bitsPerSample / 8.0);
        return sampleRate > 0 && frameBytes > 0 ? dataBytes / frameBytes / sampleRate : 0;
    }
};

// Absent with a reason when the file is not a PCM WAVE file.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
