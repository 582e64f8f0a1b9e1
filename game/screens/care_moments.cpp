#include "game/screens/care_moments.h"

#include <algorithm>
#include <string_view>

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "game/baby/particle_effect.h"
#include "game/player/player_view.h"
#include "game/screens/captions.h"
#include "game/settings/game_settings.h"

namespace lh {

namespace {

// The bottle at the mouth (Head space: the face looks along +Z), tipped up 60 degrees.
constexpr Vec3 kBottleAt{0, 0.015f, 0.167f};
constexpr Vec3 kBottleTilt{60, 0, 0};
constexpr Vec3 kBottleBody{0.06f, 0.15f, 0.06f};  // cylinder: diameter, length
constexpr Vec3 kTeatAt{0, -0.085f, 0};            // bottle space, toward the mouth
constexpr float kTeat = 0.03f;
constexpr Vec4 kMilk{0.97f, 0.97f, 0.93f, 1};
constexpr Vec4 kTeatColour{0.93f, 0.74f, 0.45f, 1};
// The blanket over the lying pose (root space: the back on z = -0.184, head toward +Y), from
// the chest to the feet.
constexpr Vec3 kBlanketAt{0, -0.04f, -0.035f};
constexpr Vec3 kBlanketSize{0.36f, 0.46f, 0.07f};
constexpr Vec4 kBlanketColour{0.62f, 0.78f, 0.95f, 1};  // soft nursery blue

GameObject& Part(GameObject& parent, const char* name, Vec3 at, MeshShape shape, Vec3 size,
                 Vec4 colour) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.SetShape(shape, size);
    MeshMaterial m;
    m.baseColour = colour;
    m.specular = 0.1f;
    mr.SetMaterial(m);
    return o;
}

// The pose the baby is shown in, as BabyPoser picks it: the first state boolean on; none
// while it is carried or lies loose.
std::string_view ShownState(const BabyController& b) {
    const Animator* a = b.animationStateMachine;
    if (!a || !a->enabled() || b.isPicked) return {};
    for (const char* state : kBabyStateNames)
        if (a->GetBool(state)) return state;
    return {};
}

bool StateOn(const BabyController& b, const char* state) { return ShownState(b) == state; }

}  // namespace

void CareMoments::Start() {
    if (const ParticleEffect* e = eating.get()) eatings_ = e->playCount();
    if (const ParticleEffect* d = diaperChange.get()) changes_ = d->playCount();
    if (const BabyController* b = baby.get()) {
        onDesk_ = StateOn(*b, "LayOnChangeDesk");
        inCot_ = StateOn(*b, "SleepOnBed");
    }
}

void CareMoments::Say(const std::string& line, float seconds) {
    Captions* c = captions.get();
    if (c && GameSettings::Get(GameSettings::PREF_CAPTIONS) != 0) c->Show(line, seconds);
}

void CareMoments::Update() {
    if (const ParticleEffect* e = eating.get(); e && e->playCount() != eatings_) {
        eatings_ = e->playCount();
        bottleLeft_ = kBottleSeconds;
        Say(kFeedLine);
    }
    if (const ParticleEffect* d = diaperChange.get(); d && d->playCount() != changes_) {
        changes_ = d->playCount();
        Say(kDiaperLine);
    }
    if (const BabyController* b = baby.get()) {
        const bool desk = StateOn(*b, "LayOnChangeDesk");
        if (desk && !onDesk_) Say(kDeskLine);
        onDesk_ = desk;
        const bool cot = StateOn(*b, "SleepOnBed");
        if (cot && !inCot_) Say(kCotLine);
        inCot_ = cot;
        if (GameObject* bl = blanket.get(); bl && bl->activeSelf() != cot) bl->SetActive(cot);
    }
    const Interact* player = PlayerViewInteract();
    const bool seated = player && player->isSeated;
    if (seated && !seated_) Say(kSofaLine, kSofaSeconds);
    seated_ = seated;
    bottleLeft_ = std::max(0.0f, bottleLeft_ - Time::deltaTime());
    // Picked up straight after the feed: the moment is over, the bottle is not carried along.
    if (const BabyController* b = baby.get(); b && b->isPicked) bottleLeft_ = 0;
    if (GameObject* bo = bottle.get(); bo && bo->activeSelf() != (bottleLeft_ > 0))
        bo->SetActive(bottleLeft_ > 0);
}

CareMoments& AddCareMoments(GameObject& baby, Captions* captions) {
    GameObject* head = baby.FindChild("Head");
    GameObject* bottle = nullptr;
    if (head) {
        bottle = &Part(*head, "FeedingBottle", kBottleAt, MeshShape::kCylinder, kBottleBody, kMilk);
        bottle->SetLocalEulerAngles(kBottleTilt);
        Part(*bottle, "FeedingBottleTeat", kTeatAt, MeshShape::kSphere, Vec3(kTeat), kTeatColour);
        bottle->SetActive(false);
    }
    GameObject& blanket =
        Part(baby, "Blanket", kBlanketAt, MeshShape::kRoundedBox, kBlanketSize, kBlanketColour);
    blanket.SetActive(false);
    auto* controller = baby.GetComponent<BabyController>();
    return baby.AddComponentWith<CareMoments>([&](CareMoments& m) {
        m.baby = HandleOf(controller);
        if (controller) {
            m.eating = controller->eatingFoodParticlesSystem;
            m.diaperChange = controller->changingDiaperParticlesSystem;
        }
        if (captions) m.captions = HandleOf(captions);
        if (bottle) m.bottle = bottle->handle();
        m.blanket = blanket.handle();
    });
}

}  // namespace lh
