#pragma once
// A text widget: UTF-8 text drawn in a colour, size and alignment inside its rect. A change of
// text, colour or size bumps `version`, so the renderer re-renders the text once.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        ++version_;
    }
    Vec4 color() const { return color_; }
    void SetColor(const Vec4& c) {
        if (c == color_) return;
        color_ = c;
        ++version_;
    }
    float fontSize = 28;  // reference-layout pixels
    TextAlign alignment = TextAlign::Left;
    bool wrap = true;
    bool bold = false;
    unsigned version() const { return version_; }
    void DumpTo(nlohmann::json& rec) const override;

private:
    std::string text_;
    Vec4 color_{1, 1, 1, 1};
    unsigned version_ = 1;
};

}  // namespace lh
