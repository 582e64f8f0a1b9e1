#pragma once
// The toolkit the house is built with: coloured boxes that are drawn (static, so the renderer
// merges them), boxes that only collide (gathered into one compound collider for the whole
// shell), walls with door and window openings cut out, and the palette of the house.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility_cells.h"

namespace lh {

class StaticBoxes;

namespace palette {
// Colours of the house at night (RGB, linear-ish; lamps do the warming).
inline constexpr Vec4 kCeiling{0.90f, 0.88f, 0.84f, 1};
inline constexpr Vec4 kSkirting{0.93f, 0.91f, 0.87f, 1};
inline constexpr Vec4 kFrame{0.92f, 0.90f, 0.86f, 1};
inline constexpr Vec4 kWoodFloor{0.46f, 0.31f, 0.19f, 1};
inline constexpr Vec4 kTileFloor{0.64f, 0.62f, 0.58f, 1};
inline constexpr Vec4 kCarpet{0.56f, 0.50f, 0.64f, 1};
inline constexpr Vec4 kDoorWood{0.56f, 0.38f, 0.24f, 1};
inline constexpr Vec4 kDarkWood{0.36f, 0.24f, 0.15f, 1};
inline constexpr Vec4 kLightWood{0.74f, 0.58f, 0.40f, 1};
inline constexpr Vec4 kBrass{0.85f, 0.68f, 0.30f, 1};
inline constexpr Vec4 kWhite{0.94f, 0.94f, 0.92f, 1};
inline constexpr Vec4 kSteel{0.70f, 0.72f, 0.74f, 1};
inline constexpr Vec4 kGlass{0.05f, 0.08f, 0.18f, 1};
inline constexpr Vec3 kGlassGlow{0.02f, 0.035f, 0.08f};
inline constexpr Vec3 kLampGlow{1.0f, 0.78f, 0.45f};
}  // namespace palette

// One wall opening along the wall's length: [from, to] metres along the wall's axis, and the
// heights [bottom, top] above the wall's base that are left open.
struct WallOpening {
    float from, to;
    float bottom, top;
};

class HouseKit {
public:
    // Wall thickness of the whole house, metres.
    static constexpr float kWall = 0.12f;

    explicit HouseKit(World& world);

    World& world() { return world_; }
    // The object carrying the shell's compound collider.
    GameObject& shell() { return *shell_; }

    // A drawn box that also collides (part of the shell's compound collider).
    GameObject& Solid(const std::string& name, Vec3 centre, Vec3 size, Vec4 colour,
                      GameObject* parent = nullptr);
    // A drawn box that does not collide.
    GameObject& Visual(const std::string& name, Vec3 centre, Vec3 size, Vec4 colour,
                       GameObject* parent = nullptr);
    // Any drawn shape (no collider); `euler` in degrees.
    GameObject& Shape(const std::string& name, MeshShape shape, Vec3 centre, Vec3 size,
                      const MeshMaterial& material, GameObject* parent = nullptr,
                      Vec3 euler = Vec3(0));
    // A box that only collides; `name` is what the interaction ray reports when it meets it
    // (without one, the shell's own name).
    void Block(Vec3 centre, Vec3 size, Vec3 euler = Vec3(0));
    void Block(const std::string& name, Vec3 centre, Vec3 size, Vec3 euler = Vec3(0));

    // A wall along X at `z` from x0 to x1, from height y0 to y1, with openings measured along X.
    // `frontColour` faces -Z, `backColour` +Z (each side of a wall may belong to another room).
    void WallAlongX(const std::string& name, float z, float x0, float x1, float y0, float y1,
                    std::vector<WallOpening> openings, Vec4 frontColour, Vec4 backColour);
    // A wall along Z at `x`, openings measured along Z; `frontColour` faces -X, `backColour` +X.
    void WallAlongZ(const std::string& name, float x, float z0, float z1, float y0, float y1,
                    std::vector<WallOpening> openings, Vec4 frontColour, Vec4 backColour);

    // Every box of the shell so far, as the compound collider's boxes (for tests and tools).
    StaticBoxes& shellCollider() { return *shellBoxes_; }
    // Every doorway and window cut so far, as world boxes through the wall's thickness.
    const std::vector<VisibilityCells::Box>& openings() const { return openings_; }

private:
    void Wall(const std::string& name, bool alongX, float at, float a0, float a1, float y0,
              float y1, std::vector<WallOpening> openings, Vec4 frontColour, Vec4 backColour);

    World& world_;
    GameObject* shell_ = nullptr;
    StaticBoxes* shellBoxes_ = nullptr;
    std::vector<VisibilityCells::Box> openings_;
    int count_ = 0;
};

}  // namespace lh
