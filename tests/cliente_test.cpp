/*
 * Drives the network client against local sockets. It covers parsing the server address, failures
 * before the greeting, the greeting text, how the server's replies are read, reply timeouts, the
 * batch stream once accepted, an oversized message and the connect attempt run in its own thread.
 * Most tests start a ServidorFalso whose handler scripts the server side of one connection, then
 * call conectar on its address and check the connection or error text.
 */
#include "red/cliente.hpp"
#include "red_ayuda.hpp"

#include <gtest/gtest.h>

using namespace red_ayuda;

namespace {

TEST(Cliente, DireccionDelServidor)
{
    struct Caso {
        const char* texto;
        bool bien;
        const char* anfitrion;
        const char* puerto;
    };
    // The cases show: with no port, 7777 is used; a leading '+' on the port is accepted; brackets
    // around an IPv6 host are removed; a port above 65535, an empty port or a non-numeric port
    // rejects the whole text.
    const Caso casos[] = {
        {"10.0.0.5", true, "10.0.0.5", "7777"},
        {"juegos.example:8000", true, "juegos.example", "8000"},
        {"127.0.0.1:+80", true, "127.0.0.1", "80"},
        {"[::1]:9000", true, "::1", "9000"},
        {"127.0.0.1:99999", false, "", ""},
        {"127.0.0.1:", false, "", ""},
        {"127.0.0.1:x", false, "", ""},
    };
    for (const Caso& c : casos)
    {
        std::string anfitrion, puerto;
        EXPECT_EQ(direccionServidor(c.texto, anfitrion, puerto), c.bien) << c.texto;
        if (c.bien)
        {
            EXPECT_EQ(anfitrion, c.anfitrion) << c.texto;
            EXPECT_EQ(puerto, c.puerto) << c.texto;
        }
    }
}

TEST(Cliente, ErroresAntesDelSaludo)
{
    iniciar();
    std::string error;
    // An address that does not parse gives the "No encuentro" error, quoting the text exactly as
    // given.
    EXPECT_FALSE(conectar("127.0.0.1:99999", nullptr, "Ana", error));
    EXPECT_EQ(error, "No encuentro el servidor «127.0.0.1:99999»");

    // A port nobody listens on: bind one, note it, free it.
    uint16_t libre;
    {
        // Port 0 lets the system pick a free port. The listener closes at the end of the block,
        // leaving a port nobody listens on, so the connect is refused.
        sistema::Enchufe e = sistema::escucharTcp("127.0.0.1", 0, error);
        ASSERT_TRUE(e.valido()) << error;
        libre = sistema::puertoLocal(e);
    }
    EXPECT_FALSE(conectar("127.0.0.1:" + std::to_string(libre), nullptr, "Ana", error));
    EXPECT_EQ(error, "El servidor 127.0.0.1:" + std::to_string(libre) + " no contesta");
}

// The fake server reads the greeting, then sends `respuesta` (and `lote` when given) as messages.
struct Saludo {
    std::string recibido;
    std::unique_ptr<Conexion> conexion;
    std::string error;
};

// Runs one handshake against a fake server that sends each reply in order. The respuestas vector
// is captured by reference in the handler.
Saludo saludar(const std::string* clave, const std::string& nombre, std::vector<std::string> respuestas,
               EsperasConexion esperas = {})
{
    Saludo s;
    ServidorFalso falso([&](sistema::Enchufe& e) {
        std::string error;
        if (!leerMensaje(e, s.recibido, error))
            return;
        for (const std::string& r : respuestas)
            escribirMensaje(e, r, error);
        // Linger until the client has read, then close.
        cerradoPorElOtro(e, 1);
    });
    s.conexion = conectar(falso.direccion(), clave, nombre, s.error, esperas);
    // Dropping the client's connection at once keeps only the greeting the server read and the
    // client's error, and lets the server's linger end early.
    s.conexion.reset();
    return s;
}

TEST(Cliente, ElSaludoQueSeEnvia)
{
    iniciar();
    const std::string clave = "  abcd ";
    struct Caso {
        const std::string* clave;
        std::string nombre, saludo;
    };
    // The cases show the greeting rules. Without a key it is "crear|name"; with one it is
    // "unir|KEY|name". The name is cut to 20 characters, an all-blank name becomes "Jugador", and
    // '|' is removed from it. The key is trimmed and uppercased.
    const Caso casos[] = {
        {nullptr, "Ana", "crear|Ana"},
        {nullptr, "123456789012345678901234567890", "crear|12345678901234567890"},
        {nullptr, "      ", "crear|Jugador"},
        {&clave, "A|na", "unir|ABCD|Ana"},
    };
    for (const Caso& c : casos)
    {
        // Every case gets a valid acceptance and a first batch, so only the greeting text differs
        // and no error is expected.
        Saludo s = saludar(c.clave, c.nombre, {"ok|ABCD|1", "mundo"});
        EXPECT_EQ(s.recibido, c.saludo);
        EXPECT_EQ(s.error, "");
    }
}

TEST(Cliente, RespuestasDelServidor)
{
    iniciar();
    struct Caso {
        std::vector<std::string> respuestas;
        const char* error;
    };
    // A refusal "no|reason" reports the reason, and a bare "no" gets a generic message. An
    // acceptance needs a whole-number id after the key, and a first batch must then arrive before
    // the socket closes.
    const Caso casos[] = {
        {{"no|Esa sala ya cerró"}, "Esa sala ya cerró"},
        {{"no|No hay ninguna sala con esa clave"}, "No hay ninguna sala con esa clave"},
        {{"no"}, "El servidor no aceptó"},
        {{"ok|ABCD"}, "ABCD"}, // an acceptance without id reads as a refusal
        {{"ok|ABCD|uno"}, "Respuesta rara del servidor"},
        {{"ok|ABCD|1.5"}, "Respuesta rara del servidor"},
        {{"ok|ABCD|1"}, "Se cortó la conexión con el servidor"}, // no first batch
        {{}, "Se cortó la conexión con el servidor"},            // closed without reply
    };
    for (const Caso& c : casos)
    {
        Saludo s = saludar(nullptr, "Ana", c.respuestas);
        EXPECT_FALSE(s.conexion);
        EXPECT_EQ(s.error, c.error);
    }
}

TEST(Cliente, UnServidorQueNoContestaCortaAlAgotarseLaEspera)
{
    iniciar();
    EsperasConexion esperas;
    esperas.respuesta = 0.3;
    // This server never reads or answers and lingers up to 5 s. Finishing in under 4 s shows the
    // client gave up on its own wait, not on the server's close.
    ServidorFalso falso([](sistema::Enchufe& e) { cerradoPorElOtro(e, 5); });
    std::string error;
    double inicio = sistema::segundosMonotonos();
    EXPECT_FALSE(conectar(falso.direccion(), nullptr, "Ana", error, esperas));
    EXPECT_EQ(error, "Se cortó la conexión con el servidor");
    EXPECT_LT(sistema::segundosMonotonos() - inicio, 4.0);

    // A server that answers a byte every 0.1 s never lets a single receive wait 0.3 s, but the
    // reply and the first batch together must come within the 0.3 s.
    ServidorFalso goteo([](sistema::Enchufe& e) {
        std::string error, saludo;
        leerMensaje(e, saludo, error);
        // With 4-byte length prefixes this is 4 + 9 + 4 + 100 = 117 bytes, one every 0.1 s, so
        // about 11.7 s in all.
        const std::string lento = longitud(9) + "ok|ABCD|1" + longitud(100) + std::string(100, 'x');
        for (char c : lento)
            if (!escribirCrudo(e, std::string_view(&c, 1)) || cerradoPorElOtro(e, 0.1))
                return;
    });
    inicio = sistema::segundosMonotonos();
    EXPECT_FALSE(conectar(goteo.direccion(), nullptr, "Ana", error, esperas));
    EXPECT_EQ(error, "Se cortó la conexión con el servidor");
    EXPECT_LT(sistema::segundosMonotonos() - inicio, 4.0); // the whole trickle would take 11 s
}

TEST(Cliente, AceptadoRecibeYEnviaHastaPerderLaConexion)
{
    iniciar();
    std::string deCliente;
    ServidorFalso falso([&](sistema::Enchufe& e) {
        std::string saludo, error;
        // An ASSERT inside the handler only returns from the handler; the failure is still
        // recorded for the test.
        ASSERT_TRUE(leerMensaje(e, saludo, error));
        escribirMensaje(e, "ok|QWER|7", error);
        escribirMensaje(e, "el mundo", error);
        escribirMensaje(e, "uno", error);
        escribirMensaje(e, "", error); // an empty batch is a batch
        // The server waits for the client's request before sending "dos", so "dos" can only come
        // after enviar.
        ASSERT_TRUE(leerMensaje(e, deCliente, error)) << error;
        escribirMensaje(e, "dos", error);
        sistema::dormir(0.2);
        // Then the server goes away.
    });
    std::string error;
    std::unique_ptr<Conexion> c = conectar(falso.direccion(), nullptr, "Ana", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->clave, "QWER");
    EXPECT_EQ(c->id, 7);
    EXPECT_EQ(c->primerLote, "el mundo");

    std::vector<std::string> lotes;
    double fin = sistema::segundosMonotonos() + 5;
    // Batches arrive asynchronously, so this polls under a 5 s deadline while recibirTodo adds
    // each one to lotes.
    while (lotes.size() < 2 && sistema::segundosMonotonos() < fin)
    {
        ASSERT_TRUE(recibirTodo(*c, lotes, error)) << error;
        sistema::dormir(0.01);
    }
    EXPECT_EQ(lotes, (std::vector<std::string>{"uno", ""}));
    // "uno" is 3 bytes plus a 4-byte length, and the empty batch is only its 4-byte length, giving
    // 11. The "el mundo" batch received during the greeting is left out.
    EXPECT_EQ(bytesRecibidos(*c), 3u + 4u + 0u + 4u); // the first batch is not counted

    enviar(*c, "peticion");
    bool perdida = false;
    // lotes is cleared on each pass. The loop ends at the first failing recibirTodo, after the
    // server has sent "dos" and gone away.
    while (!perdida && sistema::segundosMonotonos() < fin)
    {
        lotes.clear();
        perdida = !recibirTodo(*c, lotes, error);
        sistema::dormir(0.01);
    }
    EXPECT_TRUE(perdida);
    EXPECT_EQ(error, "Se perdió la conexión con el servidor");
    EXPECT_EQ(deCliente, "peticion");
}

TEST(Cliente, UnMensajeDemasiadoGrandeSeVeComoConexionPerdida)
{
    iniciar();
    ServidorFalso falso([&](sistema::Enchufe& e) {
        std::string saludo, error;
        ASSERT_TRUE(leerMensaje(e, saludo, error));
        escribirMensaje(e, "ok|QWER|1", error);
        escribirMensaje(e, "mundo", error);
        // Only a length header one byte over kMaxMensaje is sent, with no body, so the header
        // alone must make the client drop the connection.
        escribirCrudo(e, longitud(kMaxMensaje + 1));
        cerradoPorElOtro(e, 5);
    });
    std::string error;
    std::unique_ptr<Conexion> c = conectar(falso.direccion(), nullptr, "Ana", error);
    ASSERT_TRUE(c) << error;
    std::vector<std::string> lotes;
    double fin = sistema::segundosMonotonos() + 5;
    bool perdida = false;
    while (!perdida && sistema::segundosMonotonos() < fin)
    {
        perdida = !recibirTodo(*c, lotes, error);
        sistema::dormir(0.01);
    }
    EXPECT_TRUE(perdida);
    EXPECT_EQ(error, "Se perdió la conexión con el servidor");
    c.reset(); // dropping it shuts the socket down: the fake server sees the end
}

TEST(Cliente, ElIntentoEnSuHilo)
{
    iniciar();
    ServidorFalso falso([&](sistema::Enchufe& e) {
        std::string saludo, error;
        if (!leerMensaje(e, saludo, error))
            return;
        escribirMensaje(e, "no|Esa sala ya cerró", error);
    });
    // The attempt is built with the key ABCD, and listo is polled until it hands over the outcome.
    IntentoConexion intento(falso.direccion(), std::string("ABCD"), "Ana");
    std::unique_ptr<Conexion> c;
    std::string error;
    double fin = sistema::segundosMonotonos() + 5;
    bool listo = false;
    while (!listo && sistema::segundosMonotonos() < fin)
    {
        listo = intento.listo(c, error);
        sistema::dormir(0.01);
    }
    ASSERT_TRUE(listo);
    EXPECT_FALSE(c);
    EXPECT_EQ(error, "Esa sala ya cerró");
    EXPECT_FALSE(intento.listo(c, error)); // handed over once
}

} // namespace
