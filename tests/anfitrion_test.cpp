#include "guion/anfitrion.hpp"

#include <gtest/gtest.h>
#include <lua.h>
#include <luacodegen.h>
#include <lualib.h>

namespace {

// A tiny world: motor/juego builds J with the handles the host keeps.
const char* const kJuego = R"(
local J = {}
J.W = { memoria = buffer.create(84) }
J.dibujo = buffer.create(100)
function J.empezar() J.empezado = true end
function J.paso(dt) return 0 end
function J.interfaz() return 0, {} end
function J.fase() return "espera" end
function J.numero() return 7 end
function J.tabla() return {} end
function J.rompe() error("roto a propósito", 0) end
function J.suma(a, b) return a + b end
function J.cuenta(lista) return #lista end
return J
)";

Archivo fixture(std::map<std::string, std::string> extra = {})
{
    std::map<std::string, std::string> m = {
        {"motor/juego.luau", kJuego},
        {"motor/devuelve.luau", "return x"},
        {"motor/mal.luau", "local = 1"},
        {"reglas/VERSION", "1"},
        {"reglas/shared/Zeta.luau", ""},
        {"reglas/shared/alfa.luau", ""},
        {"reglas/shared/Beta.luau", ""},
        {"reglas/server/main.server.luau", ""},
    };
    for (auto& [k, v] : extra)
        m[k] = v;
    return Archivo(m);
}

struct Estado {
    explicit Estado(const Archivo& a, ScriptHost::Forma f = ScriptHost::Forma::Juego, size_t limite = ScriptHost::kMemoriaPorDefecto,
                    ScriptHost::Codigo codigo = ScriptHost::Codigo::Nativo)
    {
        std::string error;
        h = ScriptHost::crear(a, f, error, limite, codigo);
        EXPECT_TRUE(h) << error;
    }
    // Runs a chunk in the state's globals; "" on success, else the error.
    std::string correr(const char* codigo)
    {
        std::string r = h->sondear(std::string("(function() ") + codigo + " end)() return ''");
        return r;
    }
    std::unique_ptr<ScriptHost> h;
};

TEST(ScriptHost, FuncionesDelAnfitrion)
{
    Archivo a = fixture();
    Estado e(a);
    // Each row: a chunk and what the probe must give.
    const std::pair<const char*, const char*> casos[] = {
        {"return compilar('motor/devuelve', {x = 5})()", "5"},
        {"local f = compilar('motor/devuelve', {x = 1}) return type(f)", "function"},
        {"return compilar('juego', {})", "error: no existe juego"},
        {"return compilar('reglas/VERSION', {})", "error: no existe reglas/VERSION"},
        {"return select(2, pcall(compilar, 'motor/mal', {}))", "motor/mal:1: Expected identifier when parsing variable name, got '='"},
        {"return table.concat(listar('shared'), ',')", "Beta,Zeta,alfa"},
        {"return #listar('server')", "0"},
        {"return select(2, pcall(listar, 'nada'))", "falta la carpeta"},
        {"return select(2, pcall(compilar, 'motor/juego'))", "missing argument #2 to 'compilar' (table expected)"},
    };
    for (auto [codigo, esperado] : casos)
        EXPECT_EQ(e.h->sondear(codigo), esperado) << codigo;
    EXPECT_TRUE(e.h->fallos().empty());
}

