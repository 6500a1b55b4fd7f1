#include "guion/anfitrion.hpp"
#include "sonido/sintesis.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fmt/core.h>
#include <lua.h>
#include <luacode.h>
#include <luacodegen.h>
#include <lualib.h>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace {

// Every state's allocations go through here, so that a script that grows without bound
// meets a Luau memory error instead of taking the process down.
void* asignar(void* ud, void* ptr, size_t viejo, size_t nuevo)
{
    auto* m = static_cast<ScriptHost::Memoria*>(ud);
    if (nuevo == 0)
    {
        if (!ptr)
            return nullptr;
        std::free(ptr);
        m->usada -= viejo;
        return nullptr;
    }
    // For a fresh block `viejo` is a type tag, not a size.
    size_t antes = ptr ? viejo : 0;
    if (m->protegidas > 0 && nuevo > antes && m->usada - antes + nuevo > m->limite)
        return nullptr;
    void* p = std::realloc(ptr, nuevo);
    if (p)
        m->usada = m->usada - antes + nuevo;
    return p;
}

lua_CompileOptions opcionesCompilador()
{
    lua_CompileOptions o = {};
    o.optimizationLevel = 2;
    o.debugLevel = 1; // line numbers in error messages
    o.typeInfoLevel = 0;
    o.coverageLevel = 0;
    return o;
}

// Compiles `fuente` and pushes the chunk, with environment at stack index `entorno` (0: the
// globals). On failure pushes the error message and returns false.
bool cargarTrozo(lua_State* L, std::string_view fuente, const std::string& nombreTrozo, int entorno)
{
    lua_CompileOptions o = opcionesCompilador();
    size_t tam = 0;
    char* codigo = luau_compile(fuente.data(), fuente.size(), &o, &tam);
    if (!codigo)
    {
        lua_pushstring(L, "sin memoria para compilar");
        return false;
    }
    int r = luau_load(L, ("=" + nombreTrozo).c_str(), codigo, tam, entorno);
    std::free(codigo);
    return r == 0;
}

// Raises `mensaje` as it is: luaL_error would put the caller's line in front of it.
[[noreturn]] void lanzar(lua_State* L, const std::string& mensaje)
{
    lua_pushlstring(L, mensaje.data(), mensaje.size());
    lua_error(L);
}

ScriptHost* anfitrionDe(lua_State* L)
{
    return static_cast<ScriptHost*>(lua_tolightuserdata(L, lua_upvalueindex(1)));
}

int ponerMetaVector(lua_State* L)
{
    if (!lua_isnil(L, 1))
        luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 1);
    lua_pushvector(L, 0, 0, 0);
    lua_pushvalue(L, 1);
    lua_setmetatable(L, -2); // a vector's metatable is shared by the whole type
    return 0;
}

int avisarFalloSala(lua_State* L)
{
    size_t n = 0;
    const char* t = luaL_checklstring(L, 1, &n);
    fmt::print(stderr, "FALLO: {}\n", ScriptHost::recortarFallo({t, n}));
    std::fflush(stderr);
    return 0;
}

int confetiSala(lua_State*)
{
    return 0;
}

void registrar(lua_State* L, ScriptHost* h, const char* nombre, lua_CFunction f)
{
    lua_pushlightuserdata(L, h);
    lua_pushcclosure(L, f, nombre, 1);
    lua_setglobal(L, nombre);
}

std::chrono::steady_clock::duration aDuracion(double segundos)
{
    auto d = std::chrono::duration<double>(std::clamp(segundos, 0.0, 1e9));
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
}

// The calling thread's processor-time clock; false where there is none.
bool relojDeEsteHilo(int64_t& reloj)
{
#ifdef _WIN32
    (void)reloj;
    return false;
#else
    clockid_t r;
    if (pthread_getcpuclockid(pthread_self(), &r) != 0)
        return false;
    reloj = int64_t(r);
    return true;
#endif
}

