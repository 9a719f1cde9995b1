#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// Keeps the requests made of the audio engine, in order, whether or not a device plays it,
// so tests and headless runs can check what the game asked to hear. Bounded: a whole game
// session must not grow it without end, so when full the older half is dropped.
class AudioRecorder {
public:
    static constexpr size_t kDefaultCapacity = 8192;

    explicit AudioRecorder(size_t capacity = kDefaultCapacity) : capacity_(capacity < 2 ? 2 : capacity) {}
    void record(AudioEvent event);
    const std::vector<AudioEvent>& events() const { return events_; }
    // The events as AudioEvent::toString lines.
    std::vector<std::string> lines() const;
    size_t count(AudioEvent::Kind kind) const;
    // Play events (music or effects) for this path.
    size_t countPlays(const std::string& path) const;
    void clear() { events_.clear(); }
    size_t capacity() const { return capacity_; }

private:
    size_t capacity_;
    std::vector<AudioEvent> events_;
};

} // namespace engine
