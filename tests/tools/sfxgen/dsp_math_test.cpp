/*
 * Checks the synthesiser's own maths functions against the standard library and against known
 * values, then the noise source for repeatability and distribution. Tolerances are close to double
 * precision where the two should agree.
 */
#include "sfxgen/dsp_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sfxgen/noise.h"

namespace sfxgen {
namespace {

TEST(DspMath, SineMatchesTheLibraryOverManyCycles) {
    double worst = 0.0;
    // The argument counts cycles, not radians. The step does not divide a cycle evenly, so the six
    // cycles are sampled at differing phases.
    for (double p = -3.0; p <= 3.0; p += 0.00073)
        worst = std::max(worst, std::abs(Sin2Pi(p) - std::sin(2 * kPi * p)));
    EXPECT_LT(worst, 1e-12);
    EXPECT_NEAR(Sin2Pi(12345.25), 1.0, 1e-9);
    EXPECT_NEAR(Cos2Pi(0.5), -1.0, 1e-15);
    EXPECT_EQ(Sin2Pi(0.0), 0.0);
}

TEST(DspMath, ExponentialAndLogarithmMatchTheLibrary) {
    for (double x = -40.0; x <= 40.0; x += 0.0137) {
        // The ratio tests relative error, as the results run from 2^-40 to 2^40.
        EXPECT_NEAR(Exp2(x) / std::exp2(x), 1.0, 1e-14) << x;
    }
    for (double x = 1e-6; x < 1e6; x *= 1.37) {
        EXPECT_NEAR(Log(x), std::log(x), 1e-14 * (1 + std::abs(std::log(x)))) << x;
    }
    for (double x = -25.0; x <= 25.0; x += 0.031) EXPECT_NEAR(Tanh(x), std::tanh(x), 1e-13) << x;
}

TEST(DspMath, MusicalConversionsAreExactWhereTheyShouldBe) {
    // Twelve notes double the frequency, so whole octaves from 440 Hz come out exact; note 60 lies
    // nine semitones lower and needs a tolerance.
    EXPECT_EQ(NoteToHz(69), 440.0);
    EXPECT_EQ(NoteToHz(81), 880.0);
    EXPECT_EQ(NoteToHz(57), 220.0);
    EXPECT_NEAR(NoteToHz(60), 261.6255653, 1e-6);
    EXPECT_NEAR(DbToGain(-20), 0.1, 1e-15);
    EXPECT_NEAR(DbToGain(6.0206), 2.0, 1e-4);
    EXPECT_EQ(DbToGain(0), 1.0);
}

TEST(DspMath, FracStaysInsideTheUnitInterval) {
    // For -1e-18, plain x - floor(x) rounds to 1.0, which is outside the interval.
    for (const double x : {-1e-18, -0.0, -1.0, 2.5, -2.25, 1e9 + 0.5}) {
        const double f = Frac(x);
        EXPECT_GE(f, 0.0) << x;
        EXPECT_LT(f, 1.0) << x;
    }
    EXPECT_EQ(Frac(-2.25), 0.75);
}

TEST(Noise, IsAPureFunctionOfSeedAndIndex) {
    EXPECT_EQ(RandomSigned(7, 12345), RandomSigned(7, 12345));
    EXPECT_NE(RandomSigned(7, 12345), RandomSigned(8, 12345));
    double sum = 0.0, squares = 0.0;
    constexpr int kCount = 200000;
    for (int n = 0; n < kCount; ++n) {
        const double v = RandomSigned(99, n);
        // ASSERT stops at the first bad value instead of reporting up to 200000.
        ASSERT_GE(v, -1.0);
        ASSERT_LT(v, 1.0);
        sum += v;
        squares += v * v;
    }
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(squares / kCount, 1.0 / 3.0, 0.01);  // uniform on [-1, 1)
}

}  // namespace
}  // namespace sfxgen
