#pragma once

#include <memory>
#include <string>

namespace engine {

// A loaded sound. Its name is the last part of its resource path ("sfx_jump"), which is what
// callers compare; the backend that loaded it keeps the samples.
class AudioClip {
  public:
    AudioClip(std::string name, double lengthSeconds)
        : name_(std::move(name)), length_(lengthSeconds) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Duration in seconds.
    double Length() const { return length_; }

  private:
    std::string name_;
    double length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
