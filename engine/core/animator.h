#pragma once
// An animation state machine reduced to what the game drives: named boolean parameters and an
// enabled flag. The renderer and the baby give the parameters their meaning (a pose, a pulse).
#include <map>
#include <string>

#include "engine/core/component.h"

namespace lh {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { params_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = params_.find(name);
        return it != params_.end() && it->second;
    }
    bool HasParameter(const std::string& name) const { return params_.count(name) > 0; }
    // Declares a parameter with its initial value (scene setup).
    void AddParameter(const std::string& name, bool value = false) { params_[name] = value; }
    const std::map<std::string, bool>& parameters() const { return params_; }
    void DumpTo(nlohmann::json& rec) const override;

private:
    std::map<std::string, bool> params_;
};

}  // namespace lh
