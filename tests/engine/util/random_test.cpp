/*
 * Tests a shared random generator: repeatable sequences, the bounds of each kind of draw, and even
 * distribution. The generator is static state, so each test seeds it first and gets the same
 * numbers on each run. The statistical checks count hits over thousands of draws and compare the
 * share with a tolerance; since the seeds are fixed, they pass or fail repeatably and not by
 * chance. A change to how many raw numbers a draw consumes shifts the sequences and can move these
 * counts.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A mixed run through every kind of draw.
std::vector<double> Draws() {
    // Each round adds seven numbers, 350 in all. Ints and floats convert to double exactly, so two
    // runs can be compared with ==.
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(-5, 9));
        out.push_back(Random::RangeInclusive(1, 100));
        out.push_back(Random::Range(-1.5f, 2.5f));
        out.push_back(Random::Chance(30) ? 1 : 0);
        const Vec3 d = Random::OnUnitSphere();
        out.insert(out.end(), {d.x, d.y, d.z});
    }
    return out;
}

TEST(Random, SeedDeterminesTheSequence) {
    // Reference values of xoshiro256** seeded by splitmix64.
    Random::Seed(0);
    EXPECT_EQ(Random::Bits(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(Random::Bits(), 0xbf6e1f784956452aull);
    Random::Seed(12345);
    EXPECT_EQ(Random::Bits(), 0xbe6a36374160d49bull);

    Random::Seed(7);
    const auto first = Draws();
    Random::Seed(7);
    EXPECT_EQ(Draws(), first);
    Random::Seed(8);
    EXPECT_NE(Draws(), first);
}

TEST(Random, RestoredStateReplaysTheDraws) {
    Random::Seed(99);
    // Moves the generator away from its seed, so the saved state is one from the middle of a
    // sequence.
    Draws();
    const RandomState saved = Random::State();
    const auto after = Draws();
    Random::Restore(saved);
    EXPECT_EQ(Draws(), after);

    // An all-zero state would only ever give zeros (and loop forever in the disc draws).
    Random::Restore(RandomState{});
    const auto fromZero = Draws();
    Random::Seed(0);
    // A restored zero state is replaced by the one that Seed(0) sets up, so both give the same
    // draws.
    EXPECT_EQ(Draws(), fromZero);
}

TEST(Random, IntegerRangesHonourTheirEnds) {
    Random::Seed(1);
    // Range leaves out its upper end and RangeInclusive keeps it, so Range(3, 7) and
    // RangeInclusive(3, 6) share bounds. Swapped inclusive bounds are put in order, while an empty
    // or reversed Range gives its first argument, as in Range(5, 2).
    const struct {
        int lo, hi;  // expected inclusive bounds
        int (*draw)();
    } cases[] = {
        {3, 6, [] { return Random::Range(3, 7); }},
        {-2, 0, [] { return Random::Range(-2, 1); }},
        {3, 6, [] { return Random::RangeInclusive(3, 6); }},
        {3, 6, [] { return Random::RangeInclusive(6, 3); }},
        {5, 5, [] { return Random::Range(5, 5); }},
        {5, 5, [] { return Random::Range(5, 2); }},
        {4, 4, [] { return Random::RangeInclusive(4, 4); }},
    };
    for (const auto& c : cases) {
        // One counter per possible value: for -2 to 0 there are three, and a draw of -2 goes to
        // index 0.
        std::vector<int> seen(static_cast<size_t>(c.hi - c.lo + 1));
        for (int i = 0; i < 2000; ++i) {
            const int v = c.draw();
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            ++seen[static_cast<size_t>(v - c.lo)];
        }
        // A counter still at zero means that a value, often one of the ends, could not be drawn.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << c.lo << ".." << c.hi;
    }
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, and the inclusive one below
        // has 2^32 values, one more than 32 bits can count.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        Random::RangeInclusive(INT_MIN, INT_MAX);  // no overflow (UBSan would say)
    }
}

TEST(Random, LargeBoundsHaveNoModuloBias) {
    // With n = 2/3 of 2^64, a plain modulo would land in the lower half of [0, n) two times
    // in three.
    Random::Seed(3);
    const std::uint64_t n = 0xAAAAAAAAAAAAAAABull;
    int lower = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t v = Random::Below(n);
        ASSERT_LT(v, n);
        lower += v < n / 2;
    }
    // A biased draw would give about 0.667, far outside this tolerance.
    EXPECT_NEAR(lower / double(draws), 0.5, 0.02);
    // An empty range gives 0 and does not divide by zero.
    EXPECT_EQ(Random::Below(0), 0u);
    EXPECT_EQ(Random::Below(1), 0u);
}

TEST(Random, RealRangesAreClosed) {
    Random::Seed(4);
    const struct {
        float lo, hi;  // expected closed bounds
        float (*draw)();
    } cases[] = {
        {0, 1, [] { return Random::Value(); }},
        {-2, 3, [] { return Random::Range(-2.0f, 3.0f); }},
        {-2, 3, [] { return Random::Range(3.0f, -2.0f); }},
        {1.5f, 1.5f, [] { return Random::Range(1.5f, 1.5f); }},
        {-1e30f, 1e30f, [] { return Random::Range(-1e30f, 1e30f); }},
    };
    for (const auto& c : cases) {
        // Both start at the opposite end, so the first draw replaces them.
        float low = c.hi, high = c.lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = c.draw();
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // A thousandth of the width, 0.005 for -2 to 3, where about 20 of the 20000 draws should
        // fall at each end. For the range from 1.5 to 1.5 it is 0, so the value must match
        // exactly.
        const float tolerance = (c.hi - c.lo) * 1e-3f;
        EXPECT_LE(low, c.lo + tolerance) << c.lo << ".." << c.hi;
        EXPECT_GE(high, c.hi - tolerance) << c.lo << ".." << c.hi;
    }
}

TEST(Random, ChanceIsInPercent) {
    Random::Seed(5);
    int hits25 = 0, hits0 = 0, hits100 = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // The bool adds 1 for each hit.
        hits25 += Random::Chance(25);
        hits0 += Random::Chance(0);
        hits100 += Random::Chance(100);
    }
    EXPECT_NEAR(hits25 / double(draws), 0.25, 0.015);
    EXPECT_EQ(hits0, 0);
    EXPECT_EQ(hits100, draws);
}

TEST(Random, PickReturnsEveryElement) {
    Random::Seed(6);
    const std::vector<int> items{10, 20, 30};
    std::vector<int> seen(items.size());
    for (int i = 0; i < 300; ++i) {
        const int& picked = Random::Pick(items);
        // Pick returns a reference into the container and not a copy, so the address must lie
        // within the vector's storage. The index is then found by subtracting pointers.
        ASSERT_TRUE(&picked >= items.data() && &picked < items.data() + items.size());
        ++seen[static_cast<size_t>(&picked - items.data())];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
}

TEST(Random, GeometricDrawsAreUniform) {
    Random::Seed(8);
    const int draws = 20000;
    int innerDisc = 0, capSphere = 0, rightCircle = 0;
    for (int i = 0; i < draws; ++i) {
        const Vec2 in = Random::InsideUnitCircle();
        ASSERT_LE(in.SqrLength(), 1.0f);
        // Drawing the radius evenly would put half of the points here and crowd the centre.
        innerDisc += in.Length() < 0.5f;  // a quarter of the disc's area
        const Vec2 on = Random::OnUnitCircle();
        ASSERT_NEAR(on.Length(), 1.0f, 1e-5f);
        rightCircle += on.x > 0;
        const Vec3 s = Random::OnUnitSphere();
        ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
        // A cap's area grows with its height: 0.5 of the diameter 2 is a quarter.
        capSphere += s.z > 0.5f;  // a quarter of the sphere's area
    }
    EXPECT_NEAR(innerDisc / double(draws), 0.25, 0.015);
    EXPECT_NEAR(rightCircle / double(draws), 0.5, 0.015);
    EXPECT_NEAR(capSphere / double(draws), 0.25, 0.015);
}

}  // namespace
}  // namespace engine
