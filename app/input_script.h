#pragma once
// The QA input script: one command a line, applied when the run clock reaches its time.
//   at SECONDS axis NAME VALUE | down NAME | up NAME | tap NAME | dump [OBJECT...]
//   at SECONDS load SCENE | quit [CODE] | any command a game module registered (QaCommands)
// '#' starts a comment; blank lines are allowed; a token may be "double quoted".
#include <functional>
#include <string>
#include <vector>

namespace lh {
class World;
}

namespace lh::app {

class InputScript {
public:
    struct Line {
        int number = 0;
        double at = 0;
        std::string command;
        std::vector<std::string> args;
        std::string text;
    };

    // Reads and checks the whole script; on the first bad line returns false with
    // "input script line N: <what is wrong>". Scene names are checked against `world`.
    bool Load(const std::string& path, const World& world, std::string& error);
    bool Parse(const std::string& content, const World& world, std::string& error);
    // The same with scene names checked by `sceneExists` (tests and fuzzing, without a world).
    using SceneExists = std::function<bool(const std::string&)>;
    bool Parse(const std::string& content, const SceneExists& sceneExists, std::string& error);

    // Applies every line whose time the run clock `now` has reached. Call before the frame.
    void ApplyDue(World& world, double now);
    bool finished() const { return next_ >= lines_.size() && pendingUps_.empty(); }
    const std::vector<Line>& lines() const { return lines_; }

private:
    void Apply(World& world, const Line& line);
    std::vector<Line> lines_;
    size_t next_ = 0;
    std::vector<std::string> pendingUps_;
};

}  // namespace lh::app
