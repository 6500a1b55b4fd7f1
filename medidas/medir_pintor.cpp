// Benchmark of the renderer, drawn offscreen at 1280 x 720 on each detail level. Prints the
// median per frame of applying the records, crowd and particles, of the scene extraction and of
// the drawing (until the device has finished; also as processor time of the whole process, which
// holds the software rasteriser's threads and is steadier on a busy machine), and the frames per
// second extraction and drawing together would allow. Then, on as many
// more frames, the median of each pass on its own, with the device finishing between passes, on
// the wall clock and in processor time. Figures, not a test.
//
//     medir_pintor [--mundo | --robots] [cuadros] [carpeta]
//
// By default on a synthetic arena: a stadium with its crowd, two welded ships and two welded
// robots, lava, see-through parts and particles. With --mundo on the game's offline world, seated
// as "Combate", after two seconds of play; with --robots seated as "Capitan" in the giant robots'
// fight, after three seconds of it. The world's random draws are seeded, so every run and every
// build draws the same frames. The folder, when given, gets one PNG per level.
#include "escena/escena.hpp"
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"
#include "pintor/contexto.hpp"
#include "pintor/pintor.hpp"
#include "pintor/png.hpp"
#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <epoxy/gl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kAncho = 1280, kAlto = 720;
constexpr float kPi = 3.14159265f;

struct Arena {
    std::vector<RegistroPieza> piezas;
    std::vector<Espectador> publico;
    std::vector<uint32_t> raices; // ship and robot roots, moved every frame
    uint32_t siguiente = 1;
};

RegistroPieza& nueva(Arena& a, uint8_t forma, float x, float y, float z, float sx, float sy, float sz, float r,
                     float g, float b, uint8_t material = kMaterialNormal, uint32_t padre = 0)
{
    RegistroPieza p;
    p.numero = a.siguiente++;
    p.forma = forma;
    p.material = material;
    p.sombra = true;
    p.opacidad = 1;
    p.color[0] = r, p.color[1] = g, p.color[2] = b;
    p.tamano[0] = sx, p.tamano[1] = sy, p.tamano[2] = sz;
    p.padreSoldado = padre;
    p.posicion[0] = x, p.posicion[1] = y, p.posicion[2] = z;
    p.derecha[0] = 1;
    p.arriba[1] = 1;
    a.piezas.push_back(p);
    return a.piezas.back();
}

// Stands a cylinder (axis X) upright.
void derecho(RegistroPieza& p)
{
    p.derecha[0] = 0, p.derecha[1] = 1, p.derecha[2] = 0;
    p.arriba[0] = 1, p.arriba[1] = 0, p.arriba[2] = 0;
}

// Faces the centre: right along the ring, up, back pointing out.
void mirarAlCentro(RegistroPieza& p, float angulo)
{
    p.derecha[0] = -std::sin(angulo), p.derecha[1] = 0, p.derecha[2] = std::cos(angulo);
}

// A welded body: a root part and `partes` parts in chains of up to four links.
void cuerpoSoldado(Arena& a, float x, float y, float z, int partes, float escala, float r, float g, float b)
{
    uint32_t raiz = nueva(a, 0, x, y, z, 6 * escala, 4 * escala, 10 * escala, r, g, b, kMaterialMetal).numero;
    a.raices.push_back(raiz);
    uint32_t padre = raiz;
    for (int i = 0; i < partes; i++)
    {
        if (i % 4 == 0)
            padre = raiz;
        float dx = float((i * 37) % 11 - 5) * escala, dy = float((i * 13) % 7 - 3) * escala,
              dz = float((i * 29) % 13 - 6) * escala;
        uint8_t forma = uint8_t(i % 3 == 0 ? 1 : i % 5 == 0 ? 2 : i % 7 == 0 ? 3 : 0);
        uint8_t material = i % 9 == 0 ? kMaterialNeon : i % 4 == 0 ? kMaterialMetal : kMaterialNormal;
        padre = nueva(a, forma, dx * 0.6f, dy * 0.6f, dz * 0.6f, 1.5f * escala, 1.2f * escala, 1.8f * escala, r * 0.8f,
                      g * 0.8f, b, material, padre)
                    .numero;
    }
}

