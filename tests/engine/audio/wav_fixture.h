/*
 * Gives audio tests real files to read: WriteWav builds a PCM file byte by byte, and TempDir owns
 * the folder such files go into. Samples are computed in memory first because both size fields in
 * the header depend on them.
 */
#pragma once

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// Writes a small PCM WAVE file: a sine tone of `seconds`, optionally with an extra chunk before
// the samples (as some editors write).
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050,
                     int channels = 1, int bits = 16, bool extraChunk = false) {
    std::filesystem::create_directories(file.parent_path());
    // Rounds down, so a clip can be slightly short: 0.25 s at 22050 Hz is 5512 frames, or 0.24998
    // s. Length checks need a tolerance for this.
    const int frames = static_cast<int>(seconds * rate);
    const int bytesPerSample = bits / 8;
    std::vector<char> data(static_cast<size_t>(frames) * channels * bytesPerSample);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = 0.3 * std::sin(2 * 3.14159265 * 440 * i / rate);
            const size_t at = (static_cast<size_t>(i) * channels + c) * bytesPerSample;
            // WAVE stores 8-bit samples unsigned around 128 and 16-bit samples signed, low byte
            // first.
            if (bits == 8) {
                data[at] = static_cast<char>(128 + static_cast<int>(v * 127));
            } else {
                const auto s = static_cast<int16_t>(v * 32767);
                data[at] = static_cast<char>(s & 0xFF);
                data[at + 1] = static_cast<char>((s >> 8) & 0xFF);
            }
        }
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    // The length is given explicitly because the text contains zero bytes. The chunk declares 5
    // bytes, "INFOx", and the trailing zero pads it to an even size.
    const std::string extra("LIST\x05\0\0\0INFOx\0", 14);  // odd size: one pad byte
    out.write("RIFF", 4);
    // The 36 counts what follows this field before the samples: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header.
    u32(static_cast<uint32_t>(36 + data.size() + (extraChunk ? extra.size() : 0)));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bytesPerSample));
    u16(static_cast<uint16_t>(channels * bytesPerSample));
    u16(static_cast<uint16_t>(bits));
    if (extraChunk) out.write(extra.data(), static_cast<std::streamsize>(extra.size()));
    out.write("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// A fresh folder under the system's temporary directory, removed when the object goes.
class TempDir {
  public:
    // The process id separates parallel test processes, but two objects with one name in the same
    // process share a folder, and creating the second empties it. Leftovers from an earlier run
    // are cleared first.
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload does not throw on a failed removal, which would end the program
        // from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
