// "--foto carpeta inicio momento...": pictures of the game at given moments, drawn offscreen
// at 1280 x 720 and written as PNG files.
#include "pruebas/pruebas.hpp"

#include "escena/escena.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "interfaz/interfaz.hpp"
#include "pintor/contexto.hpp"
#include "pintor/pintor.hpp"
#include "pintor/png.hpp"
#include "pruebas/lienzo.hpp"
#include "red/cliente.hpp"
#include "red/paso.hpp"
#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"
#include "ventana/entrada.hpp"

#include "pintor/gl.hpp"
#include <filesystem>
#include <fmt/core.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace {

// Picture size in pixels: it sizes the image target, the GUI display and the interface layout.
// kPaso is one 60 Hz step, so a moment of 2 s becomes 120 steps.
constexpr int kAncho = 1280, kAlto = 720;
constexpr float kPaso = 1.0f / 60.0f;

// Prints the label and the error to stderr and returns exit code 1, so a caller can end with
// `return fatal(...)`.
int fatal(const char* etiqueta, const std::string& error)
{
    fmt::print(stderr, "{}: {}\n", etiqueta, error);
    return 1;
}

// Everything one picture run owns; the world and the room go before the drawing.
struct Foto : Lienzo {
    std::unique_ptr<ScriptHost> mundo;
    std::unique_ptr<Conexion> conexion; // when the pictures are taken in a room
    // Batch buffer handed to pasoEnLinea on each online step, kept between steps.
    std::vector<std::string> lotes;
    std::unique_ptr<Escena> escena = std::make_unique<Escena>();
    // The latest step's part records and camera. dibujar reads the camera from it.
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
    std::vector<Espectador> publico;
    // Steps taken so far. It is both the clock passed to the renderer and what each moment's
    // target is compared against.
    uint32_t cuadros = 0;

    // Members would be destroyed in reverse order, connection first. The explicit resets release
    // the world before the connection, and both go before Lienzo's destructor releases the GL
    // objects.
    ~Foto()
    {
        mundo.reset();
        conexion.reset();
    }

    // The picture's overlay: the room label online, then the main menu with a fixed
    // demonstration form ("inicio"), or the game's interface when seated or duelling, or the
    // seat choice; the pause menu over it all when PAUSA is set.
    void superponer(bool inicio)
    {
        ImDrawList* fondo = ImGui::GetBackgroundDrawList();
        // Output slot for the menus. The picture mode ignores any choice made in it.
        MenuChoice nada;
        if (conexion)
            etiquetaSala(gui, fondo, conexion->clave);
        if (inicio)
        {
            // Fixed form values, so the menu pictures look the same on every run. MENSAJE is
            // optional and empty when unset.
            MenuForm demo;
            demo.nombre = "Ana";
            demo.servidor = "192.168.1.20";
            demo.mensaje = sistema::variable("MENSAJE").value_or("");
            menuPrincipal(gui, demo, nada);
        }
        else if (J::sentado(*mundo) || J::enDuelo(*mundo))
            pintarElementos(gui, fondo, elementos);
        else
            menuPuestos(gui, J::puestos(*mundo), nada);
        // Only whether PAUSA is set matters, not its value.
        if (sistema::variable("PAUSA"))
        {
            ConsultasMundo consultas(*mundo);
            EntradaInterfaz e = entradaDePausa(*mundo, conexion ? &conexion->clave : nullptr);
            e.consultas = &consultas;
            menuPausa(gui, e, nada);
        }
    }

    // Two passes: the first settles the layout, the second's output is drawn.
    void construirGui(bool inicio)
    {
        for (int pasada = 0; pasada < 2; pasada++)
        {
            ImGuiIO& io = ImGui::GetIO();
            // Set again on each pass because NewFrame reads the display size and delta time. Both
            // passes lay out the same overlay, so the second pass draws a layout the first one has
            // already settled.
            io.DisplaySize = ImVec2(float(kAncho), float(kAlto));
            io.DeltaTime = kPaso;
            ImGui_ImplOpenGL3_NewFrame();
            ImGui::NewFrame();
            superponer(inicio);
            ImGui::Render();
        }
    }

