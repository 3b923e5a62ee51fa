// In the browser the GL entry points are WebGL 2's, which OpenGL ES 3.0's
// header declares; the renderers include this under the desktop's name.
#pragma once
#include <GLES3/gl3.h>
