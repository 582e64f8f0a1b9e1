/*
 * Collects the static meshes and lamps a light bake depends on, hashes them, and fits a loaded
 * lightmap to a scene. An asset goes through LoadFile, then Pack, then Attach, though Attach also
 * takes one that is not packed. Attach matches the asset to the scene by position: the mesh order
 * from LitStaticRenderers must equal the order of the asset's chart counts. The input hash guards
 * that match, as it is fed in the same world order.
 */
#include "engine/render/baked_lighting.h"

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/light.h"
#include "engine/render/lightmap_unwrap.h"
#include "engine/render/static_batcher.h"

namespace lh::baked_light {
namespace {

bool IsStatic(const MeshRenderer& r) { return r.isStatic() && StaticBatcher::CanMerge(r); }

// Components of type T on the object itself, in the order they were added.
template <class T>
std::vector<T*> Own(const GameObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class Want>
std::vector<MeshRenderer*> Renderers(World& world, Want want) {
    std::vector<MeshRenderer*> out;
    for (const auto& object : world.objects())
        for (MeshRenderer* r : Own<MeshRenderer>(*object))
            if (IsStatic(*r) && want(*r)) out.push_back(r);
    return out;
}

}  // namespace

std::vector<MeshRenderer*> LitStaticRenderers(World& world) {
    return Renderers(world, [](const MeshRenderer& r) { return !r.material().unlit; });
}

// An unlit mesh still casts when its emissive is exactly black; with an emissive of (1, 0.8, 0.5)
// it is left out.
std::vector<MeshRenderer*> ShadowCasters(World& world) {
    return Renderers(world, [](const MeshRenderer& r) {
        return !r.material().unlit || r.material().emissive == Vec3(0.0f);
    });
}

std::vector<Light*> BakedLights(World& world) {
    std::vector<Light*> out;
    for (const auto& object : world.objects())
        for (Light* l : Own<Light>(*object))
            if (l->channel > 0) out.push_back(l);
    return out;
}

// For (1, 0.5, 0) this gives (1 + 0.25 + 0) / 3, about 0.417.
float ColourWeight(glm::vec3 c) { return (c.r * c.r + c.g * c.g + c.b * c.b) / 3.0f; }

// The hash depends on the order of what is fed in, so moving objects, components or the calls
// below changes the result, and Attach then turns away assets baked before.
std::uint64_t InputHash(World& world, float texelsPerMetre) {
    Fnv64 h;
    h.I32(static_cast<std::int32_t>(kLightmapFormatVersion));
    h.Metres(texelsPerMetre);
    for (const auto& object : world.objects()) {
        for (MeshRenderer* r : Own<MeshRenderer>(*object)) {
            if (!IsStatic(*r)) continue;
            const MeshData& m = *r->mesh();
            const Mat4 model = object->localToWorld();
            // The inverse transpose keeps normals perpendicular to their surface when the object
            // is scaled unevenly.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            h.I32(static_cast<std::int32_t>(m.positions.size()));
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                h.Vec3(Vec3(model * Vec4(m.positions[i], 1.0f)));
                if (i < m.normals.size()) h.Vec3(glm::normalize(normalMatrix * m.normals[i]));
            }
            h.Bytes(m.indices.data(), m.indices.size() * sizeof(std::uint32_t));
            const MeshMaterial& look = r->material();
            for (int k = 0; k < 4; ++k) h.Metres(look.baseColour[k]);
            h.Vec3(look.emissive);
            h.I32(look.unlit ? 1 : 0);
            h.I32(look.glowChannel);
        }
    }
    for (Light* l : BakedLights(world)) {
        h.Vec3(l->gameObject().position());
        h.Vec3(l->gameObject().forward());
        h.Vec3(l->color);
        h.Metres(l->intensity);
        h.Metres(l->range);
        h.Metres(l->spotAngle);
        h.I32(l->type == Light::Type::Spot ? 1 : 0);
        h.I32(l->channel);
    }
    return h.value;
}

bool LoadFile(const std::string& path, LightmapAsset* asset, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    // The file was opened at its end, so this position is its size, or -1 on failure.
    const std::streamoff size = in.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    // An empty file passes here as a read of zero bytes and is left for ParseLightmap to judge.
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::string why;
    if (!ParseLightmap(bytes, asset, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

std::shared_ptr<const LightmapAsset> Pack(LightmapAsset asset) {
    // The picks come first because the atlas is built from them; an asset that already has an
    // atlas keeps both as they are.
    if (asset.packedAtlas.empty()) {
        asset.chartPicks = lightmap::PickChartChannels(asset);
        asset.packedAtlas = lightmap::PackAtlas(asset, asset.chartPicks);
    }
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<std::uint8_t>().swap(asset.texels);
    return std::make_shared<const LightmapAsset>(std::move(asset));
}

bool Attach(World& world, std::shared_ptr<const LightmapAsset> asset, float texelsPerMetre,
            std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!asset) return fail("no asset");
    // This has to run before SetMesh puts in the unwrapped copies, because the hash reads the
    // meshes now on the renderers.
    if (asset->inputHash != InputHash(world, texelsPerMetre))
        return fail("baked from another house (its input hash differs): bake it again");
    const std::vector<MeshRenderer*> lit = LitStaticRenderers(world);
    if (lit.size() != asset->chartsPerMesh.size())
        return fail("has " + std::to_string(asset->chartsPerMesh.size()) + " meshes, the house " +
                    std::to_string(lit.size()));
    std::vector<lightmap::ChartChannels> picks = asset->packedAtlas.empty()
                                                     ? lightmap::PickChartChannels(*asset)
                                                     : asset->chartPicks;
    if (picks.size() != asset->charts.size()) return fail("has no channels for its charts");
    // Everything is checked before the first mesh is replaced.
    std::vector<std::shared_ptr<const MeshData>> meshes;
    meshes.reserve(lit.size());
    // Start of the current mesh's charts in the flat chart list. With counts of 3 and 2, mesh 0
    // takes charts 0 to 2 and mesh 1 takes 3 and 4.
    std::size_t next = 0;
    for (std::size_t i = 0; i < lit.size(); ++i) {
        lightmap::Unwrapped u =
            lightmap::Unwrap(*lit[i]->mesh(), lit[i]->gameObject().localToWorld());
        const std::size_t count = asset->chartsPerMesh[i];
        // The bounds test must stand before subspan, whose behaviour past the end is undefined.
        if (u.charts.size() != count || next + count > asset->charts.size() ||
            !lightmap::PlaceCharts(u, std::span(asset->charts).subspan(next, count),
                                   {asset->width, asset->height}))
            return fail("charts of mesh " + std::to_string(i) + " do not match");
        u.mesh.lightmapChannels.resize(u.mesh.positions.size());
        for (std::size_t v = 0; v < u.mesh.positions.size(); ++v) {
            // vertexChart counts from 0 within its own mesh, so chart 1 of a mesh whose charts
            // start at 3 reads picks[4].
            const lightmap::ChartChannels& p =
                picks[next + static_cast<std::size_t>(u.vertexChart[v])];
            u.mesh.lightmapChannels[v] = glm::u8vec4(p[0], p[1], p[2], p[3]);
        }
        next += count;
        meshes.push_back(std::make_shared<const MeshData>(std::move(u.mesh)));
    }
    for (std::size_t i = 0; i < lit.size(); ++i) lit[i]->SetMesh(std::move(meshes[i]));
    BakedLighting& baked = world.CreateObject("BakedLighting").AddComponent<BakedLighting>();
    baked.asset = std::move(asset);
    baked.chartChannels = std::move(picks);
    return true;
}

}  // namespace lh::baked_light
