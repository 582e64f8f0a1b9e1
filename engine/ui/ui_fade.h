#pragma once
// Fades a widget with everything under it: when drawn, their colours' alpha is multiplied by
// `alpha` (and by any fade above them). Their own colours stay as they are set.
#include "engine/core/component.h"

namespace lh {

class UiFade : public Component {
public:
    float alpha = 1.0f;  // 0..1
};

}  // namespace lh
