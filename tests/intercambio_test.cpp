/*
 * Checks how the host exchanges data with a game script. A Mundo builds a ScriptHost over an
 * in-memory archive holding kJuego, a stub J whose functions log every call to the global
 * `registro` and hand back whatever a test stores in J.devuelve. Each test shapes the script state
 * through correr(), then calls a host-side entry (J::paso, J::interfaz, J::sonidos, tomarPublico
 * and the rest) and checks four things: the decoded C++ structs, the call log from registro(), the
 * FALLO lines captured from stderr together with fallos(), and that the Lua stack is back to zero.
 * Pure conversion and buffer-decoding helpers are checked first, with no script at all.
 */
#include "guion/anfitrion.hpp"
#include "guion/intercambio.hpp"

#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <lua.h>

namespace {

// A small J: every call is written to the global `registro`; what a function gives back is
// J.devuelve[name] (called when it is a function). J.paso and J.interfaz are kept handles, so
// they hand over to J.hacerPaso and J.hacerInterfaz, which the tests replace.
const char* const kJuego = R"(
registro = {}
local function anotar(...)
    local t = table.pack(...)
    for i = 1, t.n do t[i] = tostring(t[i]) end
    table.insert(registro, table.concat(t, " ", 1, t.n))
end
local J = {}
J.W = { memoria = buffer.create(TAMANO_MEMORIA) }
J.dibujo = buffer.create(2000 * 100)
J.devuelve = {}
J.nombres = { "clic", "tecla", "raton", "palanca", "soltarTodo", "ratonFijo", "sonidos", "humos", "puestos",
    "sentado", "enDuelo", "atado", "sentarse", "depurar", "otraNave", "levantarse", "saltos", "fase", "salida" }
for _, nombre in J.nombres do
    J[nombre] = function(...)
        anotar(nombre, ...)
        local r = J.devuelve[nombre]
        if type(r) == "function" then return r(...) end
        return r
    end
end
function J.empezar() anotar("empezar") end
function J.conectar() anotar("conectar") end
function J.recibir(datos)
    anotar("recibir", #datos, string.byte(datos, 1))
    if datos == "malo" then error("lote malo", 0) end
end
function J.arrancar(id)
    anotar("arrancar", id)
    if id ~= 42 then error("el servidor no mandó a esta persona", 0) end
end
J.resultadoPaso = { 0, 1, 2, 3, 1, 0, 0, 0, 1, 0, 70, 0.7, 0.7, 0.8 }
function J.hacerPaso() return table.unpack(J.resultadoPaso, 1, 14) end
function J.paso(dt, mx, mz) anotar("paso", dt, mx, mz) return J.hacerPaso() end
function J.hacerInterfaz() return 0, {} end
function J.interfaz(ancho, alto) anotar("interfaz", ancho, alto) return J.hacerInterfaz() end
-- Writes float32 values into buffer b from record i (records of tam bytes), field by field.
function J.escribir(b, tam, i, valores)
    for j, v in valores do buffer.writef32(b, tam * i + 4 * (j - 1), v) end
end
-- Appends one crowd person: its 14 numbers, then 11 per piece {numero, brazo}.
function J.persona(lista, ritmo, bando, k, piezas)
    for _, v in { ritmo, 0.5, 30, bando, k, 1, 2, 3, 1, 0, 0, 0, 1, 0 } do table.insert(lista, v) end
    for _, p in piezas do
        for _, v in { p[1], p[2], 0, 1.5, 0, 1, 0, 0, 0, 1, 0 } do table.insert(lista, v) end
    end
end
return J
)";

// One started or unstarted game world per test. Each test builds its own, so script globals and
// recorded failures never leak from one test to the next.
struct Mundo {
    // The default memory, 20000 * 84 bytes, holds 20000 records of 84 bytes each. Passing arrancar
    // = false leaves the world unstarted, so a test can start it through arrancarEnLinea instead.
    explicit Mundo(size_t tamanoMemoria = 20000 * 84, bool arrancar = true)
    {
        std::string juego = kJuego;
        // Swaps the placeholder in the script text for the byte count, so J.W.memoria is created
        // at that size. The 14 is the placeholder's length in characters.
        juego.replace(juego.find("TAMANO_MEMORIA"), 14, std::to_string(tamanoMemoria));
        archivo = std::make_unique<Archivo>(std::map<std::string, std::string>{{"motor/juego.luau", juego}});
        std::string error;
        h = ScriptHost::crear(*archivo, ScriptHost::Forma::Juego, error);
        EXPECT_TRUE(h) << error;
        if (arrancar)
        {
            EXPECT_TRUE(h->arrancar(error)) << error;
        }
        // Clears whatever start-up logged (such as "empezar"), so a test's first registro() shows
        // only its own calls.
        correr("registro = {}");
    }
    // Runs Luau with the global J; fails the test when it raises.
    void correr(const std::string& codigo)
    {
        // The appended `return ''` makes a clean run yield the empty string. Any other result
        // fails the expectation and prints the code that produced it.
        EXPECT_EQ(h->sondear(codigo + "\nreturn ''"), "") << codigo;
    }
    // The calls made since the last look, joined with "|".
    std::string registro()
    {
        // Reads the log and empties it in the same script run, so each check sees only the calls
        // made since the previous check.
        std::string r = h->sondear("local r = table.concat(registro, '|') registro = {} return r");
        return r;
    }
    // archivo is declared before h, so h is destroyed first and the archive outlives the host
    // built over it.
    std::unique_ptr<Archivo> archivo;
    std::unique_ptr<ScriptHost> h;
};

// Each row gives a double and the value expected from each integer conversion. NaN and negatives
// (including -0.0 and -inf) give 0, fractions are cut toward zero, and values past the type's
// range saturate at its maximum. For example, 256 gives 255 as a byte but 256 as a 32-bit number,
// and 9113811160 saturates in 32 bits but is kept exactly in 64.
TEST(Intercambio, ConversionesANumeroEntero)
{
    const double inf = INFINITY;
    struct Caso {
        double v;
        uint8_t byte;
        uint32_t n32;
        uint64_t n64;
    } casos[] = {
        {NAN, 0, 0, 0},
        {-1, 0, 0, 0},
        {-inf, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {3.7, 3, 3, 3},
        {255.9, 255, 255, 255},
        {256, 255, 256, 256},
        {4294967295.0, 255, UINT32_MAX, 4294967295u},
        {4294967296.0, 255, UINT32_MAX, 4294967296u},
        {9113811160.0, 255, UINT32_MAX, 9113811160u},
        {1e300, 255, UINT32_MAX, UINT64_MAX},
        {inf, 255, UINT32_MAX, UINT64_MAX},
    };
    for (const Caso& c : casos)
    {
        EXPECT_EQ(aByte(c.v), c.byte) << c.v;
        EXPECT_EQ(aNatural32(c.v), c.n32) << c.v;
        EXPECT_EQ(aNatural64(c.v), c.n64) << c.v;
    }
    // Doubles too large for a float become infinity with their sign kept, and NaN stays NaN.
    EXPECT_EQ(aFlotante(1e300), inf);
    EXPECT_EQ(aFlotante(-1e300), -inf);
    EXPECT_TRUE(std::isnan(aFlotante(NAN)));
    EXPECT_EQ(aFlotante(1.5), 1.5f);
}

// Makes a zeroed buffer of the given size and writes the float bits of numero into the first field
// of each whole 84-byte record. A trailing partial record stays zero: 262 bytes get records at 0,
// 84 and 168.
std::vector<uint8_t> bufferDeRegistros(size_t bytes, float numero)
{
    std::vector<uint8_t> b(bytes);
    for (size_t i = 0; i + 84 <= bytes; i += 84)
    {
        // The bits are written low byte first, which is the layout buffer.writef32 produces. This
        // lets the decoder read 9.0f back as record number 9.
        uint32_t u = std::bit_cast<uint32_t>(numero);
        for (int k = 0; k < 4; k++)
            b[i + k] = uint8_t(u >> (8 * k));
    }
    return b;
}

TEST(Intercambio, VolcadoAcotadoAlBuffer)
{
    // The count is cut to the whole records in the buffer, whatever the script says.
    struct Caso {
        size_t bytes;
        double cuantos;
        size_t esperado;
    } casos[] = {
        {0, 5, 0},        // no buffer at all
        {83, 1, 0},       // too small for one record
        {84 * 3 + 10, 5, 3},
        {84 * 2, 2, 2},
        {84 * 2, -1, 0},
        {84 * 2, NAN, 0},
        {84 * 20001, 1e12, 20000},
    };
    for (const Caso& c : casos)
    {
        std::vector<uint8_t> b = bufferDeRegistros(c.bytes, 9);
        // The vector starts with 7 entries, so the size check afterwards shows that decoding
        // replaces the vector's contents rather than appending to them.
        std::vector<RegistroPieza> r(7); // leftovers from an earlier frame must go
        // The result is the smaller of the requested count and the number of whole records. For
        // example, 84 * 3 + 10 bytes hold 3 records, so a request for 5 gives 3. The last row,
        // 20001 records asked for 1e12, gives 20000, which is a cap below the buffer's own count.
        EXPECT_EQ(decodificarVolcado(b, c.cuantos, r), c.esperado) << c.bytes << " " << c.cuantos;
        ASSERT_EQ(r.size(), c.esperado);
        for (const RegistroPieza& p : r)
            EXPECT_EQ(p.numero, 9u);
    }
    std::vector<ElementoInterfaz> e;
    // 399 bytes hold three whole 100-byte interface records, so a request for 10 gives 3. An empty
    // buffer then gives 0 and leaves e empty.
    std::vector<uint8_t> b(100 * 3 + 99);
    EXPECT_EQ(decodificarInterfaz(b, 10, e), 3u);
    EXPECT_EQ(decodificarInterfaz({}, 10, e), 0u);
    EXPECT_TRUE(e.empty());
}

TEST(Intercambio, CuentaDelPaso)
{
    Mundo m;
    // Record i gets the number i + 1, so the number of the last decoded record equals the count
    // the step reported.
    m.correr("for i = 0, 19999 do buffer.writef32(J.W.memoria, 84 * i, i + 1) end");
    struct Caso {
        const char* n;
        size_t esperado;
    } casos[] = {
        {"2", 2}, {"2.9", 2}, {"'2'", 2}, {"0/0", 0}, {"-5", 0}, {"0", 0},
        {"25000", 20000}, {"1e300", 20000}, {"math.huge", 20000}, {"-math.huge", 0},
    };
    Paso p;
    for (const Caso& c : casos)
    {
        m.correr(std::string("J.resultadoPaso[1] = ") + c.n);
        std::string error;
        // The arguments are dt and two axis values, then a null network, which means an offline
        // step, then the output and the error text.
        ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, nullptr, p, error)) << c.n << ": " << error;
        ASSERT_EQ(p.piezas.size(), c.esperado) << c.n;
        if (c.esperado)
        {
            EXPECT_EQ(p.piezas.back().numero, c.esperado);
        }
    }
    // Only the first entry is compared, because every case stepped once and the log holds all of
    // those steps.
    EXPECT_EQ(m.registro().substr(0, 15), "paso 0.016 0 0|");

