/*
 * Decodes sound files into mixer chunks and plays them on SDL_mixer channels, handing callers
 * integer voice ids instead of channel numbers. Two tables tie the ids to the channels:
 * channelVoice_ by channel and voiceChannel_ by voice, and an id counts only while both agree. A
 * channel is reused once its sound ends, so an old id must never reach the newer sound there. Play
 * fills both tables, Stop clears its entries at once, and Advance sweeps out voices that ended by
 * themselves.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Owns the decoded chunk. Mix_FreeChunk halts channels still playing it, so a clip must be kept
// alive for as long as it should be heard.
class MixerClip : public AudioClip {
  public:
    MixerClip(std::string name, double length, Mix_Chunk* chunk)
        : AudioClip(std::move(name), length), chunk_(chunk) {}
    ~MixerClip() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
};

// Clamping matters because Mix_Volume takes a negative volume as a query and sets nothing. With a
// maximum of 128, a gain of 0.5 gives 64 and 0.3 gives 38 (38.4 rounded).
int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied first because the shutdown calls may overwrite SDL's error buffer. A
        // constructor that throws gets no destructor call, so the setup is undone here by hand.
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + why);
    }
    Uint16 format = 0;
    // The device may settle on another rate or channel count than requested; Load needs the real
    // values to work out clip lengths.
    Mix_QuerySpec(&frequency_, &format, &outputChannels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    // Sized by what the mixer really allocated, so each channel number it returns is a valid
    // index. Zero marks a channel without a voice, which is why ids start at 1.
    channelVoice_.assign(Mix_AllocateChannels(channels), 0);
    spdlog::info("audio: {} Hz, {} channels out, {} voices ({})", frequency_, outputChannels_,
                 channelVoice_.size(), SDL_GetCurrentAudioDriver());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the last SDL user also frees SDL's own state
}

AudioClipPtr SdlAudioBackend::Load(const std::filesystem::path& file, std::string name) {
    // The stream is closed here rather than by SDL_mixer, whose early failure paths leak it.
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        spdlog::warn("audio: cannot load {}: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    // The chunk has already been converted to the output format, so the device's values apply and
    // not the file's. At 44100 Hz, stereo, 16 bits, a frame is 4 bytes and 176400 bytes last 1
    // second.
    const double frameBytes = static_cast<double>(outputChannels_) * bytesPerSample_;
    const double length = frequency_ > 0 ? chunk->alen / frameBytes / frequency_ : 0;
    return std::make_shared<MixerClip>(std::move(name), length, chunk);
}

int SdlAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        spdlog::debug("audio: every voice is busy; \"{}\" is dropped", clip.Name());
        return 0;
    }
    // The volume is set before the start so the first mixed block already has it.
    Mix_Volume(channel, ToMixVolume(gain));
    // The cast is unchecked: the clip must come from this backend's Load.
    auto* chunk = static_cast<const MixerClip&>(clip).Chunk();
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        spdlog::warn("audio: cannot play \"{}\": {}", clip.Name(), Mix_GetError());
        return 0;
    }
    const int voice = nextVoice_++;
    // The previous sound may have ended without Advance having run since. If voice 3 finished on
    // channel 0 and voice 7 takes it, the entry for 3 goes now.
    if (const int old = channelVoice_[channel]) voiceChannel_.erase(old);
    channelVoice_[channel] = voice;
    voiceChannel_[voice] = channel;
    return voice;
}

// Gives -1 for an id that is unknown, stopped or replaced on its channel, so callers can pass
// stale ids and 0 without effect.
int SdlAudioBackend::ChannelOf(int voice) const {
    const auto it = voiceChannel_.find(voice);
    return it != voiceChannel_.end() && channelVoice_[it->second] == voice ? it->second : -1;
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(gain));
}

void SdlAudioBackend::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
        voiceChannel_.erase(voice);
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::Advance(double /*seconds*/) {
    std::erase_if(voiceChannel_, [this](const auto& kv) {
        if (channelVoice_[kv.second] == kv.first && Mix_Playing(kv.second)) return false;
        // Returning true below erases the voice; its channel is cleared only if no newer voice has
        // taken it.
        if (channelVoice_[kv.second] == kv.first) channelVoice_[kv.second] = 0;
        return true;
    });
}

}  // namespace engine