Arena construirArena()
{
    Arena a;
    // Floor tiles and the lava pool in the middle.
    for (int i = -10; i < 10; i++)
        for (int j = -10; j < 10; j++)
            nueva(a, 0, i * 20.0f + 10, -0.5f, j * 20.0f + 10, 20, 1, 20, 0.35f, 0.33f, 0.32f, kMaterialRugoso);
    RegistroPieza& lava = nueva(a, 2, 0, 0.05f, 0, 0.2f, 70, 70, 1, 0.3f, 0.1f, kMaterialLava);
    lava.sombra = false;
    derecho(lava);

    // Stands: six rows of wedges round the ring, a wall and neon strips, and the crowd on them.
    const int kSectores = 120;
    for (int s = 0; s < kSectores; s++)
    {
        float ang = 2 * kPi * s / kSectores;
        float c = std::cos(ang), sn = std::sin(ang);
        for (int fila = 0; fila < 6; fila++)
        {
            float radio = 160.0f + fila * 6;
            RegistroPieza& w = nueva(a, 3, c * radio, 2.0f + fila * 3, sn * radio, 8.5f, 3, 6, 0.45f, 0.42f, 0.5f,
                                     kMaterialRugoso);
            mirarAlCentro(w, ang);
        }
        RegistroPieza& muro = nueva(a, 0, c * 155, 3, sn * 155, 8.5f, 6, 1.5f, 0.2f, 0.22f, 0.3f, kMaterialMetal);
        mirarAlCentro(muro, ang);
        RegistroPieza& tira = nueva(a, 0, c * 154, 5.8f, sn * 154, 8.5f, 0.4f, 0.3f, 0.2f, 0.6f, 1.0f, kMaterialNeon);
        mirarAlCentro(tira, ang);
        for (int fila = 0; fila < 6; fila++)
            for (int k = 0; k < 2; k++)
            {
                float a2 = ang + (k - 0.5f) * 0.02f;
                float radio = 160.0f + fila * 6;
                Espectador p;
                p.ritmo = 2 + float((s + fila) % 5) * 0.3f;
                p.fase = float(s * 7 + fila * 3 + k);
                p.angulo = a2 * 180 / kPi;
                p.bando = uint8_t(s < kSectores / 2 ? 1 : 2);
                float bx = std::cos(a2) * radio, bz = std::sin(a2) * radio, by = 5.5f + fila * 3;
                float base[9] = {bx, by, bz, -std::sin(a2), 0, std::cos(a2), 0, 1, 0};
                std::copy(base, base + 9, p.base);
                float colores[2][3] = {{0.8f, 0.2f, 0.2f}, {0.2f, 0.3f, 0.9f}};
                const float* col = colores[p.bando - 1];
                uint32_t cuerpo = nueva(a, 0, bx, by, bz, 1.2f, 2, 0.8f, col[0], col[1], col[2]).numero;
                uint32_t cabeza = nueva(a, 1, bx, by + 1.6f, bz, 1, 1, 1, 0.9f, 0.75f, 0.6f).numero;
                uint32_t brazo = nueva(a, 0, bx, by, bz, 0.4f, 1.6f, 0.4f, col[0], col[1], col[2]).numero;
                PiezaEspectador pz[3] = {};
                pz[0].numero = cuerpo;
                pz[1].numero = cabeza;
                pz[1].marco[1] = 1.6f;
                pz[2].numero = brazo;
                pz[2].brazo = true;
                pz[2].marco[0] = 0.8f;
                for (PiezaEspectador& q : pz)
                {
                    q.marco[3] = 1, q.marco[7] = 1;
                    p.piezas.push_back(q);
                }
                a.publico.push_back(p);
            }
    }

    // Pillars, glass panels and the force-field dome.
    for (int i = 0; i < 40; i++)
    {
        float ang = 2 * kPi * i / 40;
        derecho(nueva(a, 2, std::cos(ang) * 130, 10, std::sin(ang) * 130, 20, 3, 3, 0.5f, 0.5f, 0.55f, kMaterialMetal));
        RegistroPieza& vidrio =
            nueva(a, 0, std::cos(ang) * 120, 4, std::sin(ang) * 120, 10, 8, 0.3f, 0.6f, 0.8f, 1, kMaterialVidrio);
        vidrio.opacidad = 0.45f;
        mirarAlCentro(vidrio, ang);
    }
    nueva(a, 1, 0, 0, 0, 240, 120, 240, 0.4f, 0.6f, 1, kMaterialCampo).opacidad = 0.6f;

    // Both ships and both robots.
    cuerpoSoldado(a, -60, 30, 0, 500, 1.0f, 0.3f, 0.5f, 0.9f);
    cuerpoSoldado(a, 60, 30, 0, 500, 1.0f, 0.9f, 0.4f, 0.3f);
    cuerpoSoldado(a, -25, 18, -40, 300, 2.0f, 0.7f, 0.7f, 0.75f);
    cuerpoSoldado(a, 25, 18, 40, 300, 2.0f, 0.75f, 0.7f, 0.7f);
    return a;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Pasos {
    double sombra, solidas, cielo, claras, resolver, brillo, final, total;
};

// One frame's passes, in milliseconds, onto the lists of each pass and of their sum.
void anotar(const TiemposPasos& t, std::vector<double> (&cuenta)[8])
{
    double v[7] = {t.sombra, t.solidas, t.cielo, t.claras, t.resolver, t.brillo, t.final};
    double suma = 0;
    for (int i = 0; i < 7; i++)
    {
        cuenta[i].push_back(v[i] * 1000);
        suma += v[i] * 1000;
    }
    cuenta[7].push_back(suma);
}

Pasos medianas(std::vector<double> (&cuenta)[8])
{
    return {mediana(cuenta[0]), mediana(cuenta[1]), mediana(cuenta[2]), mediana(cuenta[3]),
            mediana(cuenta[4]), mediana(cuenta[5]), mediana(cuenta[6]), mediana(cuenta[7])};
}

void imprimirPasos(const char* titulo, const Pasos (&pasos)[3])
{
    fmt::print("{}\n", titulo);
    fmt::print("{:8} {:>8} {:>8} {:>8} {:>8} {:>8} {:>8} {:>8} {:>8}\n", "detalle", "sombra", "sólidas", "cielo",
               "claras", "resolver", "brillo", "final", "suma");
    for (int d = 0; d < 3; d++)
    {
        const Pasos& p = pasos[d];
        fmt::print("{:8} {:8.2f} {:8.2f} {:8.2f} {:8.2f} {:8.2f} {:8.2f} {:8.2f} {:8.2f}\n", d + 1, p.sombra, p.solidas,
                   p.cielo, p.claras, p.resolver, p.brillo, p.final, p.total);
    }
}

// The synthetic arena's motion: the welded bodies move only through their roots, the camera
// circles the centre looking down at it.
void moverArena(Arena& arena, Escena& escena, EstadoPublico& estado, const std::vector<Emisor>& emisores, int c,
                CamaraYLuz& cam)
{
    float t = c / 60.0f;
    std::vector<RegistroPieza> cambios;
    for (size_t k = 0; k < arena.raices.size(); k++)
    {
        RegistroPieza r = arena.piezas[arena.raices[k] - 1];
        float giro = t * 0.5f + float(k);
        r.posicion[1] += std::sin(t * 2 + float(k)) * 2;
        r.derecha[0] = std::cos(giro), r.derecha[2] = -std::sin(giro);
        cambios.push_back(r);
    }
    aplicarPiezas(escena, cambios);
    estado.t = t;
    actualizarPublico(escena, nullptr, estado);
    std::vector<PeticionConfeti> confeti;
    if (c % 20 == 0)
        confeti.push_back({200, {0, 20, 0}, {1, 0.8f, 0.2f}});
    pasoParticulas(escena, 1.0f / 60, confeti, emisores);

    float ang = 0.3f + t * 0.2f;
    cam.posicion[0] = std::sin(ang) * 110, cam.posicion[1] = 45, cam.posicion[2] = std::cos(ang) * 110;
    float f[3] = {-cam.posicion[0], -cam.posicion[1], -cam.posicion[2]};
    float lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& v : f)
        v /= lf;
    float der[3] = {-f[2], 0, f[0]};
    float ld = std::sqrt(der[0] * der[0] + der[2] * der[2]);
    der[0] /= ld, der[2] /= ld;
    float arr[3] = {der[1] * f[2] - der[2] * f[1], der[2] * f[0] - der[0] * f[2], der[0] * f[1] - der[1] * f[0]};
    std::copy(der, der + 3, cam.derecha);
    std::copy(arr, arr + 3, cam.arriba);
}