    // A count or camera value that is not a number fails the step.
    const std::pair<const char*, const char*> malos[] = {
        {"J.resultadoPaso[1] = nil", "J.paso devolvió nil en el resultado 1"},
        {"J.resultadoPaso[1] = 'dos'", "J.paso devolvió string en el resultado 1"},
        {"J.resultadoPaso[1] = 1 J.resultadoPaso[11] = {}", "J.paso devolvió table en el resultado 11"},
        {"J.resultadoPaso[11] = 70 J.resultadoPaso[14] = nil", "J.paso devolvió nil en el resultado 14"},
        {"J.hacerPaso = function() error('el paso se rompe', 0) end", "el paso se rompe"},
    };
    // The cases run in order and each one builds on the state the one before left. The third sets
    // result 1 back to a number so that only result 11 is wrong, and the fourth restores result 11
    // so that only result 14 is wrong.
    for (auto [codigo, esperado] : malos)
    {
        m.correr(codigo);
        std::string error;
        EXPECT_FALSE(J::paso(*m.h, 0.016, 0, 0, nullptr, p, error)) << codigo;
        EXPECT_EQ(error, esperado);
        // A failed step leaves no records behind from earlier successful steps.
        EXPECT_TRUE(p.piezas.empty());
    }
    // The step passes its failure up: nothing is recorded as a script failure.
    EXPECT_TRUE(m.h->fallos().empty());
    // Both the failing and the successful calls must leave the Lua stack empty.
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

TEST(Intercambio, RegistrosYCamaraDelPaso)
{
    Mundo m;
    // Record 0 is well formed; the others carry the integer fields' bad values.
    m.correr(R"(
        local nan, huge = 0/0, math.huge
        J.escribir(J.W.memoria, 84, 0, {7, 1, 2, 1, 0.25, 0.1, 0.2, 0.3, 4, 5, 6, 3, 10, 11, 12, 1, 0, 0, 0, 1, 0})
        J.escribir(J.W.memoria, 84, 1, {nan, -1, 300, 0.5})
        buffer.writef32(J.W.memoria, 84 + 44, nan)
        J.escribir(J.W.memoria, 84, 2, {1e20, 3.9, 6, 0.51})
        buffer.writef32(J.W.memoria, 168 + 44, 5)
        J.escribir(J.W.memoria, 84, 3, {-3, nan, huge, nan})
        buffer.writef32(J.W.memoria, 252 + 44, -2)
        J.escribir(J.W.memoria, 84, 4, {4294967296, huge, -huge, huge})
        buffer.writef32(J.W.memoria, 336 + 44, 1e30)
        J.resultadoPaso = {5, 1, 2, 3, 0, 0, -1, 0, 1, 0, 55, 0.5, '0.25', 1e300}
    )");
    Paso p;
    std::string error;
    // The script reports 5 records. The camera comes from results 2 to 14: position 1,2,3; right
    // 0,0,-1; up 0,1,0; field 55; ambient 0.5, '0.25', 1e300.
    ASSERT_TRUE(J::paso(*m.h, 0.05, 0.5, -1, nullptr, p, error)) << error;
    ASSERT_EQ(p.piezas.size(), 5u);
    // Each 84-byte record is 21 floats: number, shape, material, shadow, opacity, color×3, size×3,
    // welded parent (byte 44), position×3, right×3, up×3.
    struct Caso {
        uint32_t numero;
        uint8_t forma, material;
        bool sombra;
        uint32_t padre;
    } casos[] = {
        {7, 1, 2, true, 3},
        {0, 0, 255, false, 0},
        {UINT32_MAX, 3, 6, true, 5},
        {0, 0, 255, false, 0},
        {UINT32_MAX, 255, 0, true, UINT32_MAX},
    };
    for (size_t i = 0; i < 5; i++)
    {
        const RegistroPieza& r = p.piezas[i];
        EXPECT_EQ(r.numero, casos[i].numero) << i;
        EXPECT_EQ(r.forma, casos[i].forma) << i;
        EXPECT_EQ(r.material, casos[i].material) << i;
        EXPECT_EQ(r.sombra, casos[i].sombra) << i;
        EXPECT_EQ(r.padreSoldado, casos[i].padre) << i;
    }
    const RegistroPieza& r = p.piezas[0];
    EXPECT_EQ(r.opacidad, 0.25f);
    EXPECT_EQ(r.color[2], 0.3f);
    EXPECT_EQ(r.tamano[0], 4.0f);
    EXPECT_EQ(r.posicion[2], 12.0f);
    EXPECT_EQ(r.derecha[0], 1.0f);
    EXPECT_EQ(r.arriba[1], 1.0f);

    const CamaraYLuz& c = p.camara;
    EXPECT_EQ(c.posicion[0], 1.0f);
    EXPECT_EQ(c.posicion[2], 3.0f);
    EXPECT_EQ(c.derecha[2], -1.0f);
    EXPECT_EQ(c.arriba[1], 1.0f);
    EXPECT_EQ(c.campoVertical, 55.0f);
    EXPECT_EQ(c.ambiente[0], 0.5f);
    EXPECT_EQ(c.ambiente[1], 0.25f);
    // The ambient value '0.25' is accepted as a numeric string, and 1e300 becomes infinity once
    // narrowed to float.
    EXPECT_EQ(c.ambiente[2], INFINITY);
    EXPECT_EQ(m.registro(), "paso 0.05 0.5 -1");
}

TEST(Intercambio, VolcadoEnUnBufferPequeno)
{
    // 100 bytes hold one whole record, so the script's count of 5 is cut down to 1.
    Mundo m(100); // room for one record and a bit
    m.correr("J.escribir(J.W.memoria, 84, 0, {3}) J.resultadoPaso[1] = 5");
    Paso p;
    std::string error;
    ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, nullptr, p, error)) << error;
    ASSERT_EQ(p.piezas.size(), 1u);
    EXPECT_EQ(p.piezas[0].numero, 3u);
}

