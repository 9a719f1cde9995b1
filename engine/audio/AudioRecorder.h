#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// Keeps every request made of the audio engine, in order, whether or not a device plays it,
// so tests and headless runs can check what the game asked to hear.
class AudioRecorder {
public:
    void record(AudioEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AudioEvent>& events() const { return events_; }
    // The events as AudioEvent::toString lines.
    std::vector<std::string> lines() const;
    size_t count(AudioEvent::Kind kind) const;
    // Play events (music or effects) for this path.
    size_t countPlays(const std::string& path) const;
    void clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

} // namespace engine
