#pragma once

#include <stdexcept>
#include <string>

namespace contentgen {

// A fault in the generator's input, naming where it is (e.g. "guns[3].stats._damage"). Thrown
// inside the generator and turned into an error message at its public entry points.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace contentgen