TEST(Intercambio, PasoEnLinea)
{
    Mundo m;
    std::vector<std::string> enviados;
    RedDelPaso red;
    red.enviar = [&](std::string_view b) { enviados.emplace_back(b); };
    // Three batches go in, and "malo" makes J.recibir raise. The log entries show each batch's
    // length and first byte: "a" is 1 byte starting with 97, and "\0b" is 2 bytes starting with 0.
    const std::string lotes[] = {"a", "malo", std::string("\0b", 2)};
    red.lotes = lotes;
    // The doubled backslash gives Luau a \0 escape, so the outgoing data is 5 bytes with a leading
    // zero byte. The send must carry it whole.
    m.correr("J.devuelve.salida = '\\0hola'");
    Paso p;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, &red, p, error)) << error;
    // The log order shows that every batch is applied before J.paso and that J.salida runs after
    // it. A failing batch is printed and recorded, but it does not fail the step.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO al aplicar lo del servidor: lote malo\n");
    // The bad batch is reported and the next one still applied, all before the step.
    EXPECT_EQ(m.registro(), "recibir 1 97|recibir 4 109|recibir 2 0|paso 0.016 0 0|salida");
    EXPECT_EQ(m.h->fallos(), std::vector<std::string>{"lote malo"});
    EXPECT_EQ(enviados, std::vector<std::string>{std::string("\0hola", 5)});

    // Nothing to send, or a failing J.salida: nothing goes out and the step goes on.
    red.lotes = {};
    enviados.clear();
    // An empty result from J.salida sends nothing.
    m.correr("J.devuelve.salida = ''");
    ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, &red, p, error)) << error;
    m.correr("J.devuelve.salida = function() error('sin salida', 0) end");
    testing::internal::CaptureStderr();
    // A raising J.salida is printed, but the step still succeeds, and the empty enviados shows
    // nothing was sent in either case.
    ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, &red, p, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO en salida: sin salida\n");
    EXPECT_TRUE(enviados.empty());

    // Offline J.salida is never called.
    m.registro();
    // With a null network, neither J.recibir nor J.salida shows up in the log.
    ASSERT_TRUE(J::paso(*m.h, 0.016, 0, 0, nullptr, p, error)) << error;
    EXPECT_EQ(m.registro(), "paso 0.016 0 0");

    // A lost connection ends the step before anything runs.
    const std::string perdida = "se perdió la conexión con la sala";
    // When perdida is set, the step fails with that text before any batch or J.paso runs, even
    // though batches are waiting.
    red.perdida = &perdida;
    red.lotes = lotes;
    EXPECT_FALSE(J::paso(*m.h, 0.016, 0, 0, &red, p, error));
    EXPECT_EQ(error, perdida);
    EXPECT_EQ(m.registro(), "");
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

