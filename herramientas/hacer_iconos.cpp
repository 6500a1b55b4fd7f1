// One-off tool: draws assets/iconos.png, the 1024 x 320 icon atlas (64 x 64 cells, 16 a row),
// from the colour pictures of Debian's fonts-noto-color-emoji (OFL 1.1). Icon i is the i-th
// character of the list below, the same list as interfaz/letras.cpp's; cells past it stay empty.
// Build and run once:
//   g++ -std=c++20 -O2 herramientas/hacer_iconos.cpp $(pkg-config --cflags --libs freetype2 spng) -o /tmp/hacer_iconos
//   /tmp/hacer_iconos /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf assets/iconos.png
#include <ft2build.h>
#include FT_FREETYPE_H
#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Code points in atlas order: entry i is drawn into cell i, left to right, then top to bottom.
const char32_t kIconos[] = {
    0x2604, 0x2665, 0x2694, 0x26A0, 0x26A1, 0x26AA, 0x2757, 0x27A1, 0x2B05, 0x2B06, 0x2B07, 0x2B50,
    0x1F300, 0x1F31F, 0x1F32A, 0x1F399, 0x1F3A5, 0x1F3AF, 0x1F3C6, 0x1F3EF, 0x1F40C, 0x1F43E, 0x1F44A,
    0x1F49A, 0x1F4A3, 0x1F4A5, 0x1F4A8, 0x1F4AB, 0x1F4E1, 0x1F4FA, 0x1F501, 0x1F504, 0x1F507, 0x1F509,
    0x1F50A, 0x1F50B, 0x1F525, 0x1F527, 0x1F528, 0x1F52B, 0x1F52E, 0x1F530, 0x1F531, 0x1F534, 0x1F590,
    0x1F5E1, 0x1F64C, 0x1F680, 0x1F6E1, 0x1F6E2, 0x1F6EC, 0x1F7E1, 0x1F7E2, 0x1F916, 0x1F91C, 0x1F97E,
    0x1F985, 0x1F994, 0x1F998, 0x1F9BF, 0x1F9E8, 0x1F9E9, 0x1F9F0, 0x1F9F2, 0x1FA9A, 0x1FA9E, 0x1FAA8,
    0x1FAB6, 0x1FABD,
};
// kMargen leaves a transparent border of that many pixels inside each cell; kFilas times kPorFila
// is how many cells the atlas holds.
constexpr int kCelda = 64, kPorFila = 16, kFilas = 5, kMargen = 2;
constexpr int kAncho = kCelda * kPorFila, kAlto = kCelda * kFilas;

// Premultiplied sums let reducir average colour by coverage, so transparent source pixels add no
// colour.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0; // premultiplied, 0..1
};

// Box filter from the glyph's premultiplied BGRA bitmap into one cell, keeping its aspect.
void reducir(const FT_Bitmap& bm, std::vector<Pixel>& celda)
{
    // The picture fits a square of kCelda minus both margins, with its longer side touching it.
    int lado = kCelda - 2 * kMargen;
    float escala = float(lado) / float(std::max(bm.width, bm.rows));
    // For a 136 x 128 bitmap, escala is 60/136 ≈ 0.441, which gives w = 60 and h = 56, centred at
    // x0 = 2 and y0 = 4.
    int w = std::max(1, int(std::lround(bm.width * escala))), h = std::max(1, int(std::lround(bm.rows * escala)));
    int x0 = (kCelda - w) / 2, y0 = (kCelda - h) / 2;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            // Destination pixel x covers source span [x/escala, (x+1)/escala), about 2.27 source
            // pixels at that scale; each source pixel counts by the area it overlaps.
            float sx0 = x / escala, sx1 = (x + 1) / escala, sy0 = y / escala, sy1 = (y + 1) / escala;
            Pixel suma;
            float peso = 0;
            // The min with rows and width keeps the rounded-up edge from reading past the bitmap.
            for (int sy = int(sy0); sy < std::min<int>(int(std::ceil(sy1)), bm.rows); sy++)
                for (int sx = int(sx0); sx < std::min<int>(int(std::ceil(sx1)), bm.width); sx++)
                {
                    float wy = std::min(sy1, sy + 1.0f) - std::max(sy0, float(sy));
                    float wx = std::min(sx1, sx + 1.0f) - std::max(sx0, float(sx));
                    float p = wx * wy;
                    // pitch is the bytes per row; each pixel is 4 bytes in B, G, R, A order.
                    const unsigned char* s = bm.buffer + sy * bm.pitch + sx * 4;
                    suma.b += p * s[0] / 255.0f, suma.g += p * s[1] / 255.0f, suma.r += p * s[2] / 255.0f;
                    suma.a += p * s[3] / 255.0f;
                    peso += p;
                }
            // Dividing by the covered area averages; zero weight leaves the cell pixel
            // transparent.
            if (peso > 0)
                celda[(y0 + y) * kCelda + x0 + x] = {suma.r / peso, suma.g / peso, suma.b / peso, suma.a / peso};
        }
}

