#pragma once
// The engine's one GL header, for its .cpp files. Desktop builds reach every
// entry point through epoxy (a GL 3.3 core or a GLES 3.0 context, chosen at
// run time); a mobile build links GLES 3.0 alone and has no desktop GL.
#ifdef BUSGAME_GLES_ONLY
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