TEST(Intercambio, ArranqueEnLinea)
{
    {
        // Starting online means J.conectar, then J.recibir with the snapshot, then J.arrancar with
        // the id. The stub script accepts only id 42.
        Mundo m(84, false);
        std::string error;
        ASSERT_TRUE(m.h->arrancarEnLinea(std::string("\0mundo", 6), 42, error)) << error;
        EXPECT_EQ(m.registro(), "conectar|recibir 6 0|arrancar 42");
        // J.devuelve.sentado is unset, so the call returns false, but the log shows the call
        // reached the script.
        EXPECT_FALSE(J::sentado(*m.h));
        EXPECT_EQ(m.registro(), "sentado");
    }
    {
        Mundo m(84, false);
        std::string error;
        // Id 7 makes J.arrancar raise, and the host returns false carrying the script's message.
        EXPECT_FALSE(m.h->arrancarEnLinea("mundo", 7, error));
        EXPECT_EQ(error, "el servidor no mandó a esta persona");
        // A world that did not start takes no calls.
        testing::internal::CaptureStderr();
        // The host refuses the call itself, so "sentado" never appears in the log below.
        EXPECT_FALSE(J::sentado(*m.h));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO en sentado: el mundo no ha arrancado\n");
        EXPECT_EQ(m.registro(), "conectar|recibir 5 109|arrancar 7");
    }
}

