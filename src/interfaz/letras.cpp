/*
 * Loads the embedded fonts into the ImGui atlas, turns a script's text into coloured runs, lays
 * those runs out as aligned and wrapped lines of placed glyphs, and draws them. cargarFuentes runs
 * once; each text then goes through tramosDeTexto, maquetar, optionally truncar, and
 * dibujarMaqueta, all sharing one Maqueta that maquetar clears and refills. Characters found in
 * kIconos become em-space-wide placeholders whose pictures come from the separate icon texture in
 * a second drawing pass. Characters the Inter rasters lack are looked up in the fallback font,
 * with plane-1 pictographs moved into the private area by idRespaldo.
 */
#include "interfaz/letras.hpp"

#include "interfaz/recursos.hpp"
#include "sistema/texto.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fmt/core.h>

namespace {

// The atlas characters in icon order; their code points ascend, so the map is a binary search.
constexpr char32_t kIconos[kNumIconos] = {
    0x2604,  0x2665,  0x2694,  0x26A0,  0x26A1,  0x26AA,  0x2757,  0x27A1,  0x2B05,  0x2B06,  0x2B07,  0x2B50,
    0x1F300, 0x1F31F, 0x1F32A, 0x1F399, 0x1F3A5, 0x1F3AF, 0x1F3C6, 0x1F3EF, 0x1F40C, 0x1F43E, 0x1F44A, 0x1F49A,
    0x1F4A3, 0x1F4A5, 0x1F4A8, 0x1F4AB, 0x1F4E1, 0x1F4FA, 0x1F501, 0x1F504, 0x1F507, 0x1F509, 0x1F50A, 0x1F50B,
    0x1F525, 0x1F527, 0x1F528, 0x1F52B, 0x1F52E, 0x1F530, 0x1F531, 0x1F534, 0x1F590, 0x1F5E1, 0x1F64C, 0x1F680,
    0x1F6E1, 0x1F6E2, 0x1F6EC, 0x1F7E1, 0x1F7E2, 0x1F916, 0x1F91C, 0x1F97E, 0x1F985, 0x1F994, 0x1F998, 0x1F9BF,
    0x1F9E8, 0x1F9E9, 0x1F9F0, 0x1F9F2, 0x1FA9A, 0x1FA9E, 0x1FAA8, 0x1FAB6, 0x1FABD,
};
// numeroIcono relies on lower_bound, so an unsorted table would make some icons silently read as
// plain characters; this fails the build instead.
static_assert(std::is_sorted(std::begin(kIconos), std::end(kIconos)));

// Pictographs of the fallback font are small in their em; they are drawn this much larger,
// about the line's middle, so that they read like the atlas's icons beside them.
constexpr float kEscalaRespaldo = 1.35f;

// The em space gives an icon placeholder its square advance, truncar appends the ellipsis, and
// maquetar drops the emoji selector so it takes no room.
constexpr char32_t kEspacioEme = 0x2003, kPuntosSuspensivos = 0x2026, kSelectorEmoji = 0xFE0F;

// Latin text, punctuation (the em space among it), arrows and the common signs.
const ImWchar kRangosInter[] = {0x0020, 0x017F, 0x2000, 0x20AC, 0x2190, 0x22FF, 0x25A0, 0x25FF, 0};
// Symbols and pictographs, the ones above U+FFFF at their private-area places (idRespaldo).
const ImWchar kRangosRespaldo[] = {0x2190, 0x21FF, 0x2300, 0x23FF, 0x25A0, 0x27BF, 0x2B00, 0x2BFF,
                                   0xE000, 0xE0FF, 0xE300, 0xE6FF, 0xE900, 0xE9FF, 0};

// Adds one raster of a font at a pixel size, limited to `rangos`; cargarFuentes checks each result
// for null. Text of 16 px or less gets two horizontal samples per pixel for sharper small letters;
// the name reads like "Inter 16".
ImFont* agregarFuente(std::string_view datos, float tamano, const ImWchar* rangos, const char* nombre)
{
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false; // the embedded table outlives the atlas
    cfg.OversampleH = tamano <= 16 ? 2 : 1;
    cfg.OversampleV = 1;
    std::snprintf(cfg.Name, sizeof cfg.Name, "%s %.0f", nombre, tamano);
    // ImGui only reads the data; it takes a non-const pointer because it may own it.
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(const_cast<char*>(datos.data()), int(datos.size()), tamano,
                                                      &cfg, rangos);
}

// Decodes one UTF-8 character at s[i] and advances i; a malformed byte gives U+FFFD.
char32_t leerCaracter(std::string_view s, size_t& i)
{
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or 0xF8 and above gives 0.
    int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A stray or truncated sequence consumes only its first byte, so decoding resumes on the next
    // byte.
    if (n == 1 || n == 0 || i + n > s.size())
    {
        i++;
        return n == 1 ? c : 0xFFFD;
    }
    // Minimums per length reject overlong forms: C0 80 decodes to 0, below 0x80, and gives U+FFFD.
    static constexpr char32_t kMinimo[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four; C3 A9
    // gives (3 << 6) | 0x29 = U+00E9.
    char32_t cp = c & (0x7F >> n);
    for (int k = 1; k < n; k++)
    {
        auto d = static_cast<unsigned char>(s[i + k]);
        // Only the lead is consumed here, so the offending byte is read again as the start of the
        // next character.
        if ((d & 0xC0) != 0x80)
        {
            i++;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += n;
    // The whole sequence is consumed, but surrogates and values past U+10FFFF still give U+FFFD.
    if (cp < kMinimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

bool esBlancoDeCorte(char32_t c)
{
    // Spaces where a line may break; the caller never counts an icon's em-space placeholder as
    // one, and tabs arrive already turned into spaces.
    return c == ' ' || (c >= 0x2000 && c <= 0x200A) || c == 0x3000;
}

// The raster of a family for a size: the smallest that is at least about as large.
ImFont* raster(ImFont* const (&familia)[Fuentes::kRasters], float tamano)
{
    // The 5% margin lets a size just above a raster use it: a raster of 16 serves every size up to
    // 16.8; anything past the last-but-one raster takes the largest.
    for (int i = 0; i < Fuentes::kRasters - 1; i++)
        if (tamano <= Fuentes::kTamanosRaster[i] * 1.05f)
            return familia[i];
    return familia[Fuentes::kRasters - 1];
}

std::string_view recortarBlancos(std::string_view s)
{
    // Trims only ASCII spaces, tabs and line ends, around the pieces of an rgb() colour.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 makes leerColorFuente reject the whole colour.
    return -1;
}

ImU32 conAlfa(ImU32 c, uint32_t alfa)
{
    // Replaces only the alpha byte; `alfa` is expected in 0..255.
    return (c & ~IM_COL32_A_MASK) | (alfa << IM_COL32_A_SHIFT);
}

// Closes the glyphs [desde, hasta) as a line and places it by the alignment.
void cerrarLinea(Maqueta& m, uint32_t desde, uint32_t hasta)
{
    Linea l;
    l.desde = desde, l.hasta = hasta;
    // Width runs to the end of the last non-blank glyph, so trailing spaces left by a wrap do not
    // widen or shift the line.
    for (uint32_t k = hasta; k > desde; k--)
        if (!m.glifos[k - 1].blanco)
        {
            l.ancho = m.glifos[k - 1].x + m.glifos[k - 1].avance;
            break;
        }
    l.x = m.alineacion == 1 ? -l.ancho / 2 : m.alineacion == 2 ? -l.ancho : 0;
    m.lineas.push_back(l);
}

// Block width is the widest line, `izquierda` the leftmost line start (negative when centred or
// right-aligned), and height the line count times the size: 3 lines at 20 px are 60 tall.
void medirBloque(Maqueta& m)
{
    m.ancho = 0;
    m.izquierda = m.lineas.empty() ? 0 : m.lineas[0].x;
    for (const Linea& l : m.lineas)
    {
        m.ancho = std::max(m.ancho, l.ancho);
        m.izquierda = std::min(m.izquierda, l.x);
    }
    m.alto = float(m.lineas.size()) * m.tamano;
}

} // namespace

bool cargarFuentes(Fuentes& f, std::string& error)
{
    // All three come from the embedded resources; a missing one fails before the atlas is touched.
    std::optional<std::string_view> bold = buscarRecurso("Inter-Bold.otf"), black = buscarRecurso("Inter-Black.otf"),
                                     emoji = buscarRecurso("respaldo_emoji.ttf");
    if (!bold || !black || !emoji)
    {
        error = "faltan las letras incrustadas";
        return false;
    }
    // The widgets' font goes first: ImGui draws its own text with the atlas's first font.
    for (int i = 0; i < Fuentes::kRasters; i++)
        f.inter[i] = agregarFuente(*bold, Fuentes::kTamanosRaster[i], kRangosInter, "Inter");
    for (int i = 0; i < Fuentes::kRasters; i++)
        f.negra[i] = agregarFuente(*black, Fuentes::kTamanosRaster[i], kRangosInter, "InterNegra");
    f.respaldo = agregarFuente(*emoji, 32, kRangosRespaldo, "Respaldo");
    ImGuiIO& io = ImGui::GetIO();
    // Widgets that push no font use FontDefault, so the smallest Inter raster is both the first
    // and the default.
    io.FontDefault = f.inter[0];
    for (ImFont* fuente : {f.inter[0], f.inter[1], f.inter[2], f.negra[0], f.negra[1], f.negra[2], f.respaldo})
        if (!fuente)
        {
            error = "las letras incrustadas no se pueden leer";
            return false;
        }
    // Building here rasterises the atlas now, so a failure is reported at start-up rather than on
    // the first frame.
    if (!io.Fonts->Build())
    {
        error = "no se pudo armar la textura de las letras";
        return false;
    }
    return true;
}

// Gives the character's index in kIconos, or -1: U+2604 is 0, U+2665 is 1.
int numeroIcono(char32_t c)
{
    const char32_t* p = std::lower_bound(std::begin(kIconos), std::end(kIconos), c);
    return p != std::end(kIconos) && *p == c ? int(p - std::begin(kIconos)) : -1;
}

void celdaIcono(int i, ImVec2& uv0, ImVec2& uv1)
{
    constexpr int kPorFila = kAnchoIconos / kCeldaIcono;
    // Cells are kCeldaIcono-square and fill the atlas row by row: icon i sits at column i %
    // kPorFila, row i / kPorFila.
    float x = float(i % kPorFila * kCeldaIcono), y = float(i / kPorFila * kCeldaIcono);
    uv0 = ImVec2(x / kAnchoIconos, y / kAltoIconos);
    uv1 = ImVec2((x + kCeldaIcono) / kAnchoIconos, (y + kCeldaIcono) / kAltoIconos);
}

ImWchar idRespaldo(char32_t c)
{
    // Plane-1 code points keep their offset: U+1F525 becomes U+E525, inside the fallback ranges.
    if (c >= 0x1F000 && c <= 0x1FFFF)
        return ImWchar(0xE000 + (c - 0x1F000));
    if (c <= 0xFFFF && !(c >= 0xE000 && c <= 0xF8FF)) // the private area holds the moved ones
        return ImWchar(c);
    // 0 means the fallback font is not asked: characters beyond the BMP outside plane 1, and the
    // private area itself, so script text there cannot reach a moved pictograph.
    return 0;
}

// First tries three decimal components, "rgb(r,g,b)" or bare "r,g,b", read by texto::leerSinSigno
// with 255 as its limit; otherwise #rgb, #rgba, #rrggbb or #rrggbbaa, alpha 255 when absent.
std::optional<ImU32> leerColorFuente(std::string_view valor)
{
    std::string_view v = valor;
    if (v.starts_with("rgb("))
        v.remove_prefix(4);
    if (v.ends_with(")"))
        v.remove_suffix(1);
    uint64_t c[3] = {};
    int leidos = 0;
    // Reading up to and including v.size() lets the piece after the last comma be read; more than
    // three numbers leave `leidos` above 3, which is refused.
    for (size_t i = 0; i <= v.size();)
    {
        size_t coma = std::min(v.find(',', i), v.size());
        std::optional<uint64_t> n = texto::leerSinSigno(recortarBlancos(v.substr(i, coma - i)), 255);
        if (!n)
            break;
        if (leidos < 3)
            c[leidos] = *n;
        leidos++;
        i = coma + 1;
    }
    if (leidos == 3)
        return IM_COL32(c[0], c[1], c[2], 255);

    if (valor.empty() || valor[0] != '#')
        return std::nullopt;
    std::string_view h = valor.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8)
        return std::nullopt;
    uint32_t canal[4] = {0, 0, 0, 255};
    bool corto = h.size() <= 4;
    size_t ancho = corto ? 1 : 2, canales = h.size() / ancho;
    for (size_t k = 0; k < canales; k++)
    {
        uint32_t x = 0;
        for (size_t d = 0; d < ancho; d++)
        {
            int n = valorHex(h[k * ancho + d]);
            if (n < 0)
                return std::nullopt;
            x = x * 16 + uint32_t(n);
        }
        // A short digit is doubled by multiplying by 17: "#f80" gives 255, 136, 0.
        canal[k] = corto ? x * 17 : x;
    }
    return IM_COL32(canal[0], canal[1], canal[2], canal[3]);
}

// Plain text is one run in `color`. Rich text honours <b>, </b>, <font ... "colour"> and </font>
// without nesting: a closing tag returns straight to regular weight or to the base colour, and
// every other tag is dropped with its brackets.
void tramosDeTexto(std::string_view texto, bool rico, ImU32 color, std::vector<Tramo>& tramos)
{
    tramos.clear();
    if (!rico)
    {
        tramos.push_back({std::string(texto), false, color});
        return;
    }
    uint32_t alfaTexto = (color >> IM_COL32_A_SHIFT) & 0xFF;
    bool negra = false;
    ImU32 actual = color;
    std::string pendiente;
    auto cerrar = [&] {
        if (!pendiente.empty())
            tramos.push_back({std::move(pendiente), negra, actual});
        pendiente.clear();
    };
    size_t i = 0;
    while (i < texto.size())
    {
        size_t abre = texto.find('<', i);
        size_t cierra = abre == std::string_view::npos ? abre : texto.find('>', abre + 1);
        // A "<" with no ">" after it stays in the text.
        if (cierra == std::string_view::npos) // no more tags: the rest is text, "<" included
        {
            pendiente.append(texto.substr(i));
            break;
        }
        pendiente.append(texto.substr(i, abre - i));
        std::string_view tag = texto.substr(abre + 1, cierra - abre - 1);
        i = cierra + 1;
        if (tag == "b" || tag == "/b")
        {
            cerrar();
            // A closing tag starts a new run in the other weight or colour, so runs never mix
            // weights or colours.
            negra = tag == "b";
        }
        else if (tag == "/font")
        {
            cerrar();
            actual = color;
        }
        else if (tag.starts_with("font"))
        {
            size_t q0 = tag.find('"');
            size_t q1 = q0 == std::string_view::npos ? q0 : tag.find('"', q0 + 1);
            if (q1 == std::string_view::npos)
                continue; // no quoted value: a tag like any other
            cerrar();
            std::optional<ImU32> c = leerColorFuente(tag.substr(q0 + 1, q1 - q0 - 1));
            if (!c)
                actual = color;
            else
            {
                uint32_t alfa = (*c >> IM_COL32_A_SHIFT) & 0xFF;
                // The tag's alpha is scaled by the text's: 255 under a text alpha of 128 gives
                // (255 * 128 + 127) / 255 = 128.
                actual = conAlfa(*c, (alfa * alfaTexto + 127) / 255);
            }
        }
    }
    cerrar();
}

// Each run picks the raster for its weight and size. A glyph is sought in that raster (BMP only),
// then in the fallback font through idRespaldo, then the raster's fallback glyph; it is scaled to
// `tamano`, fallback glyphs 1.35 times more. Line breaks come from "\n" and from wrapping at
// `anchoAjuste`.
void maquetar(const Fuentes& f, std::span<const Tramo> tramos, float tamano, float anchoAjuste, int alineacion,
              Maqueta& m)
{
    m.glifos.clear();
    m.lineas.clear();
    m.tamano = tamano;
    m.alineacion = alineacion;
    uint32_t inicio = 0; // first glyph of the current line
    uint32_t corte = 0;  // the glyph after the line's last blank; 0 when the line has none
    float x = 0;
    for (const Tramo& t : tramos)
    {
        ImFont* fuente = raster(t.negra ? f.negra : f.inter, tamano);
        for (size_t i = 0; i < t.texto.size();)
        {
            char32_t c = leerCaracter(t.texto, i);
            // Control characters other than newline and tab, DEL, CR and the emoji selector take
            // no room at all.
            if (c == kSelectorEmoji || c == '\r' || (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
                continue;
            if (c == '\n')
            {
                cerrarLinea(m, inicio, uint32_t(m.glifos.size()));
                inicio = uint32_t(m.glifos.size()), corte = 0, x = 0;
                continue;
            }
            if (c == '\t')
                c = ' ';
            Glifo g;
            g.color = t.color;
            int icono = numeroIcono(c);
            if (icono >= 0)
                c = kEspacioEme, g.icono = int16_t(icono);
            const ImFont* de = fuente;
            const ImFontGlyph* gl = c <= 0xFFFF ? fuente->FindGlyphNoFallback(ImWchar(c)) : nullptr;
            if (!gl && f.respaldo)
                if (ImWchar r = idRespaldo(c); r != 0 && (gl = f.respaldo->FindGlyphNoFallback(r)))
                    de = f.respaldo;
            if (!gl)
                gl = fuente->FallbackGlyph;
            float escala = tamano / de->FontSize * (de == f.respaldo ? kEscalaRespaldo : 1.0f);
            g.avance = gl ? gl->AdvanceX * escala : 0;
            g.blanco = icono < 0 && esBlancoDeCorte(c);
            // Blanks, icons and invisible glyphs keep no font: they only take room, and
            // dibujarMaqueta skips them.
            if (gl && gl->Visible && !g.blanco && icono < 0)
                g.fuente = de, g.forma = gl, g.escala = escala;

            // Wrap: at the line's last blank, or before this glyph when the word alone is wider.
            while (!g.blanco && x + g.avance > anchoAjuste && m.glifos.size() > inicio)
            {
                // At width 40, "ab cd" with the space at x 20 and "d" reaching 45 closes "ab" at
                // the space; "c" moves from 25 to 0 and "d" lands at 10. With no blank in the
                // line, everything before this glyph closes and x restarts at 0.
                uint32_t hasta = corte > inicio ? corte : uint32_t(m.glifos.size());
                cerrarLinea(m, inicio, hasta);
                float desplazar = hasta < m.glifos.size() ? m.glifos[hasta].x : x;
                for (size_t k = hasta; k < m.glifos.size(); k++)
                    m.glifos[k].x -= desplazar;
                x -= desplazar;
                // The loop repeats while the remaining word still overflows; it stops once the
                // glyph would start a line alone, so an over-wide glyph sits alone and blanks
                // never wrap but hang past the edge.
                inicio = hasta, corte = 0;
            }
            g.x = x;
            x += g.avance;
            m.glifos.push_back(g);
            if (g.blanco)
                corte = uint32_t(m.glifos.size());
        }
    }
    // The last line is closed even when empty, so there is always at least one line; truncar reads
    // lineas[0] on that basis.
    cerrarLinea(m, inicio, uint32_t(m.glifos.size()));
    medirBloque(m);
}

// Keeps only the first line and ends it with an ellipsis from the regular raster: with a limit of
// 100 and an ellipsis 12 wide, trailing blanks and glyphs ending past 88 are removed first.
// Without an ellipsis glyph the text is only cut to its first line.
void truncar(const Fuentes& f, Maqueta& m, float anchoMaximo)
{
    if (m.lineas.size() == 1 && !(m.ancho > anchoMaximo))
        return;
    m.glifos.resize(m.lineas[0].hasta);
    m.lineas.resize(1);

    // The colour is taken before removing glyphs, so the ellipsis matches the first line's last
    // glyph; white when that line is empty.
    ImU32 color = m.glifos.empty() ? IM_COL32_WHITE : m.glifos.back().color;
    const ImFont* fuente = raster(f.inter, m.tamano);
    const ImFontGlyph* gl = fuente->FindGlyph(ImWchar(kPuntosSuspensivos));
    if (!gl)
        return;
    Glifo puntos;
    puntos.avance = gl->AdvanceX * m.tamano / fuente->FontSize;
    puntos.fuente = fuente, puntos.forma = gl, puntos.color = color;
    puntos.escala = m.tamano / fuente->FontSize;
    while (!m.glifos.empty() &&
           (m.glifos.back().blanco || m.glifos.back().x + m.glifos.back().avance + puntos.avance > anchoMaximo))
        m.glifos.pop_back();
    puntos.x = m.glifos.empty() ? 0 : m.glifos.back().x + m.glifos.back().avance;
    m.glifos.push_back(puntos);
    m.lineas.clear();
    cerrarLinea(m, 0, uint32_t(m.glifos.size()));
    medirBloque(m);
}

// Text glyphs are quads from the shared font atlas; a second pass draws icons from f.iconos,
// squares 1.08 times the placeholder's advance, centred on it. `colorForzado` paints every glyph
// one colour and leaves out the icons, as do a missing icon texture and a zero alpha.
void dibujarMaqueta(ImDrawList* dl, const Fuentes& f, const Maqueta& m, ImVec2 ancla, uint8_t alfaIconos,
                    std::optional<ImU32> colorForzado)
{
    dl->PushTextureID(f.inter[0]->ContainerAtlas->TexID);
    for (size_t i = 0; i < m.lineas.size(); i++)
    {
        const Linea& l = m.lineas[i];
        // Whole pixels at the start of a line, as ImGui places its own text.
        float x0 = std::floor(ancla.x + l.x), y = std::floor(ancla.y + float(i) * m.tamano);
        for (uint32_t k = l.desde; k < l.hasta; k++)
        {
            const Glifo& g = m.glifos[k];
            if (!g.fuente)
                continue;
            const ImFontGlyph* gl = g.forma;
            // A glyph drawn larger than the line grows about the line's middle.
            float escala = g.escala, yg = y + (m.tamano - escala * g.fuente->FontSize) / 2;
            ImU32 color = colorForzado ? *colorForzado : g.color;
            if (gl->Colored)
                color = conAlfa(IM_COL32_WHITE, (color >> IM_COL32_A_SHIFT) & 0xFF);
            // One quad: six indices and four vertices, filled by PrimRectUV.
            dl->PrimReserve(6, 4);
            dl->PrimRectUV(ImVec2(x0 + g.x + gl->X0 * escala, yg + gl->Y0 * escala),
                           ImVec2(x0 + g.x + gl->X1 * escala, yg + gl->Y1 * escala), ImVec2(gl->U0, gl->V0),
                           ImVec2(gl->U1, gl->V1), color);
        }
    }
    dl->PopTextureID();
    if (colorForzado || !f.iconos || alfaIconos == 0)
        return;
    for (size_t i = 0; i < m.lineas.size(); i++)
    {
        const Linea& l = m.lineas[i];
        float x0 = std::floor(ancla.x + l.x), centroY = std::floor(ancla.y + float(i) * m.tamano) + m.tamano / 2;
        for (uint32_t k = l.desde; k < l.hasta; k++)
        {
            const Glifo& g = m.glifos[k];
            if (g.icono < 0)
                continue;
            float cx = x0 + g.x + g.avance / 2, medio = 1.08f * g.avance / 2;
            ImVec2 uv0, uv1;
            celdaIcono(g.icono, uv0, uv1);
            dl->AddImage(f.iconos, ImVec2(cx - medio, centroY - medio), ImVec2(cx + medio, centroY + medio), uv0, uv1,
                         IM_COL32(255, 255, 255, alfaIconos));
        }
    }
}
