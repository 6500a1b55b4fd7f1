// OpenGL 3.3 core: libepoxy on Linux; on Windows the loader of gl_windows.hpp, through SDL.
#pragma once

#ifdef _WIN32
#include "pintor/gl_windows.hpp"
#else
#include <epoxy/gl.h>
#endif

#include <string>

// Once a context is current: false with the reason when it lacks OpenGL 3.3 core.
bool prepararGl(std::string& error);
