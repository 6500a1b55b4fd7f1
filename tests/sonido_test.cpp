#include "sonido/exportar.hpp"
#include "sonido/mezcla.hpp"
#include "sonido/salida.hpp"
#include "sonido/sintesis.hpp"

#include "guion/anfitrion.hpp"
#include "guion/archivo.hpp"
#include "guion/intercambio.hpp"
#include "sistema/sistema.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// One synthesis for all the tests that only read the bank.
const std::vector<SonidoSintetizado>& banco()
{
    static const std::vector<SonidoSintetizado> sonidos = sintetizarTodo();
    return sonidos;
}

struct CarpetaTemporal {
    fs::path ruta;
    explicit CarpetaTemporal(const char* nombre)
    {
        ruta = fs::temp_directory_path() / fmt::format("zevozuv_{}_{}", nombre, getpid());
        fs::remove_all(ruta);
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
};

std::string leer(const fs::path& ruta)
{
    std::string s;
    EXPECT_TRUE(sistema::leerArchivo(ruta, s)) << ruta;
    return s;
}

std::string leerTodo(std::FILE* f)
{
    std::string s;
    std::rewind(f);
    char trozo[4096];
    size_t n;
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0)
        s.append(trozo, n);
    return s;
}

// --- Synthesis ---

TEST(Sintesis, CadaSonidoTieneSuLargoSuPicoYSuComienzo)
{
    const auto& sonidos = banco();
    ASSERT_EQ(sonidos.size(), size_t(kCuantosSonidos));
    std::set<uint64_t> distintos;
    for (int i = 0; i < kCuantosSonidos; i++)
    {
        const FichaSonido& ficha = kFichasSonidos[i];
        const std::vector<float>& x = sonidos[i].muestras;
        SCOPED_TRACE(fmt::format("{} {}", ficha.recurso, ficha.nombre));
        EXPECT_EQ(sonidos[i].recurso, ficha.recurso);
        distintos.insert(sonidos[i].recurso);
        ASSERT_EQ(x.size(), ficha.largo);
        float pico = 0;
        bool finitos = true;
        for (float v : x)
        {
            finitos = finitos && std::isfinite(v);
            pico = std::fmax(pico, std::fabs(v));
        }
        EXPECT_TRUE(finitos);
        EXPECT_NEAR(pico, ficha.pico, ficha.pico * 2e-7f);
        if (ficha.efecto)
        {
            EXPECT_EQ(x[0], 0.0f);
            EXPECT_LT(std::fabs(x.back()), ficha.pico / 100); // faded out
        }
        else
            EXPECT_NE(x[0], 0.0f); // loops start where their end leaves off
    }
    EXPECT_EQ(distintos.size(), size_t(kCuantosSonidos));
    // The seeds are what make each crowd take different: same recipe, different seed.
    EXPECT_NE(sonidos[24].muestras, sonidos[25].muestras);
    EXPECT_NE(sonidos[25].muestras, sonidos[26].muestras);
    // Lengths that follow from the recipes rather than from the table.
    EXPECT_EQ(sonidos[28].muestras.size(), 480000u); // tanques: 128 steps of 3750
    EXPECT_EQ(sonidos[18].muestras.size(), 288000u - 32000u);
}

// A fingerprint of every sound: FNV-1a over its 16-bit samples as the exporter writes them, so
// that any change to a recipe, a seed or the order the shared generator is drawn in shows.
TEST(Sintesis, HuellaDeCadaSonido)
{
    const uint64_t huellas[kCuantosSonidos] = {
        0x071ff75c82db4d13ull, 0x7dc491661e508026ull, 0x09556042d4c49790ull,
        0x8ce68c7b7d2f8f6full, 0xa77a5e8bbe1ef8adull, 0xcc5440e226482b00ull,
        0x4c3977c1acd755d8ull, 0x13aeb6ac923024f3ull, 0xc936a9b10e90829cull,
        0x57724fdbd44f7af4ull, 0xbfbe3fbbbfc153daull, 0x02a0b5254f018df2ull,
        0x1748f45f2bd7cc31ull, 0xaab69d8574ebf913ull, 0x6f02792c2a385ae3ull,
        0x386ecc1e0c8caf38ull, 0x530ebeadec4b1759ull, 0x7c8812145102db83ull,
        0x55bb8d44b4c9bcc1ull, 0x7d86b1901f91fd03ull, 0x9ae0bbc6484c6161ull,
        0x05003761d374a4c8ull, 0x41f6e7087aa21c99ull, 0x65670e9992fd9b49ull,
        0x5feb851f61b10f27ull, 0xecd5335972301a4aull, 0x454fe7ecc166a341ull,
        0xd8c5317c5bc6be3cull, 0x759e013acfc9482cull, 0x604cd0dfa4399181ull,
        0xd5cd3a094205c1f4ull
    };
    const auto& sonidos = banco();
    ASSERT_EQ(sonidos.size(), size_t(kCuantosSonidos));
    std::string todas;
    for (int i = 0; i < kCuantosSonidos; i++)
    {
        uint64_t h = 1469598103934665603ull;
        for (float v : sonidos[i].muestras)
        {
            uint16_t m = uint16_t(muestraPcm(v));
            for (uint8_t byte : {uint8_t(m & 0xFF), uint8_t(m >> 8)})
                h = (h ^ byte) * 1099511628211ull;
        }
        todas += fmt::format("0x{:016x}ull,{}", h, i % 3 == 2 ? "\n" : " ");
        EXPECT_EQ(h, huellas[i]) << kFichasSonidos[i].nombre;
    }
    if (HasFailure())
        fmt::print("las huellas de ahora:\n{}\n", todas);
}

