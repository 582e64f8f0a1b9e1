/*
 * Turns a light group's number into a printable name; the table follows the enum's order, and
 * numbers outside it give "?".
 */
#include "game/house/house_light_channels.h"

namespace lh::house {

const char* LightChannelName(int channel) {
    static const char* const kNames[kLightChannelCount] = {
        "ambient", "kitchen", "hall",    "living",     "tv",         "changing",
        "stairs",  "landing", "nursery", "nightLight", "redNursery", "redHouse"};
    return channel >= 0 && channel < kLightChannelCount ? kNames[channel] : "?";
}

}  // namespace lh::house
