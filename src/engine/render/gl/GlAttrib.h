#pragma once
// Vertex attribute set-up shared by the mesh, skinned and particle buffers.
#include <epoxy/gl.h>

#include <cstddef>

namespace ts {

inline const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Enables attribute location and reads components values of type from the bound array buffer.
inline void VertexAttrib(GLuint location, GLint components, GLsizei stride, size_t offsetBytes,
                         GLenum type = GL_FLOAT, bool normalized = false) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          BufferOffset(offsetBytes));
}

}  // namespace ts
