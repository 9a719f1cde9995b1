#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"

namespace engine {

class MixerOutput;

// Background music (one track at a time) and sound effects over SDL2_mixer.
// Every request is kept by the recorder, with or without an audio device. Paths are
// resolved against the asset search paths. A missing or undecodable file plays nothing,
// logs a line and gives effect id 0 ("none"); stopping, pausing or resuming id 0 or an
// effect that has ended does nothing.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Closes the device and forgets everything (app exit, tests).
    static void end();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void playBackgroundMusic(const std::string& path, bool loop = true);
    // Stops the track; it stays loaded, so playing the same path again starts it at once.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0..1; changes the loudness without stopping the track.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // pitch 1 = as recorded (2 = an octave up); pan −1 left … 1 right; gain 0..1 scales the
    // effects volume. Returns the effect id, 0 when nothing plays.
    uint32_t playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(uint32_t id);
    void pauseEffect(uint32_t id);
    void resumeEffect(uint32_t id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // True from play until the effect ends or is stopped (paused effects count as playing).
    bool isEffectPlaying(uint32_t id) const;
    // 0..1, applied to playing effects at once.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // True when sound reaches a real device; false under SDL_AUDIODRIVER=dummy or with no device.
    bool hasAudioDevice() const;
    AudioRecorder& recorder() { return recorder_; }

private:
    struct Voice {
        int channel = -1; // -1: no output; the voice lives until stopped
        float gain = 1.f;
        bool paused = false;
    };
    enum class MusicState { Stopped, Playing, Paused };

    AudioEngine();
    std::string resolve(const std::string& path) const;
    bool canPlay(const std::string& fullPath);
    Voice* liveVoice(uint32_t id);
    void forgetEndedVoices();
    uint32_t nextEffectId();

    std::unique_ptr<MixerOutput> output_;
    AudioRecorder recorder_;
    std::map<uint32_t, Voice> voices_;
    uint32_t lastId_ = 0;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::string musicPath_; // resolved path of the loaded track
    bool musicLoops_ = true;
    MusicState musicState_ = MusicState::Stopped;
};

} // namespace engine
