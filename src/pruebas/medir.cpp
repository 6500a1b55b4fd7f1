// "--medir [rol]": the match drawn offscreen at 1920 x 1080 through all its stages, with a table
// of where each frame's time goes.
#include "pruebas/pruebas.hpp"

#include "escena/escena.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "interfaz/interfaz.hpp"
#include "pintor/contexto.hpp"
#include "pintor/gl.hpp"
#include "pintor/pintor.hpp"
#include "pruebas/lienzo.hpp"
#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <fmt/core.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace {

// Full-HD target with 60 measured frames per stage. The averages divide by kMedidos.
constexpr int kAncho = 1920, kAlto = 1080;
constexpr float kPaso = 1.0f / 60.0f;
constexpr uint32_t kMedidos = 60;

int fatal(const char* etiqueta, const std::string& error)
{
    fmt::print(stderr, "{}: {}\n", etiqueta, error);
    return 1;
}

struct Etapa {
    const char* etiqueta;
    // Null means the stage keeps running from where the previous one left off.
    const char* destino; // J.depurar's target first, or none
};

// Stages run in order. A "+N" label adds N seconds in the current phase with no jump; other stages
// warm up for 240 frames before measuring.
constexpr Etapa kEtapas[] = {
    {"espera", nullptr},    {"tanques", "tanques"}, {"tanques+40", nullptr},
    {"zords", "zords"},     {"zords+30", nullptr},  {"robots", "robots"},
    {"robots+40", nullptr}, {"duelo", "duelo"},     {"fin", "fin"},
};

// Time sums of the measured frames of one stage, in nanoseconds.
struct Sumas {
    // One total per table column. procesador is the CPU share of pinta. registros totals the part
    // records.
    uint64_t reglas = 0, letre = 0, aplica = 0, partic = 0, gui = 0, pinta = 0, procesador = 0;
    uint64_t registros = 0;
};

// Everything the run owns; the world goes before the drawing.
struct Medida : Lienzo {
    std::unique_ptr<ScriptHost> mundo;
    Escena escena;
    Paso paso;
    std::vector<ElementoInterfaz> elementos;
    std::vector<Espectador> publico;

    void aplicarPublico()
    {
        bool nuevo = tomarPublico(*mundo, publico);
        actualizarPublico(escena, nuevo ? &publico : nullptr, leerEstadoPublico(*mundo));
    }
};

// Presses and releases a key in the same frame.
void tocar(ScriptHost& h, const char* tecla)
{
    J::tecla(h, tecla, "Keyboard", true);
    J::tecla(h, tecla, "Keyboard", false);
}

} // namespace

// Warm-up length for a stage label. For example "zords+30" → 30 s → 1800 frames, and a label with
// no '+' → 240. An unreadable number after '+' gives nullopt.
std::optional<uint32_t> cuadrosDeCalentamiento(std::string_view etiqueta)
{
    size_t mas = etiqueta.find('+');
    if (mas == std::string_view::npos)
        return 240;
    std::optional<double> segundos = texto::leerDoble(etiqueta.substr(mas + 1));
    if (!segundos)
        return std::nullopt;
    return cuadrosDe(*segundos);
}

// Column widths match those of filaMedida, so the rows line up under this header.
std::string cabeceraMedida()
{
    return fmt::format("{:11} {:>6} {:>6} {:>6} {:>6} {:>6} {:>6} {:>6} {:>7} {:>6} {:>6}\n", "fase", "reglas", "letre",
                       "aplica", "partic", "prepar", "gui", "pinta", "total", "piezas", "cambia");
}

std::string filaMedida(std::string_view etiqueta, const TiemposMedidos& t, uint32_t piezas, uint64_t cambia,
                       std::string_view fase)
{
    // prepar is always printed as 0 and adds nothing to the total.
    const float prepar = 0;
    // procesador is left out of the total because it is already part of pinta.
    float total = t.reglas + t.letre + t.aplica + t.partic + prepar + t.gui + t.pinta;
    return fmt::format("{:11} {:6.2f} {:6.2f} {:6.2f} {:6.2f} {:6.2f} {:6.2f} {:6.2f} {:7.2f} {:6} {:6}   ({} fase, "
                       "pinta en procesador {:.2f})\n",
                       etiqueta, t.reglas, t.letre, t.aplica, t.partic, prepar, t.gui, t.pinta, total, piezas, cambia,
                       fase, t.procesador);
}

