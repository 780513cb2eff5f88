#pragma once

#include <epoxy/gl.h>

namespace Desktop {

// A linked shader program, deleted with its owner. A shader that does not compile or link is an
// std::runtime_error carrying the driver's log.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace Desktop