// Seconds of processor time on that clock, readable from any thread; -1 when it cannot be read.
double procesadorDelHilo(int64_t reloj)
{
#ifdef _WIN32
    (void)reloj;
    return -1;
#else
    timespec t{};
    if (clock_gettime(clockid_t(reloj), &t) != 0)
        return -1;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
#endif
}

} // namespace

int compilarGuion(lua_State* L)
{
    ScriptHost* h = anfitrionDe(L);
    std::string ruta = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    std::optional<std::string_view> fuente = h->archivo_.buscarGuion(ruta);
    if (!fuente)
        lanzar(L, "no existe " + ruta);
    // No import is resolved at load: `entorno` may answer a name differently from the
    // globals (a rule's os.clock is the world's clock), so names are looked up as they run.
    lua_setsafeenv(L, LUA_GLOBALSINDEX, false);
    if (!cargarTrozo(L, *fuente, ruta, 2))
        lua_error(L);
    // The code generator lives outside the Luau heap: it allocates nothing the limit counts,
    // and when its own room for code runs out the functions simply stay interpreted.
    if (h->nativo_)
        luau_codegen_compile(L, -1);
    // No script environment replaces a builtin (math, vector, buffer, type...), so the VM may
    // take its fast paths for them; getfenv clears this again for a table it hands out.
    lua_setsafeenv(L, 2, true);
    lua_setsafeenv(L, LUA_GLOBALSINDEX, true);
    return 1;
}

int listarCarpeta(lua_State* L)
{
    ScriptHost* h = anfitrionDe(L);
    std::vector<std::string> nombres;
    if (!h->archivo_.listar(luaL_checkstring(L, 1), nombres))
        lanzar(L, "falta la carpeta");
    lua_createtable(L, int(nombres.size()), 0);
    for (size_t i = 0; i < nombres.size(); i++)
    {
        lua_pushlstring(L, nombres[i].data(), nombres[i].size());
        lua_rawseti(L, -2, int(i + 1));
    }
    return 1;
}

int avisarFalloJuego(lua_State* L)
{
    ScriptHost* h = anfitrionDe(L);
    size_t n = 0;
    const char* t = luaL_checklstring(L, 1, &n);
    fmt::print(stderr, "FALLO: {}\n", ScriptHost::recortarFallo({t, n}));
    std::fflush(stderr);
    h->anotarFallo({t, n});
    return 0;
}

int confetiJuego(lua_State* L)
{
    ScriptHost* h = anfitrionDe(L);
    PeticionConfeti p;
    const float* v = luaL_checkvector(L, 1);
    p.cantidad = float(luaL_checknumber(L, 2));
    luaL_checktype(L, 3, LUA_TTABLE);
    static const char* const canales[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; i++)
    {
        lua_getfield(L, 3, canales[i]);
        int esNumero = 0;
        double c = lua_tonumberx(L, -1, &esNumero);
        if (!esNumero)
            lanzar(L, fmt::format("el color del confeti necesita {} numérico", canales[i]));
        p.color[i] = float(c);
        lua_pop(L, 1);
    }
    std::memcpy(p.posicion, v, sizeof p.posicion);
    h->confeti_.push_back(p);
    return 0;
}

// Armed by the watchdog once a call is past its deadline; from then on every interrupt point
// of that call raises, so that the error climbs out of any pcall the script wraps around its
// loop. Armed late for a call that has already ended, it disarms itself.
void interrumpirLlamada(lua_State* L, int gc)
{
    if (gc >= 0) // a collector step: raising there is not safe
        return;
    auto* h = static_cast<ScriptHost*>(lua_callbacks(L)->userdata);
    if (!h)
        return;
    ScriptHost::Vigia& v = h->vigia_;
    if (v.vencida.load(std::memory_order_acquire) != v.llamada.load(std::memory_order_relaxed))
    {
        lua_callbacks(L)->interrupt = nullptr;
        return;
    }
    luaL_error(L, "el guion tardó más de %g s en una llamada", v.plazo.load(std::memory_order_relaxed));
}