// One frame of the offline world, given to the scene as the frame loop does.
bool pasarMundo(ScriptHost& h, Escena& escena, Paso& paso, std::string& error, double& msMundo)
{
    double t0 = sistema::segundosMonotonos();
    if (!J::paso(h, 1.0 / 60, 0, -0.6, nullptr, paso, error))
        return false;
    std::vector<Emisor> emisores = J::humos(h);
    msMundo = (sistema::segundosMonotonos() - t0) * 1000;
    aplicarPiezas(escena, paso.piezas);
    std::vector<Espectador> publico;
    bool nuevo = tomarPublico(h, publico);
    actualizarPublico(escena, nuevo ? &publico : nullptr, leerEstadoPublico(h));
    std::vector<PeticionConfeti> confeti = h.tomarConfeti();
    pasoParticulas(escena, 1.0f / 60, confeti, emisores);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool robots = !args.empty() && args[0] == "--robots";
    bool conMundo = robots || (!args.empty() && args[0] == "--mundo");
    if (conMundo)
        args.erase(args.begin());
    int cuadros = 30;
    if (!args.empty())
    {
        std::optional<uint64_t> n = texto::leerSinSigno(args[0], 100000);
        if (!n || *n == 0)
        {
            fmt::print(stderr, "medir_pintor: el número de cuadros no vale: {}\n", args[0]);
            return 1;
        }
        cuadros = int(*n);
    }
    std::filesystem::path carpeta = args.size() > 1 ? args[1] : "";

    std::string error;
    auto contexto = ContextoSinVentana::crear(!sistema::variable("CON_GPU"), error);
    if (!contexto)
    {
        fmt::print(stderr, "medir_pintor: sin adaptador: {}\n", error);
        return 1;
    }
    auto pintor = Pintor::crear(ajustesDeDetalle(3), error);
    auto destino = pintor ? DestinoImagen::crear(kAncho, kAlto, error) : nullptr;
    if (!destino)
    {
        fmt::print(stderr, "medir_pintor: {}\n", error);
        return 1;
    }
    fmt::print("dibuja: {}\n", contexto->adaptador());

    Escena escena;
    Arena arena;
    EstadoPublico estado = {0, 0.6f, 0, 0, -100, 3};
    std::vector<Emisor> emisores(6);
    std::unique_ptr<ScriptHost> mundo;
    Paso paso;
    if (conMundo)
    {
        mundo = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
        // The rules' unseeded generators draw their seeds from math.random: a fixed seed gives
        // the same fight on every run, so that two builds draw the same frames.
        if (mundo)
            mundo->sondear("math.randomseed(20261214)");
        if (!mundo || !mundo->arrancar(error))
        {
            fmt::print(stderr, "medir_pintor: arranque: {}\n", error);
            return 1;
        }
        J::sentarse(*mundo, robots ? "Capitan" : "Combate");
        if (robots)
            J::depurar(*mundo, "robots");
        double ms;
        for (int i = 0; i < (robots ? 180 : 120); i++)
            if (!pasarMundo(*mundo, escena, paso, error, ms))
            {
                fmt::print(stderr, "medir_pintor: paso: {}\n", error);
                return 1;
            }
        size_t piezas = 0;
        for (const SlotPieza& s : escena.piezas)
            piezas += s.estado != kSlotVacio && s.color[3] > 0.01f;
        fmt::print("mundo sin conexión ({}): {} piezas visibles, {} espectadores, {} x {}, mediana de {} cuadros\n",
                   J::fase(*mundo), piezas, escena.publico.size(), kAncho, kAlto, cuadros);
    }
    else
    {
        arena = construirArena();
        aplicarPiezas(escena, arena.piezas);
        actualizarPublico(escena, &arena.publico, estado);
        for (int i = 0; i < 6; i++)
        {
            emisores[i].posicion[0] = -50.0f + 20 * i;
            emisores[i].posicion[1] = 2;
            emisores[i].fuego = i % 2 == 1;
        }
        fmt::print("arena sintética: {} piezas, {} espectadores, {} x {}, mediana de {} cuadros\n",
                   arena.piezas.size(), arena.publico.size(), kAncho, kAlto, cuadros);
    }
    fmt::print("{:8} {:>10} {:>10} {:>10} {:>10} {:>10} {:>8} {:>8}\n", "detalle", "aplica ms", "extrae ms", "dibuja ms",
               "cuadros/s", "cpu ms", "sólidas", "claras");

    Pasos pasos[3] = {}, pasosProcesador[3] = {};

    // Moves the world or the arena on to frame n and gives its camera; false after printing why.
    auto avanzar = [&](int n, CamaraYLuz& cam, double& msMundo) {
        msMundo = 0;
        if (!mundo)
        {
            moverArena(arena, escena, estado, emisores, n, cam);
            return true;
        }
        if (!pasarMundo(*mundo, escena, paso, error, msMundo))
        {
            fmt::print(stderr, "medir_pintor: paso: {}\n", error);
            return false;
        }
        cam = paso.camara;
        return true;
    };
    auto dibujar = [&](int n, const CamaraYLuz& cam) {
        if (pintor->dibujar(escena, cam, n / 60.0f, destino->fbo(), kAncho, kAlto, error))
            return true;
        fmt::print(stderr, "medir_pintor: {}\n", error);
        return false;
    };

    int c = 0;
    for (int detalle = 1; detalle <= 3; detalle++)
    {
        pintor->aplicarAjustes(ajustesDeDetalle(detalle));
        std::vector<double> aplica, extrae, dibuja, pintura, procesador;
        const int calentar = 3;
        for (int k = 0; k < calentar + cuadros; k++, c++)
        {
            double t0 = sistema::segundosMonotonos(), msMundo = 0;
            CamaraYLuz cam;
            if (!avanzar(c, cam, msMundo))
                return 1;
            double t1 = sistema::segundosMonotonos();
            std::clock_t p1 = std::clock();
            if (!dibujar(c, cam))
                return 1;
            glFinish();
            double t2 = sistema::segundosMonotonos();
            std::clock_t p2 = std::clock();
            if (k >= calentar)
            {
                procesador.push_back(1000.0 * double(p2 - p1) / CLOCKS_PER_SEC);
                aplica.push_back((t1 - t0) * 1000 - msMundo);
                extrae.push_back(pintor->segundosExtraccion() * 1000);
                dibuja.push_back((t2 - t1 - pintor->segundosExtraccion()) * 1000);
                pintura.push_back((t2 - t1) * 1000);
            }
        }
        // Frames per second the renderer alone would allow: extraction and drawing together.
        fmt::print("{:8} {:10.2f} {:10.2f} {:10.2f} {:10.1f} {:10.2f} {:8} {:8}\n", detalle, mediana(aplica),
                   mediana(extrae), mediana(dibuja), 1000 / mediana(pintura), mediana(procesador),
                   escena.listas.numSolidas(), escena.listas.numClaras());

        // The same frames again, pass by pass. The picture saved below is of the last one of them.
        pintor->cronometrarPasos(true);
        std::vector<double> cuenta[8], cuentaProcesador[8];
        for (int k = 0; k < cuadros; k++, c++)
        {
            double msMundo = 0;
            CamaraYLuz cam;
            if (!avanzar(c, cam, msMundo) || !dibujar(c, cam))
                return 1;
            anotar(pintor->tiemposPasos(), cuenta);
            anotar(pintor->tiemposProcesador(), cuentaProcesador);
        }
        pintor->cronometrarPasos(false);
        pasos[detalle - 1] = medianas(cuenta);
        pasosProcesador[detalle - 1] = medianas(cuentaProcesador);

        if (!carpeta.empty())
        {
            std::filesystem::create_directories(carpeta);
            std::vector<uint8_t> rgba;
            destino->leer(rgba);
            std::filesystem::path ruta = carpeta / fmt::format("detalle{}.png", detalle);
            if (escribirPng(ruta, kAncho, kAlto, rgba, error) != FalloPng::Ninguno)
            {
                fmt::print(stderr, "medir_pintor: {}: {}\n", ruta.string(), error);
                return 1;
            }
            fmt::print("{}\n", ruta.string());
        }
    }
    imprimirPasos("por paso, ms (mediana; el dispositivo termina entre pasos)", pasos);
    imprimirPasos("por paso, ms de procesador de todo el proceso (mediana)", pasosProcesador);
    if (mundo && !mundo->fallos().empty())
    {
        fmt::print(stderr, "medir_pintor: {} fallos en el mundo\n", mundo->cuentaFallos());
        return 1;
    }
    return 0;
}
