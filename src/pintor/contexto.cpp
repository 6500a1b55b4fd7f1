#include "pintor/contexto.hpp"

#include <SDL2/SDL.h>
#include "pintor/gl.hpp"

#include <cstdlib>

std::unique_ptr<ContextoSinVentana> ContextoSinVentana::crear(bool software, std::string& error)
{
    std::unique_ptr<ContextoSinVentana> c(new ContextoSinVentana());
#ifdef _WIN32
    (void)software; // Windows' drivers take no such switch; its desktop is always there
#else
    if (software)
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); // Mesa reads it when the context is made
    // Without a display the offscreen driver still gives an EGL context; SDL_VIDEODRIVER wins
    // over this hint when it is set.
    const char* pantalla = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!pantalla || !*pantalla) && (!wayland || !*wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#endif
    // The video subsystem and the GL driver stay loaded until the process ends: unloading
    // Mesa's driver with the last context drops memory its threads still point to.
    static bool driverCargado = false;
    if (!driverCargado)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = SDL_GetError();
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0)
        {
            error = SDL_GetError();
            return nullptr;
        }
        driverCargado = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* v = SDL_CreateWindow("Zevozuv", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!v)
    {
        error = SDL_GetError();
        return nullptr;
    }
    c->ventana_ = v;
    SDL_GLContext ctx = SDL_GL_CreateContext(v);
    if (!ctx)
    {
        error = SDL_GetError();
        return nullptr;
    }
    c->contexto_ = ctx;
    if (!prepararGl(error))
        return nullptr;
    const GLubyte* nombre = glGetString(GL_RENDERER);
    c->adaptador_ = nombre ? reinterpret_cast<const char*>(nombre) : "";
    return c;
}

ContextoSinVentana::~ContextoSinVentana()
{
    if (contexto_)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(contexto_));
    if (ventana_)
        SDL_DestroyWindow(static_cast<SDL_Window*>(ventana_));
}