int64_t nanosDelReloj()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string textoDeError(lua_State* L, int idx)
{
    if (lua_isstring(L, idx))
    {
        size_t n = 0;
        lua_pushvalue(L, idx); // tolstring converts numbers in place: work on a copy
        const char* s = lua_tolstring(L, -1, &n);
        std::string t(s, n);
        lua_pop(L, 1);
        return t;
    }
    return fmt::format("error de tipo {}", luaL_typename(L, idx));
}

std::unique_ptr<ScriptHost> ScriptHost::crear(const Archivo& archivo, Forma forma, std::string& error,
                                              size_t limiteMemoria, Codigo codigo)
{
    std::unique_ptr<ScriptHost> h(new ScriptHost(archivo, forma));
    h->L_ = lua_newstate(asignar, &h->memoria_);
    if (!h->L_)
    {
        error = "no se pudo crear el estado de Luau";
        return nullptr;
    }
    lua_State* L = h->L_;
    lua_callbacks(L)->userdata = h.get();
    h->vigia_.hilo = std::thread([p = h.get()] { p->vigilar(); });
    // Before any function exists, so that every chunk of the state may get native code.
    if (codigo == Codigo::Nativo && luau_codegen_supported())
    {
        luau_codegen_create(L);
        h->nativo_ = true;
    }
    luaL_openlibs(L);
    registrar(L, h.get(), "compilar", compilarGuion);
    registrar(L, h.get(), "listar", listarCarpeta);
    registrar(L, h.get(), "avisarFallo", avisarFalloSala);
    registrar(L, h.get(), "confeti", confetiSala);
    registrar(L, h.get(), "ponerMetaVector", ponerMetaVector);
    if (forma == Forma::Juego)
    {
        registrar(L, h.get(), "avisarFallo", avisarFalloJuego);
        registrar(L, h.get(), "confeti", confetiJuego);
    }
    // Enforced from here on, inside protected calls only (see pcall).
    h->memoria_.limite = limiteMemoria;
    return h;
}

ScriptHost::~ScriptHost()
{
    if (vigia_.hilo.joinable())
    {
        {
            std::lock_guard<std::mutex> l(vigia_.m);
            vigia_.terminar = true;
        }
        vigia_.cambio.notify_all();
        vigia_.hilo.join();
    }
    if (L_)
        lua_close(L_);
}

void ScriptHost::limitarLlamadas(double segundos)
{
    vigia_.plazo.store(segundos, std::memory_order_relaxed);
    vigia_.cambio.notify_all(); // a shorter budget shortens the watchdog's naps
}

void ScriptHost::vigilar()
{
    std::unique_lock<std::mutex> l(vigia_.m);
    while (!vigia_.terminar)
    {
        // Naps of an eighth of the budget: a call is cut at most that much late.
        const double plazo = vigia_.plazo.load(std::memory_order_relaxed);
        const double siesta = plazo > 0 ? std::clamp(plazo / 8, 0.001, 0.1) : 0.1;
        vigia_.cambio.wait_for(l, aDuracion(siesta));
        if (vigia_.terminar || !(plazo > 0))
            continue;
        const uint64_t n = vigia_.llamada.load(std::memory_order_acquire);
        if (n % 2 == 0)
            continue;
        const bool hay = vigia_.hayRelojHilo.load(std::memory_order_relaxed);
        const int64_t reloj = vigia_.relojHilo.load(std::memory_order_relaxed);
        const double alEmpezar = vigia_.procesadorAlEmpezar.load(std::memory_order_relaxed);
        const int64_t inicio = vigia_.inicio.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (vigia_.llamada.load(std::memory_order_relaxed) != n)
            continue; // another call began while its start was being read
        double usado = (nanosDelReloj() - inicio) / 1e9;
        if (hay)
        {
            const double ahora = procesadorDelHilo(reloj);
            if (ahora >= 0)
                usado = ahora - alEmpezar;
        }
        if (usado < plazo)
            continue;
        // Armed again at every look while the call runs: a stale interrupt that disarmed
        // itself just before cannot leave an overdue call running.
        vigia_.vencida.store(n, std::memory_order_release);
        if (vigia_.llamada.load(std::memory_order_acquire) == n)
            lua_callbacks(L_)->interrupt = interrumpirLlamada;
    }
}

