/*
 * Checks the current context: on Windows it loads the entry points and then reads the version,
 * elsewhere libepoxy reports it. Anything below 3.3 fails with a message.
 */
#include "pintor/gl.hpp"

#include <fmt/core.h>

bool prepararGl(std::string& error)
{
#ifdef _WIN32
    const char* falta = nullptr;
    if (!cargarFuncionesGl(falta))
    {
        error = fmt::format("el controlador de OpenGL no tiene {}", falta);
        return false;
    }
    GLint mayor = 0, menor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &mayor);
    glGetIntegerv(GL_MINOR_VERSION, &menor);
    // Packs 3.3 as 33, the same scale epoxy_gl_version uses.
    int version = mayor * 10 + menor;
#else
    int version = epoxy_gl_version();
#endif
    if (version < 33)
    {
        error = "el contexto de OpenGL no llega a la versión 3.3";
        return false;
    }
    return true;
}
