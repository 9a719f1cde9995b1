/*
 * Keeps the state of background music and sound effects and passes requests on to the mixer
 * output. Each playback or volume request is also recorded, even when it changes nothing. Effects
 * live in a map from id to voice, and a voice points to a mixer channel, or to -1 when no output
 * is open. The mixer does not report ended effects here, so the methods ask it and drop finished
 * voices as they go. Without an output, music and effects count as playing until stopped, so game
 * logic still runs.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/MixerOutput.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
std::unique_ptr<AudioEngine> gInstance;

using Kind = AudioEvent::Kind;

AudioEvent event(Kind kind, uint32_t id = 0) {
    AudioEvent e;
    e.kind = kind;
    e.id = id;
    return e;
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!gInstance) gInstance.reset(new AudioEngine());
    return gInstance.get();
}

// Pointers from getInstance dangle after this; the next getInstance builds a new engine with
// default volumes and an empty recorder.
void AudioEngine::end() { gInstance.reset(); }

AudioEngine::AudioEngine() : output_(std::make_unique<MixerOutput>()) {}

// Defined here because destroying the unique_ptr needs the full MixerOutput type, which the header
// just declares.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::hasAudioDevice() const { return output_->hasRealDevice(); }

std::string AudioEngine::resolve(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full; // missing: keep the name for the log line
}

// With an open output this decodes the file and keeps it as an effect, so a later play is quick.
// Without one it can check no more than that the file exists.
bool AudioEngine::canPlay(const std::string& fullPath) {
    if (output_->isOpen()) return output_->preload(fullPath);
    std::error_code error;
    if (std::filesystem::is_regular_file(fullPath, error)) return true;
    ELOGW(kTag, "sound file \"%s\" not found", fullPath.c_str());
    return false;
}

// ---- music ----

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    AudioEvent e = event(Kind::PlayMusic);
    e.path = path;
    e.loop = loop;
    recorder_.record(e);

    const std::string fullPath = resolve(path);
    // The same loaded track is restarted without reading the file again.
    if (fullPath != musicPath_ || !output_->hasMusic()) {
        // Cleared before loading because loadMusic frees the old track even when the new one
        // fails. Asking for a missing file therefore ends the current music and leaves the state
        // Stopped.
        musicPath_.clear();
        musicState_ = MusicState::Stopped;
        // canPlay is used just for the closed output, since an open one would load the track as an
        // effect.
        bool loaded = output_->isOpen() ? output_->loadMusic(fullPath) : canPlay(fullPath);
        if (!loaded) return;
        musicPath_ = fullPath;
    } else {
        output_->haltMusic();
    }
    musicLoops_ = loop;
    output_->setMusicVolume(musicVolume_);
    output_->playMusic(loop);
    musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    recorder_.record(event(Kind::StopMusic));
    output_->haltMusic();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    recorder_.record(event(Kind::PauseMusic));
    // The request is recorded first, but a stopped or already paused track is left as it is.
    if (musicState_ != MusicState::Playing) return;
    output_->pauseMusic();
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    recorder_.record(event(Kind::ResumeMusic));
    if (musicState_ != MusicState::Paused) return;
    output_->resumeMusic();
    musicState_ = MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (musicState_ != MusicState::Playing) return false;
    // A track played once ends by itself.
    return !output_->isOpen() || musicLoops_ || output_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioEvent e = event(Kind::SetMusicVolume);
    e.volume = volume;
    recorder_.record(e);
    // The event keeps the volume as asked for, while the value applied is clamped: 1.5 is recorded
    // as 1.5 and played as 1.
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    output_->setMusicVolume(musicVolume_);
}

// ---- effects ----

uint32_t AudioEngine::nextEffectId() {
    // Unsigned overflow wraps to 0, which means no effect, so the count goes on from 1.
    if (++lastId_ == 0) lastId_ = 1;
    return lastId_;
}

// Paused channels still count as playing in the mixer, so their voices stay. Voices without a
// channel stay too.
void AudioEngine::forgetEndedVoices() {
    std::erase_if(voices_, [this](const auto& entry) {
        const Voice& v = entry.second;
        return v.channel >= 0 && !output_->isPlaying(v.channel);
    });
}

// The pointer leads into the map and is valid until that entry is erased. An ended voice is
// removed here, so its id cannot act on a later effect that reuses the channel.
AudioEngine::Voice* AudioEngine::liveVoice(uint32_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (it->second.channel >= 0 && !output_->isPlaying(it->second.channel)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

uint32_t AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioEvent e = event(Kind::PlayEffect);
    e.path = path;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;

    forgetEndedVoices();
    const std::string fullPath = resolve(path);
    Voice voice;
    voice.gain = std::clamp(gain, 0.f, 1.f);
    bool playing = false;
    if (output_->isOpen()) {
        // A pitch of zero or less cannot be resampled and falls back to the recorded pitch.
        voice.channel = output_->play(fullPath, loop, pitch > 0.f ? pitch : 1.f);
        playing = voice.channel >= 0;
    } else {
        playing = canPlay(fullPath);
    }
    if (playing) {
        // A channel freed by an ended effect may be reused: the older voice is over.
        std::erase_if(voices_,
                      [&](const auto& entry) { return entry.second.channel == voice.channel && voice.channel >= 0; });
        // Set after the voice has started, because the channel may still carry the volume of its
        // last effect. A gain of 0.5 with effects volume 0.4 gives 0.2.
        output_->setChannelVolume(voice.channel, voice.gain * effectsVolume_);
        output_->setChannelPan(voice.channel, pan);
        e.id = nextEffectId();
        voices_[e.id] = voice;
    }
    // Recorded last, unlike the other requests, so the event holds the id handed out, or 0 when
    // nothing played.
    recorder_.record(e);
    return e.id;
}

void AudioEngine::stopEffect(uint32_t id) {
    recorder_.record(event(Kind::StopEffect, id));
    if (Voice* v = liveVoice(id)) {
        // Halt before erasing, since v points into the entry that erase destroys.
        output_->halt(v->channel);
        voices_.erase(id);
    }
}

void AudioEngine::pauseEffect(uint32_t id) {
    recorder_.record(event(Kind::PauseEffect, id));
    if (Voice* v = liveVoice(id); v && !v->paused) {
        output_->pause(v->channel);
        v->paused = true;
    }
}

void AudioEngine::resumeEffect(uint32_t id) {
    recorder_.record(event(Kind::ResumeEffect, id));
    if (Voice* v = liveVoice(id); v && v->paused) {
        output_->resume(v->channel);
        v->paused = false;
    }
}

void AudioEngine::stopAllEffects() {
    recorder_.record(event(Kind::StopAllEffects));
    for (auto& [id, v] : voices_)
        output_->halt(v.channel);
    voices_.clear();
}

void AudioEngine::pauseAllEffects() {
    recorder_.record(event(Kind::PauseAllEffects));
    forgetEndedVoices();
    for (auto& [id, v] : voices_) {
        // The flag matches the channel's state, so effects paused one by one are not paused twice.
        // resumeAllEffects later resumes those as well.
        if (v.paused) continue;
        output_->pause(v.channel);
        v.paused = true;
    }
}

void AudioEngine::resumeAllEffects() {
    recorder_.record(event(Kind::ResumeAllEffects));
    forgetEndedVoices();
    for (auto& [id, v] : voices_) {
        if (!v.paused) continue;
        output_->resume(v.channel);
        v.paused = false;
    }
}

// Being const, this leaves an ended voice in the map for a later call to drop.
bool AudioEngine::isEffectPlaying(uint32_t id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    return it->second.channel < 0 || output_->isPlaying(it->second.channel);
}

void AudioEngine::setEffectsVolume(float volume) {
    AudioEvent e = event(Kind::SetEffectsVolume);
    e.volume = volume;
    recorder_.record(e);
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    // Each voice keeps its own gain, so the balance between effects survives a change of the
    // common volume.
    for (auto& [id, v] : voices_)
        output_->setChannelVolume(v.channel, v.gain * effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    AudioEvent e = event(Kind::PreloadEffect);
    e.path = path;
    recorder_.record(e);
    canPlay(resolve(path));
}

void AudioEngine::unloadEffect(const std::string& path) {
    AudioEvent e = event(Kind::UnloadEffect);
    e.path = path;
    recorder_.record(e);
    output_->unload(resolve(path));
    // Freeing the samples halts the channels playing them, so those voices have ended by now and
    // can go. Voices without a channel remain.
    forgetEndedVoices();
}

} // namespace engine
