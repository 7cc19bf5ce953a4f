#pragma once

#include <GL/gl.h>

namespace ZOR::platform::gl
{

// Reports a pending OpenGL error together with the call that raised it.
void CheckError(const char* file, int line, const char* expression);

} // namespace ZOR::platform::gl

// Wraps one OpenGL call; in debug builds a following error names file and line.
#ifdef NDEBUG
#define glCheck(expr) (expr)
#else
#define glCheck(expr)                                                                                          \
    do                                                                                                         \
    {                                                                                                          \
        expr;                                                                                                  \
        ::ZOR::platform::gl::CheckError(__FILE__, __LINE__, #expr);                                            \
    } while (false)
#endif
