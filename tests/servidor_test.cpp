// The room server on 127.0.0.1 with a small room script in place of the game's.
#include "red/cliente.hpp"
#include "red/servidor.hpp"
#include "red_ayuda.hpp"

#include <bit>
#include <gtest/gtest.h>
#include <atomic>
#include <fmt/core.h>
#include <map>
#include <mutex>
#include <optional>
#include <regex>

using namespace red_ayuda;

namespace {

// A room that answers in ways a test can see: the snapshot names the person and the debug
// flag, each person gets back its own messages in its own batch, and some messages break
// things on purpose.
const char* const kSala = R"(
local S = {}
local propios = {}
local romper, dormir = false, false
function S.entrar(id, nombre)
	if nombre == "Rechazado" then error("no se admite", 0) end
	if nombre == "Gloton" then local t = {} for i = 1, 1e8 do t[i] = i end end
	return "foto " .. id .. " " .. nombre .. " " .. tostring(DEPURAR)
end
function S.salir(id) propios[id] = nil end
local gordo = nil
-- A message that begins with "R" is a row of records, one per byte, each with some work; the
-- room may take them a few at a time.
local registros = 0
local function filaDeRegistros(datos, desde, maximo)
	local i, hechos = desde or 1, 0
	while i <= #datos do
		if maximo and hechos >= maximo then return hechos, i end
		for _ = 1, 1000 do end
		hechos += 1
		i += 1
	end
	registros += hechos
	return hechos, nil
end
function S.recibir(id, datos, desde, maximo)
	if string.sub(datos, 1, 1) == "R" then return filaDeRegistros(datos, desde, maximo) end
	if datos == "rompe" then error("mensaje roto", 0) end
	if datos == "rompe-paso" then romper = true end
	if datos == "duerme" then dormir = true end
	if datos == "bucle" then while true do pcall(function() while true do end end) end end
	if datos == "gordo" then gordo = string.rep("g", 65536) end
	if datos == "lento" then local t = os.clock() while os.clock() - t < 0.05 do end end
	propios[id] = (propios[id] or "") .. datos
end
function S.paso(dt)
	if romper then error("cuadro roto", 0) end
	local p = propios
	propios = {}
	if dormir then
		dormir = false
		local t = os.clock()
		while os.clock() - t < 1 do end
		p[0] = "no es nadie"
	end
	return gordo or "cuadro", p
end
return S
)";

const Archivo& archivoSala()
{
    static const Archivo a(std::map<std::string, std::string>{{"motor/servidor.luau", kSala}});
    return a;
}

// Every line the server printed, shared with its threads, which may outlive a test.
struct Bitacora {
    std::mutex m;
    std::vector<std::pair<bool, std::string>> lineas;

    bool hay(const std::string& linea, bool fallo)
    {
        std::lock_guard<std::mutex> l(m);
        for (auto& [f, t] : lineas)
            if (t == linea && f == fallo)
                return true;
        return false;
    }
    size_t cuantas(const std::regex& patron)
    {
        std::lock_guard<std::mutex> l(m);
        size_t n = 0;
        for (auto& [f, t] : lineas)
            n += std::regex_match(t, patron);
        return n;
    }
    // Waits until `n` lines match.
    bool esperarCuantas(const std::regex& patron, size_t n, double segundos = 5)
    {
        double fin = sistema::segundosMonotonos() + segundos;
        while (sistema::segundosMonotonos() < fin)
        {
            if (cuantas(patron) >= n)
                return true;
            sistema::dormir(0.01);
        }
        return false;
    }
    // The key of the first room created.
    std::string primeraClave()
    {
        std::lock_guard<std::mutex> l(m);
        std::smatch g;
        for (auto& [f, t] : lineas)
            if (std::regex_match(t, g, std::regex("Sala (....) creada por .*")))
                return g[1];
        return "";
    }
    bool esperar(const std::string& linea, bool fallo = false, double segundos = 5)
    {
        double fin = sistema::segundosMonotonos() + segundos;
        while (sistema::segundosMonotonos() < fin)
        {
            if (hay(linea, fallo))
                return true;
            sistema::dormir(0.01);
        }
        ADD_FAILURE() << "falta la línea: " << linea;
        return false;
    }
};

struct Prueba {
    explicit Prueba(AjustesServidor a = base(), const Archivo& archivo = archivoSala())
    {
        iniciar();
        auto b = bitacora;
        a.anotar = [b](bool fallo, const std::string& linea) {
            std::lock_guard<std::mutex> l(b->m);
            b->lineas.emplace_back(fallo, linea);
        };
        std::string error;
        servidor = abrirServidor(archivo, "127.0.0.1", 0, std::move(a), error);
        EXPECT_TRUE(servidor) << error;
        servirEnHilo(servidor);
        direccion = "127.0.0.1:" + std::to_string(puertoDe(*servidor));
    }
    // No room outlives the test.
    ~Prueba()
    {
        detener(*servidor);
        EXPECT_TRUE(cerrarSalas(*servidor, 10));
    }
    static AjustesServidor base()
    {
        AjustesServidor a;
        a.esperaSaludo = 0.5;
        a.vaciaCierra = 0.3;
        a.registro = 3600;
        // Every test greets from 127.0.0.1; only the one about rates keeps them.
        a.rafagaSaludos = 1000;
        a.demoraUnirFallido = 0.05;
        return a;
    }
    std::unique_ptr<Conexion> entrar(const std::string* clave, const std::string& nombre)
    {
        std::string error;
        std::unique_ptr<Conexion> c = conectar(direccion, clave, nombre, error);
        EXPECT_TRUE(c) << nombre << ": " << error;
        return c;
    }
    std::string rechazo(const std::string* clave, const std::string& nombre)
    {
        std::string error;
        EXPECT_FALSE(conectar(direccion, clave, nombre, error));
        return error;
    }