// The murmur's loop point is a seam of its draft: the last sample of the loop is draft sample
// 255999 and the first is draft sample 256000, so looping it plays on without a step.
TEST(Sintesis, ElMurmulloSigueSinCorteAlVolverAEmpezar)
{
    const std::vector<float>& bucle = banco()[18].muestras;
    std::vector<float> borrador = borradorMurmullo();
    ASSERT_EQ(borrador.size(), 288000u);
    const size_t N = bucle.size(), C = 32000;
    float escala = bucle[C + 1000] / borrador[C + 1000]; // the normalisation
    EXPECT_FLOAT_EQ(bucle[0], escala * borrador[N]);
    EXPECT_FLOAT_EQ(bucle[N - 1], escala * borrador[N - 1]);
    EXPECT_FLOAT_EQ(bucle[C / 2], escala * (std::sqrt(0.5f) * borrador[C / 2 + N] + std::sqrt(0.5f) * borrador[C / 2]));
    for (size_t i = C; i < N; i += 997)
        ASSERT_FLOAT_EQ(bucle[i], escala * borrador[i]) << i;
}

// A music loop wraps the notes that run past its end onto its start, so its end runs into its
// start like any two neighbouring samples: no click bigger than the steps around it.
TEST(Sintesis, LaMusicaNoSaltaAlVolverAEmpezar)
{
    for (int i = 27; i < 31; i++)
    {
        const std::vector<float>& x = banco()[i].muestras;
        SCOPED_TRACE(kFichasSonidos[i].nombre);
        const size_t N = x.size();
        double suma = 0;
        for (size_t k = 1; k < 256; k++)
            suma += (x[k] - x[k - 1]) * (x[k] - x[k - 1]) + (x[N - k] - x[N - k - 1]) * (x[N - k] - x[N - k - 1]);
        double tipico = std::sqrt(suma / 510);
        EXPECT_LE(std::fabs(x[0] - x[N - 1]), 3 * tipico);
    }
}

// --- Exporter ---

TEST(Exportar, MuestrasDeDieciseisBits)
{
    const std::pair<float, int16_t> casos[] = {
        {0.0f, 0},       {1.0f, 32767},  {-1.0f, -32767}, {0.5f, 16383}, {-0.5f, -16383}, {2.0f, 32767},
        {-7.0f, -32767}, {kInf, 32767},  {-kInf, -32767}, {kNaN, 0},     {0.99999f, 32766}, {1e-6f, 0},
    };
    for (auto [v, esperado] : casos)
        EXPECT_EQ(muestraPcm(v), esperado) << v;
}

TEST(Exportar, CabeceraCanonica)
{
    std::string wav = wavCanonico({0.0f, 1.0f, -1.0f});
    const unsigned char esperado[] = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
        16, 0, 0, 0, 1, 0, 1, 0, 0x00, 0x7D, 0, 0, 0x00, 0xFA, 0, 0, // 32000, 64000
        2, 0, 16, 0, 'd', 'a', 't', 'a', 6, 0, 0, 0,
        0, 0, 0xFF, 0x7F, 0x01, 0x80,
    };
    ASSERT_EQ(wav.size(), sizeof esperado);
    for (size_t i = 0; i < sizeof esperado; i++)
        EXPECT_EQ((unsigned char)wav[i], esperado[i]) << "byte " << i;
}

