/*
 * Opens gamepads through SDL and runs a 20-second diagnostic that prints their button, axis and
 * hat events. abrirBibliotecaMandos has to succeed before devices are counted or opened, since
 * SDL's controller subsystem must be initialised first. diagnosticoMandos keeps each open device
 * in a map keyed by SDL instance ID, which it uses to name devices in output, to skip devices
 * already open and to close a device when it is removed. A device SDL can map is opened as a game
 * controller and reported through controller events; any other is opened as a raw joystick, whose
 * raw events are printed only for such devices. When the time is up, every device still open is
 * closed and SDL is shut down.
 */
#include "ventana/mandos.hpp"

#include "sistema/sistema.hpp"

#include <SDL.h>
#include <cmath>
#include <fmt/core.h>
#include <map>

bool abrirMando(int indice, MandoAbierto& m)
{
    // A device with an SDL mapping goes through the controller API and any other through the raw
    // joystick API, so after success exactly one of mando and palanca is set; the closing code
    // relies on that to pick the matching close call.
    if (SDL_IsGameController(indice))
    {
        m.mando = SDL_GameControllerOpen(indice);
        if (!m.mando)
            return false;
        m.palanca = nullptr;
        SDL_Joystick* j = SDL_GameControllerGetJoystick(m.mando);
        // Events identify devices by this instance ID rather than by the index used to open them,
        // so the ID becomes the map key.
        m.instancia = SDL_JoystickInstanceID(j);
        const char* n = SDL_GameControllerName(m.mando);
        m.nombre = n ? n : "mando sin nombre";
    }
    else
    {
        m.palanca = SDL_JoystickOpen(indice);
        if (!m.palanca)
            return false;
        m.mando = nullptr;
        m.instancia = SDL_JoystickInstanceID(m.palanca);
        const char* n = SDL_JoystickName(m.palanca);
        m.nombre = n ? n : "mando sin nombre";
    }
    // SDL maps a controller's buttons from its database of mappings (which also holds the
    // ones it derives from the driver); a joystick it cannot map has none.
    fmt::print("Mando: {} ({})\n", m.nombre, m.mando ? "asignación de SDL" : "sin asignación");
    // Flushed so each line shows up at once even when stdout is piped.
    std::fflush(stdout);
    return true;
}

bool abrirBibliotecaMandos()
{
    // No window has the focus in the diagnostic, and the game keeps listening while unfocused.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Initialising the controller subsystem also brings up the joystick subsystem; the hint is set
    // first so it applies from the start.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        fmt::print(stderr, "No se pudieron abrir los mandos: {}\n", SDL_GetError());
        return false;
    }
    return true;
}

static float ejeNormal(int16_t v)
{
    // Divides by 32767, so 16384 gives 0.50, while -32768 would give about -1.00003 and is clamped
    // to -1.
    return std::fmax(-1.0f, float(v) / 32767.0f);
}

int diagnosticoMandos()
{
    if (!abrirBibliotecaMandos())
        return 1;

    std::map<int, MandoAbierto> mandos;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
    {
        MandoAbierto m;
        if (abrirMando(i, m))
            mandos[m.instancia] = m;
    }
    // The loop still runs its 20 seconds, so a device plugged in afterwards can appear through an
    // added event.
    if (mandos.empty())
    {
        fmt::print(stderr, "No hay ningún mando que el sistema reconozca como mando de juego.\n");
        fmt::print(stderr, "Si está conectado, el sistema no le puso controlador: cámbialo a modo PC o Xbox "
                           "(XInput) y vuelve a conectarlo.\n");
        fmt::print(stderr, "Para ver qué ve el sistema: grep -B1 -A4 -i 'controller\\|gamepad\\|joystick' "
                           "/proc/bus/input/devices\n");
    }
    fmt::print("Mueve las palancas y aprieta botones (20 s; las teclas no cuentan)…\n");
    std::fflush(stdout);

    auto nombre = [&](int instancia) -> std::string {
        auto it = mandos.find(instancia);
        return it == mandos.end() ? fmt::format("mando {}", instancia) : it->second.nombre;
    };
    // A controller also sends raw joystick events; those are shown only for unmapped devices.
    auto sinAsignacion = [&](int instancia) {
        auto it = mandos.find(instancia);
        return it != mandos.end() && it->second.palanca;
    };

    const double fin = sistema::segundosMonotonos() + 20.0;
    while (sistema::segundosMonotonos() < fin)
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            switch (e.type)
            {
            case SDL_JOYDEVICEADDED:
            {
                // An added event carries a device index, not an instance ID, so it is converted
                // before the lookup that keeps a device opened above from being opened twice.
                SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.jdevice.which);
                if (mandos.count(id))
                    break;
                MandoAbierto m;
                if (abrirMando(e.jdevice.which, m))
                    mandos[m.instancia] = m;
                break;
            }
            case SDL_JOYDEVICEREMOVED:
            {
                // A removal event carries the instance ID, so it can be looked up directly.
                auto it = mandos.find(e.jdevice.which);
                if (it == mandos.end())
                    break;
                fmt::print("{}: desconectado\n", it->second.nombre);
                if (it->second.mando)
                    SDL_GameControllerClose(it->second.mando);
                else
                    SDL_JoystickClose(it->second.palanca);
                mandos.erase(it);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            {
                const char* b = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
                fmt::print("{}: botón {} {}\n", nombre(e.cbutton.which), b ? b : "?",
                           e.type == SDL_CONTROLLERBUTTONDOWN ? "pulsado" : "suelto");
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
            {
                float v = ejeNormal(e.caxis.value);
                // Readings under 0.3 in magnitude are ignored as resting noise: 8000 gives 0.244
                // and is skipped, while 16384 gives 0.50 and is printed.
                if (std::fabs(v) < 0.3f)
                    break;
                const char* a = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
                fmt::print("{}: eje {} {:.2f}\n", nombre(e.caxis.which), a ? a : "?", v);
                break;
            }
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                if (sinAsignacion(e.jbutton.which))
                    fmt::print("{}: botón crudo {} {}\n", nombre(e.jbutton.which), e.jbutton.button,
                               e.type == SDL_JOYBUTTONDOWN ? "pulsado" : "suelto");
                break;
            case SDL_JOYAXISMOTION:
                if (sinAsignacion(e.jaxis.which) && std::fabs(ejeNormal(e.jaxis.value)) >= 0.3f)
                    fmt::print("{}: eje crudo {} {:.2f}\n", nombre(e.jaxis.which), e.jaxis.axis,
                               ejeNormal(e.jaxis.value));
                break;
            case SDL_JOYHATMOTION:
                if (sinAsignacion(e.jhat.which))
                    fmt::print("{}: cruceta {} {}\n", nombre(e.jhat.which), e.jhat.hat, e.jhat.value);
                break;
            default:
                break;
            }
        }
        std::fflush(stdout);
        // Pending events wait in SDL's queue, so sleeping 10 ms between polls keeps the loop from
        // spinning without losing input.
        sistema::dormir(0.010);
    }
    // Every device still in the map is closed through whichever of its two handles was set.
    for (auto& [id, m] : mandos)
    {
        if (m.mando)
            SDL_GameControllerClose(m.mando);
        else
            SDL_JoystickClose(m.palanca);
    }
    // Shuts down every SDL subsystem, including the one started in abrirBibliotecaMandos.
    SDL_Quit();
    return 0;
}