void ScriptHost::empezarLlamada()
{
    if (!(vigia_.plazo.load(std::memory_order_relaxed) > 0))
        return;
    int64_t reloj = 0;
    bool hay = relojDeEsteHilo(reloj);
    const double alEmpezar = hay ? procesadorDelHilo(reloj) : -1;
    hay = alEmpezar >= 0;
    vigia_.hayRelojHilo.store(hay, std::memory_order_relaxed);
    vigia_.relojHilo.store(reloj, std::memory_order_relaxed);
    vigia_.procesadorAlEmpezar.store(alEmpezar, std::memory_order_relaxed);
    vigia_.inicio.store(nanosDelReloj(), std::memory_order_relaxed);
    vigia_.llamada.fetch_add(1, std::memory_order_release); // odd: running
}

void ScriptHost::terminarLlamada()
{
    const uint64_t n = vigia_.llamada.load(std::memory_order_relaxed);
    if (n % 2 == 0)
        return;
    vigia_.llamada.store(n + 1, std::memory_order_release);
    if (vigia_.vencida.load(std::memory_order_acquire) == n)
        lua_callbacks(L_)->interrupt = nullptr;
}

bool ScriptHost::arrancar(std::string& error)
{
    return arrancarCon({}, nullptr, error);
}

bool ScriptHost::arrancarEnLinea(std::string_view primerLote, int64_t id, std::string& error)
{
    return arrancarCon(primerLote, &id, error);
}

// Offline when `id` is null. J's fields are read raw: a metamethod raising here would escape
// every protected call.
bool ScriptHost::arrancarCon(std::string_view primerLote, const int64_t* id, std::string& error)
{
    lua_State* L = L_;
    int base = lua_gettop(L);
    auto fallar = [&](std::string e) {
        error = std::move(e);
        lua_settop(L, base);
        return false;
    };
    if (!cargarTrozo(L, "return compilar('motor/juego', getfenv())()", "arranque", 0))
        return fallar(textoDeError(L, -1));
    if (pcall(0, 1) != 0)
        return fallar(textoDeError(L, -1));
    if (!lua_istable(L, -1))
        return fallar(fmt::format("motor/juego no devolvió una tabla ({})", luaL_typename(L, -1)));
    int j = lua_gettop(L);
    // How long each bank sound lasts, so the sound list can drop a one-shot once it has ended.
    lua_createtable(L, 0, kCuantosSonidos);
    for (const FichaSonido& f : kFichasSonidos)
    {
        lua_pushnumber(L, double(f.recurso));
        lua_pushnumber(L, double(f.largo) / kMuestrasPorSegundo);
        lua_rawset(L, -3);
    }
    lua_rawsetfield(L, j, "largosSonido");
    auto correr = [&](const char* campo, int nargs) {
        lua_rawgetfield(L, j, campo);
        lua_insert(L, -1 - nargs);
        if (pcall(nargs, 0) == 0)
            return true;
        error = textoDeError(L, -1);
        return false;
    };
    if (!id)
    {
        if (!correr("empezar", 0))
            return fallar(error);
    }
    else
    {
        if (!correr("conectar", 0))
            return fallar(error);
        lua_pushlstring(L, primerLote.data(), primerLote.size());
        if (!correr("recibir", 1))
            return fallar(error);
        lua_pushnumber(L, double(*id));
        if (!correr("arrancar", 1))
            return fallar(error);
    }

    int refs[5] = {};
    auto guardar = [&](int tabla, const char* campo, int tipo, int& ref) {
        lua_rawgetfield(L, tabla, campo);
        if (lua_type(L, -1) != tipo)
        {
            error = fmt::format("falta {} ({} en lugar de {})", campo, luaL_typename(L, -1), lua_typename(L, tipo));
            lua_pop(L, 1);
            return false;
        }
        ref = lua_ref(L, -1);
        lua_pop(L, 1);
        return true;
    };
    bool bien = guardar(j, "W", LUA_TTABLE, refs[0]) && guardar(j, "paso", LUA_TFUNCTION, refs[1]) &&
                guardar(j, "interfaz", LUA_TFUNCTION, refs[2]) && guardar(j, "dibujo", LUA_TBUFFER, refs[3]);
    if (bien)
    {
        lua_getref(L, refs[0]);
        bien = guardar(lua_gettop(L), "memoria", LUA_TBUFFER, refs[4]);
    }
    if (!bien)
    {
        for (int r : refs)
            if (r)
                lua_unref(L, r);
        return fallar(error);
    }
    // J is kept only once every handle is there, so a half-started world takes no calls.
    refJ_ = lua_ref(L, j);
    refW_ = refs[0];
    refPaso_ = refs[1];
    refInterfaz_ = refs[2];
    refDibujo_ = refs[3];
    refMemoria_ = refs[4];
    lua_settop(L, base);
    return true;
}