TEST(Exportar, TreintaYUnArchivosIgualesEnCadaCorrida)
{
    CarpetaTemporal a("sonidos_a"), b("sonidos_b");
    fs::path carpetaA = a.ruta / "anidada" / "mas"; // parents are created
    std::FILE* salida = std::tmpfile();
    ASSERT_TRUE(salida);
    ASSERT_EQ(exportarSonidos(carpetaA, salida), "");
    std::string lineas = leerTodo(salida);
    std::fclose(salida);
    std::FILE* nada = std::tmpfile();
    ASSERT_EQ(exportarSonidos(b.ruta, nada), "");
    std::fclose(nada);

    std::string esperadas;
    for (int i = 0; i < kCuantosSonidos; i++)
    {
        const FichaSonido& ficha = kFichasSonidos[i];
        fs::path nombre = fmt::format("{}.wav", ficha.recurso);
        std::string archivo = leer(carpetaA / nombre);
        SCOPED_TRACE(nombre.string());
        EXPECT_EQ(archivo, leer(b.ruta / nombre));
        ASSERT_EQ(archivo.size(), 44 + 2 * size_t(ficha.largo));
        EXPECT_EQ(archivo, wavCanonico(banco()[i].muestras)); // the same samples as in the game
        // Peak of the 16-bit data: the target level, truncated.
        int pico = 0;
        for (size_t k = 44; k < archivo.size(); k += 2)
        {
            int16_t v = int16_t(uint16_t((unsigned char)archivo[k]) | uint16_t((unsigned char)archivo[k + 1]) << 8);
            pico = std::max(pico, std::abs(int(v)));
        }
        EXPECT_NEAR(pico, int(ficha.pico * 32767), 1);
    }
    int archivos = 0;
    for (auto& e : fs::directory_iterator(carpetaA))
        archivos += e.is_regular_file();
    EXPECT_EQ(archivos, kCuantosSonidos);

    // One line per file, in table order: the asset number and the tenths of a second.
    const char* primeras = "9113811160 0.5 s\n9116709512 0.6 s\n9116225257 0.3 s\n9114446277 0.9 s\n";
    EXPECT_EQ(lineas.substr(0, std::strlen(primeras)), primeras);
    EXPECT_NE(lineas.find("\n9120728815 0.4 s\n"), std::string::npos); // 0.35 s rounds up
    EXPECT_NE(lineas.find("\n1837262453 20.0 s\n"), std::string::npos);
    EXPECT_NE(lineas.find("\n1843367535 13.5 s\n"), std::string::npos);
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), '\n'), kCuantosSonidos);
}

TEST(Exportar, FallosDeCarpetaYDeEscritura)
{
    CarpetaTemporal t("sonidos_fallo");
    fs::create_directories(t.ruta);
    // A folder that cannot be made: its parent is a file.
    ASSERT_TRUE(sistema::escribirAtomico(t.ruta / "archivo", "x"));
    std::string error = exportarSonidos(t.ruta / "archivo" / "sonidos", stdout);
    EXPECT_EQ(error.rfind("carpeta", 0), 0u) << error;
    error = exportarSonidos(t.ruta / "archivo", stdout);
    EXPECT_EQ(error.rfind("carpeta", 0), 0u) << error;

    // A file that cannot be written: a folder already holds its name.
    fs::create_directories(t.ruta / "sonidos" / fmt::format("{}.wav", kFichasSonidos[2].recurso));
    std::FILE* salida = std::tmpfile();
    error = escribirSonidos(t.ruta / "sonidos", banco(), salida);
    EXPECT_EQ(error.rfind("escribir", 0), 0u) << error;
    // It stops there: the two files before it were written and reported, nothing after.
    std::string lineas = leerTodo(salida);
    std::fclose(salida);
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), '\n'), 2);
    EXPECT_FALSE(fs::exists(t.ruta / "sonidos" / fmt::format("{}.wav", kFichasSonidos[3].recurso)));
}

// --- Mixer ---

constexpr uint64_t kUno = 1;      // constant 1.0, 100000 samples: output is tanh(gain)
constexpr uint64_t kCorto = 2;    // 1000 samples, value = index / 1000
constexpr uint64_t kDiez = 3;     // 10 samples
constexpr uint64_t kAusente = 99; // never in the bank

struct Banco {
    Mezcla mezcla;
    Banco()
    {
        mezcla.guardarEnBanco(kUno, std::make_shared<const std::vector<float>>(100000, 1.0f));
        std::vector<float> rampa(1000);
        for (int i = 0; i < 1000; i++)
            rampa[i] = float(i) / 1000;
        mezcla.guardarEnBanco(kCorto, std::make_shared<const std::vector<float>>(std::move(rampa)));
        mezcla.guardarEnBanco(kDiez, std::make_shared<const std::vector<float>>(10, 0.5f));
    }
};

