// An OpenGL 3.3 core context without a visible window, for pictures, measurement and tests.
#pragma once

#include <memory>
#include <string>

class ContextoSinVentana {
public:
    // With `software`, Mesa's software rasteriser is forced. Without a display, SDL's offscreen
    // video driver is used. Nothing on failure, with `error` set.
    static std::unique_ptr<ContextoSinVentana> crear(bool software, std::string& error);
    ~ContextoSinVentana();
    ContextoSinVentana(const ContextoSinVentana&) = delete;
    ContextoSinVentana& operator=(const ContextoSinVentana&) = delete;

    // The GL renderer's name, such as "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& adaptador() const { return adaptador_; }

private:
    ContextoSinVentana() = default;
    void* ventana_ = nullptr; // SDL_Window
    void* contexto_ = nullptr; // SDL_GLContext
    std::string adaptador_;
};
