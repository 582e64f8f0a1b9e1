#pragma once
// The on-screen checklist of a level and its visual steps. Each level script holds one. A group
// is a text widget whose object carries an Animator with "OnDuty"; its lines are the direct
// children of the group's object, each a text widget with its own Animator. States only move
// forward: hidden -> shown -> highlighted -> ticked -> hidden again.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace lh {

class Checklist {
public:
    static constexpr const char* kOnDuty = "OnDuty";
    static constexpr const char* kCompleteSuffix = " (Complete)";
    static inline const Vec4 kTickedGreen{0, 1, 0, 1};

    explicit Checklist(std::vector<Handle<Text>>& groups) : groups_(groups) {}

    void TickTaskLine(int g, int i);
    void ShowTaskLine(int g, int j);
    void HighlightTaskLine(int g, int j);
    void HideTaskLine(int g, int i);
    void CompleteTaskGroup(int g);
    void ShowTaskGroup(int g);
    void HighlightTaskGroup(int g);
    // Tick line i, then show and highlight line i + 1.
    void AdvanceTaskLine(int g, int i);
    // Hide the listed lines, complete the group, show the next group and highlight its first
    // line (or the group itself when it has no lines).
    void CloseTaskGroup(int g, std::span<const int> lines, int next);
    void CloseTaskGroup(int g, std::initializer_list<int> lines, int next) {
        CloseTaskGroup(g, std::span<const int>(lines.begin(), lines.size()), next);
    }

    // Any text widget with its Animator (level three's extra task).
    static void Highlight(Text& widget);
    static void Tick(Text& widget);

    // The checklist as a dump shows it: groups with state, text and lines.
    nlohmann::json Describe() const;
    static std::string StateOf(const Text& widget);

private:
    Text* Group(int g) const;
    Text* Line(int g, int i) const;
    void Emit(int g, int line, const Text& widget, const char* state) const;

    std::vector<Handle<Text>>& groups_;
};

}  // namespace lh