// Transparent pixels take the colour of their visible neighbours, so that filtering and
// mipmaps with straight alpha show no dark fringe around the pictures.
void extenderColor(std::vector<unsigned char>& rgba)
{
    // Each pass reads from a copy taken before it, so colour spreads one pixel per pass, up to 8
    // pixels out from the picture.
    for (int pasada = 0; pasada < 8; pasada++)
    {
        std::vector<unsigned char> antes = rgba;
        for (int y = 0; y < kAlto; y++)
            for (int x = 0; x < kAncho; x++)
            {
                unsigned char* p = &rgba[(y * kAncho + x) * 4];
                // Only all-zero pixels are filled. Once filled, their colour is nonzero while
                // alpha stays 0, so the next pass uses them as sources.
                if (p[3] != 0 || (p[0] | p[1] | p[2]) != 0)
                    continue;
                int suma[3] = {}, n = 0;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                    {
                        int vx = x + dx, vy = y + dy;
                        // never across a cell's edge
                        if (vx < 0 || vy < 0 || vx >= kAncho || vy >= kAlto || vx / kCelda != x / kCelda ||
                            vy / kCelda != y / kCelda)
                            continue;
                        const unsigned char* q = &antes[(vy * kAncho + vx) * 4];
                        if (q[3] == 0 && (q[0] | q[1] | q[2]) == 0)
                            continue;
                        // Plain average of the non-empty neighbours among the 8 around; alpha is
                        // left untouched.
                        suma[0] += q[0], suma[1] += q[1], suma[2] += q[2], n++;
                    }
                if (n > 0)
                    for (int c = 0; c < 3; c++)
                        p[c] = (unsigned char)(suma[c] / n);
            }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "uso: hacer_iconos NotoColorEmoji.ttf iconos.png\n");
        return 2;
    }
    FT_Library ft;
    FT_Face cara;
    // The colour font's pictures are fixed-size bitmaps; FT_Select_Size picks the first size, and
    // a face with none fails here.
    if (FT_Init_FreeType(&ft) || FT_New_Face(ft, argv[1], 0, &cara) || cara->num_fixed_sizes < 1 ||
        FT_Select_Size(cara, 0))
    {
        std::fprintf(stderr, "no se pudo abrir %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> rgba(size_t(kAncho) * kAlto * 4, 0);
    int n = int(sizeof(kIconos) / sizeof(kIconos[0]));
    for (int i = 0; i < n; i++)
    {
        FT_UInt glifo = FT_Get_Char_Index(cara, kIconos[i]);
        // A missing or non-BGRA picture stops the run without writing a file; reducir relies on
        // BGRA's 4 bytes per pixel.
        if (glifo == 0 || FT_Load_Glyph(cara, glifo, FT_LOAD_COLOR) || FT_Render_Glyph(cara->glyph, FT_RENDER_MODE_NORMAL) ||
            cara->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        {
            std::fprintf(stderr, "falta el dibujo de U+%X\n", unsigned(kIconos[i]));
            return 1;
        }
        std::vector<Pixel> celda(kCelda * kCelda);
        reducir(cara->glyph->bitmap, celda);
        // Icon 17 lands at cx = 64, cy = 64, the second column of the second row.
        int cx = (i % kPorFila) * kCelda, cy = (i / kPorFila) * kCelda;
        for (int y = 0; y < kCelda; y++)
            for (int x = 0; x < kCelda; x++)
            {
                const Pixel& p = celda[y * kCelda + x];
                unsigned char* d = &rgba[((cy + y) * kAncho + cx + x) * 4];
                // Pixels with no coverage stay all zero, which extenderColor then treats as empty.
                if (p.a <= 0)
                    continue;
                // Un-premultiplies for the PNG's straight alpha; min(1, …) clamps rounding
                // overshoot.
                d[0] = (unsigned char)std::lround(std::min(1.0f, p.r / p.a) * 255);
                d[1] = (unsigned char)std::lround(std::min(1.0f, p.g / p.a) * 255);
                d[2] = (unsigned char)std::lround(std::min(1.0f, p.b / p.a) * 255);
                d[3] = (unsigned char)std::lround(std::min(1.0f, p.a) * 255);
            }
    }
    extenderColor(rgba);

    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Encodes into memory; spng_get_png_buffer hands the buffer over to be freed with free, and
    // the file is opened only after encoding succeeds.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr = {};
    ihdr.width = kAncho, ihdr.height = kAlto, ihdr.bit_depth = 8, ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    int r = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t largo = 0;
    void* png = r ? nullptr : spng_get_png_buffer(ctx, &largo, &r);
    spng_ctx_free(ctx);
    FILE* f = png ? std::fopen(argv[2], "wb") : nullptr;
    bool bien = f && std::fwrite(png, 1, largo, f) == largo;
    // fclose is called before the && test, so it runs even after a failed write, and a failing
    // close also counts as failure.
    if (f)
        bien = std::fclose(f) == 0 && bien;
    std::free(png);
    if (!bien)
    {
        std::fprintf(stderr, "no se pudo escribir %s\n", argv[2]);
        return 1;
    }
    std::printf("%d iconos en %s (%zu bytes)\n", n, argv[2], largo);
    FT_Done_Face(cara);
    FT_Done_FreeType(ft);
    return 0;
}