SonidoSonando pedido(uint32_t numero, uint64_t recurso, uint32_t veces = 1, bool enBucle = false, float volumen = 1,
                     float velocidad = 1)
{
    SonidoSonando p;
    p.numero = numero;
    p.recurso = recurso;
    p.vecesTocado = veces;
    p.enBucle = enBucle;
    p.volumen = volumen;
    p.velocidad = velocidad;
    return p;
}

SonidoSonando situado(SonidoSonando p, float x, float y, float z)
{
    p.situado = true;
    p.posicion[0] = x;
    p.posicion[1] = y;
    p.posicion[2] = z;
    return p;
}

bool bloqueFinito(const float* b)
{
    for (int i = 0; i < kMuestrasPorBloque; i++)
        if (!std::isfinite(b[i]))
            return false;
    return true;
}

struct CasoGanancia {
    const char* que;
    SonidoSonando p;
    float izquierda, derecha;
};

// The gains of a one-shot land at once, so the first frame of the block shows them.
TEST(Mezcla, GananciasPorDistanciaYPaneo)
{
    const float a290 = 60.0f / 290.0f * (1 - 230.0f / 460.0f);
    const CasoGanancia casos[] = {
        {"sin lugar", pedido(1, kUno, 1, false, 0.5f), 0.5f, 0.5f},
        {"a 60 delante", situado(pedido(1, kUno), 0, 0, -60), 1, 1},
        {"a 290 detrás", situado(pedido(1, kUno), 0, 0, 290), a290, a290},
        {"a 290 arriba", situado(pedido(1, kUno), 0, 290, 0), a290, a290},
        {"a 520", situado(pedido(1, kUno), 0, 0, 520), 0, 0},
        {"a 5000", situado(pedido(1, kUno), 0, 0, 5000), 0, 0},
        {"a 60 a la derecha", situado(pedido(1, kUno), 60, 0, 0), 0.4f, 1.6f},
        {"a 60 a la izquierda", situado(pedido(1, kUno), -60, 0, 0), 1.6f, 0.4f},
        {"a 290 a la derecha", situado(pedido(1, kUno), 290, 0, 0), a290 * 0.4f, a290 * 1.6f},
        {"encima del oyente", situado(pedido(1, kUno), 0, 0, 0), 1, 1},
        {"a 1 a la derecha", situado(pedido(1, kUno), 1, 0, 0), 1, 1},
        {"a 2 a la derecha", situado(pedido(1, kUno), 2, 0, 0), 0.4f, 1.6f},
        {"posición NaN", situado(pedido(1, kUno), kNaN, 0, 0), 0, 0},
        {"posición infinita", situado(pedido(1, kUno), 0, -kInf, 0), 0, 0},
        {"lejísimos", situado(pedido(1, kUno), 3e38f, 3e38f, 3e38f), 0, 0},
        {"volumen NaN", pedido(1, kUno, 1, false, kNaN), 0, 0},
        {"volumen infinito", pedido(1, kUno, 1, false, kInf), 0, 0},
        {"volumen enorme", pedido(1, kUno, 1, false, 1e30f), kVolumenMaximo, kVolumenMaximo},
        {"volumen negativo", pedido(1, kUno, 1, false, -3), 0, 0},
    };
    for (const CasoGanancia& c : casos)
    {
        SCOPED_TRACE(c.que);
        Banco b;
        Oyente oyente; // at the origin, right axis +X
        b.mezcla.actualizar({c.p}, oyente, 1.0f);
        Voz v;
        ASSERT_TRUE(b.mezcla.copiaVoz(1, v)); // silent or not, it is a voice
        EXPECT_NEAR(v.objetivoIzquierda, c.izquierda, 1e-5f);
        EXPECT_NEAR(v.objetivoDerecha, c.derecha, 1e-5f);
        float bloque[kMuestrasPorBloque];
        b.mezcla.mezclarBloque(bloque);
        ASSERT_TRUE(bloqueFinito(bloque));
        EXPECT_NEAR(bloque[0], std::tanh(c.izquierda), 1e-5f);
        EXPECT_NEAR(bloque[1], std::tanh(c.derecha), 1e-5f);
        EXPECT_EQ(b.mezcla.cuantasVoces(), 1u); // a listed voice is never dropped, even silent
    }
}

