#pragma once
// The trace: one JSON object per line, {"t": run clock, "gt": game time, "f": frame, "ev": NAME,
// ...fields}. It is the game's QA interface, so event names and fields are kept stable and are
// documented in the README.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lh {

class Trace {
public:
    // Opens the sink: "-" is stdout, anything else a file path. Returns false with a reason.
    static bool Open(const std::string& target, std::string* error);
    static void Close();
    static bool enabled() { return out_ != nullptr || !listeners_.empty(); }

    // Emits one event; `fields` must be a JSON object (or null for none). Callers that build
    // fields include <nlohmann/json.hpp> themselves; this header stays light.
    static void Emit(const char* ev, nlohmann::json fields);
    static void Emit(const char* ev);

    // The clock stamped on every record; the engine sets it once a frame.
    struct Clock {
        double run = 0;   // run clock, seconds
        double game = 0;  // game time, seconds
        long frame = 0;
    };
    static void SetClock(const Clock& clock) { clock_ = clock; }

    // Tests listen to the records as they are emitted. Returns an id for RemoveListener.
    using Listener = std::function<void(const nlohmann::json&)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);

private:
    static std::FILE* out_;
    static bool ownsFile_;
    static Clock clock_;
    static std::vector<std::pair<int, Listener>> listeners_;
};

// Records every trace event while alive (tests).
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;
    const std::vector<nlohmann::json>& events() const { return events_; }
    // Events whose "ev" is `name`.
    std::vector<nlohmann::json> Of(const std::string& name) const;
    void Clear();

private:
    int id_;
    std::vector<nlohmann::json> events_;
};

}  // namespace lh
