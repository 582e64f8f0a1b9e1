/*
 * Turns events into JSON records stamped with the shared clock, writes them as lines to the open
 * sink and hands them to the listeners. Either a sink or a listener is enough to enable tracing,
 * so a recorder works with no file open.
 */
#include "engine/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace lh {

std::FILE* Trace::out_ = nullptr;
bool Trace::ownsFile_ = false;
Trace::Clock Trace::clock_;
std::vector<std::pair<int, Trace::Listener>> Trace::listeners_;

bool Trace::Open(const std::string& target, std::string* error) {
    // Reopening ends the previous sink first, so if the new file cannot be opened there is no sink
    // at all.
    Close();
    if (target == "-") {
        out_ = stdout;
        // stdout is borrowed: Close flushes it but must not close it.
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(target.c_str(), "w");
    if (!out_) {
        if (error) *error = "cannot open trace file " + target + ": " + std::strerror(errno);
        return false;
    }
    ownsFile_ = true;
    return true;
}

void Trace::Close() {
    if (out_ && ownsFile_)
        std::fclose(out_);
    else if (out_)
        std::fflush(out_);
    out_ = nullptr;
    ownsFile_ = false;
}

void Trace::Emit(const char* ev, nlohmann::json fields) {
    if (!enabled()) return;
    nlohmann::json record = nlohmann::json::object();
    // Clock values keep four decimals: 1.23456 is stored as 1.2346.
    record["t"] = std::round(clock_.run * 1e4) / 1e4;
    record["gt"] = std::round(clock_.game * 1e4) / 1e4;
    record["f"] = clock_.frame;
    record["ev"] = ev;
    // Fields are copied after the stamps, so one named "t" or "ev" would replace the stamp.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) record[k] = std::move(v);
    if (out_) {
        // Invalid UTF-8 in a field is written as a replacement character; the default handler
        // would throw.
        const std::string line =
            record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fputc('\n', out_);
    }
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    // A listener added during this loop does not get this record, and one removed during it still
    // does.
    for (auto& [id, l] : listeners) l(record);
}

void Trace::Emit(const char* ev) { Emit(ev, nlohmann::json::object()); }

int Trace::AddListener(Listener l) {
    // Ids only count up, so a removed listener's id is not handed out again.
    static int next = 1;
    listeners_.emplace_back(next, std::move(l));
    return next++;
}

void Trace::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

// The listener holds this recorder's address, so the destructor must unregister it.
TraceRecorder::TraceRecorder()
    : id_(Trace::AddListener([this](const nlohmann::json& r) { events_.push_back(r); })) {}

TraceRecorder::~TraceRecorder() { Trace::RemoveListener(id_); }

void TraceRecorder::Clear() { events_.clear(); }

std::vector<nlohmann::json> TraceRecorder::Of(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == name) out.push_back(e);
    return out;
}

}  // namespace lh
