// One Luau state with the functions every script gets from the host, the handles the host
// keeps into the game's world, and the failure and confetti lists.
#pragma once

#include "guion/archivo.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct lua_State;

struct PeticionConfeti {
    float cantidad = 0;
    float posicion[3] = {};
    float color[3] = {};
};

// Arguments the host passes to script functions.
using ArgumentoGuion = std::variant<bool, double, std::string_view, std::span<const std::string>>;

class ScriptHost {
public:
    // A room's state only prints failures and ignores confetti; the game's records both.
    enum class Forma { Sala, Juego };

    static constexpr size_t kMemoriaPorDefecto = size_t(1) << 30;
    // Seconds of processor time one host call may run before it is cut. The longest legitimate
    // call (starting the game's world, in the sanitised debug build) takes about two.
    static constexpr double kPlazoPorDefecto = 8;

    // Whether the chunks `compilar` loads are also compiled to machine code. Native code runs
    // the same scripts with the same results; the interpreter is what remains where the
    // processor has no code generator, and what the tests compare it with.
    enum class Codigo { Nativo, Interpretado };

    // Creates a state over `archivo`, which must outlive it. Scripts that allocate past
    // `limiteMemoria` bytes get a Luau memory error. Nothing on failure, with `error` set.
    static std::unique_ptr<ScriptHost> crear(const Archivo& archivo, Forma forma, std::string& error,
                                             size_t limiteMemoria = kMemoriaPorDefecto,
                                             Codigo codigo = Codigo::Nativo);
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    lua_State* estado() const { return L_; }
    // Each call from the host into the scripts may run `segundos` (of the calling thread's
    // processor time where the system measures it, else by the clock); past that an error is raised
    // at every interrupt point until the call is back in the host, so that no pcall of the
    // script's own can swallow it. 0 or less: calls are never cut.
    void limitarLlamadas(double segundos);
    double plazoLlamadas() const { return vigia_.plazo.load(std::memory_order_relaxed); }
    // True when this state compiles its chunks to machine code: asked for, and the processor
    // has a code generator.
    bool nativo() const { return nativo_; }

    // The game world's start-up offline: the start-up chunk gives J, then J.empezar(), then
    // the handles are fetched. False with the script's error on any failure.
    bool arrancar(std::string& error);
    // The same online: J.conectar(), J.recibir(primerLote) (the whole room world), then
    // J.arrancar(id) with the player's id from the room's greeting.
    bool arrancarEnLinea(std::string_view primerLote, int64_t id, std::string& error);

    // Calls J.<nombre>(args). On success leaves `nres` results on the stack and returns true.
    // A missing function or an error prints "FALLO en <nombre>: <error>", records the error
    // and leaves nothing on the stack.
    bool llamar(const char* nombre, std::initializer_list<ArgumentoGuion> args, int nres);
    // Reports a failed call (as above) for a result that could not be converted.
    void fallarLlamada(const char* nombre, std::string_view error);
    // As llamar, but a failure is passed up in `error` instead of reported.
    bool llamarSinAviso(const char* nombre, std::initializer_list<ArgumentoGuion> args, int nres,
                        std::string& error);
    // Adds a failure the caller has already printed in its own words (cut as below).
    void anotarFallo(std::string_view error);

    // Typed calls with their empty results: false, "" or nothing.
    bool llamarBooleano(const char* nombre, std::initializer_list<ArgumentoGuion> args = {});
    std::string llamarTexto(const char* nombre, std::initializer_list<ArgumentoGuion> args = {});
    void llamarSinResultado(const char* nombre, std::initializer_list<ArgumentoGuion> args = {});

    // Calls a kept function handle; failures are passed up instead of reported.
    // On success leaves `nres` results on the stack.
    bool llamarHandle(int ref, std::initializer_list<ArgumentoGuion> args, int nres, std::string& error);

    // Evaluates `codigo` in the globals as the chunk `nombreTrozo`. On success leaves `nres`
    // results on the stack; on failure nothing, with the error.
    bool evaluar(std::string_view codigo, const char* nombreTrozo, int nres, std::string& error);

