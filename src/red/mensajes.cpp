/*
 * Frames messages as a 4-byte little-endian length plus payload on a socket, cleans the names and
 * keys of greetings, and carries messages between threads in a byte-bounded queue. Socket readers
 * call leerMensaje, which rests on leerExacto's deadline-aware receives. escribirMensaje is called
 * directly and by the writer thread that lanzarEscritor starts. That thread drains one
 * ColaMensajes until it is closed and empty or a write fails. It then abandons the queue so that
 * producers see it closed, and shuts and closes its handle.
 */
#include "red/mensajes.hpp"

#include "sistema/sistema.hpp"
#include "sistema/texto.hpp"

#include <algorithm>
#include <fmt/core.h>
#include <thread>

namespace {

// Reads exactly `n` bytes into `destino`. `limite` as in leerMensaje.
bool leerExacto(const sistema::Enchufe& e, char* destino, size_t n, double limite, std::string& error)
{
    size_t hecho = 0;
    while (hecho < n)
    {
        // Waiting happens before the receive, so the socket keeps no time-out of its own.
        if (limite > 0)
        {
            double queda = limite - sistema::segundosMonotonos();
            // A remainder of zero or less is a timeout without waiting, so a deadline already past
            // never blocks.
            if (queda <= 0 || !sistema::esperarLectura(e, queda))
            {
                error = "tiempo agotado";
                return false;
            }
        }
        long r = sistema::recibirAlgo(e, destino + hecho, n - hecho);
        // Zero bytes means the peer closed its side before the expected bytes came.
        if (r == 0)
        {
            error = "la conexión se cerró";
            return false;
        }
        if (r < 0)
        {
            // A failed receive after the deadline is reported as the timeout rather than as the
            // system's error text.
            bool agotado = limite > 0 && sistema::segundosMonotonos() >= limite;
            error = agotado ? "tiempo agotado" : sistema::errorRed();
            return false;
        }
        hecho += size_t(r);
    }
    return true;
}

// Code point of the valid UTF-8 sequence at s[i], and its length.
size_t siguiente(std::string_view s, size_t i, uint32_t& cp)
{
    // Assumes valid UTF-8 from reemplazarInvalidos: the lead byte picks the length and its payload
    // bits, and each continuation adds 6 bits; "é" (C3 A9) gives n = 2 and cp = 3 << 6 | 0x29 =
    // 0xE9.
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; k++)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return n;
}

} // namespace

bool leerMensaje(const sistema::Enchufe& e, std::string& mensaje, std::string& error, uint32_t maximo, double limite,
                 double plazo)
{
    mensaje.clear();
    unsigned char cabeza[4];
    char* c = reinterpret_cast<char*>(cabeza);
    // Reading one byte first lets an idle peer wait indefinitely when limite is 0.
    if (!leerExacto(e, c, 1, limite, error))
        return false;
    if (plazo > 0)
    {
        double fin = sistema::segundosMonotonos() + plazo;
        // The tighter of the two deadlines wins: with limite 0 and plazo 5, the rest of the
        // message must come within 5 s of its first byte.
        limite = limite > 0 ? std::min(limite, fin) : fin;
    }
    if (!leerExacto(e, c + 1, 3, limite, error))
        return false;
    // Little-endian: the bytes 10 00 00 00 announce 16 bytes. A length of 0 skips the loop and
    // returns an empty message.
    uint32_t n = uint32_t(cabeza[0]) | uint32_t(cabeza[1]) << 8 | uint32_t(cabeza[2]) << 16 | uint32_t(cabeza[3]) << 24;
    if (n > maximo)
    {
        error = "mensaje demasiado grande";
        return false;
    }
    constexpr size_t kTramo = 64u << 10;
    size_t hecho = 0;
    while (hecho < n)
    {
        // Grow with what arrived, never with what was announced.
        size_t hasta = std::min<size_t>(n, std::max(kTramo, hecho * 2));
        mensaje.resize(hasta);
        if (!leerExacto(e, mensaje.data() + hecho, hasta - hecho, limite, error))
        {
            // A failed read frees the partial buffer, so an abandoned huge message holds no
            // memory.
            mensaje.clear();
            mensaje.shrink_to_fit();
            return false;
        }
        hecho = hasta;
    }
    return true;
}

