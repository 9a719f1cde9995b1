#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Android-style priorities, same numbering as the platform log.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;

void logMessage(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Lines below this priority are dropped by the default (standard error) sink.
void setLogThreshold(LogPriority priority);
LogPriority logThreshold();

// Replaces the default sink; an empty sink restores it. Returns the previous one.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives (tests), whatever the threshold.
class LogCapture {
public:
    struct Line {
        LogPriority priority;
        std::string tag;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view messagePart) const;
    size_t count(std::string_view messagePart) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
};

} // namespace engine

#define ELOGV(tag, ...) ::engine::logMessage(::engine::LogPriority::Verbose, tag, __VA_ARGS__)
#define ELOGD(tag, ...) ::engine::logMessage(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define ELOGI(tag, ...) ::engine::logMessage(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define ELOGW(tag, ...) ::engine::logMessage(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define ELOGE(tag, ...) ::engine::logMessage(::engine::LogPriority::Error, tag, __VA_ARGS__)