int ScriptHost::empujarArgumentos(std::initializer_list<ArgumentoGuion> args)
{
    lua_State* L = L_;
    for (const ArgumentoGuion& a : args)
    {
        if (auto* b = std::get_if<bool>(&a))
            lua_pushboolean(L, *b);
        else if (auto* n = std::get_if<double>(&a))
            lua_pushnumber(L, *n);
        else if (auto* s = std::get_if<std::string_view>(&a))
            lua_pushlstring(L, s->data(), s->size());
        else
        {
            auto lista = std::get<std::span<const std::string>>(a);
            lua_createtable(L, int(lista.size()), 0);
            for (size_t i = 0; i < lista.size(); i++)
            {
                lua_pushlstring(L, lista[i].data(), lista[i].size());
                lua_rawseti(L, -2, int(i + 1));
            }
        }
    }
    return int(args.size());
}

void ScriptHost::fallarLlamada(const char* nombre, std::string_view error)
{
    fmt::print(stderr, "FALLO en {}: {}\n", nombre, recortarFallo(error));
    std::fflush(stderr);
    anotarFallo(error);
}

std::string ScriptHost::recortarFallo(std::string_view texto)
{
    if (texto.size() <= kMaxBytesFallo)
        return std::string(texto);
    size_t corte = kMaxBytesFallo;
    while (corte > 0 && (uint8_t(texto[corte]) & 0xC0) == 0x80) // never inside a character
        corte--;
    return fmt::format("{} … (y {} bytes más)", texto.substr(0, corte), texto.size() - corte);
}

// A script that fails in a loop must not take the host's memory with it: past the kept
// entries only the count grows.
void ScriptHost::anotarFallo(std::string_view error)
{
    cuentaFallos_++;
    if (fallos_.size() < kMaxFallosGuardados)
        fallos_.push_back(recortarFallo(error));
    else if (fallos_.size() == kMaxFallosGuardados)
        fallos_.push_back("… los fallos siguientes no se guardan");
}

