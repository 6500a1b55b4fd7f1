/*
 * Checks, repairs and trims UTF-8 text, and parses numbers strictly. The three text functions walk
 * the input one sequence at a time through a single decoder, which returns the sequence length or
 * 0 for anything malformed. The number parsers share one rule that strips a single leading plus
 * sign. After that, std::from_chars or a digit loop must consume every remaining byte. No function
 * keeps state between calls.
 */
#include "sistema/texto.hpp"

#include <charconv>
#include <cstdlib>

namespace texto {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t decodificar(std::string_view s, size_t i, uint32_t& cp)
{
    // The lead byte fixes the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four. A stray continuation byte (10xxxxxx) or a lead of 0xF8 and above gives 0.
    auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t minimo;
    if (c < 0x80)
    {
        cp = c;
        return 1;
    }
    else if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F, minimo = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F, minimo = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07, minimo = 0x10000;
    else
        return 0;
    // A sequence cut off by the end of the text counts as malformed, so the loop below never reads
    // past the view.
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; k++)
    {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds 6 bits. For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool esBlanco(uint32_t cp)
{
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Drops one leading "+" that is followed by something other than a sign.
bool quitarMas(std::string_view& s)
{
    // Traces: "+5" leaves "5" and gives true. "++5", "+-5", a lone "+" and the empty text give
    // false. "-5" is left whole for the caller.
    if (!s.empty() && s[0] == '+')
    {
        s.remove_prefix(1);
        if (s.empty() || s[0] == '+' || s[0] == '-')
            return false;
    }
    return !s.empty();
}

template <typename T> std::optional<T> leerReal(std::string_view s)
{
    if (!quitarMas(s))
        return std::nullopt;
    T v{};
    // std::from_chars takes no leading plus, which is why quitarMas runs first. The end check
    // rejects trailing text, so "1.5x" fails.
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (fin != s.data() + s.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
    {
        // A valid number too large or too small: strtod gives the infinity or zero it rounds to.
        std::string copia(s);
        return static_cast<T>(std::strtod(copia.c_str(), nullptr));
    }
    if (ec != std::errc())
        return std::nullopt;
    return v;
}

} // namespace

bool esUtf8(std::string_view s)
{
    uint32_t cp;
    for (size_t i = 0; i < s.size();)
    {
        size_t n = decodificar(s, i, cp);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string reemplazarInvalidos(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    uint32_t cp;
    for (size_t i = 0; i < s.size();)
    {
        size_t n = decodificar(s, i, cp);
        if (n > 0)
        {
            r.append(s.substr(i, n));
            i += n;
            continue;
        }
        // Skip the lead byte and the continuation bytes that could still have completed it,
        // so that one broken character gives one replacement.
        auto c = static_cast<unsigned char>(s[i]);
        // Each lead byte narrows only the range its second byte may take. E0 needs A0..BF and ED
        // needs 80..9F; F0 needs 90..BF and F4 needs 80..8F.
        unsigned char bajo = 0x80, alto = 0xBF;
        size_t largo = 1;
        // Leads 80..C1 and F5..FF keep largo at 1 and are replaced alone.
        if (c >= 0xC2 && c <= 0xDF)
            largo = 2;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            largo = 3;
            if (c == 0xE0)
                bajo = 0xA0;
            else if (c == 0xED)
                alto = 0x9F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            largo = 4;
            if (c == 0xF0)
                bajo = 0x90;
            else if (c == 0xF4)
                alto = 0x8F;
        }
        size_t k = 1;
        // Trace for "\xE0\x80": 80 is below E0's lower bound A0, so k stays 1. Only E0 is
        // replaced, and 80 then gets its own replacement, giving two U+FFFD.
        while (k < largo && i + k < s.size())
        {
            auto d = static_cast<unsigned char>(s[i + k]);
            if (d < bajo || d > alto)
                break;
            // Only the second byte has the narrowed range; every later continuation byte may be
            // any of 80..BF.
            bajo = 0x80, alto = 0xBF;
            k++;
        }
        r.append("\xEF\xBF\xBD");
        i += k;
    }
    return r;
}

std::string_view recortar(std::string_view s)
{
    uint32_t cp;
    size_t inicio = 0;
    while (inicio < s.size())
    {
        size_t n = decodificar(s, inicio, cp);
        if (n == 0 || !esBlanco(cp))
            break;
        inicio += n;
    }
    size_t fin = s.size();
    while (fin > inicio)
    {
        // Step back to the start of the last sequence.
        size_t k = fin - 1;
        // Stepping back stops at inicio, so trailing bytes that never reach a lead byte cannot
        // move the scan below the part already kept.
        while (k > inicio && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80)
            k--;
        size_t n = decodificar(s, k, cp);
        // k + n != fin means the bytes from k do not form one sequence ending at fin. Trimming
        // stops there, as it does for any non-blank character.
        if (n == 0 || k + n != fin || !esBlanco(cp))
            break;
        fin = k;
    }
    return s.substr(inicio, fin - inicio);
}

std::optional<double> leerDoble(std::string_view s)
{
    return leerReal<double>(s);
}

std::optional<float> leerFlotante(std::string_view s)
{
    return leerReal<float>(s);
}

std::optional<uint64_t> leerSinSigno(std::string_view s, uint64_t maximo)
{
    if (!quitarMas(s))
        return std::nullopt;
    uint64_t v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The check runs after each digit. With maximo 40, "+42" fails as soon as 42 is formed.
        // Empty text fails earlier, in quitarMas.
        v = v * 10 + uint64_t(c - '0');
        if (v > maximo)
            return std::nullopt;
    }
    return v;
}

std::string flotanteCorto(float v)
{
    char buf[64];
    // Fixed format with no precision gives the shortest digits that read back as the same float.
    // Infinity and NaN come out as "inf" and "nan". An error from to_chars gives "0".
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec != std::errc())
        return "0";
    return std::string(buf, fin);
}

} // namespace texto