TEST(Intercambio, LlamadasConTipo)
{
    Mundo m;
    // Each row: the call, what the script sees, what the host gets, and the host's result
    // when the function raises.
    struct Caso {
        std::function<std::string(ScriptHost&)> llamar;
        const char* visto;
        const char* resultado;
        const char* vacio;
    };
    // Turns a boolean result into text, so every row compares strings.
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // Calls that return nothing use the comma operator to return "", so that the table can hold
    // every call alike.
    const Caso casos[] = {
        {[&](ScriptHost& h) { return b(J::clic(h, 10, 20.5, true)); }, "clic 10 20.5 true", "true", "false"},
        {[&](ScriptHost& h) { return J::tecla(h, "Q", "Keyboard", false), ""; }, "tecla Q Keyboard false", "", ""},
        {[&](ScriptHost& h) { return J::raton(h, 3, -4), ""; }, "raton 3 -4", "", ""},
        {[&](ScriptHost& h) { return J::palanca(h, 0.5, -1), ""; }, "palanca 0.5 -1", "", ""},
        {[&](ScriptHost& h) { return J::soltarTodo(h), ""; }, "soltarTodo", "", ""},
        {[&](ScriptHost& h) { return b(J::ratonFijo(h)); }, "ratonFijo", "true", "false"},
        {[&](ScriptHost& h) { return b(J::sentado(h)); }, "sentado", "true", "false"},
        {[&](ScriptHost& h) { return b(J::enDuelo(h)); }, "enDuelo", "false", "false"},
        {[&](ScriptHost& h) { return b(J::atado(h)); }, "atado", "true", "false"},
        {[&](ScriptHost& h) { return J::sentarse(h, "Capitan"), ""; }, "sentarse Capitan", "", ""},
        {[&](ScriptHost& h) { return J::depurar(h, "robots"), ""; }, "depurar robots", "", ""},
        {[&](ScriptHost& h) { return J::otraNave(h), ""; }, "otraNave", "", ""},
        {[&](ScriptHost& h) { return J::levantarse(h), ""; }, "levantarse", "", ""},
        {[&](ScriptHost& h) { return J::saltos(h); }, "saltos", "tanques,zords", ""},
        {[&](ScriptHost& h) { return J::fase(h); }, "fase", "robots", ""},
        {[&](ScriptHost& h) { return std::to_string(J::sonidos(h).size()); }, "sonidos", "1", "0"},
        {[&](ScriptHost& h) { return std::to_string(J::humos(h).size()); }, "humos", "1", "0"},
        {[&](ScriptHost& h) { return J::puestos(h).equipo; }, "puestos", "Rojo", ""},
    };
    m.correr(R"(
        J.devuelve = { clic = true, ratonFijo = 1, sentado = true, enDuelo = false, atado = true,
            saltos = "tanques,zords", fase = "robots",
            sonidos = { {1, 2, 0.5, 1, 1, false} }, humos = { {vector.create(0, 0, 0), 5, true} },
            puestos = function() return {}, "Rojo" end }
    )");
    for (const Caso& c : casos)
    {
        EXPECT_EQ(c.llamar(*m.h), c.resultado) << c.visto;
        EXPECT_EQ(m.registro(), c.visto);
    }
    EXPECT_TRUE(m.h->fallos().empty());

    // Every J function is replaced by one that raises. Each call must then give its empty result,
    // print one FALLO line naming the function, and add exactly one failure.
    m.correr("for _, n in J.nombres do J[n] = function() error('roto', 0) end end");
    for (const Caso& c : casos)
    {
        size_t antes = m.h->fallos().size();
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.llamar(*m.h), c.vacio) << c.visto;
        // The function's name is the first word of what the script logged.
        std::string nombre = std::string(c.visto).substr(0, std::string(c.visto).find(' '));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO en " + nombre + ": roto\n");
        EXPECT_EQ(m.h->fallos().size(), antes + 1);
    }
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

TEST(Intercambio, Interfaz)
{
    Mundo m;
    m.correr(R"(
        local nan = 0/0
        -- 0: a button with a stroke; 1: no stroke, stale stroke fields from record 0 left in
        -- place; 2 and 3: bad widths and alignments.
        J.escribir(J.dibujo, 100, 0, {10, 20, 300, 40, 0.1, 0.2, 0.3, 0.9, 8, 1, 1, 1, 1, -1, 1, 0, 3, 0.5,
            4, 2, 1, 0, 0, 1, 2})
        J.escribir(J.dibujo, 100, 1, {0, 0, 10, 10, 1, 1, 1, 1, 0, 0, 0, 0, 1, 14, 0, 1, 20, 0, 0, 0,
            1, 0, 0, 1, 0})
        J.escribir(J.dibujo, 100, 2, {0, 0, 0, 0})
        buffer.writef32(J.dibujo, 200 + 64, nan)
        buffer.writef32(J.dibujo, 200 + 96, nan)
        J.escribir(J.dibujo, 100, 3, {0, 0, 0, 0})
        buffer.writef32(J.dibujo, 300 + 64, -1)
        buffer.writef32(J.dibujo, 300 + 80, 1)
        buffer.writef32(J.dibujo, 300 + 96, -3)
        J.hacerInterfaz = function() return 4, {"Listo", 5, {}} end
    )");
    // e starts with nine entries and stale text in slot 3, to show that decoding resizes the
    // vector to the count and overwrites every text.
    std::vector<ElementoInterfaz> e(9);
    e[3].texto = "viejo";
    std::string error;
    ASSERT_TRUE(J::interfaz(*m.h, 1280, 720, e, error)) << error;
    EXPECT_EQ(m.registro(), "interfaz 1280 720");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].x, 10.0f);
    EXPECT_EQ(e[0].alto, 40.0f);
    EXPECT_EQ(e[0].fondo[2], 0.3f);
    EXPECT_EQ(e[0].opacidadFondo, 0.9f);
    EXPECT_EQ(e[0].radioEsquina, 8.0f);
    // Each interface record is 25 floats: x, y, width, height, background×4, corner radius, text
    // color×4, text size, wrap, rich text, alignment, text stroke opacity, left and top padding,
    // border color×3, border opacity, border width.
    EXPECT_EQ(e[0].tamanoTexto, -1.0f);
    EXPECT_TRUE(e[0].ajusteLineas);
    EXPECT_FALSE(e[0].textoRico);
    EXPECT_EQ(e[0].alineacion, 3);
    EXPECT_EQ(e[0].opacidadContornoTexto, 0.5f);
    EXPECT_EQ(e[0].rellenoIzquierdo, 4.0f);
    EXPECT_EQ(e[0].rellenoSuperior, 2.0f);
    EXPECT_EQ(e[0].colorBorde[0], 1.0f);
    EXPECT_EQ(e[0].opacidadBorde, 1.0f);
    EXPECT_EQ(e[0].anchoBorde, 2.0f);
    // Without a stroke the border fields are cleared, whatever the buffer held.
    struct Caso {
        uint8_t alineacion;
        const char* texto;
    } casos[] = {{3, "Listo"}, {8, "5"}, {0, ""}, {0, ""}};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(e[i].alineacion, casos[i].alineacion) << i;
        EXPECT_EQ(e[i].texto, casos[i].texto) << i;
        if (i > 0)
        {
            // Border width 0, NaN or -3 all clear the border color and opacity, even where the
            // buffer held 1.
            EXPECT_EQ(e[i].anchoBorde, 0.0f) << i;
            EXPECT_EQ(e[i].colorBorde[0], 0.0f) << i;
            EXPECT_EQ(e[i].opacidadBorde, 0.0f) << i;
        }
    }
    EXPECT_TRUE(e[1].textoRico);
    EXPECT_EQ(e[1].tamanoTexto, 14.0f);

    // The count is clamped; texts past it are not read.
    m.correr("J.hacerInterfaz = function() local t = table.create(3000, 'x') return 3000, t end");
    ASSERT_TRUE(J::interfaz(*m.h, 800, 600, e, error)) << error;
    EXPECT_EQ(e.size(), size_t(kMaxElementosInterfaz));
    // The last element kept still gets its text, so texts are read up to the cap.
    EXPECT_EQ(e.back().texto, "x");

    // Failures and results of the wrong kind end the interface step with the error.
    const std::pair<const char*, const char*> malos[] = {
        {"J.hacerInterfaz = function() error('sin interfaz', 0) end", "sin interfaz"},
        {"J.hacerInterfaz = function() return 'muchos', {} end",
         "J.interfaz devolvió string y table en lugar de la cuenta y los textos"},
        {"J.hacerInterfaz = function() return 2 end",
         "J.interfaz devolvió number y nil en lugar de la cuenta y los textos"},
    };
    for (auto [codigo, esperado] : malos)
    {
        m.correr(codigo);
        EXPECT_FALSE(J::interfaz(*m.h, 800, 600, e, error)) << codigo;
        EXPECT_EQ(error, esperado);
        // A failed interface step leaves the output vector empty, not holding the previous frame.
        EXPECT_TRUE(e.empty());
    }
    // Interface failures go back through the error text only; none is recorded as a script
    // failure.
    EXPECT_TRUE(m.h->fallos().empty());
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