bool ScriptHost::prepararLlamada(const char* nombre, std::string& error)
{
    lua_State* L = L_;
    if (!refJ_)
    {
        error = "el mundo no ha arrancado";
        return false;
    }
    lua_getref(L, refJ_);
    lua_rawgetfield(L, -1, nombre); // raw: a raising metamethod here would be unprotected
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1))
    {
        error = fmt::format("J.{} no es una función ({})", nombre, luaL_typename(L, -1));
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool ScriptHost::llamarSinAviso(const char* nombre, std::initializer_list<ArgumentoGuion> args, int nres,
                                std::string& error)
{
    lua_State* L = L_;
    if (!prepararLlamada(nombre, error))
        return false;
    lua_checkstack(L, int(args.size()) + nres);
    if (pcall(empujarArgumentos(args), nres) != 0)
    {
        error = textoDeError(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool ScriptHost::llamar(const char* nombre, std::initializer_list<ArgumentoGuion> args, int nres)
{
    std::string error;
    if (!llamarSinAviso(nombre, args, nres, error))
    {
        fallarLlamada(nombre, error);
        return false;
    }
    return true;
}

bool ScriptHost::llamarBooleano(const char* nombre, std::initializer_list<ArgumentoGuion> args)
{
    if (!llamar(nombre, args, 1))
        return false;
    bool r = lua_toboolean(L_, -1);
    lua_pop(L_, 1);
    return r;
}

std::string ScriptHost::llamarTexto(const char* nombre, std::initializer_list<ArgumentoGuion> args)
{
    if (!llamar(nombre, args, 1))
        return "";
    if (!lua_isstring(L_, -1))
    {
        std::string e = fmt::format("se esperaba texto y llegó {}", luaL_typename(L_, -1));
        lua_pop(L_, 1);
        fallarLlamada(nombre, e);
        return "";
    }
    std::string r = textoDeError(L_, -1);
    lua_pop(L_, 1);
    return r;
}

void ScriptHost::llamarSinResultado(const char* nombre, std::initializer_list<ArgumentoGuion> args)
{
    llamar(nombre, args, 0);
}

bool ScriptHost::llamarHandle(int ref, std::initializer_list<ArgumentoGuion> args, int nres, std::string& error)
{
    lua_State* L = L_;
    if (!ref)
    {
        error = "el mundo no ha arrancado";
        return false;
    }
    lua_checkstack(L, int(args.size()) + nres + 1);
    lua_getref(L, ref);
    if (pcall(empujarArgumentos(args), nres) != 0)
    {
        error = textoDeError(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool ScriptHost::evaluar(std::string_view codigo, const char* nombreTrozo, int nres, std::string& error)
{
    lua_State* L = L_;
    lua_checkstack(L, nres + 1);
    if (!cargarTrozo(L, codigo, nombreTrozo, 0) || pcall(0, nres) != 0)
    {
        error = textoDeError(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool ScriptHost::sondear(std::string_view codigo, std::string& texto)
{
    lua_State* L = L_;
    int base = lua_gettop(L);
    if (refJ_)
        lua_getref(L, refJ_);
    else
        lua_pushnil(L);
    lua_setglobal(L, "J");
    bool bien = false;
    if (!cargarTrozo(L, codigo, "sonda", 0) || pcall(0, 1) != 0)
        texto = "error: " + textoDeError(L, -1);
    else if (lua_isstring(L, -1))
        texto = textoDeError(L, -1), bien = true;
    else if (lua_isnil(L, -1))
        texto.clear(), bien = true; // a probe that answers nothing has an empty answer
    else
        texto = fmt::format("error: la sonda devolvió {}", luaL_typename(L, -1));
    lua_settop(L, base);
    return bien;
}

std::string ScriptHost::sondear(std::string_view codigo)
{
    std::string texto;
    sondear(codigo, texto);
    return texto;
}

int ScriptHost::pcall(int nargs, int nres)
{
    if (memoria_.protegidas++ == 0)
        empezarLlamada();
    int r = lua_pcall(L_, nargs, nres, 0);
    if (--memoria_.protegidas == 0)
        terminarLlamada();
    // What the failed script held is garbage now; collect it so the state can go on.
    if (r == LUA_ERRMEM)
        lua_gc(L_, LUA_GCCOLLECT, 0);
    return r;
}

std::vector<PeticionConfeti> ScriptHost::tomarConfeti()
{
    std::vector<PeticionConfeti> r;
    r.swap(confeti_);
    return r;
}
