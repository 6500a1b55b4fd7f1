// The host's interface, built in a GUI context without a window: the draw lists it produces and
// the menu choices it returns.
#include "interfaz/interfaz.hpp"
#include "ventana/entrada.hpp"

#include <SDL_scancode.h>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <vector>

namespace {

// Any non-null id: the tests have no GL, they only look for draw commands that use it.
const ImTextureID kIconosFalsos = reinterpret_cast<ImTextureID>(intptr_t(0x1C0));

struct Vertice {
    ImVec2 pos, uv;
    ImU32 col;
    ImTextureID tex;
};

struct Caja {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void sumar(ImVec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
    bool vacia() const { return x1 < x0; }
};

ImU32 rgba(int r, int g, int b, int a)
{
    return IM_COL32(r, g, b, a);
}

// The world's answers, from fields; counts how often each is asked.
struct ConsultasFijas : ConsultasMenu {
    ListaPuestos lista;
    bool estaAtado = false;
    std::string textoSaltos;
    int preguntasPuestos = 0;
    ListaPuestos puestos() override { return preguntasPuestos++, lista; }
    bool atado() override { return estaAtado; }
    std::string saltos() override { return textoSaltos; }
};

class Gui : public ::testing::Test {
protected:
    ImGuiContext* ctx = nullptr;
    Interfaz gui;

    void SetUp() override
    {
        ctx = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset; // as the GL backend says
        // The SDL backend's key map: keys by scancode.
        io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
        io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
        io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
        io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
        io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
        io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
        std::string error;
        ASSERT_TRUE(prepararInterfaz(gui, error)) << error;
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        gui.fuentes.iconos = kIconosFalsos;
    }
    void TearDown() override { ImGui::DestroyContext(ctx); }

    // One GUI frame around `f`.
    template <typename F> auto cuadro(F f)
    {
        ImGui::NewFrame();
        if constexpr (std::is_void_v<decltype(f())>)
        {
            f();
            ImGui::Render();
        }
        else
        {
            auto r = f();
            ImGui::Render();
            return r;
        }
    }

    std::vector<Vertice> vertices()
    {
        std::vector<Vertice> v;
        ImDrawData* dd = ImGui::GetDrawData();
        for (int l = 0; l < dd->CmdListsCount; l++)
        {
            const ImDrawList* dl = dd->CmdLists[l];
            for (const ImDrawCmd& c : dl->CmdBuffer)
                for (unsigned i = 0; i < c.ElemCount; i++)
                {
                    const ImDrawVert& d = dl->VtxBuffer[int(c.VtxOffset + dl->IdxBuffer[int(c.IdxOffset + i)])];
                    v.push_back({d.pos, d.uv, d.col, c.TextureId});
                }
        }
        return v;
    }

    std::vector<Vertice> pintar(const ElementoInterfaz& e)
    {
        cuadro([&] { pintarElemento(gui, ImGui::GetBackgroundDrawList(), e); });
        return vertices();
    }

    const Interfaz::BotonVisto* boton(std::string_view titulo)
    {
        for (const Interfaz::BotonVisto& b : gui.botones)
            if (b.titulo == titulo)
                return &b;
        return nullptr;
    }

    // Lets the windows settle, then clicks the button titled `titulo` (hover, press, release).
    // Returns the first choice the frames gave; Nada with a failure when there is no such button.
    MenuChoice pulsar(std::string_view titulo, const std::function<MenuChoice()>& construir)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(-1, -1);
        for (int i = 0; i < 3; i++)
            cuadro(construir);
        const Interfaz::BotonVisto* b = boton(titulo);
        if (!b)
        {
            ADD_FAILURE() << "no hay botón " << titulo;
            return {};
        }
        io.MousePos = ImVec2((b->min.x + b->max.x) / 2, (b->min.y + b->max.y) / 2);
        MenuChoice eleccion;
        for (bool abajo : {false, true, false})
        {
            io.MouseDown[0] = abajo;
            MenuChoice c = cuadro(construir);
            if (eleccion.codigo == MenuChoice::Nada)
                eleccion = c;
        }
        io.MousePos = ImVec2(-1, -1);
        cuadro(construir);
        return eleccion;
    }