TEST(Intercambio, ListaDeSonidos)
{
    Mundo m;
    m.correr(R"(
        J.devuelve.sonidos = {
            {1, 9113811160, 0.5, 1, 3, false, vector.create(1, 2, 3)},
            {2, "12222065", "0.25", 1.5, 1, true},
            {3, 0, {}, 1, 1, false},                      -- volume of the wrong type
            {4, 0, 0.5, 1, 1},                            -- looped missing
            {5, 0, 0/0, 1, 1, false},                     -- NaN volume
            {6, 0, 0.5, math.huge, 1, false},             -- infinite speed
            {7, 0, 0.5, 1, 1, false, {1, 2, 3}},          -- position not a vector
            {8, 0, 0.5, 1, 1, 1},                         -- looped not a boolean
            {9, 0, 0.5, 1, 1, false, vector.create(0/0, 0, 0)},
            "no es un sonido",
            {-10, -1, 0.5, 1, 1e20, false},
        }
    )");
    // Each entry is {number, resource, volume, speed, times played, looped, optional vector
    // position}. Entries with a missing or wrong-typed field are dropped without any failure.
    std::vector<SonidoSonando> s = J::sonidos(*m.h);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].numero, 1u);
    // 9113811160 does not fit in 32 bits, so a resource id keeps its full 64-bit value.
    EXPECT_EQ(s[0].recurso, 9113811160u);
    EXPECT_EQ(s[0].vecesTocado, 3u);
    EXPECT_FALSE(s[0].enBucle);
    EXPECT_TRUE(s[0].situado);
    EXPECT_EQ(s[0].posicion[1], 2.0f);
    EXPECT_EQ(s[1].numero, 2u);
    // Numeric strings are accepted for the resource and the volume.
    EXPECT_EQ(s[1].recurso, 12222065u);
    EXPECT_EQ(s[1].volumen, 0.25f);
    EXPECT_EQ(s[1].velocidad, 1.5f);
    EXPECT_TRUE(s[1].enBucle);
    EXPECT_FALSE(s[1].situado); // a sound that is not placed in the world
    EXPECT_EQ(s[2].numero, 0u);
    EXPECT_EQ(s[2].recurso, 0u);
    // The last entry is kept with its fields clamped: -10 and -1 give 0, and 1e20 plays gives
    // UINT32_MAX.
    EXPECT_EQ(s[2].vecesTocado, UINT32_MAX);
    EXPECT_TRUE(m.h->fallos().empty());
}

