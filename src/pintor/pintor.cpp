/*
 * Renders a scene with OpenGL in a fixed order each frame: a depth-only shadow map, sorted opaque
 * runs, a sky, blended transparent runs, an optional multisample resolve, a five-level bloom
 * chain, and a final pass into the caller's framebuffer. Pintor::crear compiles every program and
 * packs all meshes into shared buffers before any dibujar. dibujar lazily rebuilds the
 * size-dependent targets whenever the scaled size changes. aplicarAjustes rebuilds the shadow map
 * at once but only frees those targets, so the next dibujar recreates them. The free functions
 * group instances into Tanda runs of equal mesh, material variant and shadow lookup, and
 * DestinoImagen offers an offscreen RGBA8 target that reads back top row first.
 */
#include "pintor/pintor.hpp"

#include "mallas/mallas.hpp"
#include "pintor/camara.hpp"
#include "pintor/sombreadores.hpp"
#include "sistema/sistema.hpp"

#include "pintor/gl.hpp"
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>

namespace {

// The scene shader's uniform block, std140: three matrices and three vectors, 240 bytes.
struct Global {
    float vista[16];
    float inversa[16];
    float luz[16];
    // The fourth component carries the clock passed to dibujar, not a coordinate.
    float ojo[4];
    // The fourth component is 1 when shadows are on and 0 when they are off; dibujar sets it per
    // frame.
    float ambiente[4];
    float sol[4];
};
// The whole struct is uploaded with one glBufferSubData, so any padding the compiler added would
// shift every field the shader reads.
static_assert(sizeof(Global) == 240, "Global is 240 bytes");

constexpr GLuint kUnidadSombras = 0;
// Origin shares unit 0 with the shadow map; dibujar detaches the comparison sampler from unit 0
// before the full-screen passes put the filtering sampler there.
constexpr GLuint kUnidadOrigen = 0, kUnidadBrillos = 1;
constexpr GLuint kPuntoGlobal = 0;

// Builds one stage from three strings read in order: the shared prelude, a "#define" naming the
// entry plus the extra defines, then the module. One module can therefore hold every stage, chosen
// by that macro. On failure it returns 0, deletes the shader and leaves the log in error.
GLuint compilar(GLenum tipo, const char* modulo, const char* entrada, const std::string& mas, std::string& error)
{
    std::string definicion = fmt::format("#define {}\n{}", entrada, mas);
    const char* partes[3] = {kPreludioGlsl, definicion.c_str(), modulo};
    GLuint s = glCreateShader(tipo);
    glShaderSource(s, 3, partes, nullptr);
    glCompileShader(s);
    GLint bien = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &bien);
    if (!bien)
    {
        char registro[2048] = {};
        // Reading one byte fewer than the zeroed buffer keeps a terminating zero even when the log
        // is longer.
        glGetShaderInfoLog(s, sizeof registro - 1, nullptr, registro);
        error = fmt::format("el sombreador {} no compila: {}", entrada, registro);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// `mas`: further #define lines for both stages.
GLuint programa(const char* modulo, const char* vertice, const char* fragmento, std::string& error,
                const std::string& mas = "")
{
    // A failed vertex stage returns before the fragment stage is tried, so error holds the first
    // failure.
    GLuint v = compilar(GL_VERTEX_SHADER, modulo, vertice, mas, error);
    if (!v)
        return 0;
    GLuint f = compilar(GL_FRAGMENT_SHADER, modulo, fragmento, mas, error);
    if (!f)
    {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting after linking only flags the shaders; they live on while attached and go with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint bien = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &bien);
    if (!bien)
    {
        char registro[2048] = {};
        glGetProgramInfoLog(p, sizeof registro - 1, nullptr, registro);
        error = fmt::format("el programa {}/{} no enlaza: {}", vertice, fragmento, registro);
        glDeleteProgram(p);
        return 0;
    }
    // GL 3.3 sets uniforms on the current program, so the program is made current briefly. Block
    // binding and sampler units stay in the program's own state and need setting only once.
    glUseProgram(p);
    GLuint bloque = glGetUniformBlockIndex(p, "Global");
    if (bloque != GL_INVALID_INDEX)
        glUniformBlockBinding(p, bloque, kPuntoGlobal);
    // Each program gets all three sampler names; for a name it lacks, the location is -1 and
    // glUniform1i does nothing.
    glUniform1i(glGetUniformLocation(p, "sombras"), kUnidadSombras);
    glUniform1i(glGetUniformLocation(p, "origen"), kUnidadOrigen);
    glUniform1i(glGetUniformLocation(p, "brillos"), kUnidadBrillos);
    glUseProgram(0);
    return p;
}

// Half-float RGBA target with one level, linear filtering and clamped edges, used for the scene
// and every bloom level.
GLuint texturaColor(int w, int h)
{
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

// Leaves the new framebuffer bound, which is what completo checks right after.
GLuint fboDeTextura(GLuint tex)
{
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return f;
}

// Checks whichever framebuffer is bound at the time of the call.
bool completo(const char* que, std::string& error)
{
    GLenum e = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (e == GL_FRAMEBUFFER_COMPLETE)
        return true;
    error = fmt::format("el destino {} no se puede dibujar (0x{:x})", que, unsigned(e));
    return false;
}

// GL ignores zero names, so zeroing the handles lets later frees and rebuilds run again on them
// without harm.
void borrarTexturas(GLuint* t, int n)
{
    glDeleteTextures(n, t);
    std::fill(t, t + n, 0u);
}

void borrarFbos(GLuint* f, int n)
{
    glDeleteFramebuffers(n, f);
    std::fill(f, f + n, 0u);
}

} // namespace

// Rounds to the nearest integer: 1.6 gives floor(2.1) = 2, and 0.4 gives 0. Negative numbers,
// numbers too large and NaN all fail the range test and give 0.
int varianteMaterial(float extra)
{
    float m = std::floor(extra + 0.5f);
    // Every number but the special ones is drawn as the default material.
    return m >= 1 && m < float(kVariantesMaterial) ? int(m) : 0;
}

// Conservative test that the instance, once mapped by the light matrix, lies wholly where the
// shadow lookup answers lit, so it can be drawn by a program without the lookup. It returns false
// whenever it is unsure: for a non-affine matrix or for non-finite bounds. Example: scale 2 along
// x, no rotation, light row (1, 0, 0) and centre 3 give a reach of 0.5 * 2 + 0.35 = 1.35. The
// range is then [1.65, 4.35], past 1.001, so the result is true.
bool fueraDeLaSombra(const Instancia& x, const float luz[16])
{
    // Only an affine matrix maps the instance's box to a box.
    if (luz[3] != 0 || luz[7] != 0 || luz[11] != 0 || luz[15] != 1)
        return false;
    // Each of f0, f1 and f2 is one row of the instance's 3 x 4 transform, with the translation in
    // element 3.
    const float* f[3] = {x.f0, x.f1, x.f2};
    float rango[3][2];
    for (int i = 0; i < 3; i++)
    {
        // Row i of the column-major matrix, applied to the instance's centre; the mesh lies in
        // [-0.5, 0.5]^3, so along the row it reaches half the sum of the row's reach on each axis.
        const double r[3] = {luz[i], luz[4 + i], luz[8 + i]};
        double centro = luz[12 + i] + r[0] * f[0][3] + r[1] * f[1][3] + r[2] * f[2][3], alcance = 0;
        for (int eje = 0; eje < 3; eje++)
            alcance += std::fabs(r[0] * f[0][eje] + r[1] * f[1][eje] + r[2] * f[2][eje]);
        // The lookup pushes the point 0.35 out along the unit normal.
        alcance = 0.5 * alcance + 0.35 * std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        if (!std::isfinite(centro) || !std::isfinite(alcance))
            return false;
        rango[i][0] = float(centro - alcance);
        rango[i][1] = float(centro + alcance);
    }
    // The lookup answers lit for uv = q.xy / 2 + 1/2 outside [0, 1] or q.z > 1. The margin covers
    // the shader's own rounding; the instance must lie wholly on the far side of one boundary.
    const float m = 1e-3f;
    for (int i = 0; i < 2; i++)
        if (rango[i][1] < -1 - m || rango[i][0] > 1 + m)
            return true;
    return rango[2][0] > 1 + m;
}

// Copies every instance into subida, then permutes each mesh's solid range [solidas[m][0],
// solidas[m][1]) in place by sort key. Instances never leave their mesh's range, so those ranges
// hold in subida too. Positions outside the solid ranges keep their order from l.instancias.
// Consecutive entries with equal mesh, material and shadow flag merge into one Tanda. orden is
// scratch space and is cleared for each mesh.
void tandasSolidas(const ListasDibujo& l, const float ojo[3], const float* luz, std::vector<Instancia>& subida,
                   std::vector<Tanda>& tandas, std::vector<std::pair<uint64_t, uint32_t>>& orden)
{
    subida = l.instancias;
    tandas.clear();
    for (int m = 0; m < kNumMallas; m++)
    {
        uint32_t primera = l.solidas[m][0], fin = l.solidas[m][1];
        orden.clear();
        for (uint32_t i = primera; i < fin; i++)
        {
            const Instancia& x = l.instancias[i];
            float dx = x.f0[3] - ojo[0], dy = x.f1[3] - ojo[1], dz = x.f2[3] - ojo[2];
            float d2 = dx * dx + dy * dy + dz * dz;
            // Written negated so that NaN is caught too. Infinity and NaN are clamped so the bits
            // stay a positive finite pattern that sorts last.
            if (!(d2 < 1e30f))
                d2 = 1e30f;
            // Material and shadow lookup first, then nearness: the bits of a positive float sort
            // as the float does.
            uint32_t bits;
            std::memcpy(&bits, &d2, sizeof bits);
            // Key layout: bits 0-31 hold the distance bits, bit 32 the shadow flag and bits 33 up
            // the variant. Variant 2 with shadow gives grupo 5, and decoding gives 5 >> 1 = 2 and
            // flag 1.
            uint64_t grupo = uint64_t(varianteMaterial(x.extra[0])) << 1 | (luz && !fueraDeLaSombra(x, luz) ? 1 : 0);
            orden.push_back({grupo << 32 | bits, i});
        }
        // Within a group, nearer instances come first, so with GL_LESS more fragments behind them
        // fail the depth test.
        std::sort(orden.begin(), orden.end());
        for (uint32_t k = 0; k < orden.size(); k++)
        {
            uint32_t destino = primera + k;
            subida[destino] = l.instancias[orden[k].second];
            uint8_t variante = uint8_t(orden[k].first >> 33);
            bool sombra = (orden[k].first >> 32 & 1) != 0;
            Tanda* ultima = tandas.empty() ? nullptr : &tandas.back();
            if (ultima && ultima->malla == m && ultima->material == variante && ultima->sombra == sombra)
                ultima->fin = destino + 1;
            else
                tandas.push_back({uint8_t(m), variante, sombra, destino, destino + 1});
        }
    }
}

// Levels 2 and 3 share the first value and differ in the other two. Every other level, including
// out-of-range numbers, gets the lowest set.
AjustesPintura ajustesDeDetalle(int detalle)
{
    switch (detalle)
    {
    case 2:
        return {4, 1024, 0.8f};
    case 3:
        return {4, 2048, 1.0f};
    default:
        return {1, 0, 0.65f};
    }
}

// Never shrinks. It grows to half again the needed count: actual 1000 and n 1200 give 1800. A
// count past 32 bits clamps to UINT32_MAX.
uint32_t capacidadParaInstancias(uint32_t actual, uint32_t n)
{
    if (n <= actual)
        return actual;
    uint64_t c = uint64_t(n) + n / 2;
    return c > UINT32_MAX ? UINT32_MAX : uint32_t(c);
}

// Transparent instances keep their given order, since blending depends on it; only neighbours with
// equal mesh, variant and shadow flag merge. Runs index the unsorted copy at primeraClara + k, and
// tandasSolidas leaves those positions as they were.
void tandasClaras(const ListasDibujo& l, const float* luz, std::vector<Tanda>& tramos)
{
    tramos.clear();
    for (uint32_t k = 0; k < l.mallaClara.size(); k++)
    {
        uint32_t i = l.primeraClara + k;
        uint8_t variante = uint8_t(varianteMaterial(l.instancias[i].extra[0]));
        bool sombra = luz && !fueraDeLaSombra(l.instancias[i], luz);
        Tanda* ultimo = tramos.empty() ? nullptr : &tramos.back();
        if (ultimo && ultimo->malla == l.mallaClara[k] && ultimo->material == variante && ultimo->sombra == sombra)
            ultimo->fin = i + 1;
        else
            tramos.push_back({l.mallaClara[k], variante, sombra, i, i + 1});
    }
}

// On failure it returns null with error set; the partly built Pintor is destroyed, and its
// destructor skips or passes harmlessly the names still zero.
std::unique_ptr<Pintor> Pintor::crear(const AjustesPintura& ajustes, std::string& error)
{
    std::unique_ptr<Pintor> p(new Pintor());
    p->ajustes_ = ajustes;
    if (!p->iniciar(error))
        return nullptr;
    return p;
}

bool Pintor::iniciar(std::string& error)
{
    glGetIntegerv(GL_MAX_SAMPLES, &maxMuestras_);
    // At least 1, so the sample clamp in iniciar and aplicarAjustes never falls to 0.
    maxMuestras_ = std::max(maxMuestras_, 1);

    // Builds one piece program per material variant, shadow lookup off or on, and non-block or
    // block mesh; dibujar picks one by indexing in that same order.
    for (int m = 0; m < kVariantesMaterial; m++)
        for (int s = 0; s < 2; s++)
            for (int b = 0; b < 2; b++)
                if (!(progPieza_[m][s][b] =
                          programa(kEscenaGlsl, "V_PIEZA", "F_PIEZA", error,
                                   fmt::format("#define MATERIAL {}\n#define SOMBRAS {}\n#define BLOQUE {}\n", m, s, b))))
                    return false;
    // The chain stops at the first failure, whose message stays in error.
    if (!(progSombra_ = programa(kEscenaGlsl, "V_SOMBRA", "F_SOMBRA", error)) ||
        !(progCielo_ = programa(kEscenaGlsl, "V_LLENO", "F_CIELO", error)) ||
        !(progBrilla_ = programa(kFinalGlsl, "V_LLENO", "F_BRILLA", error)) ||
        !(progBaja_ = programa(kFinalGlsl, "V_LLENO", "F_BAJA", error)) ||
        !(progSube_ = programa(kFinalGlsl, "V_LLENO", "F_SUBE", error)) ||
        !(progFinal_ = programa(kFinalGlsl, "V_LLENO", "F_FINAL", error)))
        return false;

    // All six meshes in one vertex buffer, in mesh-number order, drawn through one index buffer
    // whose numbers already count from the start of the vertex buffer.
    std::array<std::vector<Vertice>, kNumMallas> mallas = construirMallas();
    // Example: if mesh 0 has 24 vertices, mesh 1's base is 24 and each of its indices is raised by
    // 24. rangoMalla_[m] is the half-open index range of mesh m.
    std::vector<Vertice> todos;
    std::vector<uint32_t> indices;
    for (int m = 0; m < kNumMallas; m++)
    {
        MallaIndexada malla = indexar(mallas[m]);
        uint32_t base = uint32_t(todos.size());
        rangoMalla_[m][0] = uint32_t(indices.size());
        for (uint32_t i : sinDegenerados(malla.indices))
            indices.push_back(base + i);
        rangoMalla_[m][1] = uint32_t(indices.size());
        todos.insert(todos.end(), malla.vertices.begin(), malla.vertices.end());
    }

    glGenVertexArrays(1, &vaoPiezas_);
    glGenVertexArrays(1, &vaoVacio_);
    // The element buffer binding is stored in the VAO, so later binding vaoPiezas_ brings back the
    // index buffer as well.
    glBindVertexArray(vaoPiezas_);
    glGenBuffers(1, &bufMallas_);
    glBindBuffer(GL_ARRAY_BUFFER, bufMallas_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(todos.size() * sizeof(Vertice)), todos.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &bufIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Attributes 0 and 1 are per vertex (position and normal) from the shared mesh buffer.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertice), (const void*)offsetof(Vertice, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertice), (const void*)offsetof(Vertice, normal));

    glGenBuffers(1, &bufInstancias_);
    glBindBuffer(GL_ARRAY_BUFFER, bufInstancias_);
    capacidadInstancias_ = kCapacidadInicialInstancias;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacidadInstancias_) * GLsizeiptr(sizeof(Instancia)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Attributes 2 to 6 advance once per instance; apuntarInstancias sets their pointers.
    for (GLuint k = 2; k <= 6; k++)
    {
        glEnableVertexAttribArray(k);
        glVertexAttribDivisor(k, 1);
    }
    // Points them at the start so the VAO is complete before any draw.
    apuntarInstancias(0);
    glBindVertexArray(0);

    glGenBuffers(1, &bufGlobal_);
    glBindBuffer(GL_UNIFORM_BUFFER, bufGlobal_);
    // Only allocates; dibujar fills the block each frame.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Global), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);

    glGenSamplers(1, &muestreoFiltro_);
    glSamplerParameteri(muestreoFiltro_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(muestreoFiltro_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(muestreoFiltro_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(muestreoFiltro_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Linear filtering with comparison: each lookup is a 2 x 2 filtered shadow test.
    glGenSamplers(1, &muestreoCompara_);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(muestreoCompara_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    // Clamps the requested samples to [1, maxMuestras_]: asking 8 with a maximum of 4 gives 4, and
    // asking 0 gives 1.
    muestrasEfectivas_ = std::min<uint32_t>(std::max<uint32_t>(ajustes_.muestras, 1), uint32_t(maxMuestras_));
    // crearSombra leaves the shadow framebuffer bound, so completo checks that one.
    crearSombra();
    if (!completo("de sombras", error))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

Pintor::~Pintor()
{
    // Frees the size-dependent targets and the shadow map first, then programs, buffers, VAOs and
    // samplers; zero names are ignored.
    liberarObjetivos();
    liberarSombra();
    GLuint programas[] = {progSombra_, progCielo_, progBrilla_, progBaja_, progSube_, progFinal_};
    for (GLuint p : programas)
        if (p)
            glDeleteProgram(p);
    for (auto& porSombra : progPieza_)
        for (auto& porMalla : porSombra)
            for (GLuint p : porMalla)
                if (p)
                    glDeleteProgram(p);
    GLuint buffers[] = {bufMallas_, bufIndices_, bufInstancias_, bufGlobal_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {vaoPiezas_, vaoVacio_};
    glDeleteVertexArrays(2, vaos);
    GLuint muestreos[] = {muestreoFiltro_, muestreoCompara_};
    glDeleteSamplers(2, muestreos);
}

// GL 3.3 has no base instance for instanced draws: the instance attributes are pointed at the
// first instance of the run instead. This is the only place that stands in for it.
void Pintor::apuntarInstancias(uint32_t primera)
{
    glBindBuffer(GL_ARRAY_BUFFER, bufInstancias_);
    // Byte offset of instance primera. The five vec4 columns follow at 16-byte steps and go to
    // attributes 2 to 6. The pointers are stored in whichever VAO is bound, so vaoPiezas_ must be
    // current.
    size_t base = size_t(primera) * sizeof(Instancia);
    for (GLuint k = 0; k < 5; k++)
        glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instancia), (const void*)(base + k * 16));
}

void Pintor::dibujarMalla(int malla, uint32_t instancias)
{
    // Count is the length of the mesh's index range, and the offset is its first index in bytes.
    // The instances start wherever apuntarInstancias last pointed.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(rangoMalla_[malla][1] - rangoMalla_[malla][0]), GL_UNSIGNED_INT,
                            (const void*)(size_t(rangoMalla_[malla][0]) * sizeof(uint32_t)), GLsizei(instancias));
}

void Pintor::liberarSombra()
{
    borrarFbos(&fboSombra_, 1);
    borrarTexturas(&texSombra_, 1);
}

// With shadows off the map is 1 x 1: only programs without the lookup draw then, but the shadow
// unit always has a texture bound.
void Pintor::crearSombra()
{
    liberarSombra();
    // A size of 0 (shadows off) becomes a 1 x 1 map.
    GLsizei lado = GLsizei(std::max<uint32_t>(ajustes_.sombra, 1));
    glGenTextures(1, &texSombra_);
    glBindTexture(GL_TEXTURE_2D, texSombra_);
    // The linear filter set here is overridden while muestreoCompara_ is bound to the unit.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, lado, lado, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fboSombra_);
    glBindFramebuffer(GL_FRAMEBUFFER, fboSombra_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texSombra_, 0);
    // With no colour attachment, GL 3.3 counts the framebuffer incomplete unless the draw and read
    // buffers are set to none.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void Pintor::liberarObjetivos()
{
    borrarFbos(&fboEscena_, 1);
    borrarFbos(&fboMulti_, 1);
    borrarFbos(fboBrillo_, 5);
    borrarTexturas(&texEscena_, 1);
    borrarTexturas(texBrillo_, 5);
    GLuint rbs[] = {rbColorMulti_, rbProfundidad_};
    glDeleteRenderbuffers(2, rbs);
    rbColorMulti_ = rbProfundidad_ = 0;
    // A zero size differs from any real size, so the next dibujar rebuilds the targets.
    objetivosAncho_ = objetivosAlto_ = 0;
}

// Single-sample: the depth renderbuffer goes onto fboEscena_ and the scene draws straight into
// texEscena_. Multisample: fboEscena_ keeps only the colour texture, and fboMulti_ gets
// multisampled colour and the shared depth; the scene draws there and is blitted into texEscena_.
// On failure it returns false with the partial objects left for the caller to free.
bool Pintor::crearObjetivos(int w, int h, std::string& error)
{
    liberarObjetivos();
    bool multi = muestrasEfectivas_ >= 2;

    texEscena_ = texturaColor(w, h);
    fboEscena_ = fboDeTextura(texEscena_);
    glGenRenderbuffers(1, &rbProfundidad_);
    glBindRenderbuffer(GL_RENDERBUFFER, rbProfundidad_);
    // A sample count of 0 gives ordinary single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multi ? GLsizei(muestrasEfectivas_) : 0,
                                     GL_DEPTH_COMPONENT32F, w, h);
    if (!multi)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbProfundidad_);
        if (!completo("de la escena", error))
            return false;
    }
    else
    {
        // fboEscena_ is still bound here and has only its colour texture.
        if (!completo("de la escena", error))
            return false;
        glGenRenderbuffers(1, &rbColorMulti_);
        glBindRenderbuffer(GL_RENDERBUFFER, rbColorMulti_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(muestrasEfectivas_), GL_RGBA16F, w, h);
        glGenFramebuffers(1, &fboMulti_);
        glBindFramebuffer(GL_FRAMEBUFFER, fboMulti_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbColorMulti_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbProfundidad_);
        if (!completo("multimuestra", error))
            return false;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    for (int i = 0; i < 5; i++)
    {
        // Each level halves the last and is at least 1: a width of 1248 gives 624, 312, 156, 78
        // and 39.
        tamBrillo_[i][0] = std::max(1, w >> (i + 1));
        tamBrillo_[i][1] = std::max(1, h >> (i + 1));
        texBrillo_[i] = texturaColor(tamBrillo_[i][0], tamBrillo_[i][1]);
        fboBrillo_[i] = fboDeTextura(texBrillo_[i]);
        if (!completo("del brillo", error))
            return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    objetivosAncho_ = w;
    objetivosAlto_ = h;
    return true;
}

void Pintor::aplicarAjustes(const AjustesPintura& a)
{
    // Equal settings leave everything as it is, so calling this every frame rebuilds nothing.
    if (a == ajustes_)
        return;
    ajustes_ = a;
    muestrasEfectivas_ = std::min<uint32_t>(std::max<uint32_t>(a.muestras, 1), uint32_t(maxMuestras_));
    // The completeness of the new shadow map is not checked here, unlike in iniciar.
    crearSombra();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    liberarObjetivos();
}

// Binds the target and both sources, then draws three vertices with no attribute data; vaoVacio_
// must be bound. Passes that read one texture get it on both units.
void Pintor::dibujarLleno(uint32_t prog, uint32_t fbo, int w, int h, uint32_t origen, uint32_t brillos)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glUseProgram(prog);
    glActiveTexture(GL_TEXTURE0 + kUnidadOrigen);
    glBindTexture(GL_TEXTURE_2D, origen);
    glActiveTexture(GL_TEXTURE0 + kUnidadBrillos);
    glBindTexture(GL_TEXTURE_2D, brillos);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// glFinish waits for the GPU, so the wall time counts the step's GPU work too. A null step only
// sets the starting mark. Process CPU time is kept next to the wall time.
void Pintor::marcar(double TiemposPasos::*paso)
{
    if (!cronometrar_)
        return;
    glFinish();
    double ahora = sistema::segundosMonotonos();
    double procesador = double(std::clock()) / CLOCKS_PER_SEC;
    if (paso)
    {
        tiempos_.*paso = ahora - ultimaMarca_;
        tiemposProcesador_.*paso = procesador - ultimaProcesador_;
    }
    ultimaMarca_ = ahora;
    ultimaProcesador_ = procesador;
}

bool Pintor::dibujar(Escena& escena, const CamaraYLuz& camara, float reloj, uint32_t destino, int ancho, int alto,
                     std::string& error)
{
    // Zero or negative sizes become 1.
    ancho = std::max(ancho, 1);
    alto = std::max(alto, 1);
    // The targets follow the scale: 1920 at 0.65 gives 1248 pixels. The final pass still writes
    // the full ancho x alto.
    int w = std::max(1, int(std::floor(float(ancho) * ajustes_.escala)));
    int h = std::max(1, int(std::floor(float(alto) * ajustes_.escala)));
    if (objetivosAncho_ != w || objetivosAlto_ != h)
        if (!crearObjetivos(w, h, error))
        {
            liberarObjetivos();
            return false;
        }
    const bool conSombras = ajustes_.sombra != 0;

    // The aspect ratio comes from the output size, not the scaled one, so scaling does not stretch
    // the picture.
    MatricesCamara mc = matricesCamara(camara, float(ancho) / float(std::max(alto, 1)));
    Global gl = {};
    std::memcpy(gl.vista, mc.vista, sizeof gl.vista);
    std::memcpy(gl.inversa, mc.inversa, sizeof gl.inversa);
    matrizSol(mc.ojo, mc.adelante, ajustes_.sombra, gl.luz);
    gl.ojo[0] = mc.ojo[0], gl.ojo[1] = mc.ojo[1], gl.ojo[2] = mc.ojo[2], gl.ojo[3] = reloj;
    for (int k = 0; k < 3; k++)
        gl.ambiente[k] = std::isfinite(camara.ambiente[k]) ? camara.ambiente[k] : 0.0f;
    gl.ambiente[3] = conSombras ? 1.0f : 0.0f;
    gl.sol[0] = kSol[0], gl.sol[1] = kSol[1], gl.sol[2] = kSol[2], gl.sol[3] = 0;
    glBindBuffer(GL_UNIFORM_BUFFER, bufGlobal_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof gl, &gl);
    glBindBufferBase(GL_UNIFORM_BUFFER, kPuntoGlobal, bufGlobal_);

    double t0 = sistema::segundosMonotonos();
    extraer(escena, mc.ojo, gl.vista, gl.luz, conSombras);
    // With shadows off, no light matrix is passed, so every run gets shadow flag 0 and its program
    // skips the lookup.
    tandasSolidas(escena.listas, mc.ojo, conSombras ? gl.luz : nullptr, subida_, tandas_, orden_);
    tandasClaras(escena.listas, conSombras ? gl.luz : nullptr, tramos_);
    segundosExtraccion_ = sistema::segundosMonotonos() - t0;
    const ListasDibujo& l = escena.listas;
    uint32_t n = uint32_t(l.instancias.size());
    glBindVertexArray(vaoPiezas_);
    glBindBuffer(GL_ARRAY_BUFFER, bufInstancias_);
    // Reallocating throws away the old contents; the whole list is uploaded just after anyway.
    uint32_t capacidad = capacidadParaInstancias(capacidadInstancias_, n);
    if (capacidad != capacidadInstancias_)
    {
        capacidadInstancias_ = capacidad;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacidad) * GLsizeiptr(sizeof(Instancia)), nullptr, GL_DYNAMIC_DRAW);
    }
    if (n > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n) * GLsizeiptr(sizeof(Instancia)), subida_.data());

    // Cleared each frame, so steps not run this frame (shadow, resolve) read 0.
    tiempos_ = tiemposProcesador_ = {};
    marcar(nullptr);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_FRAMEBUFFER_SRGB); // the final pass applies the gamma itself
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthRange(0.0, 1.0);
    glBindSampler(kUnidadSombras, 0);

    // Draws each mesh's instance range in one instanced call with whatever program is current;
    // empty ranges are skipped.
    auto dibujarListas = [&](const uint32_t (*rangos)[2]) {
        for (int m = 0; m < kNumMallas; m++)
        {
            uint32_t cuantas = rangos[m][1] - rangos[m][0];
            if (cuantas == 0)
                continue;
            apuntarInstancias(rangos[m][0]);
            dibujarMalla(m, cuantas);
        }
    };

    if (conSombras)
    {
        // Depth-only pass into the shadow map over the l.sombras ranges, all with one program.
        glBindFramebuffer(GL_FRAMEBUFFER, fboSombra_);
        glViewport(0, 0, GLsizei(ajustes_.sombra), GLsizei(ajustes_.sombra));
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(progSombra_);
        dibujarListas(l.sombras);
        marcar(&TiemposPasos::sombra);
    }

    bool multi = muestrasEfectivas_ >= 2;
    glBindFramebuffer(GL_FRAMEBUFFER, multi ? fboMulti_ : fboEscena_);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    // Only depth: every pixel's colour comes from a solid or, where none is, from the sky.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The shadow map is bound even with shadows off, when it is the 1 x 1 map that no lookup
    // program reads.
    glActiveTexture(GL_TEXTURE0 + kUnidadSombras);
    glBindTexture(GL_TEXTURE_2D, texSombra_);
    glBindSampler(kUnidadSombras, muestreoCompara_);

    glDepthFunc(GL_LESS);
    for (const Tanda& t : tandas_)
    {
        // Same indexing as in iniciar: variant, shadow flag, then whether the mesh is the block
        // mesh.
        glUseProgram(progPieza_[t.material][t.sombra ? 1 : 0][t.malla == kMallaBloque]);
        apuntarInstancias(t.primera);
        dibujarMalla(t.malla, t.fin - t.primera);
    }
    marcar(&TiemposPasos::solidas);

    // The sky after the solids, at the far plane, so it shades only uncovered pixels.
    glBindVertexArray(vaoVacio_);
    glUseProgram(progCielo_);
    // Depth writes stay off, and LEQUAL lets far-plane fragments pass only where the cleared depth
    // of 1.0 remains. Culling is off so the winding of the covering triangle does not matter.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    marcar(&TiemposPasos::cielo);

    glBindVertexArray(vaoPiezas_);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    // Colour blends by source alpha, and alpha gathers coverage. The depth mask is still off from
    // the sky, so transparent runs are tested against the solids but write no depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Tanda& t : tramos_)
    {
        glUseProgram(progPieza_[t.material][t.sombra ? 1 : 0][t.malla == kMallaBloque]);
        apuntarInstancias(t.primera);
        dibujarMalla(t.malla, t.fin - t.primera);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindSampler(kUnidadSombras, 0);
    marcar(&TiemposPasos::claras);

    if (multi)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fboMulti_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fboEscena_);
        // Equal sizes on both sides, so nearest filtering only resolves the samples.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        marcar(&TiemposPasos::resolver);
    }

