#include "engine/render/render_system.h"

#include <algorithm>
#include <bit>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/render/light_probes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/view_math.h"

namespace lh {
namespace {

constexpr std::size_t kReservedItems = 512;
constexpr std::size_t kReservedLights = 32;
constexpr std::size_t kReservedParticleSystems = 16;

float MaxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

LightData ToLightData(const Light& light) {
    const GameObject& o = light.gameObject();
    LightData d;
    d.type = light.type == Light::Type::Spot ? LightType::kSpot : LightType::kPoint;
    d.position = o.position();
    d.direction = o.forward();
    d.colour = light.color;
    d.intensity = light.intensity;
    d.range = light.range;
    d.spotAngle = light.spotAngle;
    return d;
}

using Rect = VisibilityCells::Rect;

glm::vec4 ToViewRect(const Rect& r) { return {r.x0, r.y0, r.x1, r.y1}; }

// Separate openings are drawn one by one only when their bounds would take in this many times
// the view they do (a second draw costs more than a few stray pixels).
constexpr float kSplitSightsGain = 1.5f;

float Area(const Rect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

// Where an item with the world box lo..hi is drawn: within the openings its seen rooms are seen
// through, each cut to the box's place on screen; false when it cannot show. One rect (the
// bounds of them all) unless drawing them apart spares enough of the view.
bool ItemRects(VisibilityCells::Mask cells, const VisibilityCells::CellSights& sights,
               const Mat4& viewProj, Vec3 lo, Vec3 hi, DrawItem* item) {
    Rect b = VisibilityCells::kNoRect;
    bool behind = false;
    for (int k = 0; k < 8 && !behind; ++k) {
        const Vec4 c = viewProj * Vec4((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y,
                                       (k & 4) ? hi.z : lo.z, 1.0f);
        if (c.w <= 1e-4f) behind = true;  // reaching behind the eye: anywhere on screen
        const float x = c.x / c.w, y = c.y / c.w;
        b = k == 0 ? Rect{x, y, x, y}
                   : Rect{std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x),
                          std::max(b.y1, y)};
    }
    if (behind) b = {-2.0f, -2.0f, 2.0f, 2.0f};
    VisibilityCells::Sights in;
    Rect bounds = VisibilityCells::kNoRect;  // of the openings, uncut
    for (; cells; cells &= cells - 1) {
        const VisibilityCells::Sights& s = sights[static_cast<std::size_t>(std::countr_zero(cells))];
        for (int i = 0; i < s.count; ++i) {
            const Rect& r = s.rects[static_cast<std::size_t>(i)];
            bounds = bounds.empty() ? r
                                    : Rect{std::min(bounds.x0, r.x0), std::min(bounds.y0, r.y0),
                                           std::max(bounds.x1, r.x1), std::max(bounds.y1, r.y1)};
            in.Add({std::max(r.x0, b.x0), std::max(r.y0, b.y0), std::min(r.x1, b.x1),
                    std::min(r.y1, b.y1)});
        }
    }
    if (in.count == 0) return false;
    Rect all = in.rects[0];
    float apart = 0.0f;
    for (int i = 0; i < in.count; ++i) {
        const Rect& r = in.rects[static_cast<std::size_t>(i)];
        all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
               std::max(all.y1, r.y1)};
        apart += Area(r);
    }
    item->moreViewRectCount = 0;
    if (in.count == 1 || Area(all) <= kSplitSightsGain * apart) {
        item->viewRect = ToViewRect(bounds);
        return true;
    }
    item->viewRect = ToViewRect(in.rects[0]);
    for (int i = 1; i < in.count; ++i)
        item->moreViewRects[static_cast<std::size_t>(item->moreViewRectCount++)] =
            ToViewRect(in.rects[static_cast<std::size_t>(i)]);
    return true;
}

}  // namespace

// Brightness of a glowing look whose lamps are off, of its lit self.
constexpr float kGlowOff = 0.12f;

RenderSystem::RenderSystem() { glow_.fill(1.0f); }
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    renderer_ = renderer;
    if (renderer_) renderer_->SetRenderScale(renderScale_);
    meshes_.clear();
    textures_.clear();
    batcher_.Reset();
    texturesAsset_.reset();
    lightmapTexture_ = kNoTexture;
}

void RenderSystem::ForgetLightmapTextures() {
    if (renderer_) renderer_->DestroyTexture(lightmapTexture_);
    lightmapTexture_ = kNoTexture;
    texturesAsset_.reset();
}

