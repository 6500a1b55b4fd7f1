// Times the painting of the game's interface elements in a GUI frame without a window (build and
// tessellation, no drawing). Prints figures; it is not a test.
#include "interfaz/interfaz.hpp"
#include "sistema/sistema.hpp"

#include <algorithm>
#include <fmt/core.h>
#include <imgui.h>
#include <vector>

namespace {

// Places elements on a 40 x 25 grid, 32 by 28 pixels apart, so the 150-wide boxes overlap. i = 41
// gives x = 32, y = 28, and from i = 1000 the grid starts again at y = 0.
ElementoInterfaz elemento(int i, bool ajustar)
{
    ElementoInterfaz e;
    e.x = float(i % 40) * 32, e.y = float(i / 40 % 25) * 28, e.ancho = 150, e.alto = 26;
    e.fondo[0] = 0.1f, e.fondo[1] = 0.2f, e.fondo[2] = 0.5f;
    e.opacidadFondo = 0.8f, e.radioEsquina = 6;
    e.colorTexto[0] = e.colorTexto[1] = e.colorTexto[2] = 1;
    e.opacidadTexto = 1;
    if (i % 3 == 0)
        e.anchoBorde = 2, e.opacidadBorde = 1;
    // With ajustar, the text size is -1 and ajusteLineas is set; otherwise the size is a fixed 18.
    e.tamanoTexto = ajustar ? -1 : 18;
    e.ajusteLineas = ajustar;
    e.textoRico = i % 2 == 0;
    e.texto = i % 2 == 0 ? "⭐ <b>Puntos</b>: <font color=\"rgb(255,80,80)\">1200</font> 👑"
                         : "🔥 Energía del robot al máximo";
    return e;
}

void medir(Interfaz& gui, const char* nombre, int cuantos, bool ajustar)
{
    std::vector<ElementoInterfaz> elementos;
    for (int i = 0; i < cuantos; i++)
        elementos.push_back(elemento(i, ajustar));
    std::vector<double> ms;
    int vertices = 0;
    // The median of 60 frames is ms[30]; vertices keeps only the last frame's count.
    for (int cuadro = 0; cuadro < 60; cuadro++)
    {
        double t0 = sistema::segundosMonotonos();
        ImGui::NewFrame();
        pintarElementos(gui, ImGui::GetBackgroundDrawList(), elementos);
        ImGui::Render();
        ms.push_back((sistema::segundosMonotonos() - t0) * 1000);
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    std::sort(ms.begin(), ms.end());
    fmt::print("{:34} {:6.2f} ms por cuadro (mín {:.2f}, máx {:.2f}), {} vértices\n", nombre, ms[ms.size() / 2],
               ms.front(), ms.back(), vertices);
}

} // namespace

int main()
{
    ImGui::CreateContext();
    Interfaz gui;
    std::string error;
    double t0 = sistema::segundosMonotonos();
    // The atlas time printed below also includes prepararInterfaz, not only building the font
    // texture.
    if (!prepararInterfaz(gui, error))
    {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* px = nullptr;
    int ancho = 0, alto = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &ancho, &alto);
    fmt::print("letras: atlas de {} x {} en {:.0f} ms\n", ancho, alto, (sistema::segundosMonotonos() - t0) * 1000);
    // NewFrame needs a display size and a positive delta time, and nothing else sets them here.
    io.DisplaySize = ImVec2(1920, 1080);
    io.DeltaTime = 1.0f / 60;
    // Lets one draw list exceed 65535 vertices with 16-bit indices, through per-command vertex
    // offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    gui.fuentes.iconos = reinterpret_cast<ImTextureID>(intptr_t(1)); // icons drawn, never shown

    medir(gui, "500 elementos, tamaño fijo", 500, false);
    medir(gui, "500 elementos ajustados a la caja", 500, true);
    medir(gui, "1999 elementos ajustados a la caja", 1999, true);
    ImGui::DestroyContext();
    return 0;
}
