#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One request the game made of the audio engine, as the recorder keeps it.
struct AudioEvent {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        UnloadEffect,
    };

    Kind kind = Kind::PlayEffect;
    std::string path; // as the caller named it
    uint32_t id = 0;  // effect id handed out (play) or asked for (stop, pause, resume); 0 = none
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    float volume = 0.f;

    // Compact text for test expectations, e.g. "playEffect sound/a.mp3 loop" or "stopEffect 3".
    std::string toString() const;
};

} // namespace engine