    std::shared_ptr<Bitacora> bitacora = std::make_shared<Bitacora>();
    std::shared_ptr<Servidor> servidor;
    std::string direccion;
};

// Batches until one equals `buscado`; false when the connection is lost or time runs out.
bool esperarLote(Conexion& c, const std::string& buscado, double segundos = 5)
{
    std::vector<std::string> lotes;
    std::string error;
    double fin = sistema::segundosMonotonos() + segundos;
    while (sistema::segundosMonotonos() < fin)
    {
        lotes.clear();
        if (!recibirTodo(c, lotes, error))
            return false;
        for (const std::string& l : lotes)
            if (l == buscado)
                return true;
        sistema::dormir(0.005);
    }
    return false;
}

bool seCorta(Conexion& c, double segundos = 5)
{
    std::vector<std::string> lotes;
    std::string error;
    double fin = sistema::segundosMonotonos() + segundos;
    while (sistema::segundosMonotonos() < fin)
    {
        if (!recibirTodo(c, lotes, error))
            return error == "Se perdió la conexión con el servidor";
        lotes.clear();
        sistema::dormir(0.005);
    }
    return false;
}

// The attack on keys drawn by a shared 64-bit xorshift (13, 7, 17), one step per character:
// every character's five bits are linear over GF(2) in the state, so the 80 bits of four keys
// give the state and the fifth key. Nothing when the keys fit no such state.
std::optional<std::string> predecirQuinta(const std::string keys[4])
{
    using Fila = std::pair<uint64_t, int>; // the state bits an output bit is made of, and its value
    uint64_t m[64];
    for (int i = 0; i < 64; i++)
        m[i] = uint64_t(1) << i; // bit i of the state, in terms of the first state
    auto desplazar = [&](int n) { // x ^= x << n (n > 0) or x ^= x >> -n
        uint64_t v[64];
        std::copy(m, m + 64, v);
        for (int i = 0; i < 64; i++)
        {
            int j = i - n;
            if (j >= 0 && j < 64)
                m[i] = v[i] ^ v[j];
        }
    };
    auto paso = [&] {
        desplazar(13);
        desplazar(-7);
        desplazar(17);
    };
    std::vector<Fila> filas;
    for (int k = 0; k < 4; k++)
        for (char c : keys[k])
        {
            paso();
            int indice = int(kAlfabetoClaves.find(c));
            for (int b = 0; b < 5; b++)
                filas.push_back({m[b], indice >> b & 1});
        }
    // Gaussian elimination: each pivot row keeps one leading state bit.
    std::vector<Fila> pivotes(64, {0, 0});
    for (Fila f : filas)
    {
        bool nueva = false;
        for (int b = 63; b >= 0 && f.first && !nueva; b--)
            if (f.first >> b & 1)
            {
                if (!pivotes[b].first)
                {
                    pivotes[b] = f;
                    nueva = true;
                }
                else
                {
                    f.first ^= pivotes[b].first;
                    f.second ^= pivotes[b].second;
                }
            }
        if (!nueva && !f.first && f.second)
            return std::nullopt; // no state gives these keys
    }
    uint64_t x = 0; // free bits left at 0
    for (int b = 0; b < 64; b++)
        if (pivotes[b].first)
        {
            int v = pivotes[b].second;
            for (int c = 0; c < b; c++)
                if (pivotes[b].first >> c & 1)
                    v ^= int(x >> c & 1);
            x |= uint64_t(v) << b;
        }
    std::string quinta;
    for (int k = 0; k < 4; k++)
    {
        paso();
        uint64_t bits = 0;
        for (int b = 0; b < 5; b++)
            bits |= uint64_t(std::popcount(m[b] & x) & 1) << b;
        quinta += kAlfabetoClaves[bits];
    }
    return quinta;
}

// The shortest linear recurrence over GF(2) that makes the sequence (Berlekamp and Massey).
size_t complejidadLineal(const std::vector<int>& s)
{
    std::vector<int> c(s.size() + 1), b(s.size() + 1);
    c[0] = b[0] = 1;
    size_t l = 0;
    int m = -1;
    for (size_t n = 0; n < s.size(); n++)
    {
        int d = s[n];
        for (size_t i = 1; i <= l; i++)
            d ^= c[i] & s[n - i];
        if (!d)
            continue;
        std::vector<int> t = c;
        for (size_t i = 0; i + n - size_t(m) <= s.size(); i++)
            c[i + n - size_t(m)] ^= b[i];
        if (2 * l <= n)
        {
            l = n + 1 - l;
            m = int(n);
            b = t;
        }
    }
    return l;
}

