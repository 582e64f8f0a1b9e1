#pragma once
// Keeps its canvas's room for the banner from the scene's start, so a layout under the pointer
// (the main menu's buttons) does not move when the banner arrives seconds later. No room is
// kept when no banner can come this run (ads removed, banners off).
#include "engine/core/component.h"

namespace lh {

class BannerRoomKeeper : public Component {
public:
    void Start() override;
};

}  // namespace lh
