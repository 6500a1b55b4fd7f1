// Helpers for the network tests: everything on 127.0.0.1.
#pragma once

#include "red/mensajes.hpp"
#include "sistema/red.hpp"
#include "sistema/sistema.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace red_ayuda {

inline void iniciar()
{
    std::string error;
    ASSERT_TRUE(sistema::iniciarRed(error)) << error;
}

// Two connected handles of a loopback TCP connection.
struct Par {
    sistema::Enchufe a, b;
};

inline Par parConectado()
{
    std::string error;
    Par p;
    sistema::Enchufe escucha = sistema::escucharTcp("127.0.0.1", 0, error);
    EXPECT_TRUE(escucha.valido()) << error;
    std::vector<sistema::DireccionRed> d;
    EXPECT_TRUE(sistema::resolverTcp("127.0.0.1", std::to_string(sistema::puertoLocal(escucha)), d));
    p.a = sistema::conectarTcp(d.at(0), 5, error);
    EXPECT_TRUE(p.a.valido()) << error;
    p.b = sistema::aceptarTcp(escucha);
    EXPECT_TRUE(p.b.valido());
    return p;
}

// Writes raw bytes, all of them.
inline bool escribirCrudo(const sistema::Enchufe& e, std::string_view bytes)
{
    while (!bytes.empty())
    {
        long r = sistema::enviarAlgo(e, bytes.data(), bytes.size());
        if (r <= 0)
            return false;
        bytes.remove_prefix(size_t(r));
    }
    return true;
}

inline std::string longitud(uint32_t n)
{
    return std::string{char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
}

// True when the peer has closed: a read gives the end of the stream or fails within `segundos`.
// Messages still arriving before the end are skipped.
inline bool cerradoPorElOtro(const sistema::Enchufe& e, double segundos)
{
    sistema::ponerEsperaRecibir(e, segundos);
    char buf[4096];
    double fin = sistema::segundosMonotonos() + segundos;
    while (sistema::segundosMonotonos() < fin)
    {
        long r = sistema::recibirAlgo(e, buf, sizeof buf);
        if (r == 0)
            return true;
        if (r < 0)
            return sistema::segundosMonotonos() < fin; // a reset, not the time-out
    }
    return false;
}

#ifndef _WIN32
// A connection to 127.0.0.1:puerto from the local address `origen`: on this system every
// 127.x.y.z is loopback, so 127.0.0.2 stands for a second computer. Invalid on failure.
inline sistema::Enchufe conectarDesde(const char* origen, uint16_t puerto)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return {};
    sistema::Enchufe e(s);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, origen, &a.sin_addr);
    sockaddr_in d = {};
    d.sin_family = AF_INET;
    d.sin_port = htons(puerto);
    inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        connect(s, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0)
        return {};
    return e;
}
#endif

// A one-connection server on 127.0.0.1 that runs `guion` with the accepted socket.
struct ServidorFalso {
    explicit ServidorFalso(std::function<void(sistema::Enchufe&)> guion)
    {
        std::string error;
        escucha = sistema::escucharTcp("127.0.0.1", 0, error);
        EXPECT_TRUE(escucha.valido()) << error;
        puerto = sistema::puertoLocal(escucha);
        hilo = std::thread([this, guion = std::move(guion)] {
            sistema::Enchufe e = sistema::aceptarTcp(escucha);
            if (e.valido())
                guion(e);
        });
    }
    ~ServidorFalso() { hilo.join(); }
    std::string direccion() const { return "127.0.0.1:" + std::to_string(puerto); }

    sistema::Enchufe escucha;
    uint16_t puerto = 0;
    std::thread hilo;
};

} // namespace red_ayuda
