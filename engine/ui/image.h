#pragma once
// A picture in its rect: a renderer texture, or a PNG file loaded on first draw, tinted by
// `color`. Without either it is a plain filled rectangle, which is how panels get their
// background. Drawn while the component is enabled and its object active.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class Image : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    float cornerRadius = 0;  // layout units
    // Sets the picture from a PNG file (loaded by the renderer when first drawn).
    void SetPicture(std::string pngPath) {
        picture_ = std::move(pngPath);
        texture_ = 0;
    }
    // Sets the picture from a texture the renderer already holds.
    void SetTexture(std::uint32_t texture) {
        texture_ = texture;
        picture_.clear();
    }
    const std::string& picture() const { return picture_; }
    std::uint32_t texture() const { return texture_; }
    void DumpTo(nlohmann::json& rec) const override;

private:
    std::string picture_;
    std::uint32_t texture_ = 0;
};

}  // namespace lh
