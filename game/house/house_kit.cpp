#include "game/house/house_kit.h"

#include <algorithm>

#include "engine/physics/static_boxes.h"

namespace lh {

namespace {
// A wall is painted as a thin skin on each face, so the two rooms it parts can differ.
constexpr float kPaint = 0.004f;          // metres each skin stands off the wall's core
constexpr float kSkirtingHeight = 0.09f;  // metres
constexpr float kSkirtingDepth = 0.015f;  // metres proud of the paint
constexpr float kDoorSill = 0.05f;        // openings lower than this count as doorways
}  // namespace

HouseKit::HouseKit(World& world) : world_(world) {
    shell_ = &world.CreateObject("HouseShell");
    shellBoxes_ = &shell_->AddComponent<StaticBoxes>();
}

GameObject& HouseKit::Shape(const std::string& name, MeshShape shape, Vec3 centre, Vec3 size,
                            const MeshMaterial& material, GameObject* parent, Vec3 euler) {
    GameObject& o = world_.CreateObject(name, parent ? parent : shell_);
    o.SetPosition(centre);
    if (euler != Vec3(0)) o.SetRotation(QuatFromEuler(euler));
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.SetShape(shape, size);
    mr.SetMaterial(material);
    mr.SetStatic(true);
    return o;
}

GameObject& HouseKit::Visual(const std::string& name, Vec3 centre, Vec3 size, Vec4 colour,
                             GameObject* parent) {
    MeshMaterial m;
    m.baseColour = colour;
    m.specular = 0;  // painted walls and wood read matte; and a matte surface skips the highlight
    return Shape(name, MeshShape::kBox, centre, size, m, parent);
}

GameObject& HouseKit::Solid(const std::string& name, Vec3 centre, Vec3 size, Vec4 colour,
                            GameObject* parent) {
    Block(name, centre, size);
    return Visual(name, centre, size, colour, parent);
}

void HouseKit::Block(Vec3 centre, Vec3 size, Vec3 euler) { Block({}, centre, size, euler); }

void HouseKit::Block(const std::string& name, Vec3 centre, Vec3 size, Vec3 euler) {
    // The shell object sits at the origin, so world and local boxes agree.
    shellBoxes_->AddBox({centre, size, euler}, name);
}

void HouseKit::WallAlongX(const std::string& name, float z, float x0, float x1, float y0, float y1,
                          std::vector<WallOpening> openings, Vec4 frontColour, Vec4 backColour) {
    Wall(name, true, z, x0, x1, y0, y1, std::move(openings), frontColour, backColour);
}

void HouseKit::WallAlongZ(const std::string& name, float x, float z0, float z1, float y0, float y1,
                          std::vector<WallOpening> openings, Vec4 frontColour, Vec4 backColour) {
    Wall(name, false, x, z0, z1, y0, y1, std::move(openings), frontColour, backColour);
}

void HouseKit::Wall(const std::string& name, bool alongX, float at, float a0, float a1, float y0,
                    float y1, std::vector<WallOpening> openings, Vec4 frontColour,
                    Vec4 backColour) {
    std::sort(openings.begin(), openings.end(),
              [](const WallOpening& a, const WallOpening& b) { return a.from < b.from; });
    // Pieces of the wall as (along0, along1, bottom, top), heights above the floor y0.
    struct Piece {
        float a0, a1, b, t;
        bool skirting;
    };
    std::vector<Piece> pieces;
    const float height = y1 - y0;
    float cursor = a0;
    for (const WallOpening& o : openings) {
        if (o.from > cursor) pieces.push_back({cursor, o.from, 0, height, true});
        if (o.bottom > 0) pieces.push_back({o.from, o.to, 0, o.bottom, o.bottom > kDoorSill});
        if (o.top < height) pieces.push_back({o.from, o.to, o.top, height, false});
        cursor = std::max(cursor, o.to);
    }
    if (cursor < a1) pieces.push_back({cursor, a1, 0, height, true});

    auto box = [&](float p0, float p1, float b, float t, float across, float thickness) {
        const float mid = (p0 + p1) / 2, len = p1 - p0, h = t - b;
        const Vec3 centre = alongX ? Vec3(mid, y0 + (b + t) / 2, at + across)
                                   : Vec3(at + across, y0 + (b + t) / 2, mid);
        const Vec3 size = alongX ? Vec3(len, h, thickness) : Vec3(thickness, h, len);
        return std::pair{centre, size};
    };
    const float half = kWall / 2;
    for (const WallOpening& o : openings) {
        auto [c, s] = box(o.from, o.to, o.bottom, std::min(o.top, height), 0, kWall);
        openings_.push_back({c - s * 0.5f, c + s * 0.5f});
    }
    for (const Piece& p : pieces) {
        const std::string id = name + "_" + std::to_string(count_++);
        auto [c, s] = box(p.a0, p.a1, p.b, p.t, 0, kWall);
        Block(name, c, s);
        // The core is drawn only where an opening bares it (jambs, heads, sills); the painted
        // skins cover the rest, so the faces behind them are never drawn at all.
        const float cap = kPaint;
        if (p.a0 > a0) {
            auto [cc, cs] = box(p.a0, p.a0 + cap, p.b, p.t, 0, kWall);
            Visual(id + "_jamb0", cc, cs, palette::kFrame);
        }
        if (p.a1 < a1) {
            auto [cc, cs] = box(p.a1 - cap, p.a1, p.b, p.t, 0, kWall);
            Visual(id + "_jamb1", cc, cs, palette::kFrame);
        }
        if (p.b > 0) {
            auto [cc, cs] = box(p.a0, p.a1, p.b, p.b + cap, 0, kWall);
            Visual(id + "_head", cc, cs, palette::kFrame);
        }
        if (p.t < height) {
            auto [cc, cs] = box(p.a0, p.a1, p.t - cap, p.t, 0, kWall);
            Visual(id + "_sill", cc, cs, palette::kFrame);
        }
        auto [cf, sf] = box(p.a0, p.a1, p.b, p.t, -half - kPaint / 2, kPaint);
        Visual(id + "_front", cf, sf, frontColour);
        auto [cb, sb] = box(p.a0, p.a1, p.b, p.t, half + kPaint / 2, kPaint);
        Visual(id + "_back", cb, sb, backColour);
        if (p.skirting && p.b == 0) {
            const float depth = kSkirtingDepth + kPaint;
            auto [k0, ks0] = box(p.a0, p.a1, 0, kSkirtingHeight, -half - depth / 2, depth);
            Visual(id + "_skirtF", k0, ks0, palette::kSkirting);
            auto [k1, ks1] = box(p.a0, p.a1, 0, kSkirtingHeight, half + depth / 2, depth);
            Visual(id + "_skirtB", k1, ks1, palette::kSkirting);
        }
    }
}

}  // namespace lh