TEST(ScriptHost, AvisarFalloSegunLaForma)
{
    Archivo a = fixture();
    Estado juego(a), sala(a, ScriptHost::Forma::Sala);
    for (Estado* e : {&juego, &sala})
    {
        testing::internal::CaptureStderr();
        EXPECT_EQ(e->correr("avisarFallo(42) avisarFallo('algo')"), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO: 42\nFALLO: algo\n");
    }
    EXPECT_EQ(juego.h->fallos(), (std::vector<std::string>{"42", "algo"}));
    EXPECT_TRUE(sala.h->fallos().empty());
}

TEST(ScriptHost, Confeti)
{
    Archivo a = fixture();
    Estado juego(a), sala(a, ScriptHost::Forma::Sala);
    EXPECT_EQ(juego.correr("confeti(vector.create(1, 2, 3), 30, {R = 1, G = '0.5', B = 0})"), "");
    const char* const malos[] = {
        "confeti({1, 2, 3}, 30, {R = 1, G = 1, B = 1})",
        "confeti(vector.create(1, 2, 3), 'mucho', {R = 1, G = 1, B = 1})",
        "confeti(vector.create(1, 2, 3), 30, {R = 1, G = 1})",
        "confeti(vector.create(1, 2, 3), 30, {R = 1, G = 1, B = true})",
        "confeti(vector.create(1, 2, 3), 30, 'rojo')",
    };
    for (const char* m : malos)
    {
        EXPECT_NE(juego.correr(m), "") << m;
        EXPECT_EQ(sala.correr(m), "") << m; // a room ignores confetti altogether
    }
    std::vector<PeticionConfeti> c = juego.h->tomarConfeti();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].cantidad, 30);
    EXPECT_EQ(c[0].posicion[2], 3);
    EXPECT_EQ(c[0].color[1], 0.5f);
    EXPECT_TRUE(juego.h->tomarConfeti().empty());
}

TEST(ScriptHost, MetatablaDeVectores)
{
    Archivo a = fixture();
    Estado e(a);
    EXPECT_EQ(e.h->sondear("ponerMetaVector({__index = {doble = function(v) return v * 2 end}}) "
                           "return vector.create(1, 2, 3):doble().z"),
              "6");
    EXPECT_EQ(e.h->sondear("ponerMetaVector(nil) return tostring(getmetatable(vector.create(0, 0, 0)))"), "nil");
    EXPECT_EQ(e.h->sondear("return select(2, pcall(ponerMetaVector, 5))"),
              "invalid argument #1 to 'ponerMetaVector' (table expected, got number)");
}

