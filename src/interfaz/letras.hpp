// Text for the host's interface: the fonts in the GUI atlas, the icon map, rich-text runs, and
// our own layout (wrapping, alignment, truncation) drawn glyph by glyph, so that icons can be
// placed over their em-space placeholders and runs of two families share one line.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The fonts, owned by the current GUI context's atlas. Each family is rastered at three
// sizes; text is drawn from the raster nearest above its size, scaled.
struct Fuentes {
    static constexpr int kRasters = 3;
    static constexpr float kTamanosRaster[kRasters] = {16, 32, 64};
    ImFont* inter[kRasters] = {};  // "Inter": ordinary text; inter[0] is the widgets' font
    ImFont* negra[kRasters] = {};  // "InterNegra": the "negra" family, titles and bold rich text
    ImFont* respaldo = nullptr;    // pictographs that are not in the icon atlas (see idRespaldo)
    ImTextureID iconos = nullptr;  // the "iconos" atlas texture; nullptr draws no icons
};

// Adds the embedded fonts to the current context's atlas and builds it. False with why.
bool cargarFuentes(Fuentes& f, std::string& error);

// Icon atlas "iconos": 1024 x 320 pixels, 64 x 64 cells, 16 a row.
constexpr int kAnchoIconos = 1024, kAltoIconos = 320, kCeldaIcono = 64;
constexpr int kNumIconos = 69;
// The icon number of a character, or -1 when the atlas has no picture of it.
int numeroIcono(char32_t c);
// Texture coordinates of icon i's cell.
void celdaIcono(int i, ImVec2& uv0, ImVec2& uv1);

// One run of text with its family and colour.
struct Tramo {
    std::string texto;
    bool negra = false;
    ImU32 color = 0;
};

// The runs of a text: with `rico`, split at the tags "<b>", "</b>", "<font ...>" and "</font>"
// (other tags are dropped); otherwise one run. `color` is the text's colour; a font tag's colour
// keeps the text's alpha, so that fading text fades whole.
void tramosDeTexto(std::string_view texto, bool rico, ImU32 color, std::vector<Tramo>& tramos);
// The colour of a font tag's value: three whole numbers 0..255, with or without "rgb(" and ")",
// or "#" with 3, 4, 6 or 8 hexadecimal digits. Nothing when it is neither.
std::optional<ImU32> leerColorFuente(std::string_view valor);

struct Glifo {
    float x = 0;                    // left edge, from the start of its line
    float avance = 0;
    const ImFont* fuente = nullptr; // nullptr: nothing to draw (blank, icon placeholder)
    const ImFontGlyph* forma = nullptr; // its glyph in `fuente`
    float escala = 1;                   // from `fuente`'s raster to the screen
    ImU32 color = 0;
    int16_t icono = -1;             // atlas cell drawn over this em space, or -1
    bool blanco = false;            // a break opportunity follows it
};

struct Linea {
    uint32_t desde = 0, hasta = 0; // glyphs [desde, hasta)
    float ancho = 0;               // without trailing blanks
    float x = 0;                   // left edge from the anchor, by the alignment
};

struct Maqueta {
    std::vector<Glifo> glifos;
    std::vector<Linea> lineas; // at least one
    float tamano = 0;          // the size the text was laid out at; also the line height
    float ancho = 0, alto = 0; // the block
    float izquierda = 0;       // the block's left edge from the anchor
    int alineacion = 0;        // 0 left, 1 centre, 2 right
};

constexpr float kSinAjuste = 1e30f; // no wrapping

// Lays the runs out at `tamano` (with fonts from cargarFuentes), wrapping lines wider than `anchoAjuste` at blanks (or anywhere
// when a word alone is wider). `alineacion` 0 left, 1 centre, 2 right: each line is placed
// against the anchor, which is its left edge, centre or right edge. Every U+FE0F is dropped and
// each character of the icon atlas becomes an em space carrying its icon number.
void maquetar(const Fuentes& f, std::span<const Tramo> tramos, float tamano, float anchoAjuste, int alineacion,
              Maqueta& m);
// Cuts a one-line layout to `anchoMaximo`, ending it with "…", when it is wider.
void truncar(const Fuentes& f, Maqueta& m, float anchoMaximo);

// Draws a layout with its anchor at x and its top at y. `colorForzado` replaces every glyph's
// colour and leaves the icons out (for outlines). Icons are tinted white at `alfaIconos`.
void dibujarMaqueta(ImDrawList* dl, const Fuentes& f, const Maqueta& m, ImVec2 ancla, uint8_t alfaIconos,
                    std::optional<ImU32> colorForzado = std::nullopt);

// The character drawn for c from `f`'s fallback font: pictographs above U+FFFF live in the
// private area at U+E000 + (c - U+1F000). 0 when c cannot be in it.
ImWchar idRespaldo(char32_t c);
