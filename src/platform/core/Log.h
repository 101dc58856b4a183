#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// Where log lines go. The process has one current sink; a World installs its own for its
// lifetime, tests capture lines with a LogCapture.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Plain lines, no levels or prefixes. Writes to the current sink (stdout when none is set).
class Log {
public:
    static void Write(std::string_view line);
    // Installs `sink` as current and returns the previous one (nullptr = stdout).
    static LogSink* SetSink(LogSink* sink);
    static LogSink* Sink();
};

// Collects every line written while it lives; restores the previous sink on destruction.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(std::string_view line) override;
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(std::string_view line) const;
    void Clear() { m_lines.clear(); }
    // Also echo to the previous sink (handy when debugging a test).
    bool echo = false;

private:
    LogSink* m_previous;
    std::vector<std::string> m_lines;
};

} // namespace hh

// The game's diagnostic call, as game code spells it.
struct Debug {
    static void Log(std::string_view line) { hh::Log::Write(line); }
};
