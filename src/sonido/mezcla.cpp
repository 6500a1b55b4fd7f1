#include "sonido/mezcla.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

static bool finito3(const float v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

void Mezcla::cadaCuadro(const std::vector<SonidoSonando>& lista, const CamaraYLuz& camara, float volumen, bool pausado)
{
    Oyente oyente;
    std::memcpy(oyente.posicion, camara.posicion, sizeof oyente.posicion);
    std::memcpy(oyente.derecha, camara.derecha, sizeof oyente.derecha);
    actualizar(lista, oyente, pausado ? volumen * 0.25f : volumen);
}

void Mezcla::actualizar(const std::vector<SonidoSonando>& lista, const Oyente& oyente, float ganancia)
{
    // A bad master gain silences instead of poisoning every voice.
    ganancia = std::isfinite(ganancia) ? std::clamp(ganancia, 0.0f, 1.0f) : 0.0f;
    bool oyenteValido = finito3(oyente.posicion) && finito3(oyente.derecha);

    std::lock_guard<std::mutex> lock(cerrojo_);
    for (auto& [numero, voz] : voces_)
    {
        voz.objetivoIzquierda = voz.objetivoDerecha = 0;
        voz.listada = false;
    }
    for (const SonidoSonando& pedido : lista)
    {
        float volumen = std::isfinite(pedido.volumen) ? std::clamp(pedido.volumen, 0.0f, kVolumenMaximo) : 0.0f;
        float g = volumen * ganancia;
        float izquierda = g, derecha = g;
        if (pedido.situado)
        {
            if (!oyenteValido || !finito3(pedido.posicion))
                izquierda = derecha = 0; // nowhere to hear it from: silent, but still a voice
            else
            {
                // In doubles: float coordinates cannot overflow a squared distance there.
                double dx = double(pedido.posicion[0]) - oyente.posicion[0];
                double dy = double(pedido.posicion[1]) - oyente.posicion[1];
                double dz = double(pedido.posicion[2]) - oyente.posicion[2];
                double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                double gd = g;
                if (d >= 60)
                    gd *= std::max(0.0, 1.0 - (d - 60) / 460) * (60 / d);
                double p = 0;
                if (d > 1)
                    p = 0.6 * (dx * oyente.derecha[0] + dy * oyente.derecha[1] + dz * oyente.derecha[2]) / d;
                p = std::clamp(p, -1.0, 1.0); // only a right axis longer than 1 could pass 0.6
                izquierda = float(gd * (1 - p));
                derecha = float(gd * (1 + p));
            }
        }

        auto [it, nueva] = voces_.try_emplace(pedido.numero);
        Voz& voz = it->second;
        if (nueva)
        {
            voz.recurso = pedido.recurso;
            voz.vecesTocado = pedido.vecesTocado - 1; // unsigned: wraps, so the next test restarts it
        }
        if (voz.vecesTocado == pedido.vecesTocado && voz.recurso == pedido.recurso)
            voz.enBucle = pedido.enBucle;
        else
        {
            voz.posicion = 0;
            voz.vecesTocado = pedido.vecesTocado;
            voz.recurso = pedido.recurso;
            voz.enBucle = pedido.enBucle;
            if (!pedido.enBucle)
            {
                // One-shots start at full level; their own fade-in avoids the click.
                voz.izquierda = izquierda;
                voz.derecha = derecha;
            }
        }
        voz.objetivoIzquierda = izquierda;
        voz.objetivoDerecha = derecha;
        voz.listada = true;
        // A non-finite speed is ignored (the voice keeps its last one); the rest is clamped,
        // negatives to 0 since positions never go below the start.
        if (std::isfinite(pedido.velocidad))
            voz.velocidad = std::clamp(double(pedido.velocidad), 0.0, kVelocidadMaxima);
    }
}

void Mezcla::guardarEnBanco(uint64_t recurso, MuestrasSonido muestras)
{
    std::lock_guard<std::mutex> lock(cerrojo_);
    banco_[recurso] = std::move(muestras);
}

void Mezcla::mezclarBloque(float* bloque)
{
    std::memset(bloque, 0, sizeof(float) * kMuestrasPorBloque);
    std::lock_guard<std::mutex> lock(cerrojo_);
    for (auto it = voces_.begin(); it != voces_.end();)
    {
        Voz& v = it->second;
        auto enBanco = banco_.find(v.recurso);
        const std::vector<float>* s = enBanco == banco_.end() ? nullptr : enBanco->second.get();
        size_t n = s ? s->size() : 0;
        // Locals, so the frame loop keeps them in registers rather than in the map's node.
        double posicion = v.posicion >= 0 ? v.posicion : 0; // negative counts as the start
        const double velocidad = v.velocidad;
        const float objetivoIzquierda = v.objetivoIzquierda, objetivoDerecha = v.objetivoDerecha;
        float izquierda = v.izquierda, derecha = v.derecha;
        int f = 0;
        if (n >= 2) // interpolation needs two samples; anything shorter plays silence
        {
            const float* m = s->data();
            const double ultimo = double(n - 1);
            for (; f < kCuadrosPorBloque; f++)
            {
                if (posicion >= ultimo)
                {
                    if (!v.enBucle)
                        break; // stays at its end, silent, until restarted or removed
                    // Moving back by n - 1 as often as needed: at any speed the voice lands
                    // inside its samples, never past them.
                    posicion = std::fmod(posicion, ultimo);
                }
                size_t j = size_t(posicion); // floor: the position is >= 0
                float valor = m[j] + float(posicion - double(j)) * (m[j + 1] - m[j]);
                izquierda += (objetivoIzquierda - izquierda) * kPasoDeslizamiento;
                derecha += (objetivoDerecha - derecha) * kPasoDeslizamiento;
                bloque[2 * f] += izquierda * valor;
                bloque[2 * f + 1] += derecha * valor;
                posicion += velocidad;
            }
        }
        // Frames that gave no sample (a finished one-shot, a sound not in the bank) still
        // glide, so an unlisted voice always fades out and goes.
        for (; f < kCuadrosPorBloque; f++)
        {
            izquierda += (objetivoIzquierda - izquierda) * kPasoDeslizamiento;
            derecha += (objetivoDerecha - derecha) * kPasoDeslizamiento;
        }
        v.posicion = posicion;
        v.izquierda = izquierda;
        v.derecha = derecha;
        bool silenciosa = objetivoIzquierda + objetivoDerecha <= 0 && izquierda + derecha <= 0.002f;
        if (!v.listada && silenciosa)
            it = voces_.erase(it);
        else
            ++it;
    }
    for (int i = 0; i < kMuestrasPorBloque; i++)
        bloque[i] = std::tanh(bloque[i]);
}

float Mezcla::siguienteMuestra()
{
    if (entregadas_ >= kMuestrasPorBloque)
    {
        mezclarBloque(bloque_);
        entregadas_ = 0;
    }
    return bloque_[entregadas_++];
}

void Mezcla::llenar(float* destino, size_t cuantas)
{
    while (cuantas > 0)
    {
        if (entregadas_ >= kMuestrasPorBloque)
        {
            mezclarBloque(bloque_);
            entregadas_ = 0;
        }
        size_t trozo = std::min(cuantas, size_t(kMuestrasPorBloque - entregadas_));
        std::memcpy(destino, bloque_ + entregadas_, trozo * sizeof(float));
        destino += trozo;
        cuantas -= trozo;
        entregadas_ += int(trozo);
    }
}

bool Mezcla::copiaVoz(uint64_t numero, Voz& copia)
{
    std::lock_guard<std::mutex> lock(cerrojo_);
    auto it = voces_.find(numero);
    if (it == voces_.end())
        return false;
    copia = it->second;
    return true;
}

size_t Mezcla::cuantasVoces()
{
    std::lock_guard<std::mutex> lock(cerrojo_);
    return voces_.size();
}

size_t Mezcla::cuantosEnBanco()
{
    std::lock_guard<std::mutex> lock(cerrojo_);
    return banco_.size();
}