    // Bloom: bright pass, four halvings, then back up adding each level onto the larger one.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vaoVacio_);
    glBindSampler(kUnidadOrigen, muestreoFiltro_);
    glBindSampler(kUnidadBrillos, muestreoFiltro_);
    // Every full-screen pass writes each pixel of its target, so none is cleared first.
    dibujarLleno(progBrilla_, fboBrillo_[0], tamBrillo_[0][0], tamBrillo_[0][1], texEscena_, texEscena_);
    for (int i = 1; i < 5; i++)
    {
        dibujarLleno(progBaja_, fboBrillo_[i], tamBrillo_[i][0], tamBrillo_[i][1], texBrillo_[i - 1],
                     texBrillo_[i - 1]);
    }
    glEnable(GL_BLEND);
    // Additive blending on colour, while alpha takes the source's. Going from 4 down to 1 means
    // each level already holds everything added from below before it is added upward into the
    // next.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ZERO);
    for (int i = 4; i >= 1; i--)
        dibujarLleno(progSube_, fboBrillo_[i - 1], tamBrillo_[i - 1][0], tamBrillo_[i - 1][1], texBrillo_[i],
                     texBrillo_[i]);
    glDisable(GL_BLEND);
    marcar(&TiemposPasos::brillo);

    // Combines the scene and bloom level 0 into the caller's framebuffer at full output size,
    // scaling up when escala is below 1.
    dibujarLleno(progFinal_, destino, ancho, alto, texEscena_, texBrillo_[0]);
    marcar(&TiemposPasos::final);

