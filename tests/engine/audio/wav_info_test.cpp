/*
 * ReadWavInfo is checked in both directions: headers made by WriteWav must give back the numbers
 * they were written with, and missing or malformed files must be refused with a fitting reason.
 */
#include <gtest/gtest.h>

#include "engine/audio/wav_fixture.h"
#include "engine/audio/wav_info.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteWav;

namespace {

TEST(WavInfo, ReadsFormatAndLengthFromTheHeader) {
    TempDir dir("brindle-wav");
    struct Case {
        double seconds;
        int rate, channels, bits;
        bool extraChunk;
    } cases[] = {
        {0.5, 22050, 1, 16, false},
        {0.25, 11025, 2, 8, false},
        {1.0, 44100, 2, 16, true},
    };
    // The cases reuse one path, and each write replaces the previous file. The last case puts an
    // odd-sized, padded chunk before the samples, so the reader has to step over it correctly to
    // find the data.
    for (const Case& c : cases) {
        const auto file = dir.path() / "clip.wav";
        WriteWav(file, c.seconds, c.rate, c.channels, c.bits, c.extraChunk);
        std::string why;
        const auto info = ReadWavInfo(file, &why);
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->bitsPerSample, c.bits);
        EXPECT_NEAR(info->LengthSeconds(), c.seconds, 1e-4);
    }
}

TEST(WavInfo, RefusesWhatIsNotAPcmWaveFile) {
    TempDir dir("brindle-wav-bad");
    // Writes the bytes and returns the path, so a case can create its file while the table is
    // being initialised. The temporary stream has closed by the time the path is returned.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    // The binary rows pass explicit lengths, 20 and 16, since a string built from the bare literal
    // would stop at its first zero byte.
    struct Case {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {dir.path() / "missing.wav", "cannot open"},
        {write("text.wav", "hello, not a sound"), "not a RIFF/WAVE file"},
        {write("nodata.wav",
               std::string("RIFF\x1c\0\0\0WAVEfmt \x10\0\0\0", 20) +
                   std::string("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16)),
         "no data chunk"},
        {write("float.wav",
               std::string("RIFF\x1c\0\0\0WAVEfmt \x10\0\0\0", 20) +
                   std::string("\x03\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16)),
         "not PCM"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadWavInfo(c.file, &why)) << c.file;
        // Searches for the reason as a part of the message, so the wording around it is free to
        // change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
    }
}

}  // namespace
