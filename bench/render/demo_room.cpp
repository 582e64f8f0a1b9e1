/*
 * Builds a furnished, lit nursery as a renderer workload and hands it over one frame at a time.
 * The constructor sets up the camera, lights and particle effects without needing a renderer;
 * Build then turns the boxes and props into meshes and has to succeed before Fill has a complete
 * room to submit. Each frame, Tick advances the animation and Fill copies the current state into a
 * FrameData. Lights and effects are addressed by index outside the constructor, so the order in
 * which it adds them is part of the contract.
 */
#include "bench/render/demo_room.h"

#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/mesh_gen.h"

namespace lh {
namespace {

constexpr float kChunkMetres = 2.0f;    // merge cell; keeps light culling local
constexpr float kRoomHalfWidth = 3.0f;  // metres, X
constexpr float kRoomHalfDepth = 4.0f;  // metres, Z
constexpr float kRoomHeight = 2.8f;     // metres
constexpr float kWall = 0.1f;           // wall thickness, metres
constexpr float kPuffEverySeconds = 2.5f;
constexpr float kRedPulseHz = 0.5f;
// Build and Tick treat every light from index 5 to the end as a fairy light, so this count can
// change without touching them.
constexpr int kFairyLights = 8;

// The light and the shade both take their place from this point and move together. The stand
// follows in X and Z but keeps its fixed height of 1.5 m.
const glm::vec3 kFloorLamp{-2.3f, 1.55f, 3.3f};
const glm::vec3 kTableLamp{1.2f, 1.0f, 1.6f};
const glm::vec3 kRedLight{2.3f, 2.1f, 3.0f};
const glm::vec3 kWarm{1.0f, 0.72f, 0.42f};

// Sizes are full extents in metres, not half extents: the rug is 0.02 high with its centre at
// 0.01, so it rests on the floor at y = 0.
struct Box {
    glm::vec3 centre, size, colour;
};

// Splits a large slab into tiles no bigger than a merge cell along X and Z.
void AddTiled(std::vector<Box>& boxes, glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
    // The small slack keeps rounding error from adding a tile when a side is an exact multiple of
    // the cell: 6 m gives 3 tiles, not 4. A thin side such as a 0.1 m wall gives 1, and the lower
    // bound of 1 avoids a division by zero below.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / kChunkMetres - 1e-3f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.z / kChunkMetres - 1e-3f)));
    // Tiles share the side equally, so the 6 by 8 m floor becomes twelve tiles of 2 by 2 m, with
    // centres at x = -2, 0, 2 and z = -3, -1, 1, 3. Height is never split.
    const glm::vec3 tile{size.x / nx, size.y, size.z / nz};
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k)
            boxes.push_back({centre + glm::vec3((i + 0.5f) * tile.x - size.x * 0.5f, 0.0f,
                                                (k + 0.5f) * tile.z - size.z * 0.5f),
                             tile, colour});
}

std::vector<Box> RoomBoxes() {
    std::vector<Box> b;
    const float w = kRoomHalfWidth, d = kRoomHalfDepth, h = kRoomHeight;
    const glm::vec3 wallpaper{0.78f, 0.70f, 0.62f}, wood{0.50f, 0.34f, 0.22f};
    // Each slab is shifted outward by half its thickness, so the inner faces lie exactly at x =
    // +-3, z = +-4, y = 0 and y = 2.8, and furniture can be placed against those values.
    AddTiled(b, {0, -kWall * 0.5f, 0}, {2 * w, kWall, 2 * d}, wood);
    AddTiled(b, {0, h + kWall * 0.5f, 0}, {2 * w, kWall, 2 * d}, {0.86f, 0.84f, 0.80f});
    AddTiled(b, {0, h * 0.5f, d + kWall * 0.5f}, {2 * w, h, kWall}, wallpaper);
    AddTiled(b, {0, h * 0.5f, -d - kWall * 0.5f}, {2 * w, h, kWall}, wallpaper);
    AddTiled(b, {-w - kWall * 0.5f, h * 0.5f, 0}, {kWall, h, 2 * d}, {0.72f, 0.74f, 0.80f});
    AddTiled(b, {w + kWall * 0.5f, h * 0.5f, 0}, {kWall, h, 2 * d}, {0.72f, 0.74f, 0.80f});
    // Skirting boards.
    AddTiled(b, {0, 0.06f, d - 0.02f}, {2 * w, 0.12f, 0.04f}, {0.92f, 0.9f, 0.86f});
    // Rug, bed with sheet and pillow, crib with bars.
    b.push_back({{-0.3f, 0.01f, 1.6f}, {2.4f, 0.02f, 1.6f}, {0.55f, 0.22f, 0.30f}});
    b.push_back({{-2.0f, 0.25f, 1.4f}, {1.5f, 0.5f, 2.0f}, {0.52f, 0.36f, 0.24f}});
    b.push_back({{-2.0f, 0.55f, 1.35f}, {1.4f, 0.12f, 1.8f}, {0.80f, 0.86f, 0.96f}});
    b.push_back({{-2.0f, 0.66f, 2.1f}, {0.9f, 0.12f, 0.35f}, {0.96f, 0.96f, 0.98f}});
    b.push_back({{-2.0f, 0.6f, 2.45f}, {1.5f, 1.2f, 0.1f}, {0.45f, 0.30f, 0.20f}});
    const glm::vec3 cribWhite{0.93f, 0.91f, 0.88f};
    b.push_back({{-0.6f, 0.45f, 3.3f}, {1.2f, 0.06f, 0.7f}, cribWhite});
    // Nine bars a side, 0.15 m apart from x = -1.2 to 0, which matches the 1.2 m base centred at
    // -0.6. The two rows stand at the base's front and back edges.
    for (int i = 0; i <= 8; ++i) {
        const float x = -1.2f + i * 0.15f;
        b.push_back({{x, 0.55f, 2.95f}, {0.04f, 1.1f, 0.04f}, cribWhite});
        b.push_back({{x, 0.55f, 3.65f}, {0.04f, 1.1f, 0.04f}, cribWhite});
    }
    b.push_back({{-0.6f, 1.08f, 2.95f}, {1.24f, 0.05f, 0.06f}, cribWhite});
    b.push_back({{-0.6f, 1.08f, 3.65f}, {1.24f, 0.05f, 0.06f}, cribWhite});
    // Side table, sofa, kitchen corner (counter, fridge, cabinets), TV.
    b.push_back({{1.2f, 0.35f, 1.6f}, {0.6f, 0.7f, 0.6f}, {0.62f, 0.44f, 0.30f}});
    b.push_back({{1.9f, 0.25f, -0.6f}, {1.0f, 0.5f, 2.2f}, {0.30f, 0.42f, 0.58f}});
    b.push_back({{2.35f, 0.6f, -0.6f}, {0.3f, 0.7f, 2.2f}, {0.28f, 0.38f, 0.54f}});
    b.push_back({{2.4f, 0.45f, 2.6f}, {1.2f, 0.9f, 2.6f}, {0.72f, 0.72f, 0.74f}});
    b.push_back({{2.4f, 0.92f, 2.6f}, {1.24f, 0.05f, 2.64f}, {0.35f, 0.33f, 0.32f}});
    b.push_back({{1.3f, 0.95f, 3.6f}, {0.8f, 1.9f, 0.7f}, {0.88f, 0.90f, 0.93f}});
    b.push_back({{2.55f, 2.0f, 2.6f}, {0.5f, 0.7f, 2.6f}, {0.66f, 0.58f, 0.48f}});
    b.push_back({{-2.6f, 0.3f, -1.2f}, {0.5f, 0.6f, 1.4f}, {0.25f, 0.22f, 0.2f}});
    b.push_back({{-2.75f, 1.0f, -1.2f}, {0.08f, 0.7f, 1.2f}, {0.03f, 0.03f, 0.04f}});
    // Window frame on the left wall, where the moonlight comes in.
    b.push_back({{-2.96f, 1.6f, 0.0f}, {0.06f, 1.1f, 1.4f}, {0.15f, 0.18f, 0.28f}});
    return b;
}

// The scale applies before the move, so `at` stays in metres whatever the scale.
glm::mat4 Place(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
}

}  // namespace