TEST(Mezcla, VolumenMaestroYPausa)
{
    Banco b;
    CamaraYLuz camara;
    camara.posicion[0] = 100; // the listener moves with the camera
    SonidoSonando p = situado(pedido(1, kUno), 160, 0, 0);
    Voz v;
    b.mezcla.cadaCuadro({p}, camara, 0.8f, false);
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_NEAR(v.objetivoIzquierda, 0.8f * 0.4f, 1e-6f);
    EXPECT_NEAR(v.objetivoDerecha, 0.8f * 1.6f, 1e-6f);
    b.mezcla.cadaCuadro({p}, camara, 0.8f, true);
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_NEAR(v.objetivoIzquierda, 0.2f * 0.4f, 1e-6f);
    EXPECT_NEAR(v.izquierda, 0.8f * 0.4f, 1e-6f); // same play: glides down, no jump
    for (const float malo : {kNaN, kInf, -1.0f})
    {
        b.mezcla.cadaCuadro({p}, camara, malo, false);
        ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
        EXPECT_TRUE(std::isfinite(v.objetivoIzquierda) && v.objetivoIzquierda <= 0.4f) << malo;
    }
}

// Restarts: what the play counter, the asset and the looped flag do to a voice.
TEST(Mezcla, ReiniciosPorVueltaYPorRecurso)
{
    Banco b;
    Oyente o;
    float bloque[kMuestrasPorBloque];
    Voz v;
    b.mezcla.actualizar({pedido(1, kUno, 5)}, o, 1);
    b.mezcla.mezclarBloque(bloque);
    b.mezcla.actualizar({pedido(1, kUno, 5)}, o, 1); // same count: goes on
    b.mezcla.mezclarBloque(bloque);
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_EQ(v.posicion, 1024);

    b.mezcla.actualizar({pedido(1, kUno, 6)}, o, 1); // new count: from the start
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_EQ(v.posicion, 0);
    b.mezcla.mezclarBloque(bloque);
    b.mezcla.actualizar({pedido(1, kCorto, 6)}, o, 1); // another asset, same count: restart too
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_EQ(v.posicion, 0);
    EXPECT_EQ(v.recurso, kCorto);

    // A looped voice also restarts on a new count, but keeps its gains and glides.
    b.mezcla.actualizar({pedido(2, kUno, 1, true)}, o, 1);
    ASSERT_TRUE(b.mezcla.copiaVoz(2, v));
    EXPECT_EQ(v.izquierda, 0.0f);
    EXPECT_TRUE(v.enBucle);
    b.mezcla.mezclarBloque(bloque);
    ASSERT_TRUE(b.mezcla.copiaVoz(2, v));
    EXPECT_NEAR(v.izquierda, 1 - std::pow(1 - kPasoDeslizamiento, 512.0f), 1e-4f);
    b.mezcla.actualizar({pedido(2, kUno, 2, true, 0.5f)}, o, 1);
    ASSERT_TRUE(b.mezcla.copiaVoz(2, v));
    EXPECT_EQ(v.posicion, 0);
    EXPECT_NEAR(v.izquierda, 1 - std::pow(1 - kPasoDeslizamiento, 512.0f), 1e-4f);
    EXPECT_EQ(v.objetivoIzquierda, 0.5f);
    // The same count with the loop switched off: no restart, only the flag.
    b.mezcla.mezclarBloque(bloque);
    b.mezcla.actualizar({pedido(2, kUno, 2, false)}, o, 1);
    ASSERT_TRUE(b.mezcla.copiaVoz(2, v));
    EXPECT_EQ(v.posicion, 512);
    EXPECT_FALSE(v.enBucle);
}

// A voice no longer listed glides out and is removed, whatever it was doing: playing, at the
// end of a one-shot, waiting for a sound the bank does not have.
TEST(Mezcla, SeQuitaTrasApagarse)
{
    struct Caso {
        const char* que;
        SonidoSonando p;
        int bloquesAntes;
    };
    const Caso casos[] = {
        {"sonando", pedido(1, kUno), 1},
        {"en bucle", pedido(1, kCorto, 1, true), 3},
        {"terminado", pedido(1, kCorto), 4}, // 1000 samples: over within the second block
        {"sin sonido en el banco", pedido(1, kAusente), 2},
        {"fuera de alcance", situado(pedido(1, kUno), 0, 0, 900), 2},
        {"parado", pedido(1, kUno, 1, false, 1, 0), 2},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.que);
        Banco b;
        Oyente o;
        float bloque[kMuestrasPorBloque];
        for (int i = 0; i < c.bloquesAntes; i++)
        {
            b.mezcla.actualizar({c.p}, o, 1);
            b.mezcla.mezclarBloque(bloque);
        }
        ASSERT_EQ(b.mezcla.cuantasVoces(), 1u);
        b.mezcla.actualizar({}, o, 0); // a restart: empty list, master gain 0
        int bloques = 0;
        while (b.mezcla.cuantasVoces() > 0 && bloques < 100)
        {
            b.mezcla.mezclarBloque(bloque);
            bloques++;
        }
        EXPECT_EQ(b.mezcla.cuantasVoces(), 0u);
        // Gains of up to 1 + 1 fall to 0.002 in about 1700 frames: four blocks.
        EXPECT_LE(bloques, 4);
    }
    // While it fades it still sounds: one block after the last listing it is there.
    Banco b;
    Oyente o;
    float bloque[kMuestrasPorBloque];
    b.mezcla.actualizar({pedido(1, kUno)}, o, 1);
    b.mezcla.mezclarBloque(bloque);
    b.mezcla.actualizar({}, o, 1);
    b.mezcla.mezclarBloque(bloque);
    EXPECT_EQ(b.mezcla.cuantasVoces(), 1u);
    EXPECT_GT(bloque[0], 0.5f);
    EXPECT_LT(bloque[kMuestrasPorBloque - 2], bloque[0]);
}

