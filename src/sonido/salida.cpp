/*
 * Opens SDL's audio device so that it pulls samples from a mixer, and starts a thread that fills
 * that mixer's bank. abrir always returns an object. It holds a mixer and a synthesis thread only
 * when both the audio subsystem and the device open. SDL then calls the mixer from its own thread
 * while the synthesis thread publishes sounds into the same mixer. The destructor's order of
 * teardown keeps either thread from touching a mixer that is gone.
 */
#include "sonido/salida.hpp"

#include "sonido/sintesis.hpp"

#include <SDL.h>
#include <fmt/core.h>

HiloSintesis::HiloSintesis(std::shared_ptr<Mezcla> mezcla)
{
    hilo_ = std::thread([this, mezcla = std::move(mezcla)] {
        // sintetizarTodo is given the stop flag and returns an empty list when it sees it between
        // sounds. The loop below then has nothing to publish.
        std::vector<SonidoSintetizado> sonidos = sintetizarTodo(&parar_);
        for (SonidoSintetizado& s : sonidos)
        {
            if (parar_.load())
                break;
            mezcla->guardarEnBanco(s.recurso, std::make_shared<const std::vector<float>>(std::move(s.muestras)));
        }
        // This is also set after an early stop, so it marks the end of the thread, not a complete
        // bank.
        terminado_.store(true);
    });
}

HiloSintesis::~HiloSintesis()
{
    parar_.store(true);
    if (hilo_.joinable())
        hilo_.join();
}

static void SDLCALL llenarSalida(void* dato, Uint8* flujo, int bytes)
{
    // The byte count is turned into a count of floats; with two channels these are interleaved
    // left and right.
    static_cast<Mezcla*>(dato)->llenar(reinterpret_cast<float*>(flujo), size_t(bytes) / sizeof(float));
}

std::unique_ptr<SalidaSonido> SalidaSonido::abrir()
{
    std::unique_ptr<SalidaSonido> salida(new SalidaSonido());
    // Its own subsystem: a machine without audio loses only the sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        fmt::print(stderr, "Sin sonido: {}\n", SDL_GetError());
        return salida;
    }
    auto mezcla = std::make_shared<Mezcla>();
    SDL_AudioSpec pedido{}, obtenido{};
    pedido.freq = kMuestrasPorSegundo;
    pedido.format = AUDIO_F32SYS;
    pedido.channels = 2;
    pedido.samples = kCuadrosPorBloque;
    pedido.callback = llenarSalida;
    pedido.userdata = mezcla.get();
    // No changes allowed: SDL converts our 32000 Hz stereo float to whatever the device takes.
    SDL_AudioDeviceID dispositivo = SDL_OpenAudioDevice(nullptr, 0, &pedido, &obtenido, 0);
    if (dispositivo == 0)
    {
        fmt::print(stderr, "Sin sonido: {}\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return salida;
    }
    salida->dispositivo_ = dispositivo;
    salida->mezcla_ = mezcla;
    salida->sintesis_ = std::make_unique<HiloSintesis>(mezcla);
    // SDL opens the device paused. Unpausing only after the mixer and the thread are stored means
    // the callback starts with everything in place.
    SDL_PauseAudioDevice(dispositivo, 0);
    return salida;
}

SalidaSonido::~SalidaSonido()
{
    // The device first (its callback reads the mixer), then the synthesis, then the mixer.
    if (dispositivo_ != 0)
    {
        SDL_CloseAudioDevice(dispositivo_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Resetting sets the stop flag and joins the thread, waiting at most for the sound in
    // progress.
    sintesis_.reset();
    mezcla_.reset();
}

void SalidaSonido::cadaCuadro(const std::vector<SonidoSonando>& lista, const CamaraYLuz& camara, float volumen, bool pausado)
{
    if (mezcla_)
        mezcla_->cadaCuadro(lista, camara, volumen, pausado);
}
