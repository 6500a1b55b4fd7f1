/*
 * Opens and closes the offscreen drawing shared by the picture and measure runs. It creates a GL
 * context, a renderer, an image target and an ImGui context with its OpenGL3 backend. Closing
 * releases them in reverse order.
 */
#include "pruebas/lienzo.hpp"

#include "pruebas/pruebas.hpp"

#include <cstdio>
#include <fmt/core.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

Lienzo::~Lienzo()
{
    // Only tears the GUI down if abrir got far enough to create it.
    if (guiIniciada)
    {
        soltarIconos(gui);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    // The target and the renderer are released before the context member is destroyed.
    destino.reset();
    pintor.reset();
}

bool Lienzo::abrir(bool software, int ancho, int alto, const char*& etiqueta, std::string& error)
{
    etiqueta = "sin adaptador";
    contexto = ContextoSinVentana::crear(software, error);
    if (!contexto)
        return false;
    fmt::print("dibuja: {}\n", contexto->adaptador());
    std::fflush(stdout);
    etiqueta = "dispositivo";
    pintor = Pintor::crear(ajustesDeDetalle(detalleDelEntorno()), error);
    if (!pintor)
        return false;
    destino = DestinoImagen::crear(ancho, alto, error);
    if (!destino)
        return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set before prepararInterfaz, so the destructor still shuts ImGui down if that call or
    // subirIconos fails.
    guiIniciada = true;
    return prepararInterfaz(gui, error) && subirIconos(gui, error);
}