TEST(Mezcla, UnEfectoTerminadoCallaYSigueSiendoVoz)
{
    Banco b;
    Oyente o;
    float bloque[kMuestrasPorBloque];
    for (int i = 0; i < 5; i++)
    {
        b.mezcla.actualizar({pedido(1, kCorto)}, o, 1);
        b.mezcla.mezclarBloque(bloque);
    }
    Voz v;
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_GE(v.posicion, 999);
    EXPECT_EQ(bloque[0], 0.0f);
    EXPECT_EQ(bloque[1], 0.0f);
    b.mezcla.actualizar({pedido(1, kCorto, 2)}, o, 1); // played again
    b.mezcla.mezclarBloque(bloque);
    EXPECT_NEAR(bloque[2 * 10], std::tanh(0.010f), 1e-6f);
}

// Looped voices wrap back by n - 1 samples; at any speed they stay inside their samples.
TEST(Mezcla, BucleAVelocidadAlta)
{
    struct Caso {
        float velocidad;
        double velocidadUsada;
    };
    const Caso casos[] = {{1, 1}, {2.5f, 2.5}, {37, 37}, {99.75f, 99.75}, {1e9f, kVelocidadMaxima},
                          {kInf, 1}, {kNaN, 1}, {-4, 0}};
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.velocidad);
        Banco b;
        Oyente o;
        float bloque[kMuestrasPorBloque];
        for (int i = 0; i < 20; i++)
        {
            // 10 samples: most speeds here step past the whole sound in one frame.
            b.mezcla.actualizar({pedido(1, kDiez, 1, true, 1, c.velocidad)}, o, 1);
            b.mezcla.mezclarBloque(bloque);
            ASSERT_TRUE(bloqueFinito(bloque));
            Voz v;
            ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
            EXPECT_EQ(v.velocidad, c.velocidadUsada);
            EXPECT_GE(v.posicion, 0);
            EXPECT_LT(v.posicion, 9 + c.velocidadUsada);
        }
        EXPECT_NEAR(bloque[kMuestrasPorBloque - 2], std::tanh(0.5f), 1e-3f); // it plays on, glided in
    }
    // At speed 1 the 1000-sample loop moves back by 999: after 1024 frames it is at 25.
    Banco b;
    Oyente o;
    float bloque[kMuestrasPorBloque];
    for (int i = 0; i < 2; i++)
    {
        b.mezcla.actualizar({pedido(1, kCorto, 1, true)}, o, 1);
        b.mezcla.mezclarBloque(bloque);
    }
    Voz v;
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_EQ(v.posicion, 25);
}

TEST(Mezcla, SalidaMuestraPorMuestra)
{
    Banco b;
    Oyente o;
    b.mezcla.actualizar({situado(pedido(1, kUno), 60, 0, 0)}, o, 1);
    // Left, right, left, right...; two blocks' worth in odd pieces.
    std::vector<float> a(3 * kMuestrasPorBloque);
    b.mezcla.llenar(a.data(), 7);
    b.mezcla.llenar(a.data() + 7, 1500);
    for (size_t i = 1507; i < a.size(); i++)
        a[i] = b.mezcla.siguienteMuestra();
    EXPECT_NEAR(a[0], std::tanh(0.4f), 1e-5f);
    EXPECT_NEAR(a[1], std::tanh(1.6f), 1e-5f);
    EXPECT_NEAR(a[a.size() - 2], std::tanh(0.4f), 1e-5f);
    EXPECT_NEAR(a[a.size() - 1], std::tanh(1.6f), 1e-5f);
    Voz v;
    ASSERT_TRUE(b.mezcla.copiaVoz(1, v));
    EXPECT_EQ(v.posicion, 3 * kCuadrosPorBloque);
}