void RenderSystem::SetRenderScale(float scale) {
    renderScale_ = scale;
    if (renderer_) renderer_->SetRenderScale(scale);
}

void RenderSystem::ReleaseGpu() {
    if (renderer_) {
        for (auto& [data, gpu] : meshes_) renderer_->DestroyMesh(gpu.id);
        for (auto& [path, id] : textures_) renderer_->DestroyTexture(id);
        for (StaticBatch& b : batcher_.batches()) renderer_->DestroyMesh(b.gpuMesh);
    }
    ForgetLightmapTextures();
    meshes_.clear();
    textures_.clear();
    batcher_.Reset();
}

MeshId RenderSystem::GpuMeshFor(const std::shared_ptr<const MeshData>& mesh) {
    if (!renderer_ || !mesh) return kNoMesh;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        if (!it->second.source.expired()) return it->second.id;
        // The old mesh died and a new one took its address.
        renderer_->DestroyMesh(it->second.id);
        it->second = GpuMesh{mesh, renderer_->CreateMesh(*mesh)};
        return it->second.id;
    }
    const MeshId id = renderer_->CreateMesh(*mesh);
    meshes_.emplace(mesh.get(), GpuMesh{mesh, id});
    return id;
}

TextureId RenderSystem::TextureFor(const MeshMaterial& m) {
    if (m.texture != kNoTexture || m.texturePath.empty() || !renderer_) return m.texture;
    auto it = textures_.find(m.texturePath);
    if (it != textures_.end()) return it->second;
    // Tiled surfaces of the house: repeat with mipmaps.
    const TextureId id = renderer_->LoadTexturePng(m.texturePath, {true, true, true});
    textures_.emplace(m.texturePath, id);
    return id;
}

Material RenderSystem::ToMaterial(const MeshMaterial& m, bool vertexColours) {
    Material out;
    out.baseColour = m.baseColour;
    out.emissive = m.emissive;
    out.texture = TextureFor(m);
    out.vertexColours = vertexColours;
    out.unlit = m.unlit;
    out.specular = m.specular;
    out.shininess = m.shininess;
    if (m.glowChannel > 0 && m.glowChannel < kBakedChannels) {
        // A lamp's look glows as much as its lamps shine (last frame's, for moving looks).
        const float g = std::clamp(glow_[m.glowChannel], 0.0f, 1.5f);
        if (m.unlit)
            out.baseColour = Vec4(Vec3(out.baseColour) * (kGlowOff + (1 - kGlowOff) * std::min(g, 1.0f)),
                                  out.baseColour.a);
        else
            out.emissive *= g;
    }
    return out;
}

