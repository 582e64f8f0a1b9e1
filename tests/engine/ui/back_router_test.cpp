// Back goes to the topmost open panel only: by priority, then canvas order, then draw order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/back_router.h"
#include "engine/ui/canvas.h"

namespace lh {
namespace {

struct Screens {

    GameObject& Panel(GameObject* parent, const std::string& name, int priority = 0) {
        GameObject& o = world.CreateObject(name, parent);
        o.AddComponentWith<BackHandler>([&](BackHandler& h) {
            h.priority = priority;
            h.onBack = [this, name] { got.push_back(name); };
        });
        return o;
    }
    // A press of "Back", the frame that routes it and the frame it is let go in.
    void PressBack() {
        Input::SetButton(InputSource::Keyboard, BackRouter::kBackButton, true);
        Input::SetButton(InputSource::Keyboard, BackRouter::kBackButton, false);
        world.Frame(1.0 / 60);
        world.Frame(1.0 / 60);
    }

    InputScope input;  // declared first: ends after the world
    World world;
    std::vector<std::string> got;
};

TEST(BackRouter, TheTopmostOpenPanelTakesBackAlone) {
    Screens s;
    GameObject& menu = s.world.CreateObject("Canvas");
    menu.AddComponent<Canvas>();
    s.Panel(&menu, "Default");
    GameObject& pause = s.Panel(&menu, "Pause");
    GameObject& settings = s.Panel(&pause, "Settings");  // a child draws over its parent
    GameObject& overlay = s.world.CreateObject("Overlay");
    overlay.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 5; });
    GameObject& card = s.Panel(&overlay, "Card");
    GameObject& urgent = s.Panel(&menu, "Urgent", 10);
    urgent.SetActive(false);

    struct Step {
        GameObject* show;  // shown before the press (null: nothing changes)
        GameObject* hide;
        const char* expected;
    } steps[] = {
        {nullptr, nullptr, "Card"},    // the higher canvas
        {nullptr, &card, "Settings"},  // then the last drawn of the lower one
        {nullptr, &settings, "Pause"},
        {nullptr, &pause, "Default"},  // a hidden parent closes its children too
        {&settings, nullptr, "Default"},
        {&urgent, nullptr, "Urgent"},  // priority beats draw order and canvases
    };
    for (const Step& step : steps) {
        if (step.show) step.show->SetActive(true);
        if (step.hide) step.hide->SetActive(false);
        s.got.clear();
        s.PressBack();
        SCOPED_TRACE(step.expected);
        EXPECT_EQ(s.got, std::vector<std::string>{step.expected});
    }
}

TEST(BackRouter, APressWithNothingOpenIsDroppedAndDeliveriesAreTraced) {
    Screens s;
    TraceRecorder trace;
    GameObject& panel = s.Panel(nullptr, "QuitConfirmPanel");
    panel.SetActive(false);
    s.PressBack();
    EXPECT_TRUE(s.got.empty());
    panel.SetActive(true);
    // A handler that closes its own panel: the next press finds nothing.
    panel.GetComponent<BackHandler>()->onBack = [&] { panel.SetActive(false); };
    s.PressBack();
    s.PressBack();
    const auto backs = trace.Of("ui");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]["op"], "back");
    EXPECT_EQ(backs[0]["name"], "QuitConfirmPanel");
}

}  // namespace
}  // namespace lh