TEST(Claves, AlAzarYSinColisiones)
{
    auto nunca = [](const std::string&) { return false; };
    // A key already taken is drawn again.
    std::string primera = *claveNueva(nunca);
    int intentos = 0;
    std::optional<std::string> otra = claveNueva([&](const std::string& k) { return intentos++ == 0 || k == primera; });
    ASSERT_TRUE(otra);
    EXPECT_GE(intentos, 2);
    EXPECT_NE(*otra, primera);

    // The attack works on the linear generator keys were once drawn with...
    uint64_t x = 0x9E3779B97F4A7C15u;
    std::string lineales[5];
    for (std::string& k : lineales)
        for (int i = 0; i < 4; i++)
        {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            k += kAlfabetoClaves[x % 32];
        }
    EXPECT_EQ(predecirQuinta(lineales), lineales[4]);
    // ...and four consecutive keys of the server's say nothing of the fifth.
    int acertadas = 0;
    for (int vez = 0; vez < 20; vez++)
    {
        std::string k[5];
        for (std::string& una : k)
        {
            una = *claveNueva(nunca);
            ASSERT_EQ(una.size(), 4u);
            EXPECT_EQ(una.find_first_not_of(kAlfabetoClaves), std::string::npos) << una;
        }
        acertadas += predecirQuinta(k) == k[4];
    }
    EXPECT_EQ(acertadas, 0);

    // No linear generator of 64 bits or less at all: each bit of 500 characters in a row needs a
    // recurrence far longer than 64 (about 250 for a random sequence); the linear one needs 64.
    std::vector<int> bits[5], bitsLineales[5];
    for (int n = 0; n < 125; n++)
    {
        const std::string k = claveNueva(nunca).value();
        for (char c : k)
            for (int b = 0; b < 5; b++)
                bits[b].push_back(int(kAlfabetoClaves.find(c)) >> b & 1);
    }
    for (int n = 0; n < 500; n++)
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        for (int b = 0; b < 5; b++)
            bitsLineales[b].push_back(int(x >> b & 1));
    }
    for (int b = 0; b < 5; b++)
    {
        EXPECT_GT(complejidadLineal(bits[b]), 150u) << "bit " << b;
        EXPECT_LE(complejidadLineal(bitsLineales[b]), 64u) << "bit " << b;
    }
    EXPECT_EQ(kAlfabetoClaves.size(), 32u);
    EXPECT_EQ(kAlfabetoClaves.find_first_of("IO01"), std::string_view::npos);
}

TEST(Claves, SegundosDelRegistro)
{
    struct Caso {
        const char* valor;
        double segundos;
    };
    const Caso casos[] = {{nullptr, 60}, {"5", 5}, {"+5", 5}, {"0", 0}, {"", 60}, {"2.5", 60}, {"cinco", 60}, {"-3", 60}};
    for (const Caso& c : casos)
    {
        std::string v = c.valor ? c.valor : "";
        EXPECT_EQ(segundosRegistro(c.valor ? &v : nullptr), c.segundos) << (c.valor ? c.valor : "(sin valor)");
    }
}

TEST(Servidor, IdsClavesYEntradas)
{
    Prueba p;
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    ASSERT_EQ(clave.size(), 4u);
    EXPECT_EQ(clave.find_first_not_of(kAlfabetoClaves), std::string::npos);
    EXPECT_EQ(ana->id, 1);
    EXPECT_EQ(ana->primerLote, "foto 1 Ana false");
    EXPECT_TRUE(p.bitacora->hay("Sala " + clave + " creada por Ana", false));
    EXPECT_TRUE(p.bitacora->esperar("Ana entró a la sala " + clave + " (1 en total)"));

    // The key in lower case still finds the room; the name is cleaned on the server too.
    std::string minusculas = clave;
    for (char& c : minusculas)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::unique_ptr<Conexion> beto = p.entrar(&minusculas, "Beto");
    ASSERT_TRUE(beto);
    EXPECT_EQ(beto->id, 2);
    EXPECT_EQ(beto->clave, clave);
    EXPECT_TRUE(p.bitacora->esperar("Beto entró a la sala " + clave + " (2 en total)"));

    beto.reset();
    EXPECT_TRUE(p.bitacora->esperar("Alguien salió de la sala " + clave + " (1 quedan)"));
    std::unique_ptr<Conexion> carla = p.entrar(&clave, "Carla");
    ASSERT_TRUE(carla);
    EXPECT_EQ(carla->id, 3); // ids are not reused
    EXPECT_TRUE(p.bitacora->esperar("Carla entró a la sala " + clave + " (2 en total)"));
}

TEST(Servidor, SaludosRechazados)
{
    Prueba p;
    const std::string falsa = "ZZZZ";
    EXPECT_EQ(p.rechazo(&falsa, "Nadie"), "No hay ninguna sala con esa clave");

    // Raw greetings: the exact refusal, or a closed socket without reply.
    struct Caso {
        std::string saludo;
        const char* respuesta; // nullptr: closed without reply
    };
    const Caso casos[] = {
        {"hola", "no|Saludo desconocido"},
        {"unir|ABCD|Ana|extra", "no|Saludo desconocido"},
        {"crear|Ana|extra", "no|Saludo desconocido"},
        {"crear", "no|Saludo desconocido"},
        {"CREAR|Ana", "no|Saludo desconocido"},
        {"unir|ZZZZ|Ana", "no|No hay ninguna sala con esa clave"},
        {std::string(5000, 'x'), nullptr}, // longer than any greeting
    };
    std::vector<sistema::DireccionRed> d;
    ASSERT_TRUE(sistema::resolverTcp("127.0.0.1", std::to_string(puertoDe(*p.servidor)), d));
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.saludo.substr(0, 30));
        std::string error, respuesta;
        sistema::Enchufe e = sistema::conectarTcp(d[0], 5, error);
        ASSERT_TRUE(e.valido()) << error;
        ASSERT_TRUE(escribirMensaje(e, c.saludo, error));
        sistema::ponerEsperaRecibir(e, 5);
        if (c.respuesta)
        {
            ASSERT_TRUE(leerMensaje(e, respuesta, error)) << error;
            EXPECT_EQ(respuesta, c.respuesta);
        }
        EXPECT_TRUE(cerradoPorElOtro(e, 5));
    }
}