    // One world step with the picture mode's fixed input, its records and crowd applied.
    bool avanzar(std::string& error)
    {
        // Each step starts from an empty record list, so aplicarPiezas sees only this step's
        // records.
        paso.piezas.clear();
        if (conexion)
        {
            // Fixed input: 0 on the first axis and -0.6 on the second, the same as the offline
            // path below.
            if (!pasoEnLinea(*mundo, *conexion, kPaso, 0, -0.6, lotes, paso, error))
                return false;
        }
        else if (!J::paso(*mundo, kPaso, 0, -0.6, nullptr, paso, error))
            return false;
        aplicarPiezas(*escena, paso.piezas);
        // The crowd list goes to the scene only when tomarPublico reports a new one. Otherwise
        // nullptr is passed, along with the crowd state.
        bool nuevo = tomarPublico(*mundo, publico);
        actualizarPublico(*escena, nuevo ? &publico : nullptr, leerEstadoPublico(*mundo));
        std::vector<Emisor> emisores = J::humos(*mundo);
        std::vector<PeticionConfeti> confeti = mundo->tomarConfeti();
        pasoParticulas(*escena, kPaso, confeti, emisores);
        // Counts only steps that succeeded. A failed step returns before this point.
        cuadros++;
        return true;
    }

    bool dibujar(std::string& error)
    {
        // Scene time is steps times kPaso, for example 150 steps → 2.5 s.
        return pintor->dibujar(*escena, paso.camara, float(cuadros) * kPaso, destino->fbo(), kAncho, kAlto, error);
    }
};

} // namespace

// Builds the pause menu's input with fixed volume 0.8 and detail 3. Pictures therefore show these
// values whatever the player's settings are.
EntradaInterfaz entradaDePausa(ScriptHost& mundo, const std::string* sala)
{
    EntradaInterfaz e;
    e.volumen = 0.8f;
    e.detalle = 3;
    e.pausado = true;
    // As the frame loop does: the seat decides "Cambiar de puesto", the room its lines.
    e.sentado = J::sentado(mundo);
    e.tieneControles = e.sentado || J::enDuelo(mundo);
    if (sala)
        e.sala = *sala;
    e.controles = seccionesControles();
    return e;
}

// Detail level from DETALLE, read as unsigned with limit 255. For example "2" → 2. When the
// variable is unset, or leerSinSigno rejects it, the level is 3.
uint8_t detalleDelEntorno()
{
    std::optional<std::string> v = sistema::variable("DETALLE");
    if (!v)
        return 3;
    std::optional<uint64_t> n = texto::leerSinSigno(*v, 255);
    return n ? uint8_t(*n) : 3;
}

