/*
 * Moves data between the Luau scripts and the host's plain structs. Doubles from scripts pass
 * through clamping conversions. Fixed-size records are decoded from little-endian float buffers
 * that the scripts fill (pieces, interface elements, the audience's state). Lua tables of sounds,
 * emitters, audience members and posts are read with per-entry validation. The `J` wrappers call
 * the script functions through ScriptHost, then decode their results and the buffers behind the
 * kept handles. The readers pop what they push, so the host's stack is left as it was found.
 */
#include "guion/intercambio.hpp"

#include "guion/anfitrion.hpp"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fmt/core.h>
#include <lua.h>
#include <lualib.h>

// `!(v > 0)` sends negatives, zero and NaN to 0, and values at or above 255 saturate. Everything
// else truncates, so 3.9 gives 3.
uint8_t aByte(double v)
{
    if (!(v > 0)) // NaN too
        return 0;
    if (v >= 255.0)
        return 255;
    return uint8_t(v);
}

// Same scheme on 32 bits; 4294967295.0 is exactly representable, so the cap is exact and the cast
// below is always in range.
uint32_t aNatural32(double v)
{
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return UINT32_MAX;
    return uint32_t(v);
}

// Casting a double of 2^64 or more to uint64_t is undefined, so the saturation test must come
// before the cast.
uint64_t aNatural64(double v)
{
    if (!(v > 0))
        return 0;
    if (v >= 18446744073709551615.0) // rounds to 2^64, the first value that does not fit
        return UINT64_MAX;
    return uint64_t(v);
}

// Finite values beyond float's range become ±infinity explicitly. NaN fails both tests and passes
// through as NaN.
float aFlotante(double v)
{
    if (v > double(FLT_MAX))
        return INFINITY;
    if (v < -double(FLT_MAX))
        return -INFINITY;
    return float(v);
}

