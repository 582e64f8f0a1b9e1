#pragma once
// Commands of the QA input script beyond the engine's own (axis, down, up, tap, dump, load,
// quit). A game module registers a command with a check of its arguments (run when the script
// is read, so a malformed line stops the run before the first frame) and the action it applies.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lh {

struct QaCommand {
    // Returns an error text for bad arguments, or nothing when they are fine.
    std::function<std::optional<std::string>(const std::vector<std::string>&)> check;
    std::function<void(const std::vector<std::string>&)> apply;
    std::string usage;  // e.g. "teleport X Y Z YAW"
};

class QaCommands {
public:
    static void Register(const std::string& name, QaCommand command) {
        Table()[name] = std::move(command);
    }
    static const QaCommand* Find(const std::string& name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : &it->second;
    }
    static const std::map<std::string, QaCommand>& All() { return Table(); }

private:
    static std::map<std::string, QaCommand>& Table() {
        static std::map<std::string, QaCommand> table;
        return table;
    }
};

}  // namespace lh