bool escribirMensaje(const sistema::Enchufe& e, std::string_view mensaje, std::string& error)
{
    // The same bound as leerMensaje's default maximum, so a default reader accepts any message
    // written here.
    if (mensaje.size() > kMaxMensaje)
    {
        error = "mensaje demasiado grande";
        return false;
    }
    uint32_t n = uint32_t(mensaje.size());
    const char cabeza[4] = {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
    // Header and payload go through the same loop; a send of zero bytes counts as a failure, so
    // the loop cannot spin.
    for (std::string_view parte : {std::string_view(cabeza, 4), mensaje})
        while (!parte.empty())
        {
            long r = sistema::enviarAlgo(e, parte.data(), parte.size());
            if (r <= 0)
            {
                error = r < 0 ? sistema::errorRed() : "no se pudo enviar";
                return false;
            }
            parte.remove_prefix(size_t(r));
        }
    return true;
}

std::string limpiarNombre(std::string_view nombre)
{
    std::string valido = texto::reemplazarInvalidos(nombre);
    std::string r;
    int cuantos = 0;
    // Counts code points kept, not bytes, and stops at 20; trimming comes after the cut, so
    // leading spaces count toward the 20.
    for (size_t i = 0; i < valido.size() && cuantos < 20;)
    {
        uint32_t cp;
        size_t n = siguiente(valido, i, cp);
        // C0 controls, DEL and the C1 range.
        bool control = cp < 32 || (cp >= 127 && cp <= 159);
        if (!control && cp != '|')
        {
            r.append(valido, i, n);
            cuantos++;
        }
        i += n;
    }
    std::string recortado(texto::recortar(r));
    // A name of only spaces or dropped characters becomes "Jugador".
    return recortado.empty() ? "Jugador" : recortado;
}

std::string limpiarClave(std::string_view clave)
{
    std::string r(texto::recortar(texto::reemplazarInvalidos(clave)));
    // Only ASCII letters change; other bytes, UTF-8 sequences included, stay as they are.
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return r;
}

std::vector<std::string> partir(std::string_view t)
{
    std::vector<std::string> campos;
    for (;;)
    {
        // With no "|" left, substr(0, npos) takes the rest as the last field; "ok|AB|3" gives
        // "ok", "AB", "3".
        size_t p = t.find('|');
        campos.emplace_back(t.substr(0, p));
        if (p == std::string_view::npos)
            return campos;
        t.remove_prefix(p + 1);
    }
}

Saludo leerSaludo(std::string_view bytes)
{
    std::vector<std::string> campos = partir(texto::reemplazarInvalidos(bytes));
    Saludo s;
    // Field counts must match exactly, so an extra "|" makes the greeting unknown; the key is
    // upper-cased as in limpiarClave but not trimmed.
    if (campos.size() == 3 && campos[0] == "unir")
    {
        s.tipo = Saludo::Tipo::Unir;
        s.clave = campos[1];
        for (char& c : s.clave)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        s.nombre = limpiarNombre(campos[2]);
    }
    else if (campos.size() == 2 && campos[0] == "crear")
    {
        s.tipo = Saludo::Tipo::Crear;
        s.nombre = limpiarNombre(campos[1]);
    }
    return s;
}

bool ColaMensajes::poner(Mensaje m)
{
    std::lock_guard<std::mutex> l(m_);
    if (cerrada_)
        return false;
    // An empty queue takes any message, even one larger than the bound. With bound 100 and 60
    // queued, a 50-byte message closes the queue and drops the 60.
    if (!mensajes_.empty() && bytes_ + m->size() > maxBytes_)
    {
        cerrada_ = true;
        mensajes_.clear();
        bytes_ = 0;
        // Wakes a consumer blocked in tomar, so that it sees the queue closed and empty.
        cambio_.notify_all();
        return false;
    }
    bytes_ += m->size();
    mensajes_.push_back(std::move(m));
    cambio_.notify_all();
    return true;
}

bool ColaMensajes::ponerEsperando(Mensaje m)
{
    std::unique_lock<std::mutex> l(m_);
    // The check comes before adding, so the queue can end one message over its bound. With bound
    // 100 and 90 held, a 50-byte message is accepted and leaves 140; the next producer waits until
    // taking brings it to 100 or below.
    cambio_.wait(l, [&] { return cerrada_ || bytes_ <= maxBytes_; });
    if (cerrada_)
        return false;
    bytes_ += m->size();
    mensajes_.push_back(std::move(m));
    cambio_.notify_all();
    return true;
}

bool ColaMensajes::tomar(Mensaje& m)
{
    std::unique_lock<std::mutex> l(m_);
    // Closing does not stop taking: messages queued before cerrar still come out until the queue
    // is empty.
    cambio_.wait(l, [&] { return cerrada_ || !mensajes_.empty(); });
    if (mensajes_.empty())
        return false;
    m = std::move(mensajes_.front());
    mensajes_.pop_front();
    bytes_ -= m->size();
    // Wakes producers waiting in ponerEsperando now that bytes have dropped.
    cambio_.notify_all();
    return true;
}

bool ColaMensajes::tomarTodo(std::vector<Mensaje>& salida)
{
    std::lock_guard<std::mutex> l(m_);
    for (Mensaje& m : mensajes_)
        salida.push_back(std::move(m));
    mensajes_.clear();
    bytes_ = 0;
    cambio_.notify_all();
    return !cerrada_;
}

void ColaMensajes::cerrar()
{
    std::lock_guard<std::mutex> l(m_);
    cerrada_ = true;
    cambio_.notify_all();
}

void ColaMensajes::abandonar()
{
    std::lock_guard<std::mutex> l(m_);
    cerrada_ = true;
    mensajes_.clear();
    bytes_ = 0;
    cambio_.notify_all();
}

bool ColaMensajes::cerrada()
{
    std::lock_guard<std::mutex> l(m_);
    return cerrada_;
}

namespace {

// Runs on the writer thread until the queue is closed and empty or a write fails; abandoning the
// queue afterwards makes the producer's poner fail and drops unsent messages.
void escribirTodo(sistema::Enchufe& e, ColaMensajes& cola)
{
    try
    {
        Mensaje m;
        std::string error;
        while (cola.tomar(m))
            if (!escribirMensaje(e, *m, error))
                break;
    }
    catch (...)
    {
        // Whatever failed, the connection ends below like any other.
    }
    cola.abandonar();
    // The shutdown also ends a reader blocked on a duplicate of this socket.
    sistema::apagar(e);
    e.cerrar();
}

} // namespace

bool lanzarEscritor(sistema::Enchufe e, std::shared_ptr<ColaMensajes> cola, double espera)
{
    // The send time-out set on the handle is what limits a blocked send to `espera` seconds.
    sistema::ponerEsperaEnviar(e, espera);
    // The thread takes the handle and the queue over; if it cannot start they end here.
    std::shared_ptr<std::pair<sistema::Enchufe, std::shared_ptr<ColaMensajes>>> datos;
    try
    {
        // Once moved into datos, the handle lives in the shared pair, so the failure path shuts
        // datos->first when it exists and the parameter otherwise.
        datos = std::make_shared<std::pair<sistema::Enchufe, std::shared_ptr<ColaMensajes>>>(std::move(e), cola);
        // The thread keeps the pair alive through its own copy of the shared pointer.
        std::thread([datos] { escribirTodo(datos->first, *datos->second); }).detach();
        return true;
    }
    catch (...)
    {
        cola->abandonar();
        sistema::apagar(datos ? datos->first : e);
        return false;
    }
}
