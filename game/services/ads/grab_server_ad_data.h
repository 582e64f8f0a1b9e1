#pragma once
// The ad network's application and ad-unit identifiers this build's ads package would be
// configured with, as a scene component. Nothing in the game reads them.
#include <string>

#include "engine/core/component.h"

namespace lh {

class GrabServerAdData : public Component {
public:
    // Application identifiers: publisher number "~" application number.
    std::string id0, id0_1, id0_2, id0_3;
    // Ad-unit identifiers: publisher number "/" unit number.
    std::string id1, id2, id3, id4, id5, id6, id7, id8, id9, id10, id11, id12, id13, id14, id15,
        id16, id17, id18, id19, id20, id21, id22, id23, id24, id25, id26, id27, id28, id29, id30,
        id31;

    GrabServerAdData();
};

}  // namespace lh
