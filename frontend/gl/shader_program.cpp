/*
 * Turns a pair of GLSL sources into a linked program and remembers where its uniforms live. Build
 * compiles both stages, links them and wraps the result, deleting whatever was made if a step
 * fails. The set overloads go through uniform for the location and then write to the program in
 * use, so use must be called before them.
 */
#include "frontend/gl/shader_program.h"

#include <vector>

#include "engine/app/debug.h"

namespace frontend {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 also means an empty log.
    if (length <= 1) return "(the driver gave no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(std::string_view programName, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a null, so the length is passed explicitly.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Debug::LogError("shader '{}': {} stage does not compile:\n{}", programName,
                                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                                    std::string_view fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Debug::LogError("shader '{}' does not link:\n{}", name, infoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(std::string(name), program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

GLint ShaderProgram::uniform(const char* uniformName) {
    auto it = uniforms_.find(std::string_view(uniformName));
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, uniformName);
    // A location of -1 is stored too, so a missing uniform costs one driver query rather than one
    // per call.
    uniforms_.emplace(uniformName, location);
    return location;
}

}  // namespace frontend
