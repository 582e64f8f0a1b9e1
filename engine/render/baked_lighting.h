#pragma once
// A level's baked light in the scene: the loaded lightmap asset on a component RenderSystem
// finds (as it finds VisibilityCells). Attaching checks that the asset was baked from the house
// as it stands (its input hash), gives every lit static mesh its own copy with the lightmap UVs
// of its charts and the packed atlas's channels of each, and only then adds the component; anything wrong leaves the scene as it was,
// lit in real time.
//
// The bake (tools/bake) and the game agree on what was baked through the functions here: the
// static meshes lit from the lightmap, in world order, and the hash of every input.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/lightmap_asset.h"
#include "engine/render/lightmap_pack.h"
#include "engine/render/mesh_renderer.h"

namespace lh {

class Light;

class BakedLighting : public Component {
public:
    std::shared_ptr<const LightmapAsset> asset;
    // The channels each chart keeps in the packed atlas (lightmap_pack.h), chart by chart.
    std::vector<lightmap::ChartChannels> chartChannels;
};

namespace baked_light {

// Static renderers the lightmap lights: merged (opaque) and not unlit, in world order.
std::vector<MeshRenderer*> LitStaticRenderers(World& world);
// Static renderers that cast shadows in the bake: merged ones without an unlit glow (a lamp
// shade round its bulb would shadow the whole room).
std::vector<MeshRenderer*> ShadowCasters(World& world);
// Lamps with a baked channel, active or not, in world order.
std::vector<Light*> BakedLights(World& world);
// Hash of everything the bake reads: static meshes where they stand, their colours and looks,
// the baked lamps, and the texel density.
std::uint64_t InputHash(World& world, float texelsPerMetre);
// Mean of a colour squared (the weight a lamp's colour gives it in its channel).
float ColourWeight(glm::vec3 colour);

// Reads a lightmap file. False with `error` for a missing, unreadable or damaged file.
bool LoadFile(const std::string& path, LightmapAsset* asset, std::string* error);
// Packs a loaded asset for the game: picks each chart's channels and builds the RGBA atlas
// (lightmap_pack.h) once, then frees the per-channel planes, which nothing reads after that.
std::shared_ptr<const LightmapAsset> Pack(LightmapAsset asset);
// Attaches `asset` to the scene as described above, on a new object named "BakedLighting".
// False with `error` (the scene untouched) when it does not fit the house.
bool Attach(World& world, std::shared_ptr<const LightmapAsset> asset, float texelsPerMetre,
            std::string* error);

}  // namespace baked_light
}  // namespace lh