void RenderSystem::BuildFrame(World& world, FrameData& frame, int width, int height) {
    frame.items.clear();
    frame.lights.clear();
    frame.particles.clear();
    if (frame.items.capacity() < kReservedItems) frame.items.reserve(kReservedItems);
    if (frame.lights.capacity() < kReservedLights) frame.lights.reserve(kReservedLights);
    if (frame.particles.capacity() < kReservedParticleSystems)
        frame.particles.reserve(kReservedParticleSystems);
    stats_ = {};
    batcher_.Begin();
    channelWeight_.fill(0.0f);
    channelLight_.fill(Vec3(0.0f));
    lightChannels_.clear();
    frame.baked = {};

    const Camera* main = nullptr;
    const VisibilityCells* cells = nullptr;
    const BakedLighting* baked = nullptr;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            Component* c = component.get();
            if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
                if (!r->mesh() || r->mesh()->indices.empty()) continue;
                const bool highlighted = Highlighted(*object);
                // A highlighted static mesh leaves its batch while it is (it draws with a rim).
                if (r->isStatic() && StaticBatcher::CanMerge(*r) && !highlighted) {
                    batcher_.Add(*r);
                    ++stats_.staticRenderers;
                    continue;
                }
                DrawItem item;
                item.mesh = GpuMeshFor(r->mesh());
                // A mesh with its own colours (parts merged in code) is drawn in them.
                item.material = ToMaterial(r->material(), !r->mesh()->colours.empty());
                if (highlighted) item.material.rim = highlightRim_;
                // A mesh with lightmap UVs (a static one out of its batch) keeps its baked light.
                if (!r->mesh()->uv2.empty()) item.baked = BakedLight::kLightmap;
                item.model = object->localToWorld();
                item.boundsCentre = Vec3(item.model * Vec4(r->localBounds().centre(), 1.0f));
                item.boundsRadius = r->localBounds().radius() * MaxScale(item.model);
                frame.items.push_back(item);
                ++stats_.dynamicItems;
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                frame.lights.push_back(ToLightData(*l));
                const int ch = l->channel > 0 && l->channel < kBakedChannels ? l->channel : 0;
                lightChannels_.push_back(ch);
                if (ch) {
                    const float i = std::max(l->intensity, 0.0f);
                    channelWeight_[ch] += i * baked_light::ColourWeight(l->color);
                    channelLight_[ch] += l->color * l->color * i;
                }
            } else if (auto* bl = dynamic_cast<BakedLighting*>(c)) {
                if (!baked && bl->asset) baked = bl;
            } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                if (!main || cam->depth > main->depth) main = cam;
            } else if (auto* v = dynamic_cast<VisibilityCells*>(c)) {
                if (!cells) cells = v;
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                if (ps->draw().size() == 0) continue;
                frame.particles.push_back(&ps->draw());
                ++stats_.particleSystems;
            }
        }
    }

    hasCamera_ = main != nullptr;
    if (main) {
        const GameObject& o = main->gameObject();
        frame.camera.position = o.position();
        frame.camera.rotation = o.rotation();
        frame.camera.fovYDegrees = main->fieldOfView;
        frame.camera.nearPlane = main->nearClip;
        frame.camera.farPlane = main->farClip;
        frame.clearColour = main->clearColor;
        warnedNoCamera_ = false;
    } else if (!warnedNoCamera_) {
        Log::Line("RenderSystem: no enabled camera in the scene; drawing from the last view");
        warnedNoCamera_ = true;
    }
    const float aspect = (width > 0 && height > 0) ? static_cast<float>(width) / height : 1.0f;
    viewProjection_ = view_math::ViewProjection(frame.camera, aspect);

    // Rooms out of sight are not drawn, and a room seen through an opening is drawn only
    // within it: the moving things now, the static batches as they are emitted.
    VisibilityCells::Mask seen = VisibilityCells::kAll;
    if (cells) {
        seen = cells->VisibleFrom(frame.camera.position, viewProjection_, &cellRects_,
                                  &cellSights_);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < frame.items.size(); ++i) {
            DrawItem item = frame.items[i];
            const Vec3 lo = item.boundsCentre - Vec3(item.boundsRadius);
            const Vec3 hi = item.boundsCentre + Vec3(item.boundsRadius);
            item.cells = cells->Touching(lo, hi);
            if (!ItemRects(item.cells & seen, cellSights_, viewProjection_, lo, hi, &item))
                continue;
            frame.items[kept++] = item;
        }
        stats_.culledItems = static_cast<int>(frame.items.size() - kept);
        frame.items.resize(kept);
        stats_.cellsSeen = std::popcount(seen);
    }
    ApplyBakedLight(baked, cells, frame, frame.items.size());
    // The real-time lamps left light their own rooms only.
    if (cells)
        for (LightData& l : frame.lights)
            l.cells = cells->Touching(l.position - Vec3(0.01f), l.position + Vec3(0.01f));
    batcher_.SetCells(cells);
    EmitStaticBatches(frame, seen);

    stats_.items = static_cast<int>(frame.items.size());
    stats_.lights = static_cast<int>(frame.lights.size());
}

void RenderSystem::SetHighlight(GameObject* root, Vec3 rim) {
    highlight_ = root && rim != Vec3(0.0f) ? root->handle() : Handle<GameObject>{};
    highlightRim_ = rim;
}

