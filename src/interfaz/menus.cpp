// The host's menus: main, seat choice, pause with its controls page, and the room label.
#include "interfaz/interfaz.hpp"

#include "sistema/texto.hpp"

#include <SDL_scancode.h>
#include <algorithm>
#include <fmt/core.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

namespace {

// Colours in IM_COL32 order (red, green, blue, alpha); every one is opaque except the panel
// background, whose alpha is 235.
constexpr ImU32 kBlanco = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kOro = IM_COL32(255, 214, 90, 255);
constexpr ImU32 kGrisAzul = IM_COL32(190, 200, 215, 255);
constexpr ImU32 kAzulClaro = IM_COL32(150, 200, 255, 255);
constexpr ImU32 kSalmon = IM_COL32(255, 130, 110, 255);
constexpr ImU32 kFondoPanel = IM_COL32(12, 14, 28, 235);
constexpr ImU32 kBordePanel = IM_COL32(80, 96, 160, 255);
constexpr ImU32 kFondoBoton = IM_COL32(30, 36, 62, 255);
constexpr ImU32 kBordeBoton = IM_COL32(70, 80, 120, 255);
constexpr ImU32 kFondoBotonEncima = IM_COL32(52, 92, 190, 255);

// Window padding on every side of a panel, so a panel is its content width plus 36: the main panel
// is 456 wide and the pause panel 366.
constexpr float kMargenPanel = 18;
constexpr float kAnchoPrincipal = 420, kAnchoPausa = 330;
constexpr float kAltoBotonPausa = 40;

// Records the frame's choice. Once eleccion.codigo is no longer Nada, later calls in the same
// frame change nothing, so the order of the menu code decides which of two simultaneous presses
// counts.
void elegir(MenuChoice& eleccion, MenuChoice::Codigo codigo, std::string texto = "", uint8_t modo = 0)
{
    if (eleccion.codigo != MenuChoice::Nada)
        return; // the first choice of a frame wins
    eleccion.codigo = codigo;
    eleccion.texto = std::move(texto);
    eleccion.modo = modo;
}

// Extra space before the next item.
void espacio(float puntos)
{
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + puntos);
}

// Moves the cursor so that an item `ancho` wide is centred in a row `anchoFila` wide.
void centrar(float ancho, float anchoFila)
{
    // With an item 400 wide in a row 420 wide, the cursor moves right by 10. An item wider than
    // its row is not moved left, because the offset is clamped at 0.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (anchoFila - ancho) / 2));
}

// A text item, wrapped at `ancho` and left-aligned or centred in it.
void rotulo(Interfaz& gui, std::string_view s, float tamano, ImU32 color, float ancho, bool negra = false,
           bool centrado = false)
{
    // Lays the text out into gui.maqueta, a shared scratch layout that the next helper using it
    // overwrites. The wrap width is floored at 1.
    Tramo t{std::string(s), negra, color};
    Maqueta& m = gui.maqueta;
    maquetar(gui.fuentes, {&t, 1}, tamano, std::max(ancho, 1.0f), centrado ? 1 : 0, m);
    ImVec2 p = ImGui::GetCursorScreenPos();
    // The Dummy reserves the block so the cursor moves past it. A centred text claims the whole
    // row width and is anchored at the row's middle, because alineacion 1 places each line around
    // its anchor.
    ImGui::Dummy(ImVec2(centrado ? ancho : m.ancho, m.alto));
    dibujarMaqueta(ImGui::GetWindowDrawList(), gui.fuentes, m, ImVec2(centrado ? p.x + ancho / 2 : p.x, p.y), 255);
}

// A title or subtitle line drawn centred on x from its top y, and its height.
float lineaCentrada(Interfaz& gui, ImDrawList* dl, Maqueta& m, float x, float y)
{
    // The layout must have been laid out with alineacion 1 so that x is its centre. The height is
    // returned so the caller can stack the next line under it.
    dibujarMaqueta(dl, gui.fuentes, m, ImVec2(x, y), 255);
    return m.alto;
}

// A key pressed this frame: held down now, or tapped since the last frame.
static bool pulsada(const Interfaz& gui, int tecla)
{
    // One int is checked against ImGui's key state and against gui.teclasPulsadas, so both must
    // use the caller's numbering. botonGrande passes ImGui's key index for Enter, and menuPuestos
    // passes SDL scancodes.
    if (ImGui::IsKeyPressed(tecla, false))
        return true;
    return std::find(gui.teclasPulsadas.begin(), gui.teclasPulsadas.end(), tecla) != gui.teclasPulsadas.end();
}