    // Evaluates a short chunk with the global J set to the script table. A string result is
    // returned as it is, a number in its text form; anything else gives "error: " and why.
    std::string sondear(std::string_view codigo);
    // The same, telling whether the chunk ran and gave a string or a number.
    bool sondear(std::string_view codigo, std::string& texto);

    // Registry references of the handles; 0 before the start-up.
    int refJ() const { return refJ_; }
    int refW() const { return refW_; }
    int refPaso() const { return refPaso_; }
    int refInterfaz() const { return refInterfaz_; }
    int refMemoria() const { return refMemoria_; }
    int refDibujo() const { return refDibujo_; }

    // The failures kept: the first kMaxFallosGuardados, each cut to kMaxBytesFallo, then one
    // line that says the rest were dropped. cuentaFallos counts every failure.
    static constexpr size_t kMaxFallosGuardados = 1000;
    static constexpr size_t kMaxBytesFallo = 4096;
    const std::vector<std::string>& fallos() const { return fallos_; }
    size_t cuentaFallos() const { return cuentaFallos_; }
    // A failure's text as it is printed and kept: past kMaxBytesFallo it is cut at a character
    // boundary and says how much was left out.
    static std::string recortarFallo(std::string_view texto);
    std::vector<PeticionConfeti> tomarConfeti();

    size_t memoriaUsada() const { return memoria_.usada; }

    // lua_pcall that enforces the memory limit. The limit holds only inside protected
    // calls: outside them an allocation failure would throw past the host.
    int pcall(int nargs, int nres);

    // Internal: the watchdog. A thread of its own looks at the running call a few times a
    // second and arms the state's interrupt once the call is past its budget. The calling
    // thread only publishes its call's start (no lock, no wake-up), so a call within its
    // budget costs a clock reading.
    struct Vigia {
        std::mutex m; // only for the watchdog's sleep and its end
        std::condition_variable cambio;
        bool terminar = false;
        // Odd while a call runs; the start fields below belong to that number (written before
        // it turns odd, read by the watchdog between two equal readings of it).
        std::atomic<uint64_t> llamada{0};
        std::atomic<int64_t> inicio{0}; // steady clock, nanoseconds
        // Processor time of the calling thread where the system gives it: on a busy machine a
        // legitimate call may take far longer by the clock on the wall.
        std::atomic<bool> hayRelojHilo{false};
        std::atomic<int64_t> relojHilo{0}; // a clock id; Linux's thread clocks are negative numbers
        std::atomic<double> procesadorAlEmpezar{0};
        std::atomic<uint64_t> vencida{0}; // the number of the call that ran out of time; 0 none
        std::atomic<double> plazo{kPlazoPorDefecto};
        std::thread hilo;
    };

    // Internal: the allocator's accounts.
    struct Memoria {
        size_t usada = 0;
        size_t limite = SIZE_MAX;
        int protegidas = 0; // nesting depth of pcall
    };

private:
    ScriptHost(const Archivo& archivo, Forma forma) : archivo_(archivo), forma_(forma) {}
    bool prepararLlamada(const char* nombre, std::string& error);
    bool arrancarCon(std::string_view primerLote, const int64_t* id, std::string& error);
    int empujarArgumentos(std::initializer_list<ArgumentoGuion> args);
    void registrarFuncionesDelJuego();
    void vigilar();
    void empezarLlamada();
    void terminarLlamada();

    const Archivo& archivo_;
    Forma forma_;
    bool nativo_ = false;
    Memoria memoria_;
    Vigia vigia_;
    lua_State* L_ = nullptr;
    int refJ_ = 0, refW_ = 0, refPaso_ = 0, refInterfaz_ = 0, refMemoria_ = 0, refDibujo_ = 0;
    std::vector<std::string> fallos_;
    size_t cuentaFallos_ = 0;
    std::vector<PeticionConfeti> confeti_;

    friend int compilarGuion(lua_State*);
    friend int listarCarpeta(lua_State*);
    friend int avisarFalloJuego(lua_State*);
    friend int confetiJuego(lua_State*);
    friend void interrumpirLlamada(lua_State*, int);
};

// The text of the error value at `idx` (a string, a number, or a description of its type).
std::string textoDeError(lua_State* L, int idx);