bool RenderSystem::Highlighted(const GameObject& object) const {
    const GameObject* root = highlight_.get();
    if (!root) return false;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

void RenderSystem::ApplyBakedLight(const BakedLighting* baked, const VisibilityCells* cells,
                                   FrameData& frame, std::size_t dynamicItems) {
    const LightmapAsset* asset = baked ? baked->asset.get() : nullptr;
    const int channels =
        asset ? std::min(static_cast<int>(asset->channels.size()), kBakedChannels) : 0;
    // How bright each group's looks glow: against the bake's lamps, or without a bake against
    // the brightest the group has been this run.
    for (int c = 1; c < kBakedChannels; ++c) {
        channelPeak_[c] = std::max(channelPeak_[c], channelWeight_[c]);
        const float full = c < channels ? asset->channels[c].bakedWeight : channelPeak_[c];
        glow_[c] = full > 0.0f ? channelWeight_[c] / full : 1.0f;
    }
    if (!asset) return;
    // Grouped lamps light from the bake now, not in real time.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame.lights.size(); ++i)
        if (lightChannels_[i] == 0) frame.lights[kept++] = frame.lights[i];
    frame.lights.resize(kept);

    // By owner, not address: a new asset may be made where a freed one was.
    if (renderer_ && texturesAsset_.lock() != baked->asset) {
        ForgetLightmapTextures();
        // A packed asset brings its atlas; a raw one (tools, tests) is packed here.
        std::vector<std::uint8_t> rgba;
        if (asset->packedAtlas.empty()) rgba = lightmap::PackAtlas(*asset, baked->chartChannels);
        const std::uint8_t* atlas =
            asset->packedAtlas.empty() ? rgba.data() : asset->packedAtlas.data();
        lightmapTexture_ = renderer_->CreateTexture(asset->width, asset->height, atlas,
                                                    {true, false, false});
        texturesAsset_ = baked->asset;
    }
    frame.baked.on = !renderer_ || lightmapTexture_ != kNoTexture;
    frame.baked.texture = lightmapTexture_;
    // Each channel's light now, per unit of what it stored.
    std::array<Vec3, kBakedChannels> perUnit{};
    perUnit[0] = frame.ambient * frame.ambient;
    for (int c = 1; c < channels; ++c) {
        const float w = asset->channels[c].bakedWeight;
        perUnit[c] = w > 0.0f ? channelLight_[c] / w : Vec3(0.0f);
    }
    for (int c = 0; c < channels; ++c)
        frame.baked.channels[c] =
            (c == 0 ? Vec3(1.0f) : perUnit[c]) * asset->channels[c].scale;
    if (!frame.baked.on) return;

    // The moving things: their light from the probes round them.
    std::array<glm::vec4, kBakedChannels> sh{};
    for (std::size_t i = 0; i < dynamicItems; ++i) {
        DrawItem& item = frame.items[i];
        if (item.material.unlit || item.baked == BakedLight::kLightmap) continue;
        const Vec3 p = item.boundsCentre;
        const VisibilityCells::Mask in = cells ? cells->Touching(p - Vec3(0.01f), p + Vec3(0.01f)) : 0;
        if (!SampleProbes(asset->probes, channels, p, in, sh.data()) &&
            !SampleProbes(asset->probes, channels, p, 0, sh.data()))
            continue;  // far outside the grid: the real-time ambient
        std::array<glm::vec4, 3> rgb{};
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < 3; ++k) rgb[k] += perUnit[c][k] * sh[c];
        item.probeSh = rgb;
        item.baked = BakedLight::kProbes;
    }
}

void RenderSystem::CollectObject(const GameObject& root, std::vector<DrawItem>& items,
                                 std::vector<const ParticleDraw*>& particles) {
    if (!root.activeInHierarchy()) return;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh() || r->mesh()->indices.empty()) continue;
        DrawItem item;
        item.mesh = GpuMeshFor(r->mesh());
        item.material = ToMaterial(r->material(), !r->mesh()->colours.empty());
        item.model = r->gameObject().localToWorld();
        items.push_back(item);
    }
    for (ParticleSystem* ps : root.GetComponentsInChildren<ParticleSystem>())
        if (ps->enabled() && ps->draw().size() > 0) particles.push_back(&ps->draw());
}

void RenderSystem::EmitStaticBatches(FrameData& frame, VisibilityCells::Mask seen) {
    if (batcher_.Changed()) {
        freedMeshes_.clear();
        batcher_.Rebuild(&freedMeshes_);
        if (renderer_)
            for (MeshId id : freedMeshes_) renderer_->DestroyMesh(id);
    }
    for (StaticBatch& b : batcher_.batches()) {
        DrawItem item;
        if (b.cells) {
            if (!ItemRects(b.cells & seen, cellSights_, viewProjection_, b.boundsMin,
                           b.boundsMax, &item)) {
                ++stats_.culledItems;
                continue;
            }
        }
        item.cells = b.cells;
        if (b.gpuMesh == kNoMesh && renderer_ && b.mesh) {
            b.gpuMesh = renderer_->CreateMesh(*b.mesh);
            // The GPU keeps it: the merged copy would only double the house in memory.
            if (b.gpuMesh != kNoMesh) b.mesh.reset();
        }
        item.mesh = b.gpuMesh;
        item.material = ToMaterial(b.material, true);
        item.boundsCentre = b.boundsCentre;
        item.boundsRadius = b.boundsRadius;
        if (frame.baked.on && !b.material.unlit && b.lightmapped)
            item.baked = BakedLight::kLightmap;
        frame.items.push_back(item);
    }
    stats_.staticBatches = static_cast<int>(batcher_.batches().size());
}

}  // namespace lh
