// The painter of the game's interface elements (the records of J.dibujo).
#include "interfaz/interfaz.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Sizes a fit-to-box text may take, largest last.
constexpr float kTamanosAjuste[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 23, 26, 30, 34, 39, 45, 52, 60, 70, 82, 96, 112};
constexpr int kNumTamanos = int(sizeof kTamanosAjuste / sizeof kTamanosAjuste[0]);

// 0..1 to a byte: times 255, fractions cut, NaN and below 0 as 0.
uint32_t aByte01(float v)
{
    float b = v * 255.0f;
    return !(b > 0) ? 0 : b >= 255 ? 255 : uint32_t(b);
}

// Colours go to ImGui with straight alpha (its GL backend blends that way).
ImU32 color(const float rgb[3], float opacidad)
{
    return IM_COL32(aByte01(rgb[0]), aByte01(rgb[1]), aByte01(rgb[2]), aByte01(opacidad));
}

float srgb(float lineal)
{
    return lineal <= 0.0031308f ? 12.92f * lineal : 1.055f * std::pow(lineal, 1 / 2.4f) - 0.055f;
}

float sinNaN(float v)
{
    return std::isnan(v) ? 0.0f : v;
}

} // namespace

void pintarElemento(Interfaz& gui, ImDrawList* dl, const ElementoInterfaz& e)
{
    float x = e.x, y = e.y, w = e.ancho, h = e.alto;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
        return; // nowhere to draw it
    ImVec2 a(x, y), b(x + w, y + h);
    float r = std::round(std::clamp(std::fmin(std::fmin(sinNaN(e.radioEsquina), std::fmin(w, h) / 2), 200.0f), 0.0f, 255.0f));

    // 1. background
    if (w > 0.2f && h > 0.2f && e.opacidadFondo > 0.01f)
        dl->AddRectFilled(a, b, color(e.fondo, e.opacidadFondo), r);

    // 2. bevel and border
    float borde = e.anchoBorde;
    if (borde > 0.05f && w > 0 && h > 0)
    {
        float opacidad = std::clamp(sinNaN(e.opacidadFondo), 0.0f, 1.0f);
        // The highlight is white of alpha k/255 in linear light. Our blending is straight alpha,
        // so its alpha is the sRGB value: the light it adds over a dark fill is the same.
        float k = std::clamp(std::floor(opacidad * 13), 0.0f, 255.0f);
        uint32_t brillo = uint32_t(std::lround(srgb(k / 255.0f) * 255.0f));
        ImVec2 luz0(a.x + borde, a.y + borde), luz1(b.x - borde, a.y + 0.42f * h - borde);
        if (brillo > 0 && luz1.x > luz0.x && luz1.y > luz0.y)
            dl->AddRectFilled(luz0, luz1, IM_COL32(255, 255, 255, brillo), r, ImDrawFlags_RoundCornersTop);
        uint32_t sombra = uint32_t(std::clamp(std::floor(opacidad * 50), 0.0f, 255.0f));
        ImVec2 sombra0(a.x + borde, b.y - 0.18f * h + borde), sombra1(b.x - borde, b.y - borde);
        if (sombra > 0 && sombra1.x > sombra0.x && sombra1.y > sombra0.y)
            dl->AddRectFilled(sombra0, sombra1, IM_COL32(0, 0, 0, sombra), r, ImDrawFlags_RoundCornersBottom);
        ImU32 cBorde = color(e.colorBorde, e.opacidadBorde);
        if ((cBorde & IM_COL32_A_MASK) != 0)
        {
            // A stroke along the inside: its centre line is half a width in.
            float medio = borde / 2;
            dl->AddRect(ImVec2(a.x + medio, a.y + medio), ImVec2(b.x - medio, b.y - medio), cBorde,
                        std::max(0.0f, r - medio), 0, borde);
        }
    }

    // 3. text
    if (e.texto.empty() || !(e.opacidadTexto >= 0.02f) || e.tamanoTexto == 0 || std::isnan(e.tamanoTexto))
        return;
    ImU32 cTexto = color(e.colorTexto, e.opacidadTexto);
    int alinH = e.alineacion % 3, alinV = std::min(e.alineacion / 3, 2);
    float relleno = std::max(0.0f, sinNaN(e.rellenoIzquierdo)), rellenoArriba = sinNaN(e.rellenoSuperior);
    float izq = x + relleno, der = x + w - std::fmin(relleno, w / 3);
    float arriba = y + rellenoArriba, abajo = y + h;
    float anchoCaja = der - izq, altoCaja = abajo - arriba;
    float ajuste = e.ajusteLineas ? std::fmax(anchoCaja, 1.0f) : kSinAjuste;

    tramosDeTexto(e.texto, e.textoRico, cTexto, gui.tramos);
    Maqueta& m = gui.maqueta;
    if (e.tamanoTexto == -1)
    {
        int i = kNumTamanos - 1;
        while (i >= 0 && !(kTamanosAjuste[i] <= h / 1.2f))
            i--;
        if (i < 0)
            return; // smaller than the smallest size
        maquetar(gui.fuentes, gui.tramos, kTamanosAjuste[i], ajuste, alinH, m);
        while ((m.alto > 1.02f * altoCaja || m.ancho > 1.02f * anchoCaja) && i > 0)
            maquetar(gui.fuentes, gui.tramos, kTamanosAjuste[--i], ajuste, alinH, m);
    }
    else if (e.tamanoTexto > 0)
        maquetar(gui.fuentes, gui.tramos, 0.84f * e.tamanoTexto, ajuste, alinH, m);
    else
        return;

    ImVec2 ancla;
    ancla.x = alinH == 0 ? izq : alinH == 1 ? (izq + der) / 2 : der;
    ancla.y = alinV == 0 ? arriba : alinV == 1 ? y + h / 2 - m.alto / 2 : y + h - m.alto;

    float contorno = e.opacidadContornoTexto;
    if (contorno > 0.02f)
    {
        ImU32 negro = IM_COL32(0, 0, 0, aByte01(contorno * e.opacidadTexto));
        for (ImVec2 d : {ImVec2(-1.2f, -1.2f), ImVec2(1.2f, -1.2f), ImVec2(-1.2f, 1.2f), ImVec2(1.2f, 1.2f)})
            dibujarMaqueta(dl, gui.fuentes, m, ImVec2(ancla.x + d.x, ancla.y + d.y), 0, negro);
    }
    dibujarMaqueta(dl, gui.fuentes, m, ancla, uint8_t(cTexto >> IM_COL32_A_SHIFT));
}

void pintarElementos(Interfaz& gui, ImDrawList* dl, std::span<const ElementoInterfaz> elementos)
{
    for (const ElementoInterfaz& e : elementos)
        pintarElemento(gui, dl, e);
}
