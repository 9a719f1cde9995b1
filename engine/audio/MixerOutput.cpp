/*
 * Plays effects and one music track through SDL2_mixer. The constructor opens a real device or
 * falls back to SDL's dummy driver; if both fail, open_ stays false and the calls do nothing or
 * report failure. Effect files are decoded once and cached by path, and resampled copies are
 * cached by path and pitch. A play call picks the samples, finds a free channel and returns its
 * number, which the caller uses for volume, pan, pause and halt. Cached samples must outlive their
 * playback, so they are freed through the mixer.
 */
#include "engine/audio/MixerOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Maps 0..1 to the mixer's integer range with rounding: 0.5 gives 64 of 128.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // SDL counts subsystem starts, so a failed open has to give its own back. The destructor does
    // the same for a successful one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Pitches that round to the same two decimals share one copy: 1.231 and 1.234 both end in "@1.23".
std::string pitchKey(const std::string& path, float pitch) {
    char text[32];
    std::snprintf(text, sizeof text, "@%.2f", pitch);
    return path + text;
}

} // namespace

// A resampled copy of an effect; the mixer does not own its samples.
struct MixerOutput::PitchedChunk {
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
    // The body runs before the members are destroyed, so the mixer stops using the samples before
    // the vector frees them.
    ~PitchedChunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerOutput::MixerOutput() {
    open_ = openMixer();
    if (!open_) {
        ELOGW(kTag, "no audio device (%s); playing into SDL's dummy driver", SDL_GetError());
        // The override beats an SDL_AUDIODRIVER naming a missing driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openMixer();
        // The override was meant for that one attempt; left in place, it would also steer later
        // opens.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!open_) {
        ELOGE(kTag, "audio output unavailable (%s); requests are only recorded", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // The dummy and disk drivers open and run like others but reach no speaker, so open_ can be
    // true while this is false.
    realDevice_ = driver_ != "dummy" && driver_ != "disk";
    // The device may run at another rate or channel count than requested, and pitchedChunk needs
    // the real values.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    channelCount_ = Mix_AllocateChannels(kInitialChannels);
    ELOGD(kTag, "audio output on driver \"%s\" at %d Hz", driver_.c_str(), frequency_);
}

MixerOutput::~MixerOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music are freed while the mixer is still open, and the audio subsystem is shut
    // down last.
    pitched_.clear();
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::chunk(const std::string& path) {
    if (!open_) return nullptr;
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    // A failure is not cached, so the next request tries the file again and logs again.
    if (!loaded) {
        ELOGW(kTag, "cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    if (loaded->alen == 0) {
        ELOGW(kTag, "effect \"%s\" decodes to no sound", path.c_str());
        Mix_FreeChunk(loaded);
        return nullptr;
    }
    chunks_[path] = loaded;
    return loaded;
}

Mix_Chunk* MixerOutput::pitchedChunk(const std::string& path, float pitch) {
    Mix_Chunk* original = chunk(path);
    // A pitch this close to 1 would round to "1.00", so the original serves without a copy.
    if (!original || std::fabs(pitch - 1.f) < 0.005f) return original;
    const std::string key = pitchKey(path, pitch);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second->chunk;

    // Reading the samples as if recorded at frequency × pitch and converting back to the
    // device rate gives a copy that sounds pitch times higher (and plays faster).
    const int sourceRate = std::max(1, static_cast<int>(std::lround(frequency_ * pitch)));
    // At 44100 Hz and pitch 2, the samples are read as 88200 Hz, so about half as many come out.
    SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), sourceRate, format_,
                                                 static_cast<Uint8>(channels_), frequency_);
    if (!stream) {
        ELOGW(kTag, "cannot change pitch of \"%s\": %s", path.c_str(), SDL_GetError());
        return original;
    }
    auto entry = std::make_unique<PitchedChunk>();
    SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen));
    // Flushing makes the converter give out the tail it holds back; without it the end of the
    // sound would be missing.
    SDL_AudioStreamFlush(stream);
    entry->samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, entry->samples.data(), static_cast<int>(entry->samples.size()));
    SDL_FreeAudioStream(stream);
    if (got <= 0) return original;
    entry->samples.resize(static_cast<size_t>(got));
    // The chunk points straight into the vector, so this comes after the last resize. Moving the
    // owning unique_ptr into the map leaves that address unchanged.
    entry->chunk = Mix_QuickLoad_RAW(entry->samples.data(), static_cast<Uint32>(entry->samples.size()));
    if (!entry->chunk) return original;
    Mix_Chunk* result = entry->chunk;
    pitched_[key] = std::move(entry);
    return result;
}

bool MixerOutput::preload(const std::string& path) { return chunk(path) != nullptr; }

void MixerOutput::unload(const std::string& path) {
    for (auto it = pitched_.begin(); it != pitched_.end();) {
        if (it->first.compare(0, path.size(), path) == 0 && it->first.size() > path.size() &&
            it->first[path.size()] == '@')
            it = pitched_.erase(it);
        else
            ++it;
    }
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        Mix_FreeChunk(it->second); // halts the channels playing it
        chunks_.erase(it);
    }
}

int MixerOutput::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    // -1 as the channel asks for the first free one. The loop count is the number of repeats, so 0
    // plays once and -1 repeats without end.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channelCount_ < kMaxChannels) {
        // Doubles from 32 up to 256 as needed. Beyond that the effect is refused and no running
        // one is cut off.
        channelCount_ = Mix_AllocateChannels(std::min(kMaxChannels, channelCount_ * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) ELOGW(kTag, "no free channel: %s", Mix_GetError());
    return channel;
}

int MixerOutput::play(const std::string& path, bool loop, float pitch) {
    Mix_Chunk* c = pitchedChunk(path, pitch);
    if (!c) return -1;
    const int channel = playOnFreeChannel(c, loop);
    if (channel >= 0) Mix_SetPanning(channel, 255, 255); // clear a pan left by the channel's last effect
    return channel;
}

void MixerOutput::setChannelVolume(int channel, float volume) {
    if (open_ && channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void MixerOutput::setChannelPan(int channel, float pan) {
    if (!open_ || channel < 0) return;
    pan = std::clamp(pan, -1.f, 1.f);
    // The side panned towards stays at full level and the other fades: 0.5 gives left 128 and
    // right 255, and -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.f * (pan <= 0.f ? 1.f : 1.f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.f * (pan >= 0.f ? 1.f : 1.f + pan)));
    Mix_SetPanning(channel, left, right);
}

void MixerOutput::halt(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void MixerOutput::pause(int channel) {
    if (open_ && channel >= 0) Mix_Pause(channel);
}

void MixerOutput::resume(int channel) {
    if (open_ && channel >= 0) Mix_Resume(channel);
}

// Mix_Playing also counts paused channels, so a paused effect is not taken for an ended one.
bool MixerOutput::isPlaying(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

bool MixerOutput::loadMusic(const std::string& path) {
    if (!open_) return false;
    // The old track is freed before the new one loads, so after a failure there is no track and
    // playMusic does nothing.
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) ELOGW(kTag, "cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
    return music_ != nullptr;
}

void MixerOutput::playMusic(bool loop) {
    // For music the count is the number of plays, so once is 1 here, where a channel takes 0.
    if (music_ && Mix_PlayMusic(music_, loop ? -1 : 1) != 0) ELOGW(kTag, "cannot play music: %s", Mix_GetError());
}

void MixerOutput::haltMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerOutput::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerOutput::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool MixerOutput::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void MixerOutput::setMusicVolume(float volume) {
    // This needs no loaded track; the engine sends the volume again before each start.
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

} // namespace engine