DemoRoom::DemoRoom() {
    camera_.position = {0.4f, 1.55f, -3.3f};
    camera_.rotation = QuatFromEuler({12.0f, -6.0f, 0.0f});
    camera_.fovYDegrees = 62.0f;
    camera_.nearPlane = 0.05f;
    camera_.farPlane = 30.0f;

    auto point = [](glm::vec3 p, glm::vec3 c, float intensity, float range) {
        LightData l;
        l.position = p, l.colour = c, l.intensity = intensity, l.range = range;
        return l;
    };
    // The five fixed lights take indices 0 to 4. Tick drives index 2, the red one, by number, so a
    // new fixed light placed among them would shift both that index and the start of the fairy
    // lights.
    lights_.push_back(point(kFloorLamp, kWarm, 6.0f, 5.0f));
    lights_.push_back(point(kTableLamp, kWarm, 3.0f, 3.0f));
    lights_.push_back(point(kRedLight, {1.0f, 0.12f, 0.08f}, 4.0f, 3.5f));
    // The helper makes a point light; the spot fields are filled in afterwards, before the light
    // is copied into the list.
    LightData ceiling = point({0.0f, 2.7f, 0.6f}, {1.0f, 0.85f, 0.65f}, 2.5f, 4.0f);
    ceiling.type = LightType::kSpot, ceiling.direction = {0, -1, 0}, ceiling.spotAngle = 100.0f;
    lights_.push_back(ceiling);
    LightData moon = point({-3.2f, 2.3f, 0.0f}, {0.45f, 0.55f, 1.0f}, 2.0f, 6.0f);
    moon.type = LightType::kSpot, moon.direction = {1.0f, -0.7f, 0.15f}, moon.spotAngle = 50.0f;
    lights_.push_back(moon);
    const std::array<glm::vec3, 4> fairy = {
        glm::vec3{1.0f, 0.5f, 0.2f}, {0.4f, 1.0f, 0.5f}, {0.5f, 0.6f, 1.0f}, {1.0f, 0.4f, 0.8f}};
    // The string runs from x = -2.7 to -0.46, 0.1 m in front of the wall at z = 4, with heights
    // varied by up to 0.12 m. The four colours repeat, so light 4 of the string has the colour of
    // light 0.
    for (int i = 0; i < kFairyLights; ++i) {
        const float x = -2.7f + i * 0.32f;
        const float y = 2.35f - 0.12f * std::sin(i * 0.9f);
        lights_.push_back(point({x, y, 3.9f}, fairy[i % fairy.size()], 0.6f, 0.9f));
    }

    ParticleSim fog(ParticleSim::FogPreset(), 7);
    fog.SetPosition({2.0f, 0.7f, 2.4f});
    ParticleSim sparkles(ParticleSim::SparklesPreset(), 11);
    sparkles.SetPosition({-0.6f, 1.3f, 3.3f});
    ParticleSim glow(ParticleSim::GlowPreset(), 13);
    glow.SetPosition(kFloorLamp);
    ParticleSim puff(ParticleSim::PuffPreset(), 17);
    puff.SetPosition({1.2f, 1.05f, 1.3f});
    // The list takes copies, so positions are set before this line and Play is called on the
    // stored effects after it. Index 0 must stay the fog, which is run ahead below, and index 3
    // the puff, which Tick restarts.
    effects_ = {fog, sparkles, glow, puff};
    for (ParticleSim& e : effects_) e.Play();
    // Let the fog fill the corner before the first frame.
    for (int i = 0; i < 240; ++i) effects_[0].Tick(1.0f / 30.0f);
}