    // One frame with a key held down from its start.
    MenuChoice tecla(int scancode, const std::function<MenuChoice()>& construir)
    {
        ImGuiIO& io = ImGui::GetIO();
        for (int i = 0; i < 3; i++)
            cuadro(construir);
        io.KeysDown[scancode] = true;
        MenuChoice c = cuadro(construir);
        io.KeysDown[scancode] = false;
        cuadro(construir);
        return c;
    }
};

ElementoInterfaz etiqueta(std::string texto, float tamano)
{
    ElementoInterfaz e;
    e.x = 100, e.y = 100, e.ancho = 300, e.alto = 100;
    e.opacidadFondo = 0;
    e.colorTexto[0] = e.colorTexto[1] = e.colorTexto[2] = 1;
    e.opacidadTexto = 1;
    e.tamanoTexto = tamano;
    e.texto = std::move(texto);
    return e;
}

Caja cajaDe(const std::vector<Vertice>& v, const std::function<bool(const Vertice&)>& cual)
{
    Caja c;
    for (const Vertice& x : v)
        if (cual(x))
            c.sumar(x.pos);
    return c;
}

// ---- fonts, icons and rich text ------------------------------------------------------------

TEST(Iconos, MapaYAtlas)
{
    EXPECT_EQ(numeroIcono(U'☄'), 0);
    EXPECT_EQ(numeroIcono(U'⭐'), 11);
    EXPECT_EQ(numeroIcono(U'📡'), 28);
    EXPECT_EQ(numeroIcono(U'🪽'), 68);
    EXPECT_EQ(numeroIcono(U'👑'), -1);
    EXPECT_EQ(numeroIcono(U'A'), -1);
    ImVec2 uv0, uv1;
    celdaIcono(17, uv0, uv1); // column 1, row 1
    EXPECT_FLOAT_EQ(uv0.x, 64.0f / 1024); EXPECT_FLOAT_EQ(uv0.y, 64.0f / 320);
    EXPECT_FLOAT_EQ(uv1.x, 128.0f / 1024); EXPECT_FLOAT_EQ(uv1.y, 128.0f / 320);

    std::vector<uint8_t> px;
    std::string error;
    ASSERT_TRUE(leerIconos(px, error)) << error;
    ASSERT_EQ(px.size(), size_t(1024 * 320 * 4));
    // Every icon has a picture; the cells past the 69th are empty.
    for (int i = 0; i < 80; i++)
    {
        int opacos = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                opacos += px[((i / 16 * 64 + y) * 1024 + i % 16 * 64 + x) * 4 + 3] > 128;
        if (i < kNumIconos)
        {
            EXPECT_GT(opacos, 200) << "icono " << i;
        }
        else
        {
            EXPECT_EQ(opacos, 0) << "celda " << i;
        }
    }
}

TEST(TextoRico, ColoresDeFuente)
{
    struct Caso {
        const char* valor;
        std::optional<ImU32> color;
    } casos[] = {
        {"rgb(255, 0, 10)", rgba(255, 0, 10, 255)},
        {"255,0,10", rgba(255, 0, 10, 255)},
        {" +12 , 0 ,7", rgba(12, 0, 7, 255)},
        {"#f0a", rgba(255, 0, 170, 255)},
        {"#f0a8", rgba(255, 0, 170, 136)},
        {"#10ff20", rgba(16, 255, 32, 255)},
        {"#10FF2080", rgba(16, 255, 32, 128)},
        {"1,2,3,4", std::nullopt},   // four numbers: tried as hexadecimal, which fails
        {"300,0,0", std::nullopt},   // above 255
        {"1,2", std::nullopt},
        {"#12345", std::nullopt},
        {"#12g", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(leerColorFuente(c.valor), c.color) << c.valor;
}

TEST(TextoRico, Tramos)
{
    const ImU32 texto = rgba(10, 20, 30, 200);
    struct Tr {
        std::string texto;
        bool negra;
        ImU32 color;
    };
    struct Caso {
        const char* entrada;
        bool rico;
        std::vector<Tr> tramos;
    } casos[] = {
        {"a<b>b</b>c", true, {{"a", false, texto}, {"b", true, texto}, {"c", false, texto}}},
        {"<b>x</b>", false, {{"<b>x</b>", false, texto}}},
        {"x<font color=\"rgb(255,0,0)\">r</font>y", true,
         {{"x", false, texto}, {"r", false, rgba(255, 0, 0, 200)}, {"y", false, texto}}},
        {"<font color=\"#00ff0080\">v</font>", true, {{"v", false, rgba(0, 255, 0, 100)}}},
        {"<font color=\"1,2,3,4\">k</font>", true, {{"k", false, texto}}},
        {"<b><font color=\"0,0,255\">az</font></b>", true, {{"az", true, rgba(0, 0, 255, 200)}}},
        {"<i>cursiva</i> <br/>", true, {{"cursiva ", false, texto}}},
        {"<font face=Arial>f</font>", true, {{"f", false, texto}}},
        {"a < b", true, {{"a < b", false, texto}}},
    };
    std::vector<Tramo> t;
    for (const Caso& c : casos)
    {
        tramosDeTexto(c.entrada, c.rico, texto, t);
        ASSERT_EQ(t.size(), c.tramos.size()) << c.entrada;
        for (size_t i = 0; i < t.size(); i++)
        {
            EXPECT_EQ(t[i].texto, c.tramos[i].texto) << c.entrada;
            EXPECT_EQ(t[i].negra, c.tramos[i].negra) << c.entrada;
            EXPECT_EQ(t[i].color, c.tramos[i].color) << c.entrada;
        }
    }
}

// Every text the menus show is in the fonts: no glyph falls back to "?".
TEST_F(Gui, LasLetrasTienenLosTextosDeLosMenus)
{
    std::vector<std::string> textos = {"Jugar sin conexión", "Cómo te verán los demás", "EN LÍNEA", "Conectando…",
                                       "📡 En línea · sala ABCD", "👑 Eres el líder", "🔌 Unirse con clave",
                                       "Pantalla completa: sí", "¿Qué! ¡Sí! ñÑ áéíóú ÁÉÍÓÚ ü"};
    for (const SeccionControles& s : seccionesControles())
    {
        textos.push_back(s.titulo);
        for (const FilaControl& f : s.filas)
            textos.insert(textos.end(), {f.accion, f.teclado, f.mando});
    }
    Maqueta m;
    for (const std::string& t : textos)
        for (bool negra : {false, true})
        {
            Tramo tr{t, negra, IM_COL32_WHITE};
            maquetar(gui.fuentes, {&tr, 1}, 16, kSinAjuste, 0, m);
            for (const Glifo& g : m.glifos)
            {
                if (g.forma)
                {
                    EXPECT_NE(char32_t(g.forma->Codepoint), U'?') << t;
                }
            }
        }
}

// ---- layout ----------------------------------------------------------------------------------

TEST_F(Gui, MaquetaCortaLineas)
{
    Maqueta m;
    auto maquetarTexto = [&](const char* s, float ajuste, int alin = 0) {
        Tramo t{s, false, IM_COL32_WHITE};
        maquetar(gui.fuentes, {&t, 1}, 20, ajuste, alin, m);
    };
    maquetarTexto("uno dos", kSinAjuste);
    float unoDos = m.ancho;
    ASSERT_EQ(m.lineas.size(), 1u);
    EXPECT_FLOAT_EQ(m.alto, 20);

    // At blanks: the blank stays at the end of the first line and does not count in its width.
    maquetarTexto("uno dos tres", unoDos + 1);
    ASSERT_EQ(m.lineas.size(), 2u);
    EXPECT_FLOAT_EQ(m.lineas[0].ancho, unoDos);
    EXPECT_EQ(m.lineas[1].hasta - m.lineas[1].desde, 4u);
    EXPECT_FLOAT_EQ(m.glifos[m.lineas[1].desde].x, 0);
    EXPECT_FLOAT_EQ(m.alto, 40);

    // A word wider than the width is cut anywhere; no line passes the width.
    maquetarTexto("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 50);
    EXPECT_GT(m.lineas.size(), 3u);
    for (const Linea& l : m.lineas)
        EXPECT_LE(l.ancho, 50);

    maquetarTexto("a\n\nb", kSinAjuste);
    EXPECT_EQ(m.lineas.size(), 3u);

    // Each line against the anchor: left edge, centre, right edge.
    for (int alin : {0, 1, 2})
    {
        maquetarTexto("uno dos tres", unoDos + 1, alin);
        for (const Linea& l : m.lineas)
            EXPECT_FLOAT_EQ(l.x, alin == 0 ? 0 : alin == 1 ? -l.ancho / 2 : -l.ancho);
        EXPECT_FLOAT_EQ(m.izquierda, alin == 0 ? 0 : alin == 1 ? -unoDos / 2 : -unoDos);
    }
}

TEST_F(Gui, TruncarConPuntos)
{
    Maqueta m;
    Tramo t{"Un título larguísimo que no cabe en el botón", false, IM_COL32_WHITE};
    maquetar(gui.fuentes, {&t, 1}, 18, kSinAjuste, 1, m);
    ASSERT_GT(m.ancho, 120);
    truncar(gui.fuentes, m, 120);
    EXPECT_LE(m.ancho, 120);
    EXPECT_GT(m.ancho, 80);
    ASSERT_FALSE(m.glifos.empty());
    EXPECT_EQ(char32_t(m.glifos.back().forma->Codepoint), U'…');
    EXPECT_FLOAT_EQ(m.lineas[0].x, -m.ancho / 2); // still centred

    Tramo corto{"Corto", false, IM_COL32_WHITE};
    maquetar(gui.fuentes, {&corto, 1}, 18, kSinAjuste, 1, m);
    size_t n = m.glifos.size();
    truncar(gui.fuentes, m, 120);
    EXPECT_EQ(m.glifos.size(), n);
}

// ---- the element painter ---------------------------------------------------------------------

TEST_F(Gui, FondoYBorde)
{
    ElementoInterfaz e = etiqueta("", 0);
    e.fondo[0] = 1, e.fondo[1] = 0, e.fondo[2] = 0;
    e.opacidadFondo = 0.5f;
    e.radioEsquina = 8;
    std::vector<Vertice> v = pintar(e);
    ASSERT_FALSE(v.empty());
    Caja c = cajaDe(v, [](const Vertice& x) { return x.col == IM_COL32(255, 0, 0, 127); });
    EXPECT_NEAR(c.x0, 100, 0.6f); EXPECT_NEAR(c.y0, 100, 0.6f); EXPECT_NEAR(c.x1, 400, 0.6f); EXPECT_NEAR(c.y1, 200, 0.6f);

    // A border over a fully transparent background: only the stroke, no bevel.
    e.opacidadFondo = 0;
    e.colorBorde[1] = 1;
    e.opacidadBorde = 1;
    e.anchoBorde = 3;
    v = pintar(e);
    ASSERT_FALSE(v.empty());
    for (const Vertice& x : v)
        EXPECT_EQ(x.col & 0x00FFFFFF, IM_COL32(0, 255, 0, 0)) << std::hex << x.col;
    c = cajaDe(v, [](const Vertice& x) { return (x.col >> IM_COL32_A_SHIFT) == 255; });
    EXPECT_GE(c.x0, 99.4f); EXPECT_LE(c.x1, 400.6f); // along the inside

    // With an opaque background the bevel shows: a white highlight and a black shade.
    e.opacidadFondo = 1;
    v = pintar(e);
    bool brillo = false, sombra = false;
    for (const Vertice& x : v)
        brillo |= (x.col & 0x00FFFFFF) == 0x00FFFFFF && (x.col >> 24) > 0, sombra |= (x.col & 0x00FFFFFF) == 0 && (x.col >> 24) == 50;
    EXPECT_TRUE(brillo);
    EXPECT_TRUE(sombra);

    // A border width of 0 ignores whatever the border colour fields hold.
    e.opacidadFondo = 0;
    e.anchoBorde = 0;
    EXPECT_TRUE(pintar(e).empty());

    // A rectangle that is not finite is not drawn at all.
    e.opacidadFondo = 1;
    e.ancho = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(pintar(e).empty());
}

TEST_F(Gui, TextoAjustadoALaCaja)
{
    // A fit-to-box label 30 high starts at size 23 (30 / 1.2 = 25) and keeps it when it fits.
    ElementoInterfaz e = etiqueta("Hola", -1);
    e.alto = 30, e.ajusteLineas = true;
    EXPECT_FALSE(pintar(e).empty());
    EXPECT_FLOAT_EQ(gui.maqueta.tamano, 23);

    // A text that does not fit shrinks until it does.
    e.ancho = 60;
    e.texto = "Supercalifragilístico espialidoso";
    pintar(e);
    EXPECT_LT(gui.maqueta.tamano, 23);
    EXPECT_LE(gui.maqueta.alto, 1.02f * 30);
    EXPECT_LE(gui.maqueta.ancho, 1.02f * 60);

    // Below size 5 nothing is drawn.
    e.texto = "Hola";
    e.alto = 5.9f;
    EXPECT_TRUE(pintar(e).empty());
    e.alto = 6;
    EXPECT_FALSE(pintar(e).empty());
    EXPECT_FLOAT_EQ(gui.maqueta.tamano, 5);

    // A given size is laid out at 0.84 of it; size 0 and a transparent text draw nothing.
    e = etiqueta("Hola", 20);
    pintar(e);
    EXPECT_FLOAT_EQ(gui.maqueta.tamano, 16.8f);
    e.tamanoTexto = 0;
    EXPECT_TRUE(pintar(e).empty());
    e.tamanoTexto = 20, e.opacidadTexto = 0.01f;
    EXPECT_TRUE(pintar(e).empty());
}

TEST_F(Gui, TextoEnvuelto)
{
    ElementoInterfaz e = etiqueta("uno dos tres cuatro cinco seis", 24);
    e.ancho = 100;
    e.ajusteLineas = false;
    pintar(e);
    EXPECT_EQ(gui.maqueta.lineas.size(), 1u);
    e.ajusteLineas = true;
    pintar(e);
    EXPECT_GT(gui.maqueta.lineas.size(), 2u);
    for (const Linea& l : gui.maqueta.lineas)
        EXPECT_LE(l.ancho, 100);

    // The right padding is the left one, at most a third of the width.
    e.rellenoIzquierdo = 45; // box from 145 to 400 - min(45, 33.3)
    pintar(e);
    for (const Linea& l : gui.maqueta.lineas)
        EXPECT_LE(l.ancho, 100 - 45 - 100.0f / 3 + 0.01f);
}

TEST_F(Gui, Alineacion)
{
    // Element (100, 100, 300 x 100), left padding 10 (so the box is 110..390), top padding 6.
    for (int alin = 0; alin < 9; alin++)
    {
        ElementoInterfaz e = etiqueta("HH", 30); // laid out at 25.2
        e.alineacion = uint8_t(alin);
        e.rellenoIzquierdo = 10, e.rellenoSuperior = 6;
        std::vector<Vertice> v = pintar(e);
        Caja c = cajaDe(v, [](const Vertice&) { return true; });
        ASSERT_FALSE(c.vacia());
        const float t = 25.2f;
        switch (alin % 3)
        {
        case 0: EXPECT_NEAR(c.x0, 110, 0.15f * t) << alin; break;
        case 1: EXPECT_NEAR((c.x0 + c.x1) / 2, 250, 1.5f) << alin; break;
        case 2: EXPECT_NEAR(c.x1, 390, 0.15f * t) << alin; break;
        }
        switch (alin / 3)
        {
        case 0: EXPECT_GE(c.y0, 106) << alin; EXPECT_LE(c.y0, 106 + 0.4f * t) << alin; break;
        case 1: EXPECT_NEAR((c.y0 + c.y1) / 2, 150, 0.25f * t) << alin; break;
        case 2: EXPECT_LE(c.y1, 200) << alin; EXPECT_GE(c.y1, 200 - 0.4f * t) << alin; break;
        }
    }
}

TEST_F(Gui, TextoRicoYContorno)
{
    ElementoInterfaz e = etiqueta("Hola <font color=\"#00ff00\">verde</font> <b>negra</b>", 20);
    e.textoRico = true;
    std::vector<Vertice> v = pintar(e);
    int verdes = 0, blancos = 0;
    for (const Vertice& x : v)
        verdes += x.col == IM_COL32(0, 255, 0, 255), blancos += x.col == IM_COL32_WHITE;
    EXPECT_EQ(verdes, 5 * 6); // "verde": five glyphs of two triangles
    EXPECT_EQ(blancos, 9 * 6); // "Hola" and "negra"
    bool hayNegra = false;
    for (const Glifo& g : gui.maqueta.glifos)
        hayNegra |= g.fuente == gui.fuentes.negra[0] || g.fuente == gui.fuentes.negra[1];
    EXPECT_TRUE(hayNegra);

    // The outline: the text four more times in black at the outline's alpha times the text's.
    e = etiqueta("Abc", 20);
    e.opacidadContornoTexto = 1, e.opacidadTexto = 0.5f;
    v = pintar(e);
    int negros = 0, texto = 0;
    for (const Vertice& x : v)
        negros += x.col == IM_COL32(0, 0, 0, 127), texto += x.col == IM_COL32(255, 255, 255, 127);
    EXPECT_EQ(texto, 3 * 6);
    EXPECT_EQ(negros, 4 * texto);
}

TEST_F(Gui, IconosEnLugarDeLetras)
{
    // "⭐" draws the atlas's star, a square 1.08 em spaces wide centred on its placeholder.
    ElementoInterfaz e = etiqueta("⭐ Estrella", 20);
    e.alineacion = 3; // left, centred vertically
    e.opacidadTexto = 0.5f;
    std::vector<Vertice> v = pintar(e);
    Caja icono = cajaDe(v, [](const Vertice& x) { return x.tex == kIconosFalsos; });
    ASSERT_FALSE(icono.vacia());
    const Glifo& g = gui.maqueta.glifos.at(0);
    EXPECT_EQ(g.icono, 11);
    EXPECT_NEAR(icono.x1 - icono.x0, 1.08f * g.avance, 0.01f);
    EXPECT_NEAR(icono.y1 - icono.y0, 1.08f * g.avance, 0.01f);
    EXPECT_NEAR((icono.x0 + icono.x1) / 2, 100 + g.avance / 2, 0.01f);
    EXPECT_NEAR((icono.y0 + icono.y1) / 2, 150, 1.0f); // the only line is centred (its top on a whole pixel)
    for (const Vertice& x : v)
        if (x.tex == kIconosFalsos)
        {
            EXPECT_EQ(x.col, IM_COL32(255, 255, 255, 127));
            EXPECT_GE(x.uv.x, 11 * 64 / 1024.0f - 1e-6f); EXPECT_LE(x.uv.x, 12 * 64 / 1024.0f + 1e-6f);
            EXPECT_LE(x.uv.y, 64 / 320.0f + 1e-6f);
        }

    // "👑" is not in the atlas: the fallback font draws it.
    e.texto = "👑 Líder";
    v = pintar(e);
    EXPECT_TRUE(cajaDe(v, [](const Vertice& x) { return x.tex == kIconosFalsos; }).vacia());
    EXPECT_EQ(gui.maqueta.glifos.at(0).fuente, gui.fuentes.respaldo);
    EXPECT_EQ(gui.maqueta.glifos.at(0).icono, -1);

    // The emoji selector is dropped; a literal em space takes no icon, the next star does.
    e.texto = "\u2003⭐\uFE0F";
    v = pintar(e);
    ASSERT_EQ(gui.maqueta.glifos.size(), 2u);
    EXPECT_EQ(gui.maqueta.glifos[0].icono, -1);
    EXPECT_EQ(gui.maqueta.glifos[1].icono, 11);
    icono = cajaDe(v, [](const Vertice& x) { return x.tex == kIconosFalsos; });
    EXPECT_NEAR((icono.x0 + icono.x1) / 2, 100 + gui.maqueta.glifos[0].avance + gui.maqueta.glifos[1].avance / 2, 0.01f);
}

// ---- menus ----------------------------------------------------------------------------------

TEST_F(Gui, MenuPrincipal)
{
    MenuForm menu;
    auto construir = [&] {
        EntradaInterfaz e;
        e.menu = &menu;
        return construirInterfaz(gui, e);
    };
    struct Caso {
        const char* boton;
        uint8_t modo;
    } casos[] = {{"Jugar sin conexión", MenuChoice::kSinConexion},
                 {"📡 Crear sala", MenuChoice::kCrearSala},
                 {"🔌 Unirse con clave", MenuChoice::kUnirse}};
    for (const Caso& c : casos)
    {
        MenuChoice r = pulsar(c.boton, construir);
        EXPECT_EQ(r.codigo, MenuChoice::Jugar) << c.boton;
        EXPECT_EQ(r.modo, c.modo) << c.boton;
        EXPECT_NEAR(boton(c.boton)->max.x - boton(c.boton)->min.x, 400, 0.01f);
    }
    // While a connection is being attempted the play buttons do nothing.
    menu.conectando = true;
    for (const Caso& c : casos)
        EXPECT_EQ(pulsar(c.boton, construir).codigo, MenuChoice::Nada) << c.boton;
}

TEST(Menus, ClaveParaUnirse)
{
    struct Caso {
        const char* clave;
        std::optional<std::string> sale;
    } casos[] = {
        {"ABCD", "ABCD"}, {"  abcd \t", "abcd"}, {"ABC", std::nullopt}, {"ABCDE", std::nullopt},
        {"", std::nullopt}, {"ñab", "ñab"}, // four bytes
    };
    for (const Caso& c : casos)
    {
        MenuForm m;
        m.clave = c.clave;
        EXPECT_EQ(claveParaUnirse(m), c.sale) << c.clave;
        EXPECT_EQ(m.mensaje, c.sale ? "" : "La clave tiene 4 letras") << c.clave;
    }
}

TEST_F(Gui, EleccionDePuesto)
{
    ConsultasFijas q;
    q.lista.equipo = "Equipo Rojo";
    const char* iconos[] = {"👑", "🎯", "🛡", "🔧", "🚀", "📡", "🔥", "🤖", "🦅"};
    for (int i = 0; i < 9; i++)
        q.lista.puestos.push_back({"r" + std::to_string(i + 1), iconos[i], "Rol " + std::to_string(i + 1), "tarea"});
    auto construir = [&] {
        EntradaInterfaz e;
        e.consultas = &q;
        return construirInterfaz(gui, e);
    };

    cuadro(construir);
    ASSERT_EQ(gui.botones.size(), 10u);
    EXPECT_EQ(gui.botones[0].titulo, "👑 Rol 1");
    EXPECT_EQ(gui.botones[9].titulo, "Pasar a la otra nave");
    // Rows of four, each button (1280 - 80) / 4 - 10 = 290 clamped to 250 wide and 70 high.
    EXPECT_NEAR(gui.botones[0].max.x - gui.botones[0].min.x, 250, 0.01f);
    EXPECT_NEAR(gui.botones[0].max.y - gui.botones[0].min.y, 70, 0.01f);
    EXPECT_EQ(gui.botones[4].min.x, gui.botones[0].min.x);
    EXPECT_GT(gui.botones[4].min.y, gui.botones[3].max.y);
    EXPECT_EQ(gui.botones[3].min.y, gui.botones[0].min.y);

    MenuChoice r = pulsar("🎯 Rol 2", construir);
    EXPECT_EQ(r.codigo, MenuChoice::Sentarse);
    EXPECT_EQ(r.texto, "r2");
    r = pulsar("Pasar a la otra nave", construir);
    EXPECT_EQ(r.codigo, MenuChoice::OtraNave);

    // Digit keys of the main block: 3 takes the third role; the ninth role has no key.
    r = tecla(SDL_SCANCODE_3, construir);
    EXPECT_EQ(r.codigo, MenuChoice::Sentarse);
    EXPECT_EQ(r.texto, "r3");
    EXPECT_EQ(tecla(SDL_SCANCODE_9, construir).codigo, MenuChoice::Nada);
    EXPECT_EQ(tecla(SDL_SCANCODE_KP_3, construir).codigo, MenuChoice::Nada);
    // A tap between two frames (down and up before the GUI saw it held) still counts once.
    for (int i = 0; i < 3; i++)
        cuadro(construir);
    gui.teclasPulsadas = {SDL_SCANCODE_4};
    r = cuadro(construir);
    gui.teclasPulsadas.clear();
    EXPECT_EQ(r.codigo, MenuChoice::Sentarse);
    EXPECT_EQ(r.texto, "r4");
    EXPECT_EQ(cuadro(construir).codigo, MenuChoice::Nada);

    // The width follows the screen, between 150 and 250.
    for (auto [pantalla, ancho] : {std::pair{700.0f, 150.0f}, {900.0f, 195.0f}, {2000.0f, 250.0f}})
    {
        ImGui::GetIO().DisplaySize = ImVec2(pantalla, 720);
        cuadro(construir);
        EXPECT_NEAR(gui.botones[0].max.x - gui.botones[0].min.x, ancho, 0.01f) << pantalla;
    }

    // A failed J.puestos leaves only the ship button.
    q.lista = {};
    cuadro(construir);
    ASSERT_EQ(gui.botones.size(), 1u);
    EXPECT_EQ(gui.botones[0].titulo, "Pasar a la otra nave");
}

TEST_F(Gui, MenuDePausa)
{
    ConsultasFijas q;
    q.textoSaltos = "tanques,zords";
    EntradaInterfaz e;
    e.pausado = true, e.sentado = true, e.sala = "ABCD";
    e.consultas = &q;
    auto construir = [&] { return construirInterfaz(gui, e); };

    struct Caso {
        const char* boton;
        MenuChoice::Codigo codigo;
        const char* texto;
    } casos[] = {
        {"Continuar", MenuChoice::Continuar, ""},
        {"Cambiar de puesto", MenuChoice::CambiarPuesto, ""},
        {"Salir de la sala", MenuChoice::DejarSala, ""},
        {"Salir del juego", MenuChoice::SalirDelJuego, ""},
        {"zords", MenuChoice::Saltar, "zords"},
    };
    for (const Caso& c : casos)
    {
        MenuChoice r = pulsar(c.boton, construir);
        EXPECT_EQ(r.codigo, c.codigo) << c.boton;
        EXPECT_EQ(r.texto, c.texto) << c.boton;
    }
    EXPECT_NEAR(boton("Continuar")->max.x - boton("Continuar")->min.x, 310, 0.01f);
    EXPECT_NEAR(boton("tanques")->max.x - boton("tanques")->min.x, 74, 0.01f);
    EXPECT_NEAR(boton("tanques")->max.y - boton("tanques")->min.y, 28, 0.01f);
    EXPECT_NEAR(boton("zords")->min.x - boton("tanques")->max.x, 4, 0.01f);

    // Detail cycles 1 -> 2 -> 3 -> 1; out of range shows as the nearest.
    for (auto [antes, titulo, despues] : {std::tuple{3, "Detalle: alto", 1}, {1, "Detalle: bajo", 2},
                                          {2, "Detalle: medio", 3}, {0, "Detalle: bajo", 2}, {9, "Detalle: alto", 1}})
    {
        e.detalle = uint8_t(antes);
        EXPECT_EQ(pulsar(titulo, construir).codigo, MenuChoice::Nada);
        EXPECT_EQ(e.detalle, despues) << titulo;
    }
    e.completa = false;
    pulsar("Pantalla completa: no", construir);
    EXPECT_TRUE(e.completa);
    pulsar("Pantalla completa: sí", construir);
    EXPECT_FALSE(e.completa);

    // The leader's seat is locked: no seat change. Offline: no leaving the room. No jump targets.
    q.estaAtado = true;
    e.sala.reset();
    q.textoSaltos = "";
    cuadro(construir);
    std::vector<std::string> titulos;
    for (const Interfaz::BotonVisto& b : gui.botones)
        titulos.push_back(b.titulo);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Continuar", "Controles", "Detalle: bajo", "Pantalla completa: no",
                                                 "Salir del juego"}));
    e.sentado = false, q.estaAtado = false;
    cuadro(construir);
    EXPECT_EQ(boton("Cambiar de puesto"), nullptr);
}

// With the keys (and the gamepad, whose D-pad and bottom button arrive as arrows and Enter):
// an arrow gives the menu the focus, Enter presses the focused button.
TEST_F(Gui, MenuConTeclas)
{
    EntradaInterfaz e;
    e.pausado = true;
    auto construir = [&] { return construirInterfaz(gui, e); };
    // The first button has the focus but does not show it until a key moves it: Enter does nothing.
    EXPECT_EQ(tecla(SDL_SCANCODE_RETURN, construir).codigo, MenuChoice::Nada);
    EXPECT_FALSE(gui.paginaControles);
    tecla(SDL_SCANCODE_DOWN, construir); // from "Continuar" to "Controles"
    tecla(SDL_SCANCODE_RETURN, construir);
    EXPECT_TRUE(gui.paginaControles);
    tecla(SDL_SCANCODE_RETURN, construir); // "Volver", the page's only button
    EXPECT_FALSE(gui.paginaControles);
}

TEST(Menus, ListaDeSaltos)
{
    EXPECT_EQ(listaSaltos("tanques,zords,robots"), (std::vector<std::string>{"tanques", "zords", "robots"}));
    EXPECT_EQ(listaSaltos(""), std::vector<std::string>{});
    EXPECT_EQ(listaSaltos("a,,b,"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Gui, PaginaDeControles)
{
    EntradaInterfaz e;
    e.pausado = true;
    auto construir = [&] { return construirInterfaz(gui, e); };
    pulsar("Controles", construir);
    EXPECT_TRUE(gui.paginaControles);
    cuadro(construir);
    ASSERT_EQ(gui.botones.size(), 1u);
    EXPECT_EQ(gui.botones[0].titulo, "Volver");
    pulsar("Volver", construir);
    EXPECT_FALSE(gui.paginaControles);

    // Escape on the page returns to the pause menu, from the GUI's keys or from the frame loop.
    gui.paginaControles = true;
    tecla(SDL_SCANCODE_ESCAPE, construir);
    EXPECT_FALSE(gui.paginaControles);
    gui.paginaControles = true;
    EXPECT_FALSE(escapeEnMenus(gui, false)); // not paused: Escape opens the pause menu
    EXPECT_TRUE(escapeEnMenus(gui, true));
    EXPECT_FALSE(gui.paginaControles);
    EXPECT_FALSE(escapeEnMenus(gui, true)); // on the pause menu itself: Escape closes it
}

TEST_F(Gui, QueSeMuestraCadaCuadro)
{
    ConsultasFijas q;
    q.lista.puestos.push_back({"r1", "🎯", "Combate", "dispara"});
    MenuForm menu;
    ElementoInterfaz fondo = etiqueta("", 0);
    fondo.opacidadFondo = 1;
    EntradaInterfaz e;
    e.consultas = &q;
    e.elementos = {&fondo, 1};

    struct Caso {
        bool pausado, conMenu, controles;
        const char* primerBoton; // nullptr: no menu
        bool elementos;
    } casos[] = {
        {true, true, true, "Continuar", true},
        {false, true, false, "Jugar sin conexión", false},
        {false, false, false, "🎯 Combate", false},
        {false, false, true, nullptr, true},
    };
    for (const Caso& c : casos)
    {
        e.pausado = c.pausado, e.menu = c.conMenu ? &menu : nullptr, e.tieneControles = c.controles;
        q.preguntasPuestos = 0;
        gui.botones.clear();
        cuadro([&] { return construirInterfaz(gui, e); });
        if (c.primerBoton)
        {
            ASSERT_FALSE(gui.botones.empty());
            EXPECT_EQ(gui.botones[0].titulo, c.primerBoton);
        }
        else
        {
            EXPECT_TRUE(gui.botones.empty());
        }
        // The seat list is asked only when the seat choice is shown.
        EXPECT_EQ(q.preguntasPuestos, std::string_view(c.primerBoton ? c.primerBoton : "") == "🎯 Combate" ? 1 : 0);
        EXPECT_EQ(ImGui::GetBackgroundDrawList()->VtxBuffer.Size > 0, c.elementos);
    }

    // Online, the room label: its box near the top-left corner and the antenna icon inside.
    e = {};
    e.tieneControles = true;
    e.sala = "WXYZ";
    cuadro([&] { return construirInterfaz(gui, e); });
    std::vector<Vertice> v = vertices();
    Caja icono = cajaDe(v, [](const Vertice& x) { return x.tex == kIconosFalsos; });
    ASSERT_FALSE(icono.vacia());
    EXPECT_GT(icono.x0, 12); EXPECT_GT(icono.y0, 48); EXPECT_LT(icono.y1, 48 + 14 + 12);
    Caja caja = cajaDe(v, [](const Vertice& x) { return x.col == IM_COL32(28, 32, 40, 210); });
    EXPECT_NEAR(caja.x0, 12, 0.6f); EXPECT_NEAR(caja.y0, 48, 0.6f);
}

} // namespace
