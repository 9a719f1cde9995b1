#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The SDL2_mixer side of the audio engine: opens the device (falling back to SDL's dummy
// driver so decoding still works without one), caches decoded effects and plays them on
// channels. Paths given here are already resolved.
class MixerOutput {
public:
    MixerOutput();
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // False only when not even the dummy driver could be opened.
    bool isOpen() const { return open_; }
    // True when sound reaches a real device (not the dummy driver).
    bool hasRealDevice() const { return realDevice_; }
    const std::string& driverName() const { return driver_; }

    bool preload(const std::string& path);
    void unload(const std::string& path);
    // The channel the effect plays on, or -1 (undecodable file, no device).
    int play(const std::string& path, bool loop, float pitch);
    void setChannelVolume(int channel, float volume);
    void setChannelPan(int channel, float pan);
    void halt(int channel);
    void pause(int channel);
    void resume(int channel);
    bool isPlaying(int channel) const;

    bool loadMusic(const std::string& path);
    bool hasMusic() const { return music_ != nullptr; }
    void playMusic(bool loop);
    void haltMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

private:
    struct PitchedChunk;

    Mix_Chunk* chunk(const std::string& path);
    Mix_Chunk* pitchedChunk(const std::string& path, float pitch);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool open_ = false;
    bool realDevice_ = false;
    std::string driver_;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::unique_ptr<PitchedChunk>> pitched_;
    Mix_Music* music_ = nullptr;
};

} // namespace engine
