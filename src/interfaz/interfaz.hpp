// The host's menus and HUD: everything drawn flat over the 3-D view, built once per frame with
// Dear ImGui. The game's own interface elements (laid out by the scripts) are only painted here;
// the host's four menus (main, seat choice, pause with its controls page, room label) are built
// here and return what the frame loop must do.
#pragma once

#include "guion/intercambio.hpp"
#include "interfaz/controles.hpp"
#include "interfaz/letras.hpp"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ScriptHost;

// The main menu's editable state; absent while the main menu is closed.
struct MenuForm {
    std::string nombre, servidor, clave, mensaje;
    bool conectando = false; // a connection attempt is running: the play buttons do nothing
};

// What the menus ask the frame loop to do in a frame; at most one per frame.
struct MenuChoice {
    enum Codigo : uint8_t {
        Nada = 0,
        Jugar = 1,         // `modo`: kSinConexion, kCrearSala or kUnirse
        DejarSala = 2,
        Sentarse = 3,      // `texto`: the role id
        OtraNave = 4,
        CambiarPuesto = 5,
        Continuar = 6,
        SalirDelJuego = 7,
        Saltar = 8,        // `texto`: the jump target
    };
    static constexpr uint8_t kSinConexion = 0, kCrearSala = 1, kUnirse = 2;

    Codigo codigo = Nada;
    uint8_t modo = 0;
    std::string texto;
};

// The world's answers the seat and pause menus need; asked only while those menus are shown.
struct ConsultasMenu {
    virtual ~ConsultasMenu() = default;
    virtual ListaPuestos puestos() = 0; // empty when J.puestos fails
    virtual bool atado() = 0;           // false when J.atado fails
    virtual std::string saltos() = 0;   // "" when J.saltos fails
};

// The same questions put to a world's J table (failures are reported by the script host).
struct ConsultasMundo : ConsultasMenu {
    ScriptHost& mundo;
    explicit ConsultasMundo(ScriptHost& h) : mundo(h) {}
    ListaPuestos puestos() override;
    bool atado() override;
    std::string saltos() override;
};

// Inputs of one frame's interface. `volumen`, `detalle` and `completa` come in from Settings and
// go out edited by the pause menu; the frame loop stores them back every frame.
struct EntradaInterfaz {
    MenuForm* menu = nullptr;          // the main menu, or nullptr while it is closed
    float volumen = 0.8f;
    uint8_t detalle = 3;
    bool completa = false;
    bool pausado = false;              // the pause menu is open
    bool tieneControles = false;       // J.sentado() or J.enDuelo()
    bool sentado = false;              // J.sentado()
    std::optional<std::string> sala;   // the room key when online
    std::span<const ElementoInterfaz> elementos; // this frame's, from J.interfaz
    std::span<const SeccionControles> controles; // the bindings the controls page lists
    ConsultasMenu* consultas = nullptr;
};

// The interface's resources and its own state; one per GUI context, made after the context.
struct Interfaz {
    Fuentes fuentes;
    bool paginaControles = false; // the pause menu shows its controls page; kept while it is closed
    unsigned int texturaIconos = 0; // GL name of the "iconos" texture, 0 before subirIconos

    // The menus' buttons laid out in the current GUI frame, in order: title and rectangle.
    // For the self-tests and the tests, which press them by name.
    struct BotonVisto {
        std::string titulo;
        ImVec2 min, max;
    };
    std::vector<BotonVisto> botones;
    int cuadroBotones = -1; // the GUI frame `botones` belongs to

    // Keys (SDL scancodes) pressed since the last interface frame, filled by the frame loop and
    // emptied after each frame: at a low frame rate a key can go down and up between two frames
    // and never show as held, yet the tap must still count once.
    std::vector<int> teclasPulsadas;

    // Per-frame scratch, kept to avoid allocating for every element.
    std::vector<Tramo> tramos;
    Maqueta maqueta;
};

// Fonts into the current GUI context's atlas (built here; the GL backend uploads it on its first
// frame) and the menus' style. Call once after ImGui::CreateContext, and after the window backend's
// set-up when there is a window, so that the menus can be driven with the keys. False with why.
bool prepararInterfaz(Interfaz& gui, std::string& error);

// The icon atlas, decoded from the embedded PNG: 1024 x 320 RGBA rows.
bool leerIconos(std::vector<uint8_t>& rgba, std::string& error);
// Uploads the icon atlas as a GL texture; needs the GL context current. False with why.
bool subirIconos(Interfaz& gui, std::string& error);
// Deletes the texture; call while the GL context still exists.
void soltarIconos(Interfaz& gui);

// Builds the whole interface of one frame between ImGui::NewFrame and ImGui::Render: the game's
// elements while it has the controls, the room label online, then the pause menu, the main menu
// or the seat choice. Returns the menu choice; `e`'s settings come back edited.
MenuChoice construirInterfaz(Interfaz& gui, EntradaInterfaz& e);

// The pieces, for the picture and measuring modes that show them in other combinations.
// Paints the game's interface elements, in order, into `dl`.
void pintarElementos(Interfaz& gui, ImDrawList* dl, std::span<const ElementoInterfaz> elementos);
void pintarElemento(Interfaz& gui, ImDrawList* dl, const ElementoInterfaz& e);
// "📡 Sala " and the key, near the top-left corner.
void etiquetaSala(Interfaz& gui, ImDrawList* dl, std::string_view clave);
void menuPrincipal(Interfaz& gui, MenuForm& menu, MenuChoice& eleccion);
void menuPuestos(Interfaz& gui, const ListaPuestos& lista, MenuChoice& eleccion);
// The pause menu, or its controls page; `e` gives the room, the seat and the settings it edits.
void menuPausa(Interfaz& gui, EntradaInterfaz& e, MenuChoice& eleccion);

// Joining with a key: the trimmed `clave` when it is exactly 4 bytes; otherwise nothing, and
// `mensaje` becomes "La clave tiene 4 letras".
std::optional<std::string> claveParaUnirse(MenuForm& menu);

// The pause menu's targets: `J.saltos`() split at ",", empty pieces left out.
std::vector<std::string> listaSaltos(std::string_view saltos);

// The detail level's name as the pause menu shows it, out-of-range values as the nearest.
const char* nombreDetalle(uint8_t detalle);

// Escape while the controls page is open only returns to the pause menu: the frame loop asks
// this before opening or closing the pause menu with Escape. True when the key was used.
bool escapeEnMenus(Interfaz& gui, bool pausado);
