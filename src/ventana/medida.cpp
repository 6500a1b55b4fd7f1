#include "ventana/medida.hpp"

std::optional<float> medirCuadro(VentanaMedida& v, uint8_t& detalleActivo, float dt, bool foco)
{
    v.transcurrido += dt;
    if (v.transcurrido > 0)
        v.cuadros++;
    if (v.transcurrido <= 4)
        return std::nullopt;
    float tasa = float(v.cuadros) / v.transcurrido;
    v.transcurrido = 0;
    v.cuadros = 0;
    // A background window runs slowly on purpose: that says nothing about the machine.
    if (tasa < 45 && detalleActivo > 1 && foco)
    {
        detalleActivo--;
        v.transcurrido = -3;
    }
    return tasa;
}