TEST(Servidor, LosDatosLleganYCadaQuienRecibeLoSuyo)
{
    Prueba p;
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    std::unique_ptr<Conexion> beto = p.entrar(&ana->clave, "Beto");
    ASSERT_TRUE(beto);
    EXPECT_TRUE(esperarLote(*ana, "cuadro"));
    EXPECT_TRUE(esperarLote(*beto, "cuadro"));

    enviar(*ana, "hola");
    EXPECT_TRUE(esperarLote(*ana, "hola"));
    EXPECT_FALSE(esperarLote(*beto, "hola", 0.3));

    // A message the room's script cannot handle costs that message only.
    enviar(*beto, "rompe");
    EXPECT_TRUE(p.bitacora->esperar("Sala " + ana->clave + ": mensaje roto", true));
    enviar(*beto, "sigue");
    EXPECT_TRUE(esperarLote(*beto, "sigue"));
}

TEST(Servidor, LaSalaVaciaSigueAbiertaUnRatoYDespuesSeCierra)
{
    AjustesServidor a = Prueba::base();
    a.vaciaCierra = 1;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    ana.reset();
    ASSERT_TRUE(p.bitacora->esperar("Alguien salió de la sala " + clave + " (0 quedan)"));
    EXPECT_TRUE(salaRegistrada(*p.servidor, clave));
    std::unique_ptr<Conexion> beto = p.entrar(&clave, "Beto");
    ASSERT_TRUE(beto);
    EXPECT_EQ(beto->id, 2);
    beto.reset();
    double sola = sistema::segundosMonotonos();
    EXPECT_TRUE(p.bitacora->esperar("Sala " + clave + " cerrada"));
    EXPECT_GT(sistema::segundosMonotonos() - sola, 0.9);
    EXPECT_FALSE(salaRegistrada(*p.servidor, clave));
    EXPECT_EQ(p.rechazo(&clave, "Carla"), "No hay ninguna sala con esa clave");
}

TEST(Servidor, EstadisticasSoloConGente)
{
    AjustesServidor a = Prueba::base();
    a.registro = 0;
    a.vaciaCierra = 1.5;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::regex linea("Sala " + ana->clave +
                           R"(: 1 personas, [0-9]+\.[0-9]{2} ms por cuadro \(peor [0-9]+\.[0-9]\), salen [0-9]+ KB/s)");
    // A line at every step while somebody is in; a busy machine may take a while for four.
    EXPECT_TRUE(p.bitacora->esperarCuantas(linea, 4, 20));
    const std::string clave = ana->clave;
    ana.reset();
    ASSERT_TRUE(p.bitacora->esperar("Alguien salió de la sala " + clave + " (0 quedan)"));
    sistema::dormir(0.05);
    size_t vistas = p.bitacora->cuantas(std::regex("Sala .*: .* personas, .*"));
    sistema::dormir(0.5);
    EXPECT_EQ(p.bitacora->cuantas(std::regex("Sala .*: .* personas, .*")), vistas);
}

TEST(Servidor, ElModoDepuracionLlegaALaSala)
{
    AjustesServidor a = Prueba::base();
    a.depurar = true;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->primerLote, "foto 1 Ana true");
}

TEST(Servidor, DosSalasCreadasALaVezTienenClavesDistintas)
{
    Prueba p;
    std::unique_ptr<Conexion> c[2];
    std::thread otro([&] { c[1] = p.entrar(nullptr, "Beto"); });
    c[0] = p.entrar(nullptr, "Ana");
    otro.join();
    ASSERT_TRUE(c[0] && c[1]);
    EXPECT_NE(c[0]->clave, c[1]->clave);
    EXPECT_EQ(c[0]->id, 1);
    EXPECT_EQ(c[1]->id, 1);
}

TEST(Servidor, SalasQueNoArrancan)
{
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> archivos;
        const char* error;
    };
    const Caso casos[] = {
        {"sin guion", {}, "no existe motor/servidor"},
        {"sin paso", {{"motor/servidor.luau", "return { entrar = print, salir = print, recibir = print }"}},
         "falta una función de la sala"},
        {"no es tabla", {{"motor/servidor.luau", "return 3"}}, "motor/servidor no devolvió una tabla (number)"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        static std::vector<std::unique_ptr<Archivo>> archivos; // rooms may outlive the loop's turn
        archivos.push_back(std::make_unique<Archivo>(c.archivos));
        Prueba p(Prueba::base(), *archivos.back());
        std::string error;
        EXPECT_FALSE(conectar(p.direccion, nullptr, "Ana", error));
        std::string clave = p.bitacora->primeraClave();
        ASSERT_EQ(clave.size(), 4u);
        EXPECT_TRUE(p.bitacora->esperar("La sala " + clave + " no arrancó: " + c.error, true));
        EXPECT_FALSE(salaRegistrada(*p.servidor, clave));
    }
}

