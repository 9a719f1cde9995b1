#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

LogPriority gThreshold = LogPriority::Info;
LogSink gSink;

char priorityLetter(LogPriority p) {
    switch (p) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    return '?';
}

void writeToStderr(LogPriority p, std::string_view tag, std::string_view message) {
    if (p < gThreshold) return;
    std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(p), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace

void logMessage(LogPriority priority, const char* tag, const char* format, ...) {
    if (!gSink && priority < gThreshold) return;
    char stackBuffer[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string message;
    if (needed < 0) {
        message = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        message.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        message.resize(static_cast<size_t>(needed));
        std::vsnprintf(message.data(), message.size() + 1, format, copy);
    }
    va_end(copy);
    const char* safeTag = tag ? tag : "";
    if (gSink) gSink(priority, safeTag, message);
    else writeToStderr(priority, safeTag, message);
}

void setLogThreshold(LogPriority priority) { gThreshold = priority; }
LogPriority logThreshold() { return gThreshold; }

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogPriority p, std::string_view tag, std::string_view message) {
        lines_.push_back({p, std::string(tag), std::string(message)});
        if (previous_) previous_(p, tag, message);
        else writeToStderr(p, tag, message);
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view part) const { return count(part) > 0; }

size_t LogCapture::count(std::string_view part) const {
    size_t n = 0;
    for (const Line& l : lines_)
        if (l.message.find(part) != std::string::npos) ++n;
    return n;
}

} // namespace engine