int modoMedir(const std::string& rol)
{
    Medida m;
    std::string error;
    const char* etiqueta = "";
    if (!m.abrir(false, kAncho, kAlto, etiqueta, error))
        return fatal(etiqueta, error);

    m.mundo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    if (!m.mundo || !m.mundo->arrancar(error))
        return fatal("arranque", error);
    ScriptHost& h = *m.mundo;
    // The first step runs with no input, so the scene and crowd have content before the stages
    // start.
    J::sentarse(h, rol);
    if (!J::paso(h, kPaso, 0, 0, nullptr, m.paso, error))
        return fatal("paso", error);
    aplicarPiezas(m.escena, m.paso.piezas);
    m.aplicarPublico();

    fmt::print("{}", cabeceraMedida());
    std::fflush(stdout);
    // Presence of PERFIL turns on the world's profiler from each stage's first measured frame and
    // prints its report after the stage.
    const bool perfil = sistema::variable("PERFIL").has_value();

    for (const Etapa& etapa : kEtapas)
    {
        std::optional<uint32_t> calentar = cuadrosDeCalentamiento(etapa.etiqueta);
        if (!calentar)
            return fatal("calentamiento", fmt::format("no es un número: {}", etapa.etiqueta));
        if (etapa.destino)
            J::depurar(h, etapa.destino);
        Sumas s;
        // Past the measured frames the count would wrap; no stage comes near it.
        const uint64_t cuadros = uint64_t(*calentar) + kMedidos;
        for (uint64_t j = 0; j < cuadros; j++)
        {
            // Warm-up frames step the world and scene but skip the GUI and drawing.
            const bool medido = j >= *calentar;
            if (perfil && j == *calentar)
                h.sondear("return J.perfil(true)");

            double t0 = sistema::segundosMonotonos();
            if (!J::paso(h, kPaso, 0, -0.6, nullptr, m.paso, error))
                return fatal("paso", error);
            double t1 = sistema::segundosMonotonos();
            // Every 20th frame taps the keys between t1 and t2. That span belongs to no column.
            if (j % 20 == 0)
                for (const char* tecla : {"Q", "E", "Space", "F"})
                    tocar(h, tecla);
            double t2 = sistema::segundosMonotonos();
            if (!J::interfaz(h, kAncho, kAlto, m.elementos, error))
                return fatal("interfaz", error);
            J::sonidos(h);
            std::vector<Emisor> emisores = J::humos(h);
            double t3 = sistema::segundosMonotonos();
            aplicarPiezas(m.escena, m.paso.piezas);
            m.aplicarPublico();
            double t4 = sistema::segundosMonotonos();
            std::vector<PeticionConfeti> confeti = h.tomarConfeti();
            pasoParticulas(m.escena, kPaso, confeti, emisores);
            double t5 = sistema::segundosMonotonos();
            if (!medido)
                continue;

            ImGuiIO& io = ImGui::GetIO();
            io.DisplaySize = ImVec2(float(kAncho), float(kAlto));
            io.DeltaTime = kPaso;
            ImGui_ImplOpenGL3_NewFrame();
            ImGui::NewFrame();
            pintarElementos(m.gui, ImGui::GetBackgroundDrawList(), m.elementos);
            ImGui::Render();
            double t6 = sistema::segundosMonotonos();
            // Scene time comes from the in-stage frame index, so it restarts at 0 for each stage.
            if (!m.pintor->dibujar(m.escena, m.paso.camara, float(j) / 60.0f, m.destino->fbo(), kAncho, kAlto, error))
                return fatal("dispositivo", error);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            double t7 = sistema::segundosMonotonos();
            // glFinish puts the GPU's work inside pinta (t6 to t8). procesador stops at t7, before
            // the wait.
            glFinish();
            if (GLenum e = glGetError(); e != GL_NO_ERROR)
                return fatal("esperar", fmt::format("error de OpenGL 0x{:x}", unsigned(e)));
            double t8 = sistema::segundosMonotonos();

            s.reglas += nanosEntre(t0, t1);
            // letre spans the interface, the sounds and the smoke query.
            s.letre += nanosEntre(t2, t3);
            s.aplica += nanosEntre(t3, t4);
            s.partic += nanosEntre(t4, t5);
            s.gui += nanosEntre(t5, t6);
            s.pinta += nanosEntre(t6, t8);
            s.procesador += nanosEntre(t6, t7);
            s.registros += m.paso.piezas.size();
        }

        // Averages in milliseconds per measured frame, for example a total of 120,000,000 ns → 120
        // ms / 60 = 2 ms.
        auto media = [](uint64_t ns) { return milisegundos(ns) / float(kMedidos); };
        TiemposMedidos t{media(s.reglas), media(s.letre),  media(s.aplica),    media(s.partic),
                         media(s.gui),    media(s.pinta), media(s.procesador)};
        // The pieces column is the scene's list sizes at the end of the stage. cambia is the
        // average number of records per measured frame.
        uint32_t piezas = m.escena.listas.numSolidas() + m.escena.listas.numClaras();
        fmt::print("{}", filaMedida(etapa.etiqueta, t, piezas, s.registros / kMedidos, J::fase(h)));
        if (perfil)
        {
            std::string texto;
            if (!h.sondear("return J.perfil()", texto))
                texto.clear();
            fmt::print("{}\n", texto);
        }
        std::fflush(stdout);
        // A pause between stages.
        sistema::dormir(0.5);
    }
    // Prints the failure count but returns 0 either way.
    fmt::print("{} fallos\n", h.cuentaFallos());
    std::fflush(stdout);
    return 0;
}