namespace {

// The buffers are little-endian whatever the host's order.
float leerF32(const uint8_t* p)
{
    // Example: bytes 00 00 80 3F assemble to 0x3F800000, which is 1.0f.
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return std::bit_cast<float>(u);
}

void leerF32s(const uint8_t* p, float* destino, int n)
{
    for (int i = 0; i < n; i++)
        destino[i] = leerF32(p + 4 * i);
}

// The script's count, clamped to the limit and to the whole records in the buffer.
size_t contar(double cuantos, size_t limite, size_t bytes, size_t porRegistro)
{
    // Example: with a count of 50, a limit of 100, a buffer of 1000 bytes and 84 bytes per record,
    // only 11 whole records fit, so the result is 11. A negative or NaN count gives 0.
    size_t n = aNatural32(cuantos);
    return std::min({n, limite, bytes / porRegistro});
}

std::span<const uint8_t> bufferEn(lua_State* L, int idx)
{
    size_t len = 0;
    void* p = lua_tobuffer(L, idx, &len); // null for anything but a buffer
    if (!p)
        return {};
    return {static_cast<const uint8_t*>(p), len};
}

// A number at t[i], with Luau's coercion of numeric text.
bool numeroEn(lua_State* L, int t, int i, double& v)
{
    // A raw read, so metatables on the entry are not consulted. The text "3" counts as the number
    // 3.
    lua_rawgeti(L, t, i);
    int es = 0;
    v = lua_tonumberx(L, -1, &es);
    lua_pop(L, 1);
    return es != 0;
}

// Text at idx with Luau's coercion (a number gives its text form). lua_tolstring turns a
// number into a string in place, so it works on a copy.
bool textoEn(lua_State* L, int idx, std::string& t)
{
    int tipo = lua_type(L, idx);
    if (tipo != LUA_TSTRING && tipo != LUA_TNUMBER)
        return false;
    lua_pushvalue(L, idx);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    t.assign(s, n);
    lua_pop(L, 1);
    return true;
}

bool vectorEn(lua_State* L, int t, int i, float v[3])
{
    lua_rawgeti(L, t, i);
    const float* p = lua_tovector(L, -1);
    if (p)
        std::copy(p, p + 3, v);
    lua_pop(L, 1);
    return p != nullptr;
}

// Booleans must be booleans: nil or anything else is a malformed entry.
bool booleanoEn(lua_State* L, int t, int i, bool& b)
{
    lua_rawgeti(L, t, i);
    // The value is read either way, but the caller only trusts it when `es` says it really was a
    // boolean.
    bool es = lua_isboolean(L, -1);
    b = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return es;
}

bool finitos(const float* v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// One entry of the sound list; false when it is malformed.
bool leerSonido(lua_State* L, int e, SonidoSonando& s)
{
    double numero, recurso, volumen, velocidad, veces;
    // Fields 1 to 6 in order; the first one missing or of the wrong kind rejects the entry.
    if (!numeroEn(L, e, 1, numero) || !numeroEn(L, e, 2, recurso) || !numeroEn(L, e, 3, volumen) ||
        !numeroEn(L, e, 4, velocidad) || !numeroEn(L, e, 5, veces) || !booleanoEn(L, e, 6, s.enBucle))
        return false;
    s.numero = aNatural32(numero);
    s.recurso = aNatural64(recurso);
    s.volumen = aFlotante(volumen);
    s.velocidad = aFlotante(velocidad);
    s.vecesTocado = aNatural32(veces);
    // Field 7 is either a vector (a sound placed in the world) or nil (not placed); any other type
    // makes the entry malformed.
    lua_rawgeti(L, e, 7);
    int tipo = lua_type(L, -1);
    lua_pop(L, 1);
    s.situado = tipo == LUA_TVECTOR;
    if (s.situado)
        vectorEn(L, e, 7, s.posicion);
    else if (tipo != LUA_TNIL)
        return false;
    // A NaN or infinite gain would poison the whole mix, not just this voice.
    return std::isfinite(s.volumen) && std::isfinite(s.velocidad) && finitos(s.posicion, 3);
}

bool leerEmisor(lua_State* L, int e, Emisor& m)
{
    double tamano;
    if (!vectorEn(L, e, 1, m.posicion) || !numeroEn(L, e, 2, tamano) || !booleanoEn(L, e, 3, m.fuego))
        return false;
    m.tamano = aFlotante(tamano);
    return std::isfinite(m.tamano) && finitos(m.posicion, 3);
}

} // namespace

size_t decodificarVolcado(std::span<const uint8_t> memoria, double cuantos, std::vector<RegistroPieza>& salida)
{
    // Each record is 21 floats. In order they hold the number, the shape, the material, a shadow
    // flag, the opacity, the colour (3), the size (3), the welded parent, the position (3), the
    // right axis (3) and the up axis (3).
    size_t n = contar(cuantos, kMaxRegistrosPieza, memoria.size(), kBytesRegistroPieza);
    salida.resize(n);
    for (size_t i = 0; i < n; i++)
    {
        const uint8_t* p = memoria.data() + kBytesRegistroPieza * i;
        float f[21];
        leerF32s(p, f, 21);
        RegistroPieza& r = salida[i];
        r.numero = aNatural32(f[0]);
        r.forma = aByte(f[1]);
        r.material = aByte(f[2]);
        // Flags travel as floats, so anything above 0.5 is true: 1.0 is true and 0.0 is false.
        r.sombra = f[3] > 0.5f;
        r.opacidad = f[4];
        std::copy(f + 5, f + 8, r.color);
        std::copy(f + 8, f + 11, r.tamano);
        r.padreSoldado = aNatural32(f[11]);
        std::copy(f + 12, f + 15, r.posicion);
        std::copy(f + 15, f + 18, r.derecha);
        std::copy(f + 18, f + 21, r.arriba);
    }
    return n;
}

size_t decodificarInterfaz(std::span<const uint8_t> dibujo, double cuantos, std::vector<ElementoInterfaz>& salida)
{
    size_t n = contar(cuantos, kMaxElementosInterfaz, dibujo.size(), kBytesElementoInterfaz);
    salida.resize(n); // resizing keeps the texts' storage from frame to frame
    for (size_t i = 0; i < n; i++)
    {
        const uint8_t* p = dibujo.data() + kBytesElementoInterfaz * i;
        float f[25];
        leerF32s(p, f, 25);
        ElementoInterfaz& e = salida[i];
        e.x = f[0];
        e.y = f[1];
        e.ancho = f[2];
        e.alto = f[3];
        std::copy(f + 4, f + 7, e.fondo);
        e.opacidadFondo = f[7];
        e.radioEsquina = f[8];
        std::copy(f + 9, f + 12, e.colorTexto);
        e.opacidadTexto = f[12];
        e.tamanoTexto = f[13];
        e.ajusteLineas = f[14] > 0.5f;
        e.textoRico = f[15] > 0.5f;
        // Example: 9.7 becomes 9 through aByte and is then held to 8, the largest value of h + 3v
        // when both are 2.
        e.alineacion = std::min<uint8_t>(aByte(f[16]), 8); // h + 3v, both 0..2
        e.opacidadContornoTexto = f[17];
        e.rellenoIzquierdo = f[18];
        e.rellenoSuperior = f[19];
        // Without a border the colour fields hold what an earlier record left there.
        e.anchoBorde = f[24] > 0 ? f[24] : 0;
        if (e.anchoBorde > 0)
        {
            std::copy(f + 20, f + 23, e.colorBorde);
            e.opacidadBorde = f[23];
        }
        else
        {
            std::fill(e.colorBorde, e.colorBorde + 3, 0.0f);
            e.opacidadBorde = 0;
        }
        // The text is not in the buffer; J::interfaz fills it afterwards from the table the script
        // returns.
        e.texto.clear();
    }
    return n;
}

EstadoPublico decodificarEstadoPublico(std::span<const uint8_t> estado)
{
    EstadoPublico e;
    // A missing or short buffer gives the struct's default values. Otherwise six floats are read
    // at offsets 0, 4, 8, 12, 16 and 20.
    if (estado.size() < kBytesEstadoPublico)
        return e;
    const uint8_t* p = estado.data();
    e.t = leerF32(p);
    e.animo = leerF32(p + 4);
    e.fiestaEquipo1 = leerF32(p + 8);
    e.fiestaEquipo2 = leerF32(p + 12);
    e.inicioOla = leerF32(p + 16);
    e.detalle = leerF32(p + 20);
    return e;
}

// A list of entries read by `leerUno`; an entry that is not a table or does not read is skipped.
template <typename T>
static bool leerLista(lua_State* L, int idx, std::vector<T>& salida, bool (*leerUno)(lua_State*, int, T&))
{
    // Made absolute because the pushes in the loop would shift a negative index.
    idx = lua_absindex(L, idx);
    salida.clear();
    if (!lua_istable(L, idx))
        return false;
    // Entries that are not tables or do not read are skipped, and the result is still true. False
    // means only that the value was not a table.
    int n = lua_objlen(L, idx);
    for (int i = 1; i <= n; i++)
    {
        lua_rawgeti(L, idx, i);
        T v;
        if (lua_istable(L, -1) && leerUno(L, lua_gettop(L), v))
            salida.push_back(v);
        lua_pop(L, 1);
    }
    return true;
}

bool leerSonidos(lua_State* L, int idx, std::vector<SonidoSonando>& salida)
{
    return leerLista(L, idx, salida, leerSonido);
}

bool leerEmisores(lua_State* L, int idx, std::vector<Emisor>& salida)
{
    return leerLista(L, idx, salida, leerEmisor);
}

bool leerPublico(lua_State* L, int idx, std::vector<Espectador>& salida, std::string& error)
{
    idx = lua_absindex(L, idx);
    salida.clear();
    if (!lua_istable(L, idx))
    {
        error = fmt::format("se esperaba una lista de números y llegó {}", luaL_typename(L, idx));
        return false;
    }
    const int n = lua_objlen(L, idx);
    // Numbers f[i .. i + cuantos - 1] (1-based, as in the list).
    auto leer = [&](int i, double* f, int cuantos) {
        for (int j = 0; j < cuantos; j++)
            if (!numeroEn(L, idx, i + j, f[j]))
            {
                lua_rawgeti(L, idx, i + j);
                error = fmt::format("la lista del público tiene {} en la posición {}", luaL_typename(L, -1), i + j);
                lua_pop(L, 1);
                return false;
            }
        return true;
    };
    auto copiar = [](const double* f, float* destino, int cuantos) {
        for (int j = 0; j < cuantos; j++)
            destino[j] = aFlotante(f[j]);
    };
    int i = 1;
    // A flat list of numbers. Each person takes 14 of them (rhythm, phase, angle, side, piece
    // count k, then 9 base values), followed by k pieces of 11 (number, arm flag, 9 frame values).
    // Example with n = 39: the person at 1..14 has k = 1, and its piece is read from 15..25. The
    // person at 26..39 must then have k = 0. That leaves i = 40, which is past n.
    while (n - i + 1 >= 14)
    {
        double f[14];
        if (!leer(i, f, 14))
            return false;
        i += 14;
        // k pieces of 11 numbers each must follow; a list that lies about k ends here.
        const int caben = (n - i + 1) / 11;
        const double k = f[4];
        if (!(k >= 0) || k != std::floor(k) || k > double(caben))
        {
            // NaN's sign depends on how the script made it; the message should not.
            error = fmt::format("la persona {} del público dice tener {} piezas y caben {}", salida.size() + 1,
                                std::isnan(k) ? std::string("nan") : fmt::format("{}", k), caben);
            return false;
        }
        Espectador e;
        e.ritmo = aFlotante(f[0]);
        e.fase = aFlotante(f[1]);
        e.angulo = aFlotante(f[2]);
        e.bando = aByte(f[3]);
        copiar(f + 5, e.base, 9);
        e.piezas.resize(size_t(k));
        for (PiezaEspectador& p : e.piezas)
        {
            double g[11];
            if (!leer(i, g, 11))
                return false;
            i += 11;
            p.numero = aNatural32(g[0]);
            p.brazo = g[1] > 0.5;
            copiar(g + 2, p.marco, 9);
        }
        salida.push_back(std::move(e));
    }
    // Fewer than 14 numbers left at the end cannot form a person and are reported as extra.
    if (i <= n)
    {
        error = fmt::format("sobran {} números al final de la lista del público", n - i + 1);
        return false;
    }
    return true;
}

bool leerPuestos(lua_State* L, int idx, ListaPuestos& salida, std::string& error)
{
    idx = lua_absindex(L, idx);
    salida = {};
    if (!lua_istable(L, idx))
    {
        error = fmt::format("se esperaba la lista de puestos y llegó {}", luaL_typename(L, idx));
        return false;
    }
    // The team name is the value just above the list on the stack. `puestos` passes -2, so the
    // list is the first result and the name the second.
    if (!textoEn(L, idx + 1, salida.equipo))
    {
        error = fmt::format("se esperaba el nombre del equipo y llegó {}", luaL_typename(L, idx + 1));
        return false;
    }
    int n = lua_objlen(L, idx);
    // On any bad entry the whole list is reset below, so the caller never sees half a list.
    salida.puestos.resize(size_t(n));
    for (int i = 1; i <= n; i++)
    {
        lua_rawgeti(L, idx, i);
        int e = lua_gettop(L);
        Puesto& p = salida.puestos[size_t(i - 1)];
        // Each post is {id, icon, name, task} at indices 1 to 4; numbers are accepted as their
        // text.
        std::string* campos[4] = {&p.id, &p.icono, &p.nombre, &p.tarea};
        bool bien = lua_istable(L, e);
        for (int c = 0; bien && c < 4; c++)
        {
            lua_rawgeti(L, e, c + 1);
            bien = textoEn(L, -1, *campos[c]);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (!bien)
        {
            error = fmt::format("el puesto {} no es una lista de cuatro textos", i);
            salida = {};
            return false;
        }
    }
    return true;
}

namespace J {

bool paso(ScriptHost& h, double dt, double mx, double mz, const RedDelPaso* red, Paso& paso, std::string& error)
{
    lua_State* L = h.estado();
    paso.piezas.clear();
    if (red)
    {
        // A lost connection is returned before any script runs for this step.
        if (red->perdida)
        {
            error = *red->perdida;
            return false;
        }
        // One bad batch must not keep the following ones out.
        for (const std::string& lote : red->lotes)
        {
            std::string e;
            if (!h.llamarSinAviso("recibir", {std::string_view(lote)}, 0, e))
            {
                fmt::print(stderr, "FALLO al aplicar lo del servidor: {}\n", ScriptHost::recortarFallo(e));
                std::fflush(stderr);
                h.anotarFallo(e);
            }
        }
    }

    // The results hold the piece count (1), the camera position (3), its right axis (3), its up
    // axis (3), the vertical field of view (1) and the ambient light (3). Index i − 14 reaches the
    // first result at −14.
    constexpr int kResultados = 14;
    if (!h.llamarHandle(h.refPaso(), {dt, mx, mz}, kResultados, error))
        return false;
    double v[kResultados];
    for (int i = 0; i < kResultados; i++)
    {
        int es = 0;
        v[i] = lua_tonumberx(L, i - kResultados, &es);
        if (!es)
        {
            error = fmt::format("J.paso devolvió {} en el resultado {}", luaL_typename(L, i - kResultados), i + 1);
            // All 14 are popped on failure too, so the stack stays balanced.
            lua_pop(L, kResultados);
            return false;
        }
    }
    lua_pop(L, kResultados);
    CamaraYLuz& c = paso.camara;
    for (int i = 0; i < 3; i++)
    {
        c.posicion[i] = aFlotante(v[1 + i]);
        c.derecha[i] = aFlotante(v[4 + i]);
        c.arriba[i] = aFlotante(v[7 + i]);
        c.ambiente[i] = aFlotante(v[11 + i]);
    }
    c.campoVertical = aFlotante(v[10]);

    // Only online: the step's outgoing text is sent when non-empty. llamarTexto also gives "" on
    // failure, so nothing is sent then.
    if (red)
    {
        std::string salida = h.llamarTexto("salida");
        if (!salida.empty() && red->enviar)
            red->enviar(salida);
    }

    // Pieces come from the buffer behind the memory handle; if it is not a buffer the view is
    // empty and no pieces are decoded.
    lua_getref(L, h.refMemoria());
    decodificarVolcado(bufferEn(L, -1), v[0], paso.piezas);
    lua_pop(L, 1);
    return true;
}

bool interfaz(ScriptHost& h, double ancho, double alto, std::vector<ElementoInterfaz>& elementos, std::string& error)
{
    lua_State* L = h.estado();
    // Two results: the element count, then a table of texts that runs parallel to the records in
    // the drawing buffer.
    if (!h.llamarHandle(h.refInterfaz(), {ancho, alto}, 2, error))
    {
        elementos.clear();
        return false;
    }
    int es = 0;
    double cuantos = lua_tonumberx(L, -2, &es);
    if (!es || !lua_istable(L, -1))
    {
        error = fmt::format("J.interfaz devolvió {} y {} en lugar de la cuenta y los textos", luaL_typename(L, -2),
                            luaL_typename(L, -1));
        lua_pop(L, 2);
        elementos.clear();
        return false;
    }
    // Kept as an absolute index because lua_getref pushes above it.
    int textos = lua_gettop(L);
    lua_getref(L, h.refDibujo());
    size_t n = decodificarInterfaz(bufferEn(L, -1), cuantos, elementos);
    lua_pop(L, 1);
    // An element without a text, or with a text of another kind, shows none.
    for (size_t i = 0; i < n; i++)
    {
        // Entry i + 1 is 1-based and matches record i.
        lua_rawgeti(L, textos, int(i + 1));
        textoEn(L, -1, elementos[i].texto);
        lua_pop(L, 1);
    }
    // Pops the count and the texts table.
    lua_pop(L, 2);
    return true;
}

bool clic(ScriptHost& h, double x, double y, bool pulsa)
{
    return h.llamarBooleano("clic", {x, y, pulsa});
}

void tecla(ScriptHost& h, std::string_view nombre, std::string_view tipo, bool pulsa)
{
    h.llamarSinResultado("tecla", {nombre, tipo, pulsa});
}

void raton(ScriptHost& h, double dx, double dy)
{
    h.llamarSinResultado("raton", {dx, dy});
}

void palanca(ScriptHost& h, double x, double y)
{
    h.llamarSinResultado("palanca", {x, y});
}

void soltarTodo(ScriptHost& h)
{
    h.llamarSinResultado("soltarTodo");
}

bool ratonFijo(ScriptHost& h)
{
    return h.llamarBooleano("ratonFijo");
}

std::vector<SonidoSonando> sonidos(ScriptHost& h)
{
    std::vector<SonidoSonando> r;
    // A failed call is already reported by llamar; leerSonidos is false only when the result is
    // not a table.
    if (!h.llamar("sonidos", {}, 1))
        return r;
    lua_State* L = h.estado();
    if (!leerSonidos(L, -1, r))
        h.fallarLlamada("sonidos", fmt::format("se esperaba una lista y llegó {}", luaL_typename(L, -1)));
    lua_pop(L, 1);
    return r;
}

std::vector<Emisor> humos(ScriptHost& h)
{
    std::vector<Emisor> r;
    if (!h.llamar("humos", {}, 1))
        return r;
    lua_State* L = h.estado();
    if (!leerEmisores(L, -1, r))
        h.fallarLlamada("humos", fmt::format("se esperaba una lista y llegó {}", luaL_typename(L, -1)));
    lua_pop(L, 1);
    return r;
}

ListaPuestos puestos(ScriptHost& h)
{
    ListaPuestos r;
    // Two results: the posts list at −2 and the team name at −1.
    if (!h.llamar("puestos", {}, 2))
        return r;
    lua_State* L = h.estado();
    std::string error;
    if (!leerPuestos(L, -2, r, error))
        h.fallarLlamada("puestos", error);
    lua_pop(L, 2);
    return r;
}

bool sentado(ScriptHost& h)
{
    return h.llamarBooleano("sentado");
}

bool enDuelo(ScriptHost& h)
{
    return h.llamarBooleano("enDuelo");
}

bool atado(ScriptHost& h)
{
    return h.llamarBooleano("atado");
}

void sentarse(ScriptHost& h, std::string_view rol)
{
    h.llamarSinResultado("sentarse", {rol});
}

void depurar(ScriptHost& h, std::string_view destino)
{
    h.llamarSinResultado("depurar", {destino});
}

void otraNave(ScriptHost& h)
{
    h.llamarSinResultado("otraNave");
}

void levantarse(ScriptHost& h)
{
    h.llamarSinResultado("levantarse");
}

std::string saltos(ScriptHost& h)
{
    return h.llamarTexto("saltos");
}

std::string fase(ScriptHost& h)
{
    return h.llamarTexto("fase");
}

} // namespace J

bool tomarPublico(ScriptHost& h, std::vector<Espectador>& salida)
{
    lua_State* L = h.estado();
    salida.clear();
    // A handle of 0 means start-up has not fetched W, so there is nothing to read.
    if (!h.refW())
        return false;
    lua_getref(L, h.refW());
    int w = lua_gettop(L);
    lua_rawgetfield(L, w, "publicoLista");
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 2);
        return false;
    }
    // Taken once, whatever it holds, so a bad list is reported once and not every frame.
    // A read-only W would raise unprotected; such a list stays.
    if (!lua_getreadonly(L, w))
    {
        lua_pushnil(L);
        lua_rawsetfield(L, w, "publicoLista");
    }
    std::string error;
    // Tells the caller a table was there even when it was malformed. It is read from the stack
    // after W's field has been cleared.
    bool tabla = lua_istable(L, -1);
    if (!leerPublico(L, -1, salida, error))
        h.fallarLlamada("W.publicoLista", error);
    lua_pop(L, 2);
    return tabla;
}

EstadoPublico leerEstadoPublico(ScriptHost& h)
{
    lua_State* L = h.estado();
    if (!h.refW())
        return {};
    lua_getref(L, h.refW());
    // An absent or short buffer gives the default state.
    lua_rawgetfield(L, -1, "publicoEstado");
    EstadoPublico e = decodificarEstadoPublico(bufferEn(L, -1));
    lua_pop(L, 2);
    return e;
}
