#pragma once
// An invisible volume marking a place in the house where a level's story moves on when the
// player walks in; `index` says which of the running level's events it stands for. Entries of
// anything but the player body (tagged "Player") are ignored. Each player entry is traced as
// {"ev":"trigger","index":N,"object":name}, so QA runs can see which volumes were crossed.
#include "engine/core/component.h"

namespace lh {

class EventTrigger : public Component {
public:
    int index = 1;

    void OnTriggerEnter(Collider& other) override;
    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
