#pragma once

#include <span>
#include <string_view>

// The readers of outside input, each as one function of an arbitrary input. A target returns
// normally whatever the input; it aborts (or a sanitizer stops it) only on a fault: a crash, an
// uncaught exception, or a broken promise of the reader it drives. Used by the seeded mutation
// driver and, with clang, by libFuzzer.
namespace fuzz {

struct Target {
    const char* name;
    const char* about;
    void (*run)(std::string_view input);
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
