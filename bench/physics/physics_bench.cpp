// Ray and step costs in a house-sized scene: 200 static boxes (walls, furniture), one walking
// capsule, 10 dynamic items and a 12-limb ragdoll.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace lh {
namespace {

constexpr int kStaticBoxes = 200;
constexpr int kDynamicItems = 10;
constexpr int kRagdollLimbs = 12;
constexpr float kRayMetres = 1.5f;

struct HouseScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    CharacterController* mover = nullptr;

    HouseScene(bool withBodies) {
        World& w = *world;
        GameObject& floor = w.CreateObject("Floor");
        floor.SetPosition(Vec3(0, -0.5f, 0));
        floor.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.SetSize(Vec3(30, 1, 30)); });
        // A 14 x 14 grid of boxes on the floor, one metre apart, plus the floor and a few more.
        for (int i = 1; i < kStaticBoxes; ++i) {
            GameObject& o = w.CreateObject("Box");
            o.SetLayer(i % 2 ? 8 : 0);
            o.SetPosition(Vec3((i % 14) - 7.0f, 0.4f + (i / 196) * 1.0f, (i / 14 % 14) - 7.0f));
            o.AddComponentWith<BoxCollider>(
                [](BoxCollider& b) { b.SetSize(Vec3(0.4f, 0.8f, 0.4f)); });
        }
        if (!withBodies) return;
        GameObject& player = w.CreateObject("Player");
        player.SetPosition(Vec3(0.5f, 0, 0.5f));
        mover = &player.AddComponentWith<CharacterController>(
            [](CharacterController& c) { c.SetCenter(Vec3(0, 0.9f, 0)); });
        for (int i = 0; i < kDynamicItems; ++i) {
            GameObject& o = w.CreateObject("Item");
            o.SetPosition(Vec3(-6.5f + i * 1.0f, 1.0f + 0.2f * i, 6.5f));
            o.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.08f); });
            o.AddComponent<Rigidbody>();
        }
        GameObject& root = w.CreateObject("Baby");
        root.SetPosition(Vec3(3.5f, 1.2f, 3.5f));
        root.AddComponentWith<BoxCollider>(
            [](BoxCollider& b) { b.SetSize(Vec3(0.2f, 0.3f, 0.12f)); });
        Rigidbody* prev =
            &root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.SetKinematic(true); });
        for (int i = 0; i < kRagdollLimbs; ++i) {
            const float side = (i % 2) ? 1.0f : -1.0f;
            GameObject& limb = w.CreateObject("Limb", &root);
            limb.SetPosition(root.position() +
                             Vec3(side * (0.1f + 0.1f * (i / 2 % 2)), -0.1f * (i / 4), 0));
            limb.AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
                c.SetRadius(0.025f);
                c.SetHeight(0.1f);
            });
            Rigidbody& body =
                limb.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.SetMass(0.3f); });
            limb.AddComponentWith<RagdollJoint>([&](RagdollJoint& j) {
                j.SetConnectedBody(prev);
                j.SetAnchor(Vec3(0, 0.05f, 0));
            });
            if (i % 2) prev = &body;
        }
        // Let the items land and the limbs hang before measuring.
        w.Advance(1.0);
    }
};

// Rays 1.5 m long from the middle of each cell, half of them hitting a box.
Vec3 RayOrigin(int i) { return Vec3((i % 14) - 7.5f + 0.3f, 0.5f, (i / 14 % 14) - 7.0f); }

void BM_RaycastEngine(benchmark::State& state) {
    HouseScene scene(false);
    int i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += Physics::Raycast(RayOrigin(i++ % 196), kRight, kRayMetres, kAllLayers, &hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBulletRaw(benchmark::State& state) {
    HouseScene scene(false);
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Of(*scene.world).bullet();
    int i = 0, hits = 0;
    for (auto _ : state) {
        const Vec3 o = RayOrigin(i++ % 196);
        const btVector3 from = ToBt(o), to = ToBt(o + kRight * kRayMetres);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = PhysicsWorld::kGroupBody;  // a group every object pairs with
        bullet.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBulletRaw);

// One fixed step of the whole scene, plus the walk of the mover that goes with it.
void BM_StepHouseScene(benchmark::State& state) {
    HouseScene scene(true);
    PhysicsWorld& physics = PhysicsWorld::Of(*scene.world);
    GameObject& baby = *scene.world->Find("Baby");
    int i = 0;
    for (auto _ : state) {
        // The carried baby sways with the walking player, as in play.
        baby.SetPosition(Vec3(3.5f + 0.2f * std::sin(i * 0.05f), 1.2f, 3.5f));
        scene.mover->Move(Vec3(0.02f * std::cos(i * 0.01f), -0.003f, 0.02f * std::sin(i * 0.01f)));
        physics.OnFixedStep(*scene.world, World::kFixedDeltaTime);
        ++i;
    }
}
BENCHMARK(BM_StepHouseScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
