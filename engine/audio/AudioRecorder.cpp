/*
 * Stores audio requests in a bounded list and answers questions about them by scanning it. Once
 * old events have been dropped, the counts and lines cover just what is left.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace engine {

void AudioRecorder::record(AudioEvent event) {
    // Dropping half at once keeps recording amortised constant time.
    if (events_.size() >= capacity_)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(events_.size() - capacity_ / 2));
    events_.push_back(std::move(event));
}

std::vector<std::string> AudioRecorder::lines() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AudioEvent& e : events_)
        out.push_back(e.toString());
    return out;
}

size_t AudioRecorder::count(AudioEvent::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(events_.begin(), events_.end(), [kind](const AudioEvent& e) { return e.kind == kind; }));
}

size_t AudioRecorder::countPlays(const std::string& path) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        // Paths are compared as the caller wrote them, not as resolved. Plays that failed count
        // too, and preloads do not.
        return e.path == path && (e.kind == AudioEvent::Kind::PlayEffect || e.kind == AudioEvent::Kind::PlayMusic);
    }));
}

} // namespace engine
