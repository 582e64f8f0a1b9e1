#pragma once
// The house's baked light groups (Light::channel, MeshMaterial::glowChannel): lamps one switch
// or one script turns on, off or down together share a group, and the looks that glow with
// them (shades, the night-light globe, the TV screen) name it too. 0 is the ambient's.
namespace lh::house {

enum LightChannel : int {
    kAmbientChannel = 0,
    kKitchenLight,  // the kitchen switch: pendant and counter lamp
    kHallLight,
    kLivingLight,  // both pendants and the floor lamp
    kTvLight,
    kChangingLight,
    kStairLight,
    kLandingLight,
    kNurseryLight,  // the nursery's pendant (level three puts it out on its own)
    kNightLight,    // the night light, on the nursery switch too
    kRedNursery,    // the scary event's red lights in the nursery
    kRedHouse,      // the red lights through the rest of the house
    kLightChannelCount
};

const char* LightChannelName(int channel);

// Texel density of the house's lightmap, texels a metre.
inline constexpr float kLightmapTexelsPerMetre = 10.0f;

}  // namespace lh::house