    // Leaves samplers, VAO and program unbound and unit 0 active for whatever draws next.
    glBindSampler(kUnidadOrigen, 0);
    glBindSampler(kUnidadBrillos, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    return true;
}

// Single-level RGBA8 texture with nearest filtering, behind a framebuffer. Sizes below 1 become 1,
// and an incomplete framebuffer returns null with error set.
std::unique_ptr<DestinoImagen> DestinoImagen::crear(int ancho, int alto, std::string& error)
{
    std::unique_ptr<DestinoImagen> d(new DestinoImagen());
    d->ancho_ = std::max(ancho, 1);
    d->alto_ = std::max(alto, 1);
    glGenTextures(1, &d->tex_);
    glBindTexture(GL_TEXTURE_2D, d->tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d->ancho_, d->alto_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    d->fbo_ = fboDeTextura(d->tex_);
    bool bien = completo("de la imagen", error);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!bien)
        return nullptr;
    return d;
}

DestinoImagen::~DestinoImagen()
{
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &tex_);
}

void DestinoImagen::leer(std::vector<uint8_t>& rgba) const
{
    // Rows are width * 4 bytes; alignment 1 keeps them packed with no padding.
    size_t fila = size_t(ancho_) * 4;
    rgba.resize(fila * size_t(alto_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ancho_, alto_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads the bottom row first; pictures are stored top row first.
    std::vector<uint8_t> tmp(fila);
    // Swaps rows from both ends inward: a height of 5 swaps 0 with 4 and 1 with 3 and leaves row 2
    // in place.
    for (int y = 0; y < alto_ / 2; y++)
    {
        uint8_t* a = rgba.data() + size_t(y) * fila;
        uint8_t* b = rgba.data() + size_t(alto_ - 1 - y) * fila;
        std::memcpy(tmp.data(), a, fila);
        std::memcpy(a, b, fila);
        std::memcpy(b, tmp.data(), fila);
    }
}
