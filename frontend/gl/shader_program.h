#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace frontend {

class ShaderProgram {
public:
    // Compiles and links; on failure logs which program and stage failed with the driver's
    // log and returns null.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                                std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    const std::string& name() const { return name_; }

    // -1 when the program has no such uniform (the driver may drop unused ones).
    GLint uniform(const char* uniformName);
    void set(const char* uniformName, float v) { glUniform1f(uniform(uniformName), v); }
    void set(const char* uniformName, int v) { glUniform1i(uniform(uniformName), v); }
    void set(const char* uniformName, engine::Vector2 v) { glUniform2f(uniform(uniformName), v.x, v.y); }
    void set(const char* uniformName, engine::Vector3 v) { glUniform3f(uniform(uniformName), v.x, v.y, v.z); }
    void set(const char* uniformName, engine::Color c) { glUniform4f(uniform(uniformName), c.r, c.g, c.b, c.a); }
    void set(const char* uniformName, const engine::Matrix4x4& m) {
        glUniformMatrix4fv(uniform(uniformName), 1, GL_FALSE, m.m);
    }

private:
    ShaderProgram(std::string name, GLuint id) : name_(std::move(name)), id_(id) {}

    std::string name_;
    GLuint id_ = 0;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace frontend
