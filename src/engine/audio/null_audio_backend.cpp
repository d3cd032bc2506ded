/*
 * Imitates playback by counting down each voice's remaining seconds, and records the calls that
 * take effect. Play enters a voice in the table, Advance removes it when its time is used up, and
 * IsPlaying only checks that it is there. SetGain and Stop on a voice no longer in the table do
 * nothing and leave no record.
 */
#include "engine/audio/null_audio_backend.h"

#include <spdlog/spdlog.h>

#include "engine/audio/wav_info.h"

namespace engine {

AudioClipPtr NullAudioBackend::Load(const std::filesystem::path& file, std::string name) {
    std::error_code ec;
    // With the error code a failed file query returns false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        spdlog::warn("audio: no such clip file {}", file.string());
        return nullptr;
    }
    double length = 0;
    std::string why;
    // A .wav file must have a readable header; files with another extension are accepted with
    // length 0.
    if (const auto info = ReadWavInfo(file, &why))
        length = info->LengthSeconds();
    else if (file.extension() == ".wav") {
        spdlog::warn("audio: {}: {}", file.string(), why);
        return nullptr;
    }
    // Recorded before the name is moved into the clip.
    calls_.push_back({AudioCall::Op::Load, name, 0, false, 0});
    return std::make_shared<AudioClip>(std::move(name), length);
}

int NullAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    const int id = nextVoice_++;
    calls_.push_back({AudioCall::Op::Play, clip.Name(), id, loop, gain});
    // A one-shot of length 0 gets an id and a record but no voice, so it counts as finished at
    // once.
    if (loop || clip.Length() > 0) voices_[id] = {clip.Name(), clip.Length(), loop, gain};
    return id;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    calls_.push_back({AudioCall::Op::SetGain, it->second.clip, voice, it->second.loop, gain});
}

void NullAudioBackend::Stop(int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    calls_.push_back({AudioCall::Op::Stop, it->second.clip, voice, it->second.loop, 0});
    voices_.erase(it);
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return voices_.count(voice) > 0;
}

float NullAudioBackend::GainOf(int voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.gain;
}

void NullAudioBackend::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.loop) v.remaining -= seconds;
        // The tolerance absorbs rounding: a 1 s clip advanced ten times by 0.1 has about 1e-16 s
        // left and would otherwise last one step longer.
        it = !v.loop && v.remaining <= 1e-9 ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