// The menus' button: a rounded rectangle with a title, optionally a subtitle. Enter on it while
// it has the keyboard or gamepad focus presses it too (ImGui itself presses with Space).
bool botonGrande(Interfaz& gui, std::string_view titulo, std::string_view subtitulo, float ancho, float alto)
{
    // The ID comes from the title's bytes, so two buttons with the same title in one window
    // collide unless the caller pushes its own ID, as menuPuestos and the jump buttons do.
    ImGui::PushID(titulo.data(), titulo.data() + titulo.size());
    ImVec2 p = ImGui::GetCursorScreenPos();
    bool clic = ImGui::InvisibleButton("##boton", ImVec2(ancho, alto));
    bool encima = ImGui::IsItemHovered();
    // Focus counts only while ImGui is showing the navigation highlight. When that highlight is
    // hidden after mouse use, a focused button neither lights up nor takes Enter.
    bool foco = ImGui::IsItemFocused() && !ImGui::GetCurrentContext()->NavDisableHighlight;
    if (foco && pulsada(gui, ImGui::GetKeyIndex(ImGuiKey_Enter)))
        clic = true;
    ImGui::PopID();
    if (encima)
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // gui.botones holds this frame's buttons. The first button drawn in a new frame, judged by
    // ImGui's frame count, clears the previous frame's list; then each button appends its title
    // and screen rectangle.
    if (gui.cuadroBotones != ImGui::GetFrameCount())
        gui.botones.clear(), gui.cuadroBotones = ImGui::GetFrameCount();
    gui.botones.push_back({std::string(titulo), p, ImVec2(p.x + ancho, p.y + alto)});

    ImDrawList* dl = ImGui::GetWindowDrawList();
    bool resaltado = encima || foco;
    ImVec2 q(p.x + ancho, p.y + alto);
    dl->AddRectFilled(p, q, resaltado ? kFondoBotonEncima : kFondoBoton, 12);
    float grosor = resaltado ? 2.5f : 1.0f, medio = grosor / 2;
    // The border is inset by half its thickness so the stroke stays inside the fill, and its
    // rounding shrinks by the same amount to follow the fill's curve. When highlighted: thickness
    // 2.5, inset 1.25, rounding 10.75.
    dl->AddRect(ImVec2(p.x + medio, p.y + medio), ImVec2(q.x - medio, q.y - medio), resaltado ? kAzulClaro : kBordeBoton,
                12 - medio, 0, grosor);

    Tramo t{std::string(titulo), false, kBlanco};
    Maqueta mt, ms;
    // The title is one centred line at 18, truncated with "…" to the width minus 20, or minus 24
    // when there is a subtitle. The subtitle wraps at the width minus 24 at size 12.5.
    maquetar(gui.fuentes, {&t, 1}, 18, kSinAjuste, 1, mt);
    truncar(gui.fuentes, mt, ancho - (subtitulo.empty() ? 20 : 24));
    float alturas = mt.alto;
    if (!subtitulo.empty())
    {
        Tramo s{std::string(subtitulo), false, kBlanco};
        maquetar(gui.fuentes, {&s, 1}, 12.5f, std::max(1.0f, ancho - 24), 1, ms);
        alturas += 6 + ms.alto;
    }
    // The title, a 6-point gap and the subtitle are centred vertically as one block. With alto 46,
    // a title 18 tall and a subtitle 12.5 tall, alturas is 36.5 and the block starts 4.75 below
    // the top.
    float cx = p.x + ancho / 2, y = p.y + (alto - alturas) / 2;
    y += lineaCentrada(gui, dl, mt, cx, y) + 6;
    if (!subtitulo.empty())
        lineaCentrada(gui, dl, ms, cx, y);
    // True on a click, on ImGui's own activation, or on Enter while the button is focused.
    return clic;
}

// The label, then a one-line text field filling the rest of the row.
void campo(const char* etiqueta, std::string& valor, const char* pista)
{
    // Aligns the label with the framed field. The -FLT_MIN width stretches the field to the
    // window's right edge, and the label-based ID keeps each "##campo" distinct.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(etiqueta);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::PushID(etiqueta);
    ImGui::InputTextWithHint("##campo", pista, &valor);
    ImGui::PopID();
}