TEST(Servidor, UnaEntradaFallidaNoTumbaLaSala)
{
    AjustesServidor a = Prueba::base();
    a.memoriaSala = 64u << 20;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    EXPECT_EQ(p.rechazo(&ana->clave, "Rechazado"), "Se cortó la conexión con el servidor");
    EXPECT_TRUE(p.bitacora->esperar("No pudo entrar Rechazado: no se admite", true));
    EXPECT_EQ(p.rechazo(&ana->clave, "Gloton"), "Se cortó la conexión con el servidor");
    EXPECT_EQ(p.bitacora->cuantas(std::regex("No pudo entrar Gloton: .*memory.*")), 1u);
    std::unique_ptr<Conexion> beto = p.entrar(&ana->clave, "Beto");
    ASSERT_TRUE(beto);
    EXPECT_EQ(beto->id, 4); // refused enters used ids 2 and 3
    enviar(*beto, "sigo");
    EXPECT_TRUE(esperarLote(*beto, "sigo"));
}

TEST(Servidor, UnGuionAtascadoSeCorta)
{
    AjustesServidor a = Prueba::base();
    a.maxLlamada = 0.3;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    enviar(*ana, "bucle");
    enviar(*ana, "despues");
    EXPECT_TRUE(esperarLote(*ana, "despues"));
    EXPECT_EQ(p.bitacora->cuantas(std::regex("Sala " + ana->clave + ": .*tardó más de 0.3 s en una llamada")), 1u);
}

TEST(Servidor, PasosFallidosSeguidosCierranLaSala)
{
    AjustesServidor a = Prueba::base();
    a.fallosQueCierran = 3;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    enviar(*ana, "rompe-paso");
    EXPECT_TRUE(seCorta(*ana));
    EXPECT_TRUE(p.bitacora->esperar("Sala " + clave + " cerrada"));
    EXPECT_EQ(p.bitacora->cuantas(std::regex("Sala " + clave + ", fallo en el cuadro: cuadro roto")), 3u);
    EXPECT_FALSE(salaRegistrada(*p.servidor, clave));
}

// After a stall of one second the room goes on at its pace, without a burst of the steps missed.
TEST(Servidor, TrasUnaParadaNoHayRafaga)
{
    Prueba p;
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    enviar(*ana, "duerme");
    ASSERT_TRUE(esperarLote(*ana, "duerme"));
    std::vector<std::string> lotes;
    std::string error;
    sistema::dormir(0.25);
    ASSERT_TRUE(recibirTodo(*ana, lotes, error));
    // 0.25 s is 15 steps at 60 per second; catching up would have sent 60 more at once.
    EXPECT_LT(lotes.size(), 40u);
    EXPECT_GT(lotes.size(), 3u);
}

TEST(Servidor, LlenoDeSalasRechazaConRazon)
{
    AjustesServidor a = Prueba::base();
    a.maxSalas = 1;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    EXPECT_EQ(p.rechazo(nullptr, "Beto"), kRazonServidorLleno);
    std::unique_ptr<Conexion> carla = p.entrar(&ana->clave, "Carla"); // joining still works
    EXPECT_TRUE(carla);
}

// Peers that misbehave cost only their own connection: afterwards the server still serves.
TEST(Servidor, AguantaAQuienSePortaMal)
{
    Prueba p;
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;

    std::vector<sistema::DireccionRed> d;
    ASSERT_TRUE(sistema::resolverTcp("127.0.0.1", std::to_string(puertoDe(*p.servidor)), d));
    auto abrir = [&] {
        std::string error;
        sistema::Enchufe e = sistema::conectarTcp(d[0], 5, error);
        EXPECT_TRUE(e.valido()) << error;
        return e;
    };
    struct Caso {
        const char* nombre;
        std::string crudo;
        bool cerrarAntes; // we hang up; otherwise the server must
    };
    const std::string unir = "unir|" + clave + "|Malo";
    const Caso casos[] = {
        {"basura", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"largo enorme", longitud(0xFFFFFFF0u), false},
        {"largo de 64 MiB sin cuerpo", longitud(kMaxMensaje), false},
        {"un byte y nada más", "\x03", false},
        {"saludo a medias y se va", longitud(100) + "unir|", true},
        {"nada y se va", "", true},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        sistema::Enchufe e = abrir();
        ASSERT_TRUE(escribirCrudo(e, c.crudo));
        if (c.cerrarAntes)
            e.cerrar();
        else
            EXPECT_TRUE(cerradoPorElOtro(e, 3)); // within the greeting's 0.5 s, give or take
    }

    // Inside the room: a huge length, and a hang-up in the middle of a message.
    for (const std::string& final : {longitud(kMaxMensaje + 1), longitud(50) + "F\x01"})
    {
        sistema::Enchufe e = abrir();
        std::string error, respuesta;
        ASSERT_TRUE(escribirMensaje(e, unir, error));
        ASSERT_TRUE(leerMensaje(e, respuesta, error)) << error;
        EXPECT_TRUE(respuesta.starts_with("ok|" + clave + "|"));
        ASSERT_TRUE(escribirCrudo(e, final));
        if (final.size() > 4)
            e.cerrar();
        else
            EXPECT_TRUE(cerradoPorElOtro(e, 5));
    }
    EXPECT_TRUE(p.bitacora->esperarCuantas(std::regex("Alguien salió de la sala " + clave + " \\(1 quedan\\)"), 2));

    // The server still serves a normal client, and the room goes on.
    std::unique_ptr<Conexion> beto = p.entrar(&clave, "Beto");
    ASSERT_TRUE(beto);
    enviar(*beto, "sigo");
    EXPECT_TRUE(esperarLote(*beto, "sigo"));
    enviar(*ana, "tambien");
    EXPECT_TRUE(esperarLote(*ana, "tambien"));
}

