/*
 * Turns a recorded audio request into one short line of text, chosen by its kind. Just the fields
 * shown for that kind appear, so events that differ in other fields can give equal lines.
 */
#include "engine/audio/AudioEvent.h"

#include <cstdio>

namespace engine {
namespace {

std::string withVolume(const char* name, float volume) {
    // Large enough for the longest name used here with any finite float: "effectsVolume " takes 14
    // characters and the number at most 43. A volume of 0.5 gives "musicVolume 0.50".
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", name, volume);
    return text;
}

} // namespace

std::string AudioEvent::toString() const {
    switch (kind) {
    case Kind::PlayMusic:
        return "playMusic " + path + (loop ? " loop" : "");
    case Kind::StopMusic:
        return "stopMusic";
    case Kind::PauseMusic:
        return "pauseMusic";
    case Kind::ResumeMusic:
        return "resumeMusic";
    case Kind::SetMusicVolume:
        return withVolume("musicVolume", volume);
    // The id, pitch, pan and gain are left out; compare the event's fields to check those.
    case Kind::PlayEffect:
        return "playEffect " + path + (loop ? " loop" : "");
    case Kind::StopEffect:
        return "stopEffect " + std::to_string(id);
    case Kind::PauseEffect:
        return "pauseEffect " + std::to_string(id);
    case Kind::ResumeEffect:
        return "resumeEffect " + std::to_string(id);
    case Kind::PauseAllEffects:
        return "pauseAllEffects";
    case Kind::ResumeAllEffects:
        return "resumeAllEffects";
    case Kind::StopAllEffects:
        return "stopAllEffects";
    case Kind::SetEffectsVolume:
        return withVolume("effectsVolume", volume);
    case Kind::PreloadEffect:
        return "preloadEffect " + path;
    case Kind::UnloadEffect:
        return "unloadEffect " + path;
    }
    // Reached just for a value outside the enumerators. Without a default case, compilers can warn
    // when a new kind is not handled.
    return "?";
}

} // namespace engine