// Panels are fixed and never scroll; their height follows their content.
const ImGuiWindowFlags kPanel = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// A fixed panel whose content is `anchoContenido` wide and as tall as it needs, placed with its
// pivot at `pos`. Always ended with ImGui::End().
void empezarPanel(const char* nombre, ImVec2 pos, ImVec2 pivote, float anchoContenido)
{
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always, pivote);
    // With height 0 under ImGuiCond_Always, ImGui fits the window's height to its content every
    // frame.
    ImGui::SetNextWindowSize(ImVec2(anchoContenido + 2 * kMargenPanel, 0), ImGuiCond_Always); // 0: fit the height
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kMargenPanel, kMargenPanel));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kFondoPanel);
    ImGui::PushStyleColor(ImGuiCol_Border, kBordePanel);
    ImGui::Begin(nombre, nullptr, kPanel);
    // Begin has already taken the padding, border and colours, so the pushes are popped at once
    // and do not reach the panel's items.
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
    // Panels shown together (a picture's pause menu over the main menu) stack in call order.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

// A black veil over the whole screen, above everything drawn before it.
void velo(uint8_t alfa)
{
    // A full-screen window with no border, rounding, inputs or navigation, brought to the front.
    // Windows begun later and brought to the front (every panel) sit above it; everything drawn
    // earlier sits beneath.
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, alfa));
    ImGui::Begin("##velo", nullptr, kPanel | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

// Two passes. The first measures every cell of every section in gui.maqueta to find each column's
// widest cell; the second draws. With columns of 120, 90 and 110, the grid is 340 wide and so is
// the panel's content, because 340 is more than 330.
void paginaControles(Interfaz& gui, std::span<const SeccionControles> secciones)
{
    constexpr float kTamanoFila = 15, kEntreColumnas = 10, kEntreFilas = 5;

    // Column widths over every section, so that the three grids line up.
    float columnas[3] = {};
    Maqueta& m = gui.maqueta;
    for (const SeccionControles& s : secciones)
        for (const FilaControl& f : s.filas)
        {
            const char* celdas[3] = {f.accion, f.teclado, f.mando};
            for (int c = 0; c < 3; c++)
            {
                Tramo t{celdas[c], false, kBlanco};
                maquetar(gui.fuentes, {&t, 1}, kTamanoFila, kSinAjuste, 0, m);
                columnas[c] = std::max(columnas[c], m.ancho);
            }
        }
    float anchoRejilla = columnas[0] + columnas[1] + columnas[2] + 2 * kEntreColumnas;
    float ancho = std::max(kAnchoPausa, anchoRejilla);

    // This page replaces the pause panel, because menuPausa returns before drawing its own veil,
    // so this veil at 170 is the only one.
    velo(170);
    ImVec2 pantalla = ImGui::GetIO().DisplaySize;
    empezarPanel("##controles", ImVec2(pantalla.x / 2, pantalla.y / 2), ImVec2(0.5f, 0.5f), ancho);
    rotulo(gui, "CONTROLES", 30, kBlanco, ancho, true, true);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImU32 colores[3] = {kBlanco, kAzulClaro, kGrisAzul};
    for (const SeccionControles& s : secciones)
    {
        espacio(6);
        rotulo(gui, s.titulo, 17, kOro, ancho);
        // Rows are 5 apart vertically while the style's horizontal spacing is kept.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, kEntreFilas));
        for (const FilaControl& f : s.filas)
        {
            ImVec2 p = ImGui::GetCursorScreenPos();
            // Reserves one row of the grid. Each cell is then drawn at the row's top, and each
            // column starts after the previous column's widest cell plus 10.
            ImGui::Dummy(ImVec2(anchoRejilla, kTamanoFila));
            const char* celdas[3] = {f.accion, f.teclado, f.mando};
            float x = p.x;
            for (int c = 0; c < 3; c++)
            {
                Tramo t{celdas[c], false, colores[c]};
                maquetar(gui.fuentes, {&t, 1}, kTamanoFila, kSinAjuste, 0, m);
                dibujarMaqueta(dl, gui.fuentes, m, ImVec2(x, p.y), 255);
                x += columnas[c] + kEntreColumnas;
            }
        }
        ImGui::PopStyleVar();
    }
    espacio(10);
    centrar(220, ancho);
    bool volver = botonGrande(gui, "Volver", "", 220, 40);
    // Escape is read from ImGui here; escapeEnMenus closes the page the same way from outside the
    // GUI.
    if (volver || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
        gui.paginaControles = false;
    ImGui::End();
}

} // namespace

// Each query forwards to the J function of the same name with the held mundo.
ListaPuestos ConsultasMundo::puestos()
{
    return J::puestos(mundo);
}

bool ConsultasMundo::atado()
{
    return J::atado(mundo);
}

std::string ConsultasMundo::saltos()
{
    return J::saltos(mundo);
}

std::optional<std::string> claveParaUnirse(MenuForm& menu)
{
    // Trims only when the key is valid UTF-8; otherwise the raw bytes are used. The length is
    // counted in bytes: " ABCD " trims to "ABCD" and passes, but "ÁBCD" is 5 bytes and fails.
    std::string_view clave = texto::esUtf8(menu.clave) ? texto::recortar(menu.clave) : std::string_view(menu.clave);
    if (clave.size() == 4)
        return std::string(clave);
    // menuPrincipal shows this message in salmon under the buttons.
    menu.mensaje = "La clave tiene 4 letras";
    return std::nullopt;
}

std::vector<std::string> listaSaltos(std::string_view saltos)
{
    // An empty piece is no target: J.saltos gives "" when there are none, and a jump to ""
    // would seat the player as the leader for nothing.
    std::vector<std::string> lista;
    // The loop runs up to i == size so that the piece after the last comma is taken; npos from
    // find is clamped to size. For "a,,b": i=0 takes "a", i=2 finds an empty piece, i=3 takes "b",
    // then i=5 ends the loop.
    for (size_t i = 0; i <= saltos.size();)
    {
        size_t coma = std::min(saltos.find(',', i), saltos.size());
        if (coma > i)
            lista.emplace_back(saltos.substr(i, coma - i));
        i = coma + 1;
    }
    return lista;
}

const char* nombreDetalle(uint8_t detalle)
{
    // 0 and 1 read "bajo", 2 "medio", and anything from 3 up "alto".
    return detalle <= 1 ? "bajo" : detalle == 2 ? "medio" : "alto";
}

bool escapeEnMenus(Interfaz& gui, bool pausado)
{
    // Escape is taken only while paused with the controls page open. Taking it closes the page and
    // returns true; otherwise it is left to the caller.
    if (!pausado || !gui.paginaControles)
        return false;
    gui.paginaControles = false;
    return true;
}

void etiquetaSala(Interfaz& gui, ImDrawList* dl, std::string_view clave)
{
    constexpr float kMargen = 6;
    // The room label is laid out at 14 and boxed with 6 points of padding at a fixed top-left of
    // (12, 48). The 1-point border is inset by half a point so it stays inside the box.
    Tramo t{fmt::format("📡 Sala {}", clave), false, kBlanco};
    Maqueta& m = gui.maqueta;
    maquetar(gui.fuentes, {&t, 1}, 14, kSinAjuste, 0, m);
    ImVec2 a(12, 48), b(12 + m.ancho + 2 * kMargen, 48 + m.alto + 2 * kMargen);
    dl->AddRectFilled(a, b, IM_COL32(28, 32, 40, 210), 4);
    dl->AddRect(ImVec2(a.x + 0.5f, a.y + 0.5f), ImVec2(b.x - 0.5f, b.y - 0.5f), IM_COL32(128, 138, 156, 255), 3.5f, 0, 1);
    dibujarMaqueta(dl, gui.fuentes, m, ImVec2(a.x + kMargen, a.y + kMargen), 255);
}

void menuPrincipal(Interfaz& gui, MenuForm& menu, MenuChoice& eleccion)
{
    constexpr float kAnchoBoton = 400, kAltoBoton = 46;
    ImVec2 pantalla = ImGui::GetIO().DisplaySize;
    // Centred 40 points below the middle of the screen.
    empezarPanel("##principal", ImVec2(pantalla.x / 2, pantalla.y / 2 + 40), ImVec2(0.5f, 0.5f), kAnchoPrincipal);
    rotulo(gui, "ZEVOZUV", 48, kOro, kAnchoPrincipal, true, true);
    espacio(6);
    campo("Tu nombre", menu.nombre, "Cómo te verán los demás");
    espacio(4);
    centrar(kAnchoBoton, kAnchoPrincipal);
    bool sinConexion = botonGrande(gui, "Jugar sin conexión", "Con bots, en esta computadora", kAnchoBoton, kAltoBoton);
    espacio(10);
    rotulo(gui, "EN LÍNEA", 15, kGrisAzul, kAnchoPrincipal);
    campo("Servidor", menu.servidor, "IP o nombre, p. ej. 192.168.1.20");
    centrar(kAnchoBoton, kAnchoPrincipal);
    bool crear = botonGrande(gui, "📡 Crear sala", "Te da una clave para tus amigos", kAnchoBoton, kAltoBoton);
    espacio(4);
    campo("Clave", menu.clave, "Las 4 letras de la sala");
    centrar(kAnchoBoton, kAnchoPrincipal);
    bool unirse = botonGrande(gui, "🔌 Unirse con clave", "", kAnchoBoton, kAltoBoton);
    // The status line: "Conectando…" while connecting, otherwise the last message, such as the one
    // set by claveParaUnirse.
    if (menu.conectando)
    {
        espacio(6);
        rotulo(gui, "Conectando…", 16, kAzulClaro, kAnchoPrincipal);
    }
    else if (!menu.mensaje.empty())
    {
        espacio(6);
        rotulo(gui, menu.mensaje, 16, kSalmon, kAnchoPrincipal);
    }
    ImGui::End();

    // The buttons are still drawn and clickable while connecting, but their presses are ignored.
    // Otherwise the else-if chain passes at most one of them to elegir.
    if (menu.conectando)
        return; // one attempt at a time
    if (sinConexion)
        elegir(eleccion, MenuChoice::Jugar, "", MenuChoice::kSinConexion);
    else if (crear)
        elegir(eleccion, MenuChoice::Jugar, "", MenuChoice::kCrearSala);
    else if (unirse)
        elegir(eleccion, MenuChoice::Jugar, "", MenuChoice::kUnirse);
}

void menuPuestos(Interfaz& gui, const ListaPuestos& lista, MenuChoice& eleccion)
{
    ImVec2 pantalla = ImGui::GetIO().DisplaySize;
    // Four buttons a row, each (screen width - 80)/4 - 10, clamped to 150..250. A width of 1280
    // gives 290, so 250; 800 gives 170.
    float w = std::clamp((pantalla.x - 80) / 4 - 10, 150.0f, 250.0f);
    float separacion = ImGui::GetStyle().ItemSpacing.x;
    float ancho = 4 * w + 3 * separacion;
    // Anchored by its bottom centre, 28 above the bottom of the screen.
    empezarPanel("##puestos", ImVec2(pantalla.x / 2, pantalla.y - 28), ImVec2(0.5f, 1.0f), ancho);
    rotulo(gui, "ZEVOZUV", 44, kOro, ancho, true, true);
    rotulo(gui, lista.equipo + ": elige tu puesto. Los demás los llevan bots.", 16, kBlanco, ancho, false, true);
    espacio(8);
    for (size_t i = 0; i < lista.puestos.size(); i++)
    {
        const Puesto& p = lista.puestos[i];
        if (i % 4 != 0)
            ImGui::SameLine();
        // Seats are told apart by index, since botonGrande's ID comes from titles that may repeat.
        ImGui::PushID(int(i));
        // The subtitle starts with the seat's number i + 1, the same as its digit key.
        bool clic = botonGrande(gui, fmt::format("{} {}", p.icono, p.nombre), fmt::format("{}. {}", i + 1, p.tarea), w, 70);
        ImGui::PopID();
        // The digit keys of the main block, by their position as the SDL backend reports them.
        bool tecla = i < 8 && pulsada(gui, SDL_SCANCODE_1 + int(i));
        // A click or a digit seats the player at p.id; if several happen in one frame, elegir
        // keeps the first.
        if (clic || tecla)
            elegir(eleccion, MenuChoice::Sentarse, p.id);
    }
    espacio(6);
    centrar(w, ancho);
    if (botonGrande(gui, "Pasar a la otra nave", "", w, 40))
        elegir(eleccion, MenuChoice::OtraNave);
    ImGui::End();
}

void menuPausa(Interfaz& gui, EntradaInterfaz& e, MenuChoice& eleccion)
{
    // While the controls page is open it replaces the pause panel entirely.
    if (gui.paginaControles)
    {
        paginaControles(gui, e.controles);
        return;
    }
    velo(150);
    ImVec2 pantalla = ImGui::GetIO().DisplaySize;
    const float w = kAnchoPausa - 20, alto = kAltoBotonPausa; // 310-wide buttons
    empezarPanel("##pausa", ImVec2(pantalla.x / 2, pantalla.y / 2), ImVec2(0.5f, 0.5f), kAnchoPausa);
    rotulo(gui, "PAUSA", 34, kBlanco, kAnchoPausa, true, true);
    if (e.sala)
    {
        rotulo(gui, fmt::format("📡 En línea · sala {}", *e.sala), 16, kAzulClaro, kAnchoPausa);
        rotulo(gui, "Pasa la clave a quien quiera entrar", 13, kGrisAzul, kAnchoPausa);
    }
    espacio(6);
    centrar(w, kAnchoPausa);
    if (botonGrande(gui, "Continuar", "", w, alto))
        elegir(eleccion, MenuChoice::Continuar);
    if (e.sentado)
    {
        // Changing seat is offered to a seated player unless the world reports atado; without
        // consultas it is always offered.
        if (!(e.consultas && e.consultas->atado()))
        {
            centrar(w, kAnchoPausa);
            if (botonGrande(gui, "Cambiar de puesto", "", w, alto))
                elegir(eleccion, MenuChoice::CambiarPuesto);
        }
        else
            rotulo(gui, "👑 Eres el líder: tu puesto es fijo hasta que acabe la partida", 14, kOro, kAnchoPausa);
    }
    centrar(w, kAnchoPausa);
    if (botonGrande(gui, "Controles", "", w, alto))
        gui.paginaControles = true;
    centrar(w, kAnchoPausa);
    if (botonGrande(gui, fmt::format("Detalle: {}", nombreDetalle(e.detalle)), "", w, alto))
        e.detalle = uint8_t(std::clamp<int>(e.detalle, 1, 3) % 3 + 1);
    centrar(w, kAnchoPausa);
    if (botonGrande(gui, e.completa ? "Pantalla completa: sí" : "Pantalla completa: no", "", w, alto))
        e.completa = !e.completa;
    espacio(4);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Volumen");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // AlwaysClamp also keeps typed-in values within 0..1.
    ImGui::SliderFloat("##volumen", &e.volumen, 0, 1, "%.2f", ImGuiSliderFlags_AlwaysClamp);

    // Jump targets come from J.saltos through consultas; without consultas there are none and the
    // block is skipped.
    std::vector<std::string> saltos = e.consultas ? listaSaltos(e.consultas->saltos()) : std::vector<std::string>{};
    if (!saltos.empty())
    {
        rotulo(gui, "🔧 Probar: entrar directo a", 14, kGrisAzul, kAnchoPausa);
        constexpr float kAncho = 74, kAlto = 28, kEntre = 4;
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kEntre, kEntre));
        // x is the width used in the current row. A button joins the row while x + 4 + 74 fits
        // within 330, so each row holds four buttons (74, 152, 230, 308) and the fifth would need
        // 386.
        float x = 0;
        for (size_t i = 0; i < saltos.size(); i++)
        {
            if (i > 0 && x + kEntre + kAncho <= kAnchoPausa)
            {
                ImGui::SameLine();
                x += kEntre;
            }
            else if (i > 0)
                x = 0;
            x += kAncho;
            ImGui::PushID(int(i));
            if (botonGrande(gui, saltos[i], "", kAncho, kAlto))
                elegir(eleccion, MenuChoice::Saltar, saltos[i]);
            ImGui::PopID();
        }
        ImGui::PopStyleVar();
    }
    espacio(4);
    // Leaving the room is offered only while in one.
    if (e.sala)
    {
        centrar(w, kAnchoPausa);
        if (botonGrande(gui, "Salir de la sala", "", w, alto))
            elegir(eleccion, MenuChoice::DejarSala);
    }
    centrar(w, kAnchoPausa);
    if (botonGrande(gui, "Salir del juego", "", w, alto))
        elegir(eleccion, MenuChoice::SalirDelJuego);
    ImGui::End();
}

MenuChoice construirInterfaz(Interfaz& gui, EntradaInterfaz& e)
{
    MenuChoice eleccion;
    // HUD elements and the room label go on the background draw list, beneath every window. Then
    // at most one menu is built: pause first, then the main menu, then the seat choice when there
    // are no controls.
    ImDrawList* fondo = ImGui::GetBackgroundDrawList();
    if (e.tieneControles)
        pintarElementos(gui, fondo, e.elementos);
    if (e.sala)
        etiquetaSala(gui, fondo, *e.sala);
    if (e.pausado)
        menuPausa(gui, e, eleccion);
    else if (e.menu)
        menuPrincipal(gui, *e.menu, eleccion);
    else if (!e.tieneControles)
        menuPuestos(gui, e.consultas ? e.consultas->puestos() : ListaPuestos{}, eleccion);
    // Carries the first choice recorded by elegir this frame, if any.
    return eleccion;
}
