/*
 * Builds the parts of a level that milestone tests need: a checklist of text widgets and a player
 * that points at a level manager. Groups are children of one canvas and lines are children of
 * their group, so a line is later found by its child index. Callers hand the returned group
 * handles to a level script and can read a widget's state back through the same handles.
 */
#include "level_fixture.h"

#include "engine/core/animator.h"
#include "game/levels/checklist.h"

namespace lh::test {

std::vector<Handle<Text>> BuildChecklist(World& world, const std::vector<int>& lineCounts) {
    std::vector<Handle<Text>> groups;
    GameObject& canvas = world.CreateObject("Checklist");
    for (size_t g = 0; g < lineCounts.size(); ++g) {
        GameObject& group = world.CreateObject("Group" + std::to_string(g), &canvas);
        Text& t = group.AddComponent<Text>();
        t.SetText("Group " + std::to_string(g));
        group.AddComponent<Animator>().AddParameter(Checklist::kOnDuty);
        group.SetActive(g == 0);
        // A count of 0 is valid and gives a group with a heading but no lines.
        for (int i = 0; i < lineCounts[g]; ++i) {
            GameObject& line = world.CreateObject("Line" + std::to_string(g) + "_" + std::to_string(i), &group);
            line.AddComponent<Text>().SetText("Task " + std::to_string(g) + "." + std::to_string(i));
            line.AddComponent<Animator>().AddParameter(Checklist::kOnDuty);
            line.SetActive(i == 0);
        }
        groups.push_back(HandleOf(&t));
    }
    return groups;
}

PlayerController& AddPlayer(World& world, int levelNumber, GameObject* levelManager) {
    GameObject& body = world.CreateObject("Player");
    body.SetTag("Player");
    return body.AddComponentWith<PlayerController>([&](PlayerController& p) {
        p.levelNumber = levelNumber;
        if (levelManager) p.levelManager = levelManager->handle();
    });
}

// A negative `line` asks for the group's own heading. Otherwise it is a child index, so it must be
// below the group's line count, and lines must stay the group's only children.
std::string LineState(const std::vector<Handle<Text>>& groups, int g, int line) {
    const Text* t = groups[g].get();
    if (line >= 0) t = t->gameObject().child(line)->GetComponent<Text>();
    return Checklist::StateOf(*t);
}

}  // namespace lh::test