TEST(Intercambio, ListaDeEmisores)
{
    Mundo m;
    m.correr(R"(
        J.devuelve.humos = {
            {vector.create(1, 2, 3), 5, true},
            {vector.create(0, 0, 0), "grande", false},
            {vector.create(4, 5, 6), "2", false},
            {{1, 2, 3}, 5, true},
            42,
            {vector.create(7, 8, 9), 0/0, true},
            {vector.create(1, 1, 1), 3},
        }
    )");
    // Each entry is {vector position, size, fire flag}. The size may be a numeric string. A table
    // position, a non-table entry, a NaN or non-numeric size, or a missing flag drops the entry.
    std::vector<Emisor> e = J::humos(*m.h);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[0].fuego);
    EXPECT_EQ(e[0].posicion[2], 3.0f);
    EXPECT_EQ(e[0].tamano, 5.0f);
    EXPECT_FALSE(e[1].fuego);
    EXPECT_EQ(e[1].posicion[0], 4.0f);
    EXPECT_EQ(e[1].tamano, 2.0f);
    EXPECT_TRUE(m.h->fallos().empty());
}

TEST(Intercambio, ListasQueNoSonListas)
{
    Mundo m;
    const std::pair<const char*, const char*> casos[] = {
        {"J.devuelve.sonidos = 5", "FALLO en sonidos: se esperaba una lista y llegó number\n"},
        {"J.devuelve.sonidos = nil", "FALLO en sonidos: se esperaba una lista y llegó nil\n"},
        {"J.devuelve.humos = 'humo'", "FALLO en humos: se esperaba una lista y llegó string\n"},
        {"J.humos = nil", "FALLO en humos: J.humos no es una función (nil)\n"},
    };
    // Both lists start valid and are reset after each case, so each case breaks only one of them
    // and adds only one failure.
    m.correr("J.devuelve.sonidos = {} J.devuelve.humos = {}");
    for (auto [codigo, esperado] : casos)
    {
        m.correr(codigo);
        testing::internal::CaptureStderr();
        // Anything that is not a list, or a J.humos that is not a function, gives an empty result
        // and a single FALLO line.
        EXPECT_TRUE(J::sonidos(*m.h).empty());
        EXPECT_TRUE(J::humos(*m.h).empty());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), esperado) << codigo;
        m.correr("J.devuelve.sonidos = {} J.devuelve.humos = {}");
    }
    EXPECT_EQ(m.h->fallos().size(), 4u);
}