glm::vec3 DemoRoom::floorLampPosition() const { return kFloorLamp; }
glm::vec3 DemoRoom::redLightPosition() const { return kRedLight; }

// The bounding centre is the matrix's translation column, which suits meshes modelled around their
// own origin. The caller supplies a radius that covers the scaled shape: the 1.5 m stand reaches
// 0.75 m from its centre and passes 0.8.
void DemoRoom::AddProp(MeshId mesh, const Material& m, const glm::mat4& model, float radius) {
    props_.push_back({mesh, m, model, glm::vec3(model[3]), radius});
}

// Stops with false at the first mesh that cannot be created, leaving in props_ what was added
// before it. Clearing the list first keeps a second call from doubling the room.
bool DemoRoom::Build(Renderer& renderer) {
    props_.clear();
    // Bucket the static boxes into merge cells; each cell becomes one vertex-coloured mesh.
    const MeshData unit = mesh_gen::Box(glm::vec3(1.0f));
    std::map<std::pair<int, int>, std::vector<mesh_gen::MergePart>> cells;
    for (const Box& box : RoomBoxes()) {
        // Floor, not truncation, picks the cell: x = -0.6 falls in cell -1 and x = 0.6 in cell 0.
        // Truncation would put both in cell 0 and make the cells around the origin twice as wide.
        const std::pair<int, int> cell{static_cast<int>(std::floor(box.centre.x / kChunkMetres)),
                                       static_cast<int>(std::floor(box.centre.z / kChunkMetres))};
        // Each part points at `unit` and carries its own placement and colour, so the one box
        // serves for every slab and must live until the merges are done.
        cells[cell].push_back({&unit, Place(box.centre, box.size), glm::vec4(box.colour, 1.0f)});
    }
    Material roomMaterial;
    roomMaterial.vertexColours = true;
    roomMaterial.specular = 0.0f;  // matte walls and wood: no highlight to pay for
    // Merging bakes the placements into the vertices, so the prop's matrix is the identity and its
    // bounding sphere has to come from the merged mesh instead.
    for (const auto& [cell, parts] : cells) {
        const MeshData merged = mesh_gen::Merge(parts);
        const MeshBounds bounds = mesh_gen::Bounds(merged);
        const MeshId id = renderer.CreateMesh(merged);
        if (id == kNoMesh) return false;
        props_.push_back({id, roomMaterial, glm::mat4(1.0f), bounds.centre(), bounds.radius()});
    }

    const MeshId sphere = renderer.CreateMesh(mesh_gen::Sphere(0.5f, 20, 14));
    const MeshId cylinder = renderer.CreateMesh(mesh_gen::Cylinder(0.5f, 1.0f, 20));
    const MeshId capsule = renderer.CreateMesh(mesh_gen::Capsule(0.5f, 2.0f, 16, 6));
    const MeshId quad = renderer.CreateMesh(mesh_gen::Quad(1.0f, 1.0f));
    if (!sphere || !cylinder || !capsule || !quad) return false;

    // Floor lamp: stand, glowing shade, bulb.
    Material metal;
    metal.baseColour = {0.25f, 0.22f, 0.2f, 1.0f};
    metal.specular = 0.6f;
    metal.shininess = 48.0f;
    AddProp(cylinder, metal, Place({kFloorLamp.x, 0.75f, kFloorLamp.z}, {0.05f, 1.5f, 0.05f}),
            0.8f);
    Material shade;
    shade.baseColour = {0.95f, 0.85f, 0.7f, 1.0f};
    // The emissive part keeps the shade glowing on sides that no light reaches. Both lamps use
    // this material.
    shade.emissive = {0.85f, 0.55f, 0.28f};
    AddProp(cylinder, shade, Place(kFloorLamp + glm::vec3(0, 0.12f, 0), {0.42f, 0.3f, 0.42f}),
            0.3f);
    Material bulb;
    bulb.unlit = true;
    bulb.baseColour = {1.0f, 0.93f, 0.75f, 1.0f};
    AddProp(sphere, bulb, Place(kTableLamp + glm::vec3(0, -0.05f, 0), glm::vec3(0.1f)), 0.1f);
    AddProp(cylinder, shade, Place(kTableLamp + glm::vec3(0, 0.08f, 0), {0.26f, 0.2f, 0.26f}),
            0.2f);
    // The baby in the crib (a soft capsule body and a head) and a ball on the rug.
    Material skin;
    skin.baseColour = {0.98f, 0.80f, 0.70f, 1.0f};
    skin.specular = 0.1f;
    Material onesie;
    onesie.baseColour = {0.65f, 0.82f, 0.98f, 1.0f};
    onesie.specular = 0.05f;
    // The capsule is thinned and shortened along its own axes first, then laid on its side along
    // X, then moved into the crib. Scaling after the turn would stretch the wrong axes.
    AddProp(capsule, onesie,
            glm::rotate(Place({-0.7f, 0.6f, 3.3f}), glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                glm::scale(glm::mat4(1.0f), glm::vec3(0.14f, 0.2f, 0.14f)),
            0.3f);
    AddProp(sphere, skin, Place({-0.28f, 0.63f, 3.3f}, glm::vec3(0.2f)), 0.12f);
    Material ball;
    ball.baseColour = {0.95f, 0.75f, 0.15f, 1.0f};
    ball.specular = 0.7f;
    ball.shininess = 64.0f;
    AddProp(sphere, ball, Place({0.3f, 0.15f, 1.2f}, glm::vec3(0.3f)), 0.16f);
    // The TV screen faces the sofa (+X), glowing a cold blue.
    Material screen;
    screen.unlit = true;
    screen.baseColour = {0.25f, 0.35f, 0.6f, 1.0f};
    // The quad sits at x = -2.70, one centimetre in front of the TV box, whose face is at -2.75 +
    // 0.04 = -2.71. In the same plane the two would flicker against each other.
    AddProp(quad, screen,
            glm::rotate(Place({-2.70f, 1.0f, -1.2f}), glm::radians(-90.0f), glm::vec3(0, 1, 0)) *
                glm::scale(glm::mat4(1.0f), glm::vec3(1.1f, 0.6f, 1.0f)),
            0.7f);
    // Fairy-light bulbs: one merged unlit mesh in their light colours.
    std::vector<mesh_gen::MergePart> bulbs;
    const MeshData small = mesh_gen::Sphere(0.03f, 8, 6);
    // Bulb colours are baked in here, so the twinkling in Tick changes the light cast on the room
    // but not the brightness of the bulbs themselves.
    for (std::size_t i = 5; i < lights_.size(); ++i)
        bulbs.push_back({&small, Place(lights_[i].position), glm::vec4(lights_[i].colour, 1.0f)});
    const MeshData merged = mesh_gen::Merge(bulbs);
    const MeshId bulbMesh = renderer.CreateMesh(merged);
    if (!bulbMesh) return false;
    Material bulbColours;
    bulbColours.unlit = true;
    bulbColours.vertexColours = true;
    const MeshBounds bb = mesh_gen::Bounds(merged);
    props_.push_back({bulbMesh, bulbColours, glm::mat4(1.0f), bb.centre(), bb.radius()});
    return true;
}

void DemoRoom::Tick(float dt) {
    clock_ += dt;
    // The red light throbs; the fairy lights twinkle out of step.
    const float pulse = 0.5f + 0.5f * std::sin(clock_ * 6.2831853f * kRedPulseHz);
    // The pulse runs from 0 to 1, so the intensity swings between 2 and 5 once every two seconds:
    // 5 at 0.5 s and 2 at 1.5 s. This replaces the constructor's 4 from the first Tick on.
    lights_[2].intensity = 2.0f + 3.0f * pulse;
    // The light's index is its phase in radians, and the intensity stays between 0.25 and 0.65.
    for (std::size_t i = 5; i < lights_.size(); ++i)
        lights_[i].intensity = 0.45f + 0.2f * std::sin(clock_ * 3.0f + static_cast<float>(i));
    for (ParticleSim& e : effects_) e.Tick(dt);
    puffTimer_ += dt;
    // The timer restarts from zero, so one long step sets off a single puff, not one for each
    // interval it spans.
    if (puffTimer_ >= kPuffEverySeconds) {
        puffTimer_ = 0.0f;
        effects_[3].Play();
    }
}

void DemoRoom::Fill(Renderer& renderer, FrameData& frame, glm::ivec2 screen) {
    // The caller reuses the same frame, so the previous contents go first or items and lights
    // would pile up.
    frame.Clear();
    frame.camera = camera_;
    frame.ambient = {0.10f, 0.10f, 0.15f};
    frame.clearColour = {0.01f, 0.01f, 0.03f, 1.0f};
    frame.fogColour = {0.03f, 0.03f, 0.06f};
    frame.fogDensity = 0.05f;
    for (const Prop& p : props_)
        frame.items.push_back({p.mesh, p.material, p.model, p.centre, p.radius});
    frame.lights.insert(frame.lights.end(), lights_.begin(), lights_.end());
    // Particles are passed by address, not copied, so this room has to stay alive and unticked
    // until the frame has been rendered.
    for (const ParticleSim& e : effects_) frame.particles.push_back(&e.draw());

    // Checklist panel, top-left, with a title and two task lines.
    const float s = static_cast<float>(screen.y) / 720.0f;  // UI scales with the height
    // At a height of 1080 the factor s is 1.5, so the panel is 570 by 198 pixels, 24 from the
    // corner.
    UiQuad panel;
    panel.position = {16 * s, 16 * s};
    panel.size = {380 * s, 132 * s};
    panel.colour = {0.05f, 0.04f, 0.08f, 0.62f};
    panel.cornerRadius = 14 * s;
    frame.ui.push_back(panel);
    const char* lines[] = {"Bedtime", "\u2713 Feed the baby", "Change the diaper"};
    float y = 26 * s;
    for (int i = 0; i < 3; ++i) {
        // Text is rasterised at its final pixel size, 42 for the title at 1080 lines, and the quad
        // below takes the texture's own dimensions, so the glyphs are not stretched.
        const int px = static_cast<int>((i == 0 ? 28 : 22) * s);
        const TextTexture t = renderer.RenderText(lines[i], px, 0, i == 0);
        UiQuad q;
        q.position = {32 * s, y};
        q.size = {static_cast<float>(t.width), static_cast<float>(t.height)};
        q.texture = t.texture;
        q.colour =
            i == 1 ? glm::vec4(0.55f, 0.9f, 0.55f, 1.0f) : glm::vec4(1.0f, 0.95f, 0.85f, 1.0f);
        // A line without a texture is left out, as a quad without one would show as a plain block
        // like the panel.
        if (t.texture) frame.ui.push_back(q);
        y += static_cast<float>(t.height) + 6 * s;
    }
    // Touch controls: a joystick ring bottom-left, the interact button bottom-right.
    UiQuad stick;
    // A corner radius of half the side turns the square into a disc. The offset of 190 from the
    // bottom is its 150 height plus a margin of 40.
    stick.size = {150 * s, 150 * s};
    stick.position = {40 * s, screen.y - 190 * s};
    stick.colour = {1.0f, 1.0f, 1.0f, 0.18f};
    stick.cornerRadius = 75 * s;
    frame.ui.push_back(stick);
    UiQuad button = stick;
    button.size = {110 * s, 110 * s};
    button.position = {screen.x - 150 * s, screen.y - 170 * s};
    button.colour = {1.0f, 0.85f, 0.55f, 0.45f};
    button.cornerRadius = 55 * s;
    frame.ui.push_back(button);
}

}  // namespace lh
