/*
 * Declares the table of OpenGL entry points that the GL code draws through, generated from a
 * single list of names. The list macro is expanded inside GlApi to give one function pointer per
 * name, null until Load fills it, and gl() hands out the table. The order matters: a context is
 * made current, Load resolves the pointers, and only then may the drawing code call through them,
 * since a call through an unfilled pointer goes to address null. ShaderVersionLine supplies the
 * line that differs between the two shading languages.
 */
#pragma once

// The OpenGL 3.3 core calls both backends draw with (the GLES 3.0 subset). Each backend fills
// them its own way: the desktop window at run time through SDL, so that the program needs no GL
// library at link time (window/SdlGlApi.cpp); the browser directly (web/WebGlApi.cpp). Call them
// as gl().Clear(...).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

// The list takes the name of another macro and applies it to each function, so the same names can
// drive the members below and any other code that has to visit them all. Names are written without
// their gl prefix: the applying macro pastes it on where it needs the real function and uses the
// bare word for the member. To call one more GL function, add an X(...) line with its trailing
// backslash. The last entry has none, because a backslash there would pull the following line into
// the macro.
#define HH_GL_FUNCTIONS(X)                                                                                   \
    X(ActiveTexture)                                                                                         \
    X(AttachShader)                                                                                          \
    X(BindBuffer)                                                                                            \
    X(BindFramebuffer)                                                                                       \
    X(BindRenderbuffer)                                                                                      \
    X(BindTexture)                                                                                           \
    X(BindVertexArray)                                                                                       \
    X(BlendFunc)                                                                                             \
    X(BlendFuncSeparate)                                                                                     \
    X(BlitFramebuffer)                                                                                       \
    X(BufferData)                                                                                            \
    X(CheckFramebufferStatus)                                                                                \
    X(Clear)                                                                                                 \
    X(ClearColor)                                                                                            \
    X(CompileShader)                                                                                         \
    X(CreateProgram)                                                                                         \
    X(CreateShader)                                                                                          \
    X(CullFace)                                                                                              \
    X(DeleteBuffers)                                                                                         \
    X(DeleteFramebuffers)                                                                                    \
    X(DeleteProgram)                                                                                         \
    X(DeleteRenderbuffers)                                                                                   \
    X(DeleteShader)                                                                                          \
    X(DeleteTextures)                                                                                        \
    X(DeleteVertexArrays)                                                                                    \
    X(DepthFunc)                                                                                             \
    X(DepthMask)                                                                                             \
    X(Disable)                                                                                               \
    X(DrawArrays)                                                                                            \
    X(DrawBuffers)                                                                                           \
    X(DrawElements)                                                                                          \
    X(Enable)                                                                                                \
    X(EnableVertexAttribArray)                                                                               \
    X(Finish)                                                                                                \
    X(FramebufferRenderbuffer)                                                                               \
    X(FramebufferTexture2D)                                                                                  \
    X(FrontFace)                                                                                             \
    X(GenBuffers)                                                                                            \
    X(GenFramebuffers)                                                                                       \
    X(GenRenderbuffers)                                                                                      \
    X(GenTextures)                                                                                           \
    X(GenVertexArrays)                                                                                       \
    X(GetError)                                                                                              \
    X(GetIntegerv)                                                                                           \
    X(GetProgramInfoLog)                                                                                     \
    X(GetProgramiv)                                                                                          \
    X(GetShaderInfoLog)                                                                                      \
    X(GetShaderiv)                                                                                           \
    X(GetString)                                                                                             \
    X(GetUniformLocation)                                                                                    \
    X(LinkProgram)                                                                                           \
    X(PixelStorei)                                                                                           \
    X(PolygonOffset)                                                                                         \
    X(ReadBuffer)                                                                                            \
    X(ReadPixels)                                                                                            \
    X(RenderbufferStorage)                                                                                   \
    X(RenderbufferStorageMultisample)                                                                        \
    X(ShaderSource)                                                                                          \
    X(TexImage2D)                                                                                            \
    X(TexParameteri)                                                                                         \
    X(Uniform1f)                                                                                             \
    X(Uniform1i)                                                                                             \
    X(Uniform2f)                                                                                             \
    X(Uniform3f)                                                                                             \
    X(Uniform4f)                                                                                             \
    X(UniformMatrix4fv)                                                                                      \
    X(UseProgram)                                                                                            \
    X(VertexAttribPointer)                                                                                   \
    X(Viewport)

namespace hh {

// Calling g.Clear(mask) goes through a member pointer, so it leaves no glClear symbol for the
// linker to resolve. The pointers are plain addresses without ownership: copying the struct copies
// them, and destroying it releases nothing in GL. They belong to the context they were loaded
// from, as some platforms give different addresses for different contexts, so a new context calls
// for a new Load.
struct GlApi {
// The pointer type comes from the prototype in the GL header, so arguments are checked as in a
// direct call and no signature is typed by hand. X(Clear) becomes decltype(&::glClear) Clear =
// nullptr, a pointer to a function that takes a GLbitfield and returns nothing. This is why
// GL_GLEXT_PROTOTYPES is defined before the include: newer functions such as glCreateShader may
// otherwise have no prototype to name. decltype does not evaluate its operand, so naming the
// function here needs no GL library.
#define HH_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    // Expands to the whole member list, in the order of the names above. The helper macro is
    // dropped straight afterwards so that it does not leak into the files including this header,
    // while HH_GL_FUNCTIONS stays defined for use with another macro. The null initialisers let a
    // pointer that was not filled be told from one that was. A listed name that the GL header does
    // not declare stops the build here instead of failing at run time.
    HH_GL_FUNCTIONS(HH_GL_MEMBER)
#undef HH_GL_MEMBER

    // Fills every pointer from the current context; false (and `missing` names the first
    // absent function) when the driver lacks one.
    bool Load(const char** missing);
};

// The functions of the current context; Load must have succeeded first.
GlApi& gl();

// The first line of every shader for this context's shading language ("#version 330 core" on
// the desktop, "#version 300 es" in a browser); the shader bodies are the same for both.
const char* ShaderVersionLine();

} // namespace hh
