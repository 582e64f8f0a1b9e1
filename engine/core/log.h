#pragma once
// Plain log lines without levels. Every line goes to stderr and to the trace as a "log" event;
// tests can capture lines to assert on them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class Log {
public:
    // Writes one line (no trailing newline needed).
    static void Line(std::string_view text);

    // While a capture is alive every line is also appended to its list (tests).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return lines_; }
        bool Contains(std::string_view needle) const;
        int Count(std::string_view needle) const;

    private:
        friend class Log;
        std::vector<std::string> lines_;
        Capture* previous_ = nullptr;
    };

    // Silences stderr output (tests and --trace - keep stdout clean either way).
    static void SetQuiet(bool quiet);

private:
    static Capture* capture_;
};

}  // namespace lh