// --- Synthesis thread and audio output ---

// Sets an environment variable for the length of a test.
struct Entorno {
    std::string nombre, antes;
    bool habia;
    Entorno(const char* n, const std::string& valor) : nombre(n)
    {
        const char* v = std::getenv(n);
        habia = v != nullptr;
        antes = v ? v : "";
        setenv(n, valor.c_str(), 1);
    }
    ~Entorno()
    {
        if (habia)
            setenv(nombre.c_str(), antes.c_str(), 1);
        else
            unsetenv(nombre.c_str());
    }
};

// Quitting while the bank is being made: the thread stops and never touches a freed mixer,
// even when it holds the last reference.
TEST(SalidaSonido, SalirDuranteLaSintesis)
{
    // A stop asked before the start makes nothing at all.
    std::atomic<bool> parar{true};
    EXPECT_TRUE(sintetizarTodo(&parar).empty());

    // The whole bank, timed here so that the bound below follows this build and this machine.
    double inicio = sistema::segundosMonotonos();
    sintetizarTodo();
    const double todo = sistema::segundosMonotonos() - inicio;

    auto mezcla = std::make_shared<Mezcla>();
    Mezcla* cruda = mezcla.get();
    auto hilo = std::make_unique<HiloSintesis>(mezcla);
    EXPECT_LT(cruda->cuantosEnBanco(), size_t(kCuantosSonidos));
    mezcla.reset();
    inicio = sistema::segundosMonotonos();
    hilo.reset();
    // The longest sound is a small part of the bank: a thread that stops between sounds is done
    // well within half the bank's time, one that ignored the flag takes all of it.
    EXPECT_LT(sistema::segundosMonotonos() - inicio, todo / 2) << "el banco entero tarda " << todo << " s";
}

TEST(SalidaSonido, SinDispositivoSoloFaltaElSonido)
{
    Entorno entorno("SDL_AUDIODRIVER", "ninguno_que_exista");
    ::testing::internal::CaptureStderr();
    std::unique_ptr<SalidaSonido> salida = SalidaSonido::abrir();
    std::string errores = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(salida);
    EXPECT_EQ(salida->mezcla(), nullptr);
    EXPECT_EQ(errores.rfind("Sin sonido: ", 0), 0u) << errores;
    EXPECT_EQ(errores.back(), '\n');
    salida->cadaCuadro({pedido(1, kUno)}, CamaraYLuz{}, 1, false); // does nothing, harmlessly
}

