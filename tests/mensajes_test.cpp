/*
 * Tests the length-prefixed message framing over a connected socket pair: round trips, input that
 * arrives a byte at a time, lengths over the maximum, streams cut short, a deadline that covers
 * the whole read, and that a length announced by the peer is not allocated before its bytes
 * arrive. It also checks the text helpers, which clean player names and keys, split fields on '|'
 * and replace invalid UTF-8. The last tests cover ColaMensajes, a bounded queue of shared
 * messages: its non-waiting put closes the queue on overflow, and its waiting put blocks until
 * there is room or the queue is abandoned.
 */
#include "red/mensajes.hpp"
#include "red_ayuda.hpp"
#include "sistema/texto.hpp"

#include <atomic>
#if defined(__SANITIZE_ADDRESS__)
// The AddressSanitizer runtime's count of live heap bytes, declared only in sanitizer builds,
// where the runtime provides it.
extern "C" size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer runtime's count
#endif
#include <gtest/gtest.h>
#include <thread>

using namespace red_ayuda;

namespace {

TEST(Mensajes, IdaYVueltaConLongitudCeroYGrande)
{
    iniciar();
    Par p = parConectado();
    std::string error, leido;
    // 3u << 20 is 3145728 bytes.
    const std::string grande(3u << 20, 'x'); // several receives, larger than the first buffer
    // The writer runs on its own thread because a 3 MiB message can fill the socket buffers, and
    // writing it on the reading thread could block before any read drains them.
    std::thread escritor([&] {
        std::string e;
        EXPECT_TRUE(escribirMensaje(p.a, "", e)) << e;
        EXPECT_TRUE(escribirMensaje(p.a, "hola", e)) << e;
        EXPECT_TRUE(escribirMensaje(p.a, grande, e)) << e;
    });
    // Messages come back in order, and a zero-length one reads as an empty string rather than as a
    // failure.
    ASSERT_TRUE(leerMensaje(p.b, leido, error)) << error;
    EXPECT_EQ(leido, "");
    ASSERT_TRUE(leerMensaje(p.b, leido, error)) << error;
    EXPECT_EQ(leido, "hola");
    ASSERT_TRUE(leerMensaje(p.b, leido, error)) << error;
    EXPECT_EQ(leido, grande);
    escritor.join();
}

TEST(Mensajes, LecturasParcialesSeCompletan)
{
    iniciar();
    Par p = parConectado();
    // Two frames sit back to back, so the reader must stop exactly where the first body ends and
    // start the next header there.
    const std::string crudo = longitud(5) + "abcde" + longitud(2) + "fg";
    std::thread goteo([&] {
        sistema::ponerSinDemora(p.a);
        // Each byte goes out alone, 5 ms apart, so the reader gets many short receives and must
        // join header and body from pieces.
        for (char c : crudo)
        {
            escribirCrudo(p.a, std::string_view(&c, 1));
            sistema::dormir(0.005);
        }
    });
    std::string leido, error;
    ASSERT_TRUE(leerMensaje(p.b, leido, error)) << error;
    EXPECT_EQ(leido, "abcde");
    ASSERT_TRUE(leerMensaje(p.b, leido, error)) << error;
    EXPECT_EQ(leido, "fg");
    goteo.join();
}

// Each row: raw bytes the peer sends before closing, and the error the read must give.
TEST(Mensajes, LongitudesYCortesQueFallan)
{
    iniciar();
    struct Caso {
        const char* nombre;
        std::string crudo;
        uint32_t maximo;
        const char* error; // nullptr: any reason of a broken stream
    };
    // The first three rows exceed the allowed maximum, the last of them through a limit of 16
    // passed by the caller; the other three end before the announced body is complete.
    const Caso casos[] = {
        {"64 MiB + 1", longitud(kMaxMensaje + 1), kMaxMensaje, "mensaje demasiado grande"},
        {"4 GiB", longitud(0xFFFFFFFFu), kMaxMensaje, "mensaje demasiado grande"},
        {"sobre un máximo propio", longitud(17) + std::string(17, 'a'), 16, "mensaje demasiado grande"},
        {"cabeza a medias", std::string("\x05\x00", 2), kMaxMensaje, nullptr},
        {"cuerpo a medias", longitud(10) + "abc", kMaxMensaje, nullptr},
        {"anuncia 64 MiB y manda 3 bytes", longitud(kMaxMensaje) + "abc", kMaxMensaje, nullptr},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        Par p = parConectado();
        ASSERT_TRUE(escribirCrudo(p.a, c.crudo));
        // Closing the writer gives the reader end-of-stream after the bytes, so every case ends
        // instead of waiting.
        p.a.cerrar();
        // leido starts non-empty to show that a failed read clears it.
        std::string leido = "resto", error;
        EXPECT_FALSE(leerMensaje(p.b, leido, error, c.maximo));
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_FALSE(error.empty());
        EXPECT_TRUE(leido.empty());
    }
}

// A peer that announces 64 MiB and sends three bytes costs what it sent, not what it announced.
TEST(Mensajes, LoAnunciadoNoSeReservaDeAntemano)
{
#if defined(__SANITIZE_ADDRESS__)
    iniciar();
    Par p = parConectado();
    // Baseline taken before the reader thread allocates anything.
    size_t antes = __sanitizer_get_current_allocated_bytes();
    std::atomic<bool> terminado{false};
    std::thread lector([&] {
        std::string leido, error;
        EXPECT_FALSE(leerMensaje(p.b, leido, error));
        terminado = true;
    });
    ASSERT_TRUE(escribirCrudo(p.a, longitud(kMaxMensaje) + "abc"));
    // After 0.2 s the reader must still be blocked waiting for the remaining bytes, having
    // received only three.
    sistema::dormir(0.2);
    EXPECT_FALSE(terminado);
    size_t durante = __sanitizer_get_current_allocated_bytes();
    // Live allocation must have grown by less than 8 MiB, far below the 64 MiB the header
    // announced.
    EXPECT_LT(durante, antes + (size_t(8) << 20));
    // Closing the writer ends the blocked read with a failure, so the join returns.
    p.a.cerrar();
    lector.join();
#else
    GTEST_SKIP() << "needs AddressSanitizer's allocation count";
#endif
}

TEST(Mensajes, ElMaximoExactoPasa)
{
    iniciar();
    Par p = parConectado();
    ASSERT_TRUE(escribirCrudo(p.a, longitud(16) + std::string(16, 'z')));
    std::string leido, error;
    // A body exactly as long as the maximum is accepted, so the limit is inclusive.
    ASSERT_TRUE(leerMensaje(p.b, leido, error, 16)) << error;
    EXPECT_EQ(leido, std::string(16, 'z'));
}

// A peer that sends a byte now and then cannot stretch a read that has a deadline.
TEST(Mensajes, ElLimiteCubreTodaLaLectura)
{
    iniciar();
    Par p = parConectado();
    std::atomic<bool> parar{false};
    std::thread goteo([&] {
        // At one byte every 50 ms, the 1000-byte body plus its header would take over 50 s to
        // arrive.
        std::string crudo = longitud(1000) + std::string(1000, 'g');
        for (size_t i = 0; i < crudo.size() && !parar; i++)
        {
            escribirCrudo(p.a, std::string_view(&crudo[i], 1));
            sistema::dormir(0.05);
        }
    });
    double inicio = sistema::segundosMonotonos();
    std::string leido, error;
    // The deadline is an absolute time on the monotonic clock, inicio + 0.3. Failing well under 2
    // s shows that it bounds the whole read, not each wait for a byte.
    EXPECT_FALSE(leerMensaje(p.b, leido, error, kMaxMensaje, inicio + 0.3));
    double tardo = sistema::segundosMonotonos() - inicio;
    // Stops the dripping thread so that the join does not wait out the rest of the stream.
    parar = true;
    goteo.join();
    EXPECT_EQ(error, "tiempo agotado");
    EXPECT_LT(tardo, 2.0);
}

TEST(Mensajes, LimpiarNombre)
{
    struct Caso {
        std::string entra, sale;
    };
    // Names are cut to 20 characters, not bytes, and '|' and control characters are removed.
    // Blanks are trimmed after the cut, and "Jugador" replaces a name with nothing left. For
    // example, "ñandú áéíóú üöäëï ÑÁÉ" has 21 characters, so É is dropped.
    const Caso casos[] = {
        {"Ana", "Ana"},
        {"123456789012345678901234567890", "12345678901234567890"},
        {"      ", "Jugador"},
        {"", "Jugador"},
        {"a|b|c", "abc"},
        {"||||", "Jugador"},
        {"  Ana  ", "Ana"},
        {std::string("Ana\x01\x1F\x7F\nBeto", 12), "AnaBeto"},
        {"Ana\xC2\x85X", "AnaX"},                          // U+0085, a C1 control
        {"ñandú áéíóú üöäëï ÑÁÉ", "ñandú áéíóú üöäëï ÑÁ"}, // characters, not bytes
        {"                    Ana", "Jugador"},           // the 20 kept are all blanks
        {"Ana\xFF", "Ana\xEF\xBF\xBD"},                   // invalid bytes become U+FFFD
    };
    for (const Caso& c : casos)
        EXPECT_EQ(limpiarNombre(c.entra), c.sale) << c.entra;
}

TEST(Mensajes, LimpiarClaveYPartir)
{
    // limpiarClave trims blanks and uppercases.
    EXPECT_EQ(limpiarClave("  abcd  "), "ABCD");
    EXPECT_EQ(limpiarClave("k7Zq"), "K7ZQ");
    // partir splits at every '|' and keeps empty fields, so a trailing '|' yields a trailing empty
    // field and "" yields one empty field.
    EXPECT_EQ(partir("ok|ABCD|3"), (std::vector<std::string>{"ok", "ABCD", "3"}));
    EXPECT_EQ(partir("no|"), (std::vector<std::string>{"no", ""}));
    EXPECT_EQ(partir("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(partir(""), (std::vector<std::string>{""}));
}

TEST(Mensajes, ReemplazarInvalidos)
{
    struct Caso {
        std::string entra, sale;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Caso casos[] = {
        {"hola ñ €", "hola ñ €"},
        {"a\xFF" "b", "a" + r + "b"},
        {"\xE2\x82", r},                 // a cut three-byte character: one replacement
        {"\xE2\x82" "a", r + "a"},
        {"\xC0\xAF", r + r},             // overlong: neither byte can start a valid one
        {"\xED\xA0\x80", r + r + r},     // a surrogate
        {"\xF0\x9F\x98", r},             // a cut four-byte character
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Caso& c : casos)
    {
        std::string s = texto::reemplazarInvalidos(c.entra);
        EXPECT_EQ(s, c.sale);
        // Whatever the input, the output must pass the UTF-8 check.
        EXPECT_TRUE(texto::esUtf8(s));
    }
}

// Wraps text in the shared const string the queue carries.
Mensaje m(const std::string& s)
{
    return std::make_shared<const std::string>(s);
}

TEST(ColaMensajes, SinEsperaSeCierraAlDesbordar)
{
    // The cases show that capacity is counted in bytes of message text: 13 bytes still enter an
    // empty queue of 10.
    ColaMensajes c(10);
    EXPECT_TRUE(c.poner(m("0123456789abc"))); // one message always fits an empty queue
    EXPECT_FALSE(c.poner(m("x")));            // a consumer that far behind is dropped
    EXPECT_TRUE(c.cerrada());
    std::vector<Mensaje> v;
    // After an overflow close, tomarTodo returns false and hands out nothing, not even the message
    // that was already queued.
    EXPECT_FALSE(c.tomarTodo(v));
    EXPECT_TRUE(v.empty());
}

TEST(ColaMensajes, LoPuestoAntesDeCerrarSaleTodavia)
{
    ColaMensajes c(100);
    ASSERT_TRUE(c.poner(m("a")));
    ASSERT_TRUE(c.poner(m("b")));
    // Unlike an overflow close, cerrar refuses new puts but still hands out what was queued, in
    // order, then returns false.
    c.cerrar();
    EXPECT_FALSE(c.poner(m("c")));
    Mensaje x;
    ASSERT_TRUE(c.tomar(x));
    EXPECT_EQ(*x, "a");
    ASSERT_TRUE(c.tomar(x));
    EXPECT_EQ(*x, "b");
    EXPECT_FALSE(c.tomar(x));
}

TEST(ColaMensajes, ElProductorEsperaHastaQueHayaSitio)
{
    ColaMensajes c(4);
    // The queue is already over its 4 bytes, so the next waiting put blocks.
    ASSERT_TRUE(c.ponerEsperando(m("12345")));
    std::atomic<bool> puesto{false};
    std::thread productor([&] {
        EXPECT_TRUE(c.ponerEsperando(m("6")));
        puesto = true;
    });
    sistema::dormir(0.1);
    EXPECT_FALSE(puesto);
    std::vector<Mensaje> v;
    // Emptying the queue makes room, which wakes the blocked producer and lets it succeed.
    EXPECT_TRUE(c.tomarTodo(v));
    productor.join();
    EXPECT_TRUE(puesto);
    // A producer waiting on an abandoned queue wakes up with false.
    ASSERT_TRUE(c.ponerEsperando(m("789012")));
    std::thread otro([&] { EXPECT_FALSE(c.ponerEsperando(m("x"))); });
    sistema::dormir(0.05);
    c.abandonar();
    otro.join();
}

} // namespace
