/*
 * Sends each log line to one process-wide sink pointer, or to stdout while it is null; a capture
 * installs itself there and remembers the sink it replaced.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace hh {
namespace {
LogSink* g_sink = nullptr;
}

void Log::Write(std::string_view line) {
    if (g_sink) {
        g_sink->Write(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

LogSink* Log::Sink() {
    return g_sink;
}

LogCapture::LogCapture() : m_previous(Log::SetSink(this)) {}

// Restores the sink saved at construction, so nested captures must be destroyed in reverse order
// of creation.
LogCapture::~LogCapture() {
    Log::SetSink(m_previous);
}

void LogCapture::Write(std::string_view line) {
    m_lines.emplace_back(line);
    if (echo) {
        if (m_previous)
            m_previous->Write(line);
        else
            std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

bool LogCapture::Contains(std::string_view line) const {
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

} // namespace hh