// Connections past the limit are closed at once; the others go on.
TEST(Servidor, DemasiadasConexionesALaVez)
{
    AjustesServidor a = Prueba::base();
    a.maxConexiones = 3;
    a.esperaSaludo = 10;
    Prueba p(a);
    std::vector<sistema::DireccionRed> d;
    ASSERT_TRUE(sistema::resolverTcp("127.0.0.1", std::to_string(puertoDe(*p.servidor)), d));
    std::string error;
    std::vector<sistema::Enchufe> ociosas;
    for (int i = 0; i < 3; i++)
        ociosas.push_back(sistema::conectarTcp(d[0], 5, error));
    sistema::Enchufe demas = sistema::conectarTcp(d[0], 5, error);
    ASSERT_TRUE(demas.valido()) << error;
    double inicio = sistema::segundosMonotonos();
    EXPECT_TRUE(cerradoPorElOtro(demas, 5));
    EXPECT_LT(sistema::segundosMonotonos() - inicio, 5.0); // not the greeting's 10 s
    EXPECT_FALSE(cerradoPorElOtro(ociosas[0], 0.2));
    ociosas.clear();
    double fin = sistema::segundosMonotonos() + 5;
    std::unique_ptr<Conexion> ana;
    while (!ana && sistema::segundosMonotonos() < fin)
        ana = conectar(p.direccion, nullptr, "Ana", error);
    EXPECT_TRUE(ana) << error;
}

// A person who floods the room with tiny messages is held back at its own socket; the room
// keeps its pace for the others.
TEST(Servidor, UnaInundacionNoFrenaALosDemas)
{
    Prueba p;
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    std::vector<sistema::DireccionRed> d;
    ASSERT_TRUE(sistema::resolverTcp("127.0.0.1", std::to_string(puertoDe(*p.servidor)), d));
    std::string error, respuesta;
    sistema::Enchufe e = sistema::conectarTcp(d[0], 5, error);
    ASSERT_TRUE(escribirMensaje(e, "unir|" + ana->clave + "|Pesado", error));
    ASSERT_TRUE(leerMensaje(e, respuesta, error));
    std::string rafaga;
    for (int i = 0; i < 200000; i++)
        rafaga += longitud(1) + "x";
    std::thread inunda([&] { escribirCrudo(e, rafaga); });
    sistema::dormir(0.2);

    std::vector<std::string> lotes;
    ASSERT_TRUE(recibirTodo(*ana, lotes, error));
    lotes.clear();
    sistema::dormir(0.5);
    ASSERT_TRUE(recibirTodo(*ana, lotes, error));
    EXPECT_GT(lotes.size(), 10u); // some 30 steps in 0.5 s
    sistema::apagar(e);
    inunda.join();
}

#ifndef _WIN32
// A greeting from another address: the reply, or "" when the server closed without one. The
// socket stays open in `e` (in the room, when accepted).
std::string saludarDesde(sistema::Enchufe& e, const char* origen, uint16_t puerto, const std::string& saludo)
{
    e = conectarDesde(origen, puerto);
    std::string error, respuesta;
    if (!e.valido() || !escribirMensaje(e, saludo, error))
        return "";
    leerMensaje(e, respuesta, error, kMaxMensaje, sistema::segundosMonotonos() + 5);
    return respuesta;
}

// One address at its caps leaves another one free to play; refusals say why.
TEST(Servidor, LosTopesSonPorDireccion)
{
    AjustesServidor a = Prueba::base();
    a.maxConexionesPorDireccion = 3;
    a.maxSalasPorDireccion = 2;
    a.maxPersonas = 2;
    a.esperaSaludo = 10;
    Prueba p(a);
    const uint16_t puerto = puertoDe(*p.servidor);
    sistema::Enchufe s1[3], s2[3];
    std::string r = saludarDesde(s1[0], "127.0.0.1", puerto, "crear|Ana");
    ASSERT_TRUE(r.starts_with("ok|")) << r;
    const std::string clave = r.substr(3, 4);
    EXPECT_TRUE(saludarDesde(s1[1], "127.0.0.1", puerto, "crear|Beto").starts_with("ok|"));
    EXPECT_EQ(saludarDesde(s1[2], "127.0.0.1", puerto, "crear|Carla"), fmt::format("no|{}", kRazonDemasiadasSalas));
    EXPECT_TRUE(p.bitacora->esperar("127.0.0.1 no pudo crear una sala: " + std::string(kRazonDemasiadasSalas)));
    // The other address still creates rooms, and fills the first one up.
    EXPECT_TRUE(saludarDesde(s2[0], "127.0.0.2", puerto, "crear|Dora").starts_with("ok|"));
    EXPECT_TRUE(saludarDesde(s2[1], "127.0.0.2", puerto, "unir|" + clave + "|Eva").starts_with("ok|"));
    EXPECT_EQ(saludarDesde(s2[2], "127.0.0.2", puerto, "unir|" + clave + "|Fede"), fmt::format("no|{}", kRazonSalaLlena));

    // Three connections of 127.0.0.1 are open (two in rooms, one idle): a fourth is closed at
    // once, a fourth of 127.0.0.2 is not.
    s1[2] = conectarDesde("127.0.0.1", puerto);
    ASSERT_TRUE(s1[2].valido());
    EXPECT_FALSE(cerradoPorElOtro(s1[2], 0.3));
    sistema::Enchufe demas = conectarDesde("127.0.0.1", puerto);
    ASSERT_TRUE(demas.valido());
    EXPECT_TRUE(cerradoPorElOtro(demas, 3));
    EXPECT_TRUE(p.bitacora->esperar("Demasiadas conexiones de 127.0.0.1"));
    sistema::Enchufe otra;
    EXPECT_TRUE(saludarDesde(otra, "127.0.0.2", puerto, "crear|Gabi").starts_with("ok|"));
    // Once a connection of the first address ends, it may connect again.
    s1[2].cerrar();
    double fin = sistema::segundosMonotonos() + 5;
    std::string respuesta;
    while (sistema::segundosMonotonos() < fin && !respuesta.starts_with("no|"))
        respuesta = saludarDesde(demas, "127.0.0.1", puerto, "crear|Hugo");
    EXPECT_EQ(respuesta, fmt::format("no|{}", kRazonDemasiadasSalas));
}

