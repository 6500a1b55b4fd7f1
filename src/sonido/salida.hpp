// The audio output: SDL's default device pulling the mixer's stream, and the one-off thread
// that synthesises the bank right after start-up.
#pragma once

#include "sonido/mezcla.hpp"

#include <atomic>
#include <memory>
#include <thread>

// Synthesises every sound on its own thread and publishes each into the mixer's bank.
// The thread shares ownership of the mixer, and the destructor stops it between two sounds
// and waits for it, so it never writes into a mixer that is gone.
class HiloSintesis {
public:
    explicit HiloSintesis(std::shared_ptr<Mezcla> mezcla);
    ~HiloSintesis();
    HiloSintesis(const HiloSintesis&) = delete;
    HiloSintesis& operator=(const HiloSintesis&) = delete;

    bool terminado() const { return terminado_.load(); }

private:
    std::atomic<bool> parar_{false};
    std::atomic<bool> terminado_{false};
    std::thread hilo_;
};

// The game's sound: opened once when the window starts. Without a device it prints
// "Sin sonido: " and the reason on stderr, and every later call does nothing.
class SalidaSonido {
public:
    static std::unique_ptr<SalidaSonido> abrir();
    ~SalidaSonido();
    SalidaSonido(const SalidaSonido&) = delete;
    SalidaSonido& operator=(const SalidaSonido&) = delete;

    // The frame loop's hand-over, once per frame (see Mezcla::cadaCuadro).
    void cadaCuadro(const std::vector<SonidoSonando>& lista, const CamaraYLuz& camara, float volumen, bool pausado);

    // Null when there is no sound.
    Mezcla* mezcla() const { return mezcla_.get(); }
    bool sintesisTerminada() const { return sintesis_ && sintesis_->terminado(); }

private:
    SalidaSonido() = default;

    uint32_t dispositivo_ = 0; // SDL_AudioDeviceID, 0 without sound
    std::shared_ptr<Mezcla> mezcla_;
    std::unique_ptr<HiloSintesis> sintesis_;
};