// With SDL's dummy driver the device pulls the mix on its own thread while the bank fills.
TEST(SalidaSonido, ElDispositivoTiraDeLaMezcla)
{
    Entorno entorno("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SalidaSonido> salida = SalidaSonido::abrir();
    ASSERT_TRUE(salida && salida->mezcla());
    double limite = sistema::segundosMonotonos() + 300;
    while (!salida->sintesisTerminada() && sistema::segundosMonotonos() < limite)
        sistema::dormir(0.05);
    ASSERT_TRUE(salida->sintesisTerminada());
    EXPECT_EQ(salida->mezcla()->cuantosEnBanco(), size_t(kCuantosSonidos));
    SonidoSonando murmullo = pedido(7, kFichasSonidos[18].recurso, 1, true, 0.5f);
    salida->cadaCuadro({murmullo}, CamaraYLuz{}, 0.8f, false);
    Voz v;
    limite = sistema::segundosMonotonos() + 10;
    do
    {
        sistema::dormir(0.02);
        salida->cadaCuadro({murmullo}, CamaraYLuz{}, 0.8f, false);
        ASSERT_TRUE(salida->mezcla()->copiaVoz(7, v));
    } while (v.posicion < 2000 && sistema::segundosMonotonos() < limite);
    EXPECT_GE(v.posicion, 2000);
}

// SDL's disk driver writes what the device plays to a file: the mix reaches the output, and
// pausing brings it down to a quarter.
TEST(SalidaSonido, LaSalidaSuenaYLaPausaLaBaja)
{
    CarpetaTemporal t("salida_disco");
    fs::create_directories(t.ruta);
    fs::path archivo = t.ruta / "salida.raw";
    Entorno driver("SDL_AUDIODRIVER", "disk");
    Entorno destino("SDL_DISKAUDIOFILE", archivo.string());
    std::unique_ptr<SalidaSonido> salida = SalidaSonido::abrir();
    ASSERT_TRUE(salida && salida->mezcla());
    const uint64_t kTono = 424242; // not an asset of the bank
    salida->mezcla()->guardarEnBanco(kTono, std::make_shared<const std::vector<float>>(64000, 0.5f));
    SonidoSonando tono = pedido(1, kTono, 1, true, 1);
    for (bool pausado : {false, true})
    {
        double hasta = sistema::segundosMonotonos() + 0.6;
        while (sistema::segundosMonotonos() < hasta)
        {
            salida->cadaCuadro({tono}, CamaraYLuz{}, 1.0f, pausado);
            sistema::dormir(0.01);
        }
    }
    salida.reset(); // closes the device and the file
    std::string bytes = leer(archivo);
    std::vector<float> muestras(bytes.size() / sizeof(float));
    std::memcpy(muestras.data(), bytes.data(), muestras.size() * sizeof(float));
    ASSERT_GE(muestras.size(), size_t(4 * kMuestrasPorBloque));
    float mayor = 0;
    for (float v : muestras)
        mayor = std::fmax(mayor, v);
    EXPECT_NEAR(mayor, std::tanh(0.5f), 0.01f);                           // full level, glided in
    EXPECT_NEAR(muestras[muestras.size() - 2], std::tanh(0.125f), 0.01f); // paused: a quarter
    EXPECT_NEAR(muestras.back(), std::tanh(0.125f), 0.01f);
}


// A real offline match through SDL's disk driver: the rules' sounds reach the output, which is
// not silent. The match starts at once in "tanques", where the crowd, the music and the effects
// all play.
TEST(SalidaSonido, UnaPartidaRealSeOye)
{
    CarpetaTemporal t("partida_disco");
    fs::create_directories(t.ruta);
    fs::path archivo = t.ruta / "salida.raw";
    Entorno driver("SDL_AUDIODRIVER", "disk");
    Entorno destino("SDL_DISKAUDIOFILE", archivo.string());
    std::unique_ptr<SalidaSonido> salida = SalidaSonido::abrir();
    ASSERT_TRUE(salida && salida->mezcla());
    double limite = sistema::segundosMonotonos() + 300;
    while (!salida->sintesisTerminada() && sistema::segundosMonotonos() < limite)
        sistema::dormir(0.05);
    ASSERT_TRUE(salida->sintesisTerminada());

    std::string error;
    std::unique_ptr<ScriptHost> h = ScriptHost::crear(Archivo::delJuego(), ScriptHost::Forma::Juego, error);
    ASSERT_TRUE(h) << error;
    ASSERT_TRUE(h->arrancar(error)) << error;
    J::sentarse(*h, "Combate");
    J::depurar(*h, "tanques");
    Paso paso;
    std::set<uint64_t> oidos;
    const double inicio = sistema::segundosMonotonos();
    int cuadros = 0;
    while (cuadros < 180 || sistema::segundosMonotonos() - inicio < 2.5)
    {
        ASSERT_TRUE(J::paso(*h, 1.0 / 60, 0, 0, nullptr, paso, error)) << error;
        std::vector<SonidoSonando> lista = J::sonidos(*h);
        for (const SonidoSonando& s : lista)
            if (s.volumen > 0)
                oidos.insert(s.recurso);
        salida->cadaCuadro(lista, paso.camara, 0.8f, false);
        ++cuadros;
    }
    EXPECT_TRUE(h->fallos().empty());
    EXPECT_TRUE(oidos.count(9112780027)) << "el murmullo del público";
    salida.reset(); // closes the device and the file

    std::string bytes = leer(archivo);
    std::vector<float> muestras(bytes.size() / sizeof(float));
    std::memcpy(muestras.data(), bytes.data(), muestras.size() * sizeof(float));
    ASSERT_GE(muestras.size(), size_t(32000)); // half a second of stereo at least
    // The file starts with the silence of the wait for the bank: the loudest quarter second
    // is what the match sounded like.
    const size_t kVentana = 16000;
    double fuerte = 0;
    float mayor = 0;
    for (size_t i = 0; i + kVentana <= muestras.size(); i += kVentana)
    {
        double energia = 0;
        for (size_t k = i; k < i + kVentana; k++)
        {
            energia += double(muestras[k]) * muestras[k];
            mayor = std::fmax(mayor, std::fabs(muestras[k]));
        }
        fuerte = std::max(fuerte, std::sqrt(energia / kVentana));
    }
    EXPECT_GT(mayor, 0.05f);
    EXPECT_GT(fuerte, 0.01) << "muestras: " << muestras.size();
}

} // namespace
