/*
 * Registers scenes as builder functions, loads them in the different ways the world offers and
 * looks at which objects are left. The first test relies on a component that keeps itself across
 * scene changes through a static handle; the frames between request and check matter, because
 * switches and destruction wait for the end of a frame. The others cover loading with an operation
 * to poll, and requests that match no scene.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace lh {
namespace {

// A service that survives scene changes; a later copy destroys its own object.
class Service : public Component {
public:
    static Handle<Service> instance;
    void Awake() override {
        if (instance.alive()) {
            Destroy(gameObject());
            return;
        }
        instance = HandleTo(this);
        DontDestroyOnLoad(gameObject());
    }
};
Handle<Service> Service::instance;

void BuildWithService(World& w, const char* marker) {
    w.CreateObject("Services").AddComponent<Service>();
    w.CreateObject(marker);
}

TEST(Scene, SwitchKeepsSurvivorDestroysRestAndDuplicateGoes) {
    World world;
    // The handle is static and outlives any one World, so it is emptied before a scene builds its
    // service.
    Service::instance.reset();
    world.RegisterScene(0, "Menu", [](World& w) { BuildWithService(w, "menuThing"); });
    world.RegisterScene(1, "Level", [](World& w) { BuildWithService(w, "levelThing"); });
    TraceRecorder trace;
    world.LoadSceneNow("Menu");
    // Loading at once has already run Awake, so the handle is set without a frame. The pointer is
    // kept to show later that the same component survived.
    Service* first = Service::instance.get();
    ASSERT_NE(first, nullptr);

    EXPECT_TRUE(world.LoadScene(1));
    world.Frame(0.01);  // switches at the end of this frame
    world.Frame(0.01);  // the duplicate goes at the end of the next
    EXPECT_EQ(world.Find("menuThing"), nullptr);
    EXPECT_NE(world.Find("levelThing"), nullptr);
    // The second scene built its own Services object, whose Awake found the live instance and
    // destroyed its own object.
    EXPECT_EQ(world.FindAll("Services").size(), 1u);
    EXPECT_EQ(Service::instance.get(), first);
    auto scenes = trace.Of("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Level");
    EXPECT_EQ(scenes[1]["index"], 1);
}

TEST(Scene, AsyncLoadCompletesLaterAndIsAwaitable) {
    World world;
    world.RegisterScene(0, "A", [](World& w) { w.CreateObject("a"); });
    world.RegisterScene(1, "B", [](World& w) { w.CreateObject("b"); });
    world.LoadSceneNow("A");
    auto op = world.LoadSceneAsync("B");
    world.Frame(0.01);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(world.Find("a"), nullptr);
    // The load needs a second frame: after the first, the old scene is still in place.
    world.Frame(0.01);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(world.Find("b"), nullptr);
    EXPECT_EQ(world.activeScene()->name, "B");
}

TEST(Scene, UnknownSceneIsRefused) {
    World world;
    world.RegisterScene(0, "A", nullptr);
    EXPECT_FALSE(world.LoadScene("Nope"));
    EXPECT_FALSE(world.LoadScene(7));
    // No scene is named "0", so the text is taken as the index of scene A.
    EXPECT_TRUE(world.LoadScene("0"));
}

}  // namespace
}  // namespace lh
