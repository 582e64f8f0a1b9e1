#pragma once
// A linked GLSL ES program. Compile and link errors come back as text, never as a crash.
#include <string>

namespace lh {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string* error);
    void Release();

    unsigned id() const { return program_; }
    // Location of a uniform, -1 when the program has none by that name (optimised away).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace lh