TEST(Intercambio, Publico)
{
    Mundo m;
    struct Caso {
        // Each person is 14 numbers (rhythm, phase, angle, side, piece count k, then a 9-number
        // base), followed by k pieces of 11 numbers each (number, arm flag, then a 9-number
        // frame).
        const char* lista;                 // Luau building W.publicoLista
        bool nueva;                        // a new crowd was taken
        std::vector<size_t> piezas;        // pieces of each person decoded
        const char* fallo;                 // the failure reported, "" for none
    } casos[] = {
        {"local l = {} J.persona(l, 2, 1, 2, {{11, 1}, {12, 0}}) J.persona(l, 3, 2, 0, {}) J.W.publicoLista = l",
         true, {2, 0}, ""},
        {"J.W.publicoLista = {}", true, {}, ""},
        {"J.W.publicoLista = nil", false, {}, ""},
        // A list that lies about its pieces: the persons before the lie are kept.
        {"local l = {} J.persona(l, 2, 1, 2, {{11, 1}, {12, 0}}) J.persona(l, 3, 2, 5, {{13, 0}}) "
         "J.W.publicoLista = l",
         true, {2}, "la persona 2 del público dice tener 5 piezas y caben 1"},
        {"local l = {} J.persona(l, 2, 1, 1.5, {{11, 1}, {12, 0}}) J.W.publicoLista = l", true, {},
         "la persona 1 del público dice tener 1.5 piezas y caben 2"},
        {"local l = {} J.persona(l, 2, 1, 0/0, {}) J.W.publicoLista = l", true, {},
         "la persona 1 del público dice tener nan piezas y caben 0"},
        {"local l = {} J.persona(l, 2, 1, -1, {}) J.W.publicoLista = l", true, {},
         "la persona 1 del público dice tener -1 piezas y caben 0"},
        {"local l = {} J.persona(l, 2, 1, 1e300, {{11, 1}}) J.W.publicoLista = l", true, {},
         "la persona 1 del público dice tener 1e+300 piezas y caben 1"},
        {"local l = {} J.persona(l, 2, 1, 1, {{11, 1}}) l[17] = true J.W.publicoLista = l", true, {},
         "la lista del público tiene boolean en la posición 17"},
        {"local l = {} J.persona(l, 2, 1, 0, {}) l[3] = {} J.W.publicoLista = l", true, {},
         "la lista del público tiene table en la posición 3"},
        {"local l = {} J.persona(l, 2, 1, 0, {}) for i = 1, 5 do table.insert(l, i) end J.W.publicoLista = l",
         true, {0}, "sobran 5 números al final de la lista del público"},
        {"J.W.publicoLista = 'gente'", false, {}, "se esperaba una lista de números y llegó string"},
    };
    for (const Caso& c : casos)
    {
        m.correr(c.lista);
        // gente starts with 3 people, to check that taking a list replaces the vector's contents.
        std::vector<Espectador> gente(3);
        size_t antes = m.h->fallos().size();
        testing::internal::CaptureStderr();
        // The return is true whenever a table was there to take, even when its contents fail. A
        // string counts as no list.
        EXPECT_EQ(tomarPublico(*m.h, gente), c.nueva) << c.lista;
        std::string salida = testing::internal::GetCapturedStderr();
        ASSERT_EQ(gente.size(), c.piezas.size()) << c.lista;
        for (size_t i = 0; i < gente.size(); i++)
            EXPECT_EQ(gente[i].piezas.size(), c.piezas[i]) << c.lista;
        if (*c.fallo)
        {
            EXPECT_EQ(salida, std::string("FALLO en W.publicoLista: ") + c.fallo + "\n") << c.lista;
            EXPECT_EQ(m.h->fallos().size(), antes + 1);
        }
        else
            EXPECT_EQ(salida, "") << c.lista;
        // Each list is taken once.
        EXPECT_EQ(m.h->sondear("return tostring(J.W.publicoLista)"), "nil");
        // Once the list is taken it is gone, so a second call returns false and empties gente.
        EXPECT_FALSE(tomarPublico(*m.h, gente));
        EXPECT_TRUE(gente.empty());
    }

    m.correr("local l = {} J.persona(l, 2.5, 300, 1, {{11, 1}}) J.W.publicoLista = l");
    std::vector<Espectador> gente;
    ASSERT_TRUE(tomarPublico(*m.h, gente));
    ASSERT_EQ(gente.size(), 1u);
    const Espectador& e = gente[0];
    EXPECT_EQ(e.ritmo, 2.5f);
    EXPECT_EQ(e.fase, 0.5f);
    EXPECT_EQ(e.angulo, 30.0f);
    // A side of 300 is clamped to the byte maximum, 255.
    EXPECT_EQ(e.bando, 255);
    // The base starts at the sixth number, so base[2] and base[3] are the list's 3 and 1.
    EXPECT_EQ(e.base[2], 3.0f);
    EXPECT_EQ(e.base[3], 1.0f);
    EXPECT_EQ(e.piezas[0].numero, 11u);
    EXPECT_TRUE(e.piezas[0].brazo);
    // The frame starts at a piece's third number: with {0, 1.5, 0, 1, 0, 0, 0, 1, 0}, frame[1] is
    // 1.5 and frame[7] is 1.
    EXPECT_EQ(e.piezas[0].marco[1], 1.5f);
    EXPECT_EQ(e.piezas[0].marco[7], 1.0f);
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

TEST(Intercambio, EstadoDelPublico)
{
    Mundo m;
    // The state buffer is read as 6 floats: t, mood, party for team 1, party for team 2, wave
    // start and detail.
    struct Caso {
        const char* estado;
        float t, detalle;
    } casos[] = {
        {"local b = buffer.create(24) J.escribir(b, 24, 0, {12.5, 0.5, 0, 0, 3, 2}) J.W.publicoEstado = b", 12.5f, 2},
        {"local b = buffer.create(100) J.escribir(b, 24, 0, {7, 0, 0, 0, 0, 3}) J.W.publicoEstado = b", 7, 3},
        {"J.W.publicoEstado = buffer.create(23)", 0, 0},
        {"J.W.publicoEstado = nil", 0, 0},
        {"J.W.publicoEstado = {1, 2, 3, 4, 5, 6}", 0, 0},
    };
    for (const Caso& c : casos)
    {
        m.correr(c.estado);
        EstadoPublico e = leerEstadoPublico(*m.h);
        EXPECT_EQ(e.t, c.t) << c.estado;
        EXPECT_EQ(e.detalle, c.detalle) << c.estado;
    }
    m.correr("local b = buffer.create(24) J.escribir(b, 24, 0, {1, 0.25, 30, 40, 50, 3}) J.W.publicoEstado = b");
    EstadoPublico e = leerEstadoPublico(*m.h);
    EXPECT_EQ(e.animo, 0.25f);
    EXPECT_EQ(e.fiestaEquipo1, 30.0f);
    EXPECT_EQ(e.fiestaEquipo2, 40.0f);
    EXPECT_EQ(e.inicioOla, 50.0f);
}

TEST(Intercambio, Puestos)
{
    Mundo m;
    m.correr(R"(J.devuelve.puestos = function()
        return {{"Capitan", "👑", "Capitán", "Dirige la nave"}, {"Artillero", "🎯", "Artillero", 5}}, "Rojo"
    end)");
    // Each post is a list of four texts: id, icon, name and task. The team name comes as a second
    // result.
    ListaPuestos p = J::puestos(*m.h);
    ASSERT_EQ(p.puestos.size(), 2u);
    EXPECT_EQ(p.equipo, "Rojo");
    EXPECT_EQ(p.puestos[0].id, "Capitan");
    EXPECT_EQ(p.puestos[0].icono, "👑");
    EXPECT_EQ(p.puestos[0].nombre, "Capitán");
    EXPECT_EQ(p.puestos[0].tarea, "Dirige la nave");
    // A number in the task field becomes text.
    EXPECT_EQ(p.puestos[1].tarea, "5");
    EXPECT_TRUE(m.h->fallos().empty());

    const std::pair<const char*, const char*> malos[] = {
        {"return {{'Capitan', 'x', 'Capitán'}}, 'Rojo'", "el puesto 1 no es una lista de cuatro textos"},
        {"return {{'a', 'b', 'c', 'd'}, 'Artillero'}, 'Rojo'", "el puesto 2 no es una lista de cuatro textos"},
        {"return {{'a', 'b', 'c', {}}}, 'Rojo'", "el puesto 1 no es una lista de cuatro textos"},
        {"return {}", "se esperaba el nombre del equipo y llegó nil"},
        {"return 'Capitan', 'Rojo'", "se esperaba la lista de puestos y llegó string"},
        {"error('sin puestos', 0)", "sin puestos"},
    };
    for (auto [codigo, esperado] : malos)
    {
        m.correr(std::string("J.devuelve.puestos = function() ") + codigo + " end");
        testing::internal::CaptureStderr();
        p = J::puestos(*m.h);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("FALLO en puestos: ") + esperado + "\n");
        EXPECT_TRUE(p.puestos.empty()) << codigo;
        EXPECT_EQ(p.equipo, "") << codigo;
    }
    EXPECT_EQ(lua_gettop(m.h->estado()), 0);
}

} // namespace