// Greetings per address: a burst, then a slow rate; a wrong key costs more and is answered
// late. The other address is not slowed.
TEST(Servidor, SaludosLimitadosPorDireccion)
{
    AjustesServidor a = Prueba::base();
    a.rafagaSaludos = 7;
    a.saludosPorSegundo = 0.01;
    a.demoraUnirFallido = 0.3;
    Prueba p(a);
    const uint16_t puerto = puertoDe(*p.servidor);
    sistema::Enchufe e;
    std::string r = saludarDesde(e, "127.0.0.1", puerto, "crear|Ana");
    ASSERT_TRUE(r.starts_with("ok|")) << r;
    const std::string clave = r.substr(3, 4);
    double antes = sistema::segundosMonotonos();
    sistema::Enchufe f;
    EXPECT_EQ(saludarDesde(f, "127.0.0.1", puerto, "unir|ZZZZ|Beto"), "no|No hay ninguna sala con esa clave");
    EXPECT_GE(sistema::segundosMonotonos() - antes, 0.3);
    // 1 for the room, 1 + 4 for the wrong key: one more greeting is left.
    EXPECT_TRUE(saludarDesde(f, "127.0.0.1", puerto, "unir|" + clave + "|Carla").starts_with("ok|"));
    sistema::Enchufe g;
    EXPECT_EQ(saludarDesde(g, "127.0.0.1", puerto, "unir|" + clave + "|Dora"), fmt::format("no|{}", kRazonDemasiadosIntentos));
    EXPECT_TRUE(saludarDesde(g, "127.0.0.2", puerto, "unir|" + clave + "|Eva").starts_with("ok|"));
}

// One person sends huge, endless and half-sent messages and floods of records: the other keeps
// getting the room's batches without a pause, and the offender is cut off.
TEST(Servidor, UnaPersonaNoCongelaLaSala)
{
    AjustesServidor a = Prueba::base();
    a.esperaMensaje = 0.5;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    const uint16_t puerto = puertoDe(*p.servidor);
    auto malo = [&](sistema::Enchufe& e) {
        std::string r = saludarDesde(e, "127.0.0.1", puerto, "unir|" + clave + "|Malo");
        EXPECT_TRUE(r.starts_with("ok|")) << r;
    };
    sistema::Enchufe inunda, enorme, medias;
    malo(inunda);
    malo(enorme);
    malo(medias);

    std::atomic<bool> fin{false};
    double peorHueco = 0;
    std::atomic<size_t> lotes{0};
    // A busy machine may hold any thread back, the room's and this test's alike; a thread that
    // only sleeps shows by how much, so that the room is blamed only for gaps beyond that.
    double peorRetraso = 0;
    std::thread reloj([&] {
        double antes = sistema::segundosMonotonos();
        while (!fin)
        {
            sistema::dormir(0.001);
            double ahora = sistema::segundosMonotonos();
            peorRetraso = std::max(peorRetraso, ahora - antes - 0.001);
            antes = ahora;
        }
    });
    std::thread mira([&] {
        std::vector<std::string> llegan;
        std::string error;
        double ultimo = sistema::segundosMonotonos();
        while (!fin)
        {
            llegan.clear();
            if (!recibirTodo(*ana, llegan, error))
                break;
            double ahora = sistema::segundosMonotonos();
            if (!llegan.empty())
            {
                peorHueco = std::max(peorHueco, ahora - ultimo);
                ultimo = ahora;
                lotes += llegan.size();
            }
            sistema::dormir(0.001);
        }
    });
    // Messages as large as allowed, each of some 65000 records of real work: applied in one go,
    // one of them would hold the room for most of a second.
    std::thread manda([&] {
        std::string fila = "R" + std::string(kMaxMensajePersona - 1, 'r');
        for (int i = 0; i < 8 && !fin; i++)
            if (!escribirMensaje(inunda, fila, *std::make_unique<std::string>()))
                break;
    });
    // Longer than allowed: cut at once. Half a message, then nothing: cut after the wait.
    EXPECT_TRUE(escribirCrudo(enorme, longitud(kMaxMensajePersona + 1)));
    EXPECT_TRUE(escribirCrudo(medias, longitud(60000) + std::string(30000, 'R')));
    // The wait starts when the server reads the half message, after this.
    double empieza = sistema::segundosMonotonos();
    EXPECT_TRUE(cerradoPorElOtro(enorme, 3));
    EXPECT_TRUE(cerradoPorElOtro(medias, 5));
    EXPECT_GE(sistema::segundosMonotonos() - empieza, 0.3);
    // The flood lasts minutes; watch some 150 steps of it (2.5 s at 60 a second), however long
    // a busy machine takes for them.
    double hasta = sistema::segundosMonotonos() + 30;
    while (lotes < 150 && sistema::segundosMonotonos() < hasta)
        sistema::dormir(0.01);
    fin = true;
    mira.join();
    reloj.join();
    sistema::apagar(inunda);
    manda.join();
    EXPECT_LT(peorHueco, 0.1 + peorRetraso) << "the machine held a thread back " << peorRetraso << " s";
    EXPECT_GE(lotes, 150u);
    EXPECT_TRUE(p.bitacora->esperarCuantas(std::regex("Alguien salió de la sala " + clave + " \\(. quedan\\)"), 2));
}

