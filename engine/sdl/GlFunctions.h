/*
 * Keeps one list of OpenGL functions and turns it into a table of function pointers. The list is a
 * macro taking another macro, X, and is expanded twice: below to declare the members, and in Load
 * to look each one up by its string. A new row therefore adds both the member and its lookup. Load
 * has to succeed while a context is current before anything is called through the table; until
 * then the pointers are null. The renderer and the image passes keep a const reference to one
 * filled table and make their GL calls through it.
 */
#pragma once
// The OpenGL 3.3 core entry points the window backend uses, loaded once per context through
// SDL_GL_GetProcAddress (no loader library). Include only from engine/sdl sources.
#include <SDL2/SDL_opengl.h>

namespace engine {

// X(type, member, "glName")
#define ENGINE_GL_FUNCTIONS(X)                                                                   \
    X(decltype(&::glGetError), GetError, "glGetError")                                           \
    X(decltype(&::glGetString), GetString, "glGetString")                                        \
    X(decltype(&::glGetIntegerv), GetIntegerv, "glGetIntegerv")                                  \
    X(decltype(&::glClear), Clear, "glClear")                                                    \
    X(decltype(&::glClearColor), ClearColor, "glClearColor")                                     \
    X(decltype(&::glClearDepth), ClearDepth, "glClearDepth")                                     \
    X(decltype(&::glViewport), Viewport, "glViewport")                                           \
    X(decltype(&::glScissor), Scissor, "glScissor")                                              \
    X(decltype(&::glEnable), Enable, "glEnable")                                                 \
    X(decltype(&::glDisable), Disable, "glDisable")                                              \
    X(decltype(&::glDepthMask), DepthMask, "glDepthMask")                                        \
    X(decltype(&::glColorMask), ColorMask, "glColorMask")                                        \
    X(decltype(&::glDepthFunc), DepthFunc, "glDepthFunc")                                        \
    X(decltype(&::glBlendFunc), BlendFunc, "glBlendFunc")                                        \
    X(decltype(&::glCullFace), CullFace, "glCullFace")                                           \
    X(decltype(&::glFrontFace), FrontFace, "glFrontFace")                                        \
    X(decltype(&::glPolygonOffset), PolygonOffset, "glPolygonOffset")                            \
    X(decltype(&::glPixelStorei), PixelStorei, "glPixelStorei")                                  \
    X(decltype(&::glReadPixels), ReadPixels, "glReadPixels")                                     \
    X(decltype(&::glReadBuffer), ReadBuffer, "glReadBuffer")                                     \
    X(decltype(&::glFinish), Finish, "glFinish")                                                 \
    X(decltype(&::glDrawElements), DrawElements, "glDrawElements")                               \
    X(decltype(&::glDrawArrays), DrawArrays, "glDrawArrays")                                     \
    X(decltype(&::glGenTextures), GenTextures, "glGenTextures")                                  \
    X(decltype(&::glDeleteTextures), DeleteTextures, "glDeleteTextures")                         \
    X(decltype(&::glBindTexture), BindTexture, "glBindTexture")                                  \
    X(decltype(&::glTexImage2D), TexImage2D, "glTexImage2D")                                     \
    X(decltype(&::glTexParameteri), TexParameteri, "glTexParameteri")                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, "glActiveTexture")                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                                           \
    X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, "glBufferSubData")                                  \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, "glGenVertexArrays")                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, "glDeleteVertexArrays")                   \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, "glBindVertexArray")                            \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, "glEnableVertexAttribArray")    \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray, "glDisableVertexAttribArray") \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer")                \
    X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f, "glVertexAttrib3f")                               \
    X(PFNGLVERTEXATTRIB2FPROC, VertexAttrib2f, "glVertexAttrib2f")                               \
    X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, "glGetShaderInfoLog")                         \
    X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, "glBindAttribLocation")                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                                        \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, "glGetProgramInfoLog")                      \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")                   \
    X(PFNGLUNIFORM1IPROC, Uniform1i, "glUniform1i")                                              \
    X(PFNGLUNIFORM1FPROC, Uniform1f, "glUniform1f")                                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f, "glUniform2f")                                              \
    X(PFNGLUNIFORM3FPROC, Uniform3f, "glUniform3f")                                              \
    X(PFNGLUNIFORM4FPROC, Uniform4f, "glUniform4f")                                              \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, "glUniformMatrix3fv")                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, "glUniformMatrix4fv")                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, "glGenFramebuffers")                            \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, "glDeleteFramebuffers")                   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, "glBindFramebuffer")                            \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, "glFramebufferRenderbuffer")    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, "glFramebufferTexture2D")             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, "glCheckFramebufferStatus")       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, "glGenRenderbuffers")                         \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, "glDeleteRenderbuffers")                \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, "glBindRenderbuffer")                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, "glRenderbufferStorage")                \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, "glBlitFramebuffer")

// A plain table of pointers that owns no GL object: buffers, textures and programs made through it
// are deleted by the classes that made them. Load fills the rows from top to bottom and stops at
// the first missing function, so after a false return the earlier members are set while the later
// ones keep what they held, null in a fresh table. Such a half-filled table must not be used for
// drawing, because calling a null pointer is undefined. The table has to outlive the objects that
// hold a reference to it.
struct GlFunctions {
// Turns a row into a member, for example X(decltype(&::glClear), Clear, "glClear") into
// decltype(&::glClear) Clear = nullptr. The string is unused in this expansion and matters to Load
// alone. decltype does not evaluate its operand, so naming ::glClear takes the exact signature
// from the header, calling convention included, without needing the function at link time. Rows
// that use a PFN type take the pointer type straight from the GL headers. The semicolon belongs to
// the macro, which is why the expansion below has none.
#define ENGINE_GL_MEMBER(type, member, name) type member = nullptr;
    // Members appear in the order of the rows, which is also the order in which Load looks them
    // up. The compiler catches a repeated member name, but not a misspelt string, which shows up
    // as a missing entry point when Load runs. It cannot catch a type that does not fit the string
    // either, since Load converts the address with reinterpret_cast; the three parts of a row have
    // to agree by hand. A row inserted in the middle of the list needs its trailing backslash, or
    // the macro ends there.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

    // Loads every entry point from the current context; false (logged, naming the first
    // missing one) when one is absent.
    bool Load();
};

}  // namespace engine
