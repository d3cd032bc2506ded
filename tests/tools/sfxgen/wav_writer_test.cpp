/*
 * Encodes short clips and reads the bytes back with small little-endian helpers, checking the
 * 44-byte header, the sample data after it and the conversion from floating point to 16 bits. The
 * helpers index without a bounds check, so tests assert the size or encode a known clip before
 * reading.
 */
#include "sfxgen/wav_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace sfxgen {
namespace {

// The top byte is widened to unsigned before the shift: as a plain int, a byte of 0x80 or more
// shifted by 24 would run into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavWriter, HeaderDescribesMonoSixteenBitPcm) {
    const std::vector<int16_t> pcm{0, 1, -1, 32767, -32767, 0x1234};
    const auto b = EncodeWavMono16(pcm, 22050);
    ASSERT_EQ(b.size(), 44u + 2 * pcm.size());
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), 36u + 12u);  // file size minus the first 8 bytes
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);  // integer PCM
    EXPECT_EQ(U16(b, 22), 1u);  // mono
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 44100u);  // byte rate
    EXPECT_EQ(U16(b, 32), 2u);      // block align
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 12u);
}

TEST(WavWriter, SamplesAreLittleEndianTwosComplement) {
    const auto b = EncodeWavMono16({1, -1, 0x1234, -32767}, 44100);
    const std::vector<uint8_t> data(b.begin() + 44, b.end());
    // -32767 is 0x8001 in two's complement, stored low byte first as 01 80.
    EXPECT_EQ(data, (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0xFF, 0x34, 0x12, 0x01, 0x80}));
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 88200u);
}

TEST(WavWriter, EmptyClipIsAValidFile) {
    const auto b = EncodeWavMono16({}, 22050);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(U32(b, 4), 36u);
    EXPECT_EQ(U32(b, 40), 0u);
}

TEST(QuantisePcm16, ScalesRoundsAndClipsSymmetrically) {
    struct Case {
        double in;
        int16_t out;
    };
    // Full scale is 32767 on both sides, so -32768 is not produced even for -3.0. Values round to
    // the nearest step: 0.25 * 32767 = 8191.75 gives 8192, and 0.9 of a step gives 1 where
    // truncation would give 0.
    const Case cases[] = {{0.0, 0},         {1.0, 32767},      {-1.0, -32767}, {1.7, 32767},
                          {-3.0, -32767},   {0.25, 8192},      {-0.25, -8192}, {1e-6, 0},
                          {0.9 / 32767, 1}, {-0.9 / 32767, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuantisePcm16({c.in})[0], c.out) << c.in;
    }
}

}  // namespace
}  // namespace sfxgen