// Arguments are folder, start and moments. A start of "inicio" draws the main menu overlay and "-"
// leaves the player unseated. Any other start is a seat name passed to J::sentarse.
int modoFoto(const std::vector<std::string>& args)
{
    if (args.size() < 2)
    {
        fmt::print(stderr, "uso: zevozuv --foto carpeta inicio momento[:código]...\n");
        return 1;
    }
    const std::string& carpeta = args[0];
    const std::string& inicio = args[1];

    std::error_code ec;
    std::filesystem::create_directories(sistema::ruta(carpeta), ec);
    if (ec)
        return fatal("carpeta", ec.message());

    Foto f;
    std::string error;
    // Presence of CON_GPU picks the hardware context; otherwise abrir is asked for a software one.
    // It also enables the timing block at the end.
    bool conGpu = sistema::variable("CON_GPU").has_value();
    const char* etiqueta = "";
    if (!f.abrir(!conGpu, kAncho, kAlto, etiqueta, error))
        return fatal(etiqueta, error);

    if (std::optional<std::string> servidor = sistema::variable("EN_LINEA"))
    {
        std::optional<std::string> clave = sistema::variable("CLAVE");
        // Without CLAVE a null key is passed to conectar.
        f.conexion = conectar(*servidor, clave ? &*clave : nullptr, "Foto", error);
        if (!f.conexion)
            return fatal("conectar", error);
        fmt::print("sala {}\n", f.conexion->clave);
        // The online world boots from the room's first batch and this client's id, not from a
        // local start.
        f.mundo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
        if (!f.mundo || !f.mundo->arrancarEnLinea(f.conexion->primerLote, f.conexion->id, error))
            return fatal("arranque en línea", error);
    }
    else
    {
        f.mundo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
        if (!f.mundo || !f.mundo->arrancar(error))
            return fatal("arranque", error);
    }
    if (inicio != "inicio" && inicio != "-")
        J::sentarse(*f.mundo, inicio);

    std::vector<uint8_t> rgba;
    // One picture per moment. The k-th moment, counting from 0, is written as "k.png", for example
    // the third as "2.png".
    for (size_t k = 0; k + 2 < args.size(); k++)
    {
        const std::string& arg = args[k + 2];
        // The text before ':' is the time in seconds. The text after it is code probed in the
        // world, with its output printed. For example "12.5:return 1" probes first and then
        // targets cuadrosDe(12.5) = 750 steps.
        size_t dos = arg.find(':');
        std::optional<double> segundos = texto::leerDoble(arg.substr(0, dos));
        if (!segundos)
            return fatal("segundo", "no es un número: " + arg.substr(0, dos));
        uint32_t objetivo = cuadrosDe(*segundos);
        if (dos != std::string::npos)
        {
            std::string t;
            // The probe runs before stepping, so it sees the world as the previous moment left it.
            if (!f.mundo->sondear(arg.substr(dos + 1), t))
                return fatal("código", t);
            fmt::print("{}\n", t);
        }
        // Pictures never go back in time: a moment already passed is taken at once.
        while (f.cuadros < objetivo)
            if (!f.avanzar(error))
                return fatal("paso", error);
        // The interface elements are computed after stepping, from the state the picture shows.
        if (!J::interfaz(*f.mundo, kAncho, kAlto, f.elementos, error))
            return fatal("interfaz", error);

        f.construirGui(inicio == "inicio");

        // This timing covers drawing, the GUI, readback and PNG writing, but not the steps.
        double t0 = sistema::segundosMonotonos();
        if (!f.dibujar(error))
            return fatal("dispositivo", error);
        // The GUI is drawn into the same target after the scene, so it lands on top of it.
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        f.destino->leer(rgba);
        // A GL error from the drawing or the readback fails the picture.
        if (glGetError() != GL_NO_ERROR)
            return fatal("leer", "la imagen no se pudo leer");
        std::string ruta = fmt::format("{}/{}.png", carpeta, k);
        // Every FalloPng value maps to its own label. Only Ninguno continues.
        switch (escribirPng(sistema::ruta(ruta), kAncho, kAlto, rgba, error))
        {
        case FalloPng::Ninguno: break;
        case FalloPng::Archivo: return fatal("archivo", error);
        case FalloPng::Codificar: return fatal("png", error);
        }
        std::string fase = J::fase(*f.mundo);
        float ms = float((sistema::segundosMonotonos() - t0) * 1000.0);
        fmt::print("{}: {} {:.0f} ms, {} sólidas, {} claras, {} elementos\n", ruta, fase, ms,
                   f.escena->listas.numSolidas(), f.escena->listas.numClaras(), f.elementos.size());
        std::fflush(stdout);
    }

    // Draws the last scene 60 more times. soloDibujo is the CPU time to submit the draws;
    // conEspera also waits on glFinish for the card to finish. Both are divided by 60 to give
    // per-frame times.
    if (conGpu)
    {
        double t0 = sistema::segundosMonotonos();
        for (int i = 0; i < 60; i++)
            if (!f.dibujar(error))
                return fatal("dispositivo", error);
        double soloDibujo = sistema::segundosMonotonos() - t0;
        glFinish();
        double conEspera = sistema::segundosMonotonos() - t0;
        fmt::print("por cuadro: {:.2f} ms con la tarjeta, {:.2f} ms de procesador\n", conEspera * 1000 / 60,
                   soloDibujo * 1000 / 60);
    }
    // The exit status is 1 if the world recorded any failures, even when every picture was
    // written.
    return f.mundo->fallos().empty() ? 0 : 1;
}
