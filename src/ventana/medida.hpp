// Frame-rate measurement and the adaptive detail level: after any 4-second window below
// 45 frames per second the detail drops one step, then waits 3 seconds before measuring again.
#pragma once

#include <cstdint>
#include <optional>

struct VentanaMedida {
    float transcurrido = -3; // seconds; negative while settling after a change
    uint32_t cuadros = 0;

    void reiniciar()
    {
        transcurrido = -3;
        cuadros = 0;
    }
};

// Counts one frame of `dt` seconds (unclamped). When a window closes, returns its rate and may
// lower `detalleActivo` (never below 1, never while the window lacks the keyboard focus).
std::optional<float> medirCuadro(VentanaMedida& v, uint8_t& detalleActivo, float dt, bool foco);