// A person who never reads is dropped once the room's batches for it pile up; the other stays.
TEST(Servidor, QuienNoLeeSeQueda)
{
    AjustesServidor a = Prueba::base();
    a.maxPendientePersona = 1u << 20;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    sistema::Enchufe sordo;
    ASSERT_TRUE(saludarDesde(sordo, "127.0.0.1", puertoDe(*p.servidor), "unir|" + clave + "|Sordo").starts_with("ok|"));
    enviar(*ana, "gordo"); // from now on 64 KiB to everybody at every step
    std::vector<std::string> lotes;
    std::string error;
    bool fuera = false;
    double fin = sistema::segundosMonotonos() + 30;
    while (!fuera && sistema::segundosMonotonos() < fin)
    {
        lotes.clear();
        ASSERT_TRUE(recibirTodo(*ana, lotes, error)) << error;
        fuera = p.bitacora->hay("Alguien salió de la sala " + clave + " (1 quedan)", false);
        sistema::dormir(0.005);
    }
    EXPECT_TRUE(fuera);
    lotes.clear();
    sistema::dormir(0.2);
    EXPECT_TRUE(recibirTodo(*ana, lotes, error));
    EXPECT_FALSE(lotes.empty());
}
#endif

// A person who makes the room fail on every message gets a few lines, then a count of the rest.
TEST(Servidor, LasLineasDeUnaSalaTienenTope)
{
    AjustesServidor a = Prueba::base();
    a.rafagaLineas = 5;
    a.lineasPorSegundo = 0.01;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana"); // 1 line
    ASSERT_TRUE(ana);
    const std::string clave = ana->clave;
    for (int i = 0; i < 50; i++)
        enviar(*ana, "rompe");
    // A person's messages are applied in order: once this one comes back, so have all the
    // others, however slow the room (hanging up sooner would drop the rest unapplied).
    enviar(*ana, "listo");
    ASSERT_TRUE(esperarLote(*ana, "listo", 30));
    const std::regex roto("Sala " + clave + ": mensaje roto");
    EXPECT_EQ(p.bitacora->cuantas(roto), 4u);
    ana.reset();
    ASSERT_TRUE(p.bitacora->esperar("Sala " + clave + " cerrada"));
    // 46 errors and the departure were held back, and counted at the close.
    EXPECT_TRUE(p.bitacora->hay("Sala " + clave + ": 47 líneas omitidas", false));
}

// The statistics line counts what people sent among the step's work.
TEST(Servidor, LasEstadisticasCuentanLoRecibido)
{
    AjustesServidor a = Prueba::base();
    a.registro = 0.3;
    Prueba p(a);
    std::unique_ptr<Conexion> ana = p.entrar(nullptr, "Ana");
    ASSERT_TRUE(ana);
    enviar(*ana, "lento"); // 50 ms to apply
    ASSERT_TRUE(esperarLote(*ana, "lento"));
    const std::regex linea("Sala " + ana->clave + R"(: 1 personas, [0-9.]+ ms por cuadro \(peor ([0-9.]+)\), .*)");
    double peor = 0;
    double fin = sistema::segundosMonotonos() + 5;
    while (peor < 50 && sistema::segundosMonotonos() < fin)
    {
        {
            std::lock_guard<std::mutex> l(p.bitacora->m);
            for (auto& [f, t] : p.bitacora->lineas)
            {
                std::smatch g;
                if (std::regex_match(t, g, linea))
                    peor = std::max(peor, std::stod(g[1]));
            }
        }
        sistema::dormir(0.05);
    }
    EXPECT_GE(peor, 50.0);
}

TEST(Servidor, PuertoOcupado)
{
    iniciar();
    std::string error;
    sistema::Enchufe ocupado = sistema::escucharTcp("127.0.0.1", 0, error);
    ASSERT_TRUE(ocupado.valido()) << error;
    uint16_t puerto = sistema::puertoLocal(ocupado);
    testing::internal::CaptureStderr();
    EXPECT_EQ(servirEn("127.0.0.1", puerto, false), 1);
    std::string errores = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(errores.starts_with("No se pudo abrir el puerto " + std::to_string(puerto) + ": ")) << errores;
    EXPECT_TRUE(errores.ends_with("\n"));
}

} // namespace
