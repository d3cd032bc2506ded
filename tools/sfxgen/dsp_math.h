#pragma once

#include <cmath>

namespace sfxgen {

// Elementary functions built from +, -, *, / and exact scaling only. The C library's versions
// may pick a different code path per CPU (FMA or not), which would change the last bit of a
// result and so the bytes of a generated file; these give the same doubles on every IEEE machine.

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kLn2 = 0.69314718055994530942;

// sin(2π·phase) for any phase (in cycles).
double Sin2Pi(double phase);
inline double Cos2Pi(double phase) {
    return Sin2Pi(phase + 0.25);
}

double Exp2(double x);
inline double Exp(double x) {
    return Exp2(x * (1.0 / kLn2));
}
// Natural logarithm; x must be positive.
double Log(double x);
inline double Log2(double x) {
    return Log(x) * (1.0 / kLn2);
}
double Tanh(double x);

// Decibels to a linear gain factor.
inline double DbToGain(double db) {
    return Exp2(db * (3.32192809488736234787 / 20.0));
}
// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes are allowed.
inline double NoteToHz(double note) {
    return 440.0 * Exp2((note - 69.0) / 12.0);
}
// Fractional part in [0, 1).
inline double Frac(double x) {
    const double f = x - std::floor(x);
    return f >= 1.0 ? 0.0 : f;
}

}  // namespace sfxgen