TEST(ScriptHost, ArranqueYLlamadas)
{
    Archivo a = fixture();
    Estado e(a);
    std::string error;
    // Before the start-up there is no J: the call fails and is reported.
    testing::internal::CaptureStderr();
    EXPECT_EQ(e.h->llamarTexto("fase"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FALLO en fase: el mundo no ha arrancado\n");

    ASSERT_TRUE(e.h->arrancar(error)) << error;
    EXPECT_NE(e.h->refPaso(), 0);
    EXPECT_NE(e.h->refMemoria(), 0);
    EXPECT_EQ(e.h->sondear("return tostring(J.empezado)"), "true");
    // The sound list learns how long each bank sound lasts (the hammer: 32000 samples).
    EXPECT_EQ(e.h->sondear("local n = 0 for _ in J.largosSonido do n += 1 end return n"), "31");
    EXPECT_EQ(e.h->sondear("return J.largosSonido[9113447191]"), "1");

    EXPECT_EQ(e.h->llamarTexto("fase"), "espera");
    EXPECT_EQ(e.h->llamarTexto("numero"), "7"); // a number is accepted as text
    EXPECT_TRUE(e.h->llamarBooleano("numero"));
    const std::string lista[] = {"a", "b", "c"};
    ASSERT_TRUE(e.h->llamar("cuenta", {std::span<const std::string>(lista)}, 1));
    EXPECT_EQ(lua_tonumber(e.h->estado(), -1), 3);
    lua_pop(e.h->estado(), 1);
    ASSERT_TRUE(e.h->llamar("suma", {2.0, std::string_view("40")}, 1));
    EXPECT_EQ(lua_tonumber(e.h->estado(), -1), 42);
    lua_pop(e.h->estado(), 1);
    EXPECT_EQ(e.h->fallos(), (std::vector<std::string>{"el mundo no ha arrancado"}));

    // Failing calls print one line each time, record the error and give the empty result.
    const int pila = lua_gettop(e.h->estado());
    testing::internal::CaptureStderr();
    EXPECT_EQ(e.h->llamarTexto("nada"), "");
    EXPECT_EQ(e.h->llamarTexto("nada"), "");
    EXPECT_FALSE(e.h->llamarBooleano("rompe"));
    EXPECT_EQ(e.h->llamarTexto("tabla"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "FALLO en nada: J.nada no es una función (nil)\n"
              "FALLO en nada: J.nada no es una función (nil)\n"
              "FALLO en rompe: roto a propósito\n"
              "FALLO en tabla: se esperaba texto y llegó table\n");
    EXPECT_EQ(e.h->fallos().size(), 5u);
    EXPECT_EQ(e.h->fallos()[3], "roto a propósito");
    EXPECT_EQ(lua_gettop(e.h->estado()), pila);

    // Kept handles pass their failure up instead.
    ASSERT_TRUE(e.h->llamarHandle(e.h->refPaso(), {0.016}, 1, error));
    lua_pop(e.h->estado(), 1);
    EXPECT_EQ(e.h->fallos().size(), 5u);
}

TEST(ScriptHost, ArranqueQueFalla)
{
    const std::pair<const char*, const char*> casos[] = {
        {"return 5", "motor/juego no devolvió una tabla (number)"},
        {"error('sin juego', 0)", "sin juego"},
        {"return {empezar = function() error('no empieza', 0) end}", "no empieza"},
        {"return {empezar = function() end, W = {memoria = buffer.create(1)}, paso = print, interfaz = print}",
         "falta dibujo (nil en lugar de buffer)"},
        {"return {empezar = function() end, W = {}, paso = print, interfaz = print, dibujo = buffer.create(1)}",
         "falta memoria (nil en lugar de buffer)"},
    };
    for (auto [juego, esperado] : casos)
    {
        Archivo a = fixture({{"motor/juego.luau", juego}});
        Estado e(a);
        std::string error;
        EXPECT_FALSE(e.h->arrancar(error));
        EXPECT_EQ(error, esperado);
        EXPECT_EQ(lua_gettop(e.h->estado()), 0);
    }
    Archivo vacio(std::map<std::string, std::string>{});
    Estado e(vacio);
    std::string error;
    EXPECT_FALSE(e.h->arrancar(error));
    EXPECT_EQ(error, "no existe motor/juego");
}

TEST(ScriptHost, Sonda)
{
    Archivo a = fixture();
    Estado e(a);
    std::string error;
    ASSERT_TRUE(e.h->arrancar(error));
    const std::pair<const char*, const char*> casos[] = {
        {"return J.fase()", "espera"},
        {"return 1.5", "1.5"},
        {"return 3", "3"},
        {"return {}", "error: la sonda devolvió table"},
        {"return nil", ""},
        {"J.fase()", ""},
        {"error('mal', 0)", "error: mal"},
        {"return (", "error: sonda:1: Expected identifier when parsing expression, got <eof>"},
    };
    for (auto [codigo, esperado] : casos)
        EXPECT_EQ(e.h->sondear(codigo), esperado) << codigo;
    // A probe that answers nothing succeeds with an empty answer; one that fails does not.
    std::string t = "x";
    EXPECT_TRUE(e.h->sondear("local x = 1", t));
    EXPECT_EQ(t, "");
    EXPECT_FALSE(e.h->sondear("return {}", t));
}

TEST(ScriptHost, LimiteDeMemoria)
{
    Archivo a = fixture();
    Estado e(a, ScriptHost::Forma::Juego, 8 << 20);
    EXPECT_EQ(e.h->sondear("local t = {} for i = 1, 1e8 do t[i] = tostring(i) end return 'no'"),
              "error: not enough memory");
    // The state survives the failed allocation and goes on working.
    EXPECT_EQ(e.h->sondear("local t = table.create(1000, 0) return #t"), "1000");
    EXPECT_LE(e.h->memoriaUsada(), size_t(8 << 20));
}

// Functions compiled to native code where the processor allows it; each line number below is
// part of an expected error text.
const char* const kCalculo = R"(local M = {}
function M.vectores(n)
	local v = vector.create(0, 0, 0)
	for i = 1, n do
		v = v + vector.create(i, 2 * i, -i) * 0.5
	end
	return v.x + v.Y * 10 + v.z * 100
end
function M.falla(t)
	return t.campo.otro
end
function M.protegido()
	local ok, e = pcall(M.falla, {})
	return tostring(ok) .. " " .. e
end
function M.hilo()
	local co = coroutine.wrap(function(a)
		local b = coroutine.yield(a + 1)
		return b * 2
	end)
	return co(1) .. "," .. co(10)
end
function M.fuera()
	local b = buffer.create(4)
	buffer.writef32(b, 4, 1)
end
function M.piso()
	return math.floor(2.5)
end
function M.soltarEntorno()
	getfenv()
end
function M.global()
	return valor + 1
end
function M.doble(v)
	return v:doble().z
end
function M.llenar()
	local t = {}
	for i = 1, 1e8 do
		t[i] = tostring(i)
	end
end
function M.nativo()
	return enNativo()
end
function M.sinGuion()
	return compilar("motor/nada", {})
end
return M
)";

// Whether the Luau function that called this one runs as native code.
int enNativo(lua_State* L)
{
    lua_pushboolean(L, lua_incustomexecution(L, 1));
    return 1;
}

// Native code must give exactly what the interpreter gives: results, errors with their line,
// errors (also from the host's own functions) and yields across native frames, and the
// environment tricks of compilar.
TEST(ScriptHost, CodigoNativoComoElInterprete)
{
    Archivo a = fixture({{"motor/calculo.luau", kCalculo}});
    Estado nativo(a, ScriptHost::Forma::Juego, ScriptHost::kMemoriaPorDefecto, ScriptHost::Codigo::Nativo);
    Estado interpretado(a, ScriptHost::Forma::Juego, ScriptHost::kMemoriaPorDefecto, ScriptHost::Codigo::Interpretado);
    EXPECT_EQ(nativo.h->nativo(), luau_codegen_supported() != 0);
    EXPECT_FALSE(interpretado.h->nativo());
    // The module's own environment overrides math and adds a global; compilar marks it safe,
    // so math.floor is the builtin until getfenv hands the table out and clears that.
    const char* const preparar =
        "M = compilar('motor/calculo', setmetatable({valor = 41, math = {floor = function() return 'propio' end}},"
        " {__index = getfenv()}))() "
        "ponerMetaVector({__index = {doble = function(v) return v * 2 end}}) return ''";
    const std::pair<const char*, const char*> casos[] = {
        {"return M.vectores(100)", "-199475"},
        {"return M.falla({})", "error: motor/calculo:10: attempt to index nil with 'otro'"},
        {"return M.protegido()", "false motor/calculo:10: attempt to index nil with 'otro'"},
        {"return M.hilo()", "2,20"},
        {"return select(2, pcall(M.sinGuion))", "no existe motor/nada"},
        {"return M.fuera()", "error: motor/calculo:25: buffer access out of bounds"},
        {"return M.global()", "42"},
        {"return M.doble(vector.create(1, 2, 3))", "6"},
        {"return M.piso()", "2"},
        {"M.soltarEntorno() return M.piso()", "propio"},
    };
    for (Estado* e : {&nativo, &interpretado})
    {
        lua_State* L = e->h->estado();
        lua_pushcfunction(L, enNativo, "enNativo");
        lua_setglobal(L, "enNativo");
        ASSERT_EQ(e->h->sondear(preparar), "");
        EXPECT_EQ(e->h->sondear("return tostring(M.nativo())"), e->h->nativo() ? "true" : "false");
        for (auto [codigo, esperado] : casos)
            EXPECT_EQ(e->h->sondear(codigo), esperado) << codigo << (e->h->nativo() ? " (nativo)" : "");
        // Once the environment is no longer safe, native code leaves for the interpreter at its
        // first global: slower, never different.
        EXPECT_EQ(e->h->sondear("return tostring(M.nativo())"), "false");
    }
}

// An allocation that fails inside native code is the same memory error, and the state goes on.
TEST(ScriptHost, LimiteDeMemoriaEnCodigoNativo)
{
    Archivo a = fixture({{"motor/calculo.luau", kCalculo}});
    Estado e(a, ScriptHost::Forma::Juego, 8 << 20);
    EXPECT_EQ(e.h->sondear("M = compilar('motor/calculo', getfenv())() return ''"), "");
    EXPECT_EQ(e.h->sondear("M.llenar() return 'no'"), "error: not enough memory");
    EXPECT_EQ(e.h->sondear("return M.vectores(100)"), "-199475");
    EXPECT_LE(e.h->memoriaUsada(), size_t(8 << 20));
}

// A script stuck in a loop is cut once its call runs past the budget, however it wraps the loop
// in pcalls of its own; the next call runs as usual. Natively and in the interpreter.
TEST(ScriptHost, UnaLlamadaSinFinSeCorta)
{
    std::string juego = kJuego;
    juego.insert(juego.rfind("return J"), "function J.bucle() while true do pcall(function() while true do end end) end end\n");
    Archivo a = fixture({{"motor/juego.luau", juego}});
    const char* const bucles[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "local function f() return f() end while true do pcall(f) end",
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        "local co = coroutine.wrap(function() while true do end end) while true do pcall(co) end",
        "while true do pcall(string.gsub, string.rep('a', 100), '.', function() while true do end end) end",
    };
    for (ScriptHost::Codigo codigo : {ScriptHost::Codigo::Nativo, ScriptHost::Codigo::Interpretado})
    {
        Estado e(a, ScriptHost::Forma::Juego, ScriptHost::kMemoriaPorDefecto, codigo);
        e.h->limitarLlamadas(0.2);
        for (const char* bucle : bucles)
        {
            EXPECT_NE(e.correr(bucle).find("tardó más de 0.2 s en una llamada"), std::string::npos) << bucle;
            EXPECT_EQ(e.h->sondear("local n = 0 for i = 1, 1000 do n += i end return n"), "500500") << bucle;
        }
        // Through the host's wrapper: reported and recorded like any failure; the world goes on.
        std::string error;
        ASSERT_TRUE(e.h->arrancar(error)) << error;
        testing::internal::CaptureStderr();
        e.h->llamarSinResultado("bucle");
        std::string errores = testing::internal::GetCapturedStderr();
        EXPECT_NE(errores.find("FALLO en bucle: "), std::string::npos) << errores;
        ASSERT_EQ(e.h->cuentaFallos(), 1u);
        EXPECT_NE(e.h->fallos()[0].find("tardó más de 0.2 s"), std::string::npos) << e.h->fallos()[0];
        EXPECT_EQ(e.h->llamarTexto("fase"), "espera");
    }
}

// Failures past the kept count are only counted, and a huge text is cut at a character boundary;
// what is printed is cut the same way.
TEST(ScriptHost, LaListaDeFallosTieneLimite)
{
    Archivo a = fixture();
    Estado e(a);
    const size_t n = ScriptHost::kMaxFallosGuardados + 100;
    testing::internal::CaptureStderr();
    EXPECT_EQ(e.correr(("local t = 'a' .. string.rep('ñ', 6000) for i = 1, " + std::to_string(n) +
                        " do avisarFallo(t) end")
                           .c_str()),
              "");
    std::string errores = testing::internal::GetCapturedStderr();
    EXPECT_LT(errores.size(), n * (ScriptHost::kMaxBytesFallo + 100));
    EXPECT_EQ(e.h->cuentaFallos(), n);
    ASSERT_EQ(e.h->fallos().size(), ScriptHost::kMaxFallosGuardados + 1);
    const std::string& primero = e.h->fallos().front();
    EXPECT_EQ(primero.substr(0, 3), "añ");
    EXPECT_LE(primero.size(), ScriptHost::kMaxBytesFallo + 40);
    EXPECT_NE(primero.find("ññ … (y 7906 bytes más)"), std::string::npos) << primero.substr(primero.size() - 40);
    EXPECT_EQ(e.h->fallos().back(), "… los fallos siguientes no se guardan");
    EXPECT_EQ(ScriptHost::recortarFallo("corto"), "corto");
}

} // namespace
