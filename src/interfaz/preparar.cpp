// Set-up of the interface: fonts, style and the icon atlas texture.
#include "interfaz/interfaz.hpp"

#include "interfaz/recursos.hpp"
#include "pintor/gl.hpp"
#include "pintor/png.hpp"

#include <cstdint>
#include <fmt/core.h>

// Loads the fonts first and returns false with `error` set if that fails, before ImGui's style or
// flags are touched. It reads ImGui's IO and style, so an ImGui context must already exist.
bool prepararInterfaz(Interfaz& gui, std::string& error)
{
    if (!cargarFuentes(gui.fuentes, error))
        return false;
    ImGuiIO& io = ImGui::GetIO();
    // A null file name stops ImGui from reading or writing its ini file.
    io.IniFilename = nullptr; // the host keeps its own settings
    // Arrows move between the menus' buttons (the gamepad's D-pad arrives as arrows too), where
    // the window's keys are mapped: ImGui refuses keyboard navigation without them, and the
    // windowless modes have none.
    if (io.KeyMap[ImGuiKey_Space] >= 0)
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;

    ImGuiStyle& st = ImGui::GetStyle();
    // The dark preset is applied first and only the colours below are overridden, so every other
    // colour keeps the dark theme's value.
    ImGui::StyleColorsDark(&st);
    st.ItemSpacing = ImVec2(8, 4);
    st.FramePadding = ImVec2(8, 5);
    st.FrameRounding = 6;
    st.GrabRounding = 6;
    st.GrabMinSize = 14;
    st.WindowRounding = 10;
    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_TextDisabled] = ImVec4(0.55f, 0.60f, 0.70f, 1); // hints of empty fields
    c[ImGuiCol_FrameBg] = ImVec4(0.10f, 0.12f, 0.20f, 1);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.15f, 0.18f, 0.31f, 1);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.18f, 0.23f, 0.40f, 1);
    c[ImGuiCol_SliderGrab] = ImVec4(0.59f, 0.78f, 1, 1);
    c[ImGuiCol_SliderGrabActive] = ImVec4(0.75f, 0.87f, 1, 1);
    c[ImGuiCol_TextSelectedBg] = ImVec4(0.20f, 0.36f, 0.75f, 0.6f);
    c[ImGuiCol_NavHighlight] = ImVec4(0.59f, 0.78f, 1, 1);
    return true;
}

// Decodes the embedded PNG into `rgba` and accepts it only at exactly kAnchoIconos by kAltoIconos.
// On a size mismatch `rgba` already holds the decoded pixels, but the result is false.
bool leerIconos(std::vector<uint8_t>& rgba, std::string& error)
{
    std::optional<std::string_view> png = buscarRecurso("iconos.png");
    if (!png)
    {
        error = "falta el atlas de iconos incrustado";
        return false;
    }
    int ancho = 0, alto = 0;
    std::string fallo;
    if (!leerPng(*png, ancho, alto, rgba, fallo))
    {
        error = fmt::format("el atlas de iconos no se puede leer: {}", fallo);
        return false;
    }
    if (ancho != kAnchoIconos || alto != kAltoIconos)
    {
        error = fmt::format("el atlas de iconos mide {} x {}", ancho, alto);
        return false;
    }
    return true;
}

bool subirIconos(Interfaz& gui, std::string& error)
{
    std::vector<uint8_t> rgba;
    if (!leerIconos(rgba, error))
        return false;
    // The old texture is released only once the new pixels have been read, so a failed read leaves
    // the current atlas in place.
    soltarIconos(gui);
    // Drains any GL errors left by earlier calls, so the single check after the upload sees only
    // errors raised here.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLint anterior = 0;
    // The caller's 2D texture binding is saved and restored below, so the upload leaves GL's
    // binding state as it found it.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &anterior);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // RGBA8 rows are always a multiple of 4 bytes, and a row length of 0 means rows are packed at
    // the texture's own width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAnchoIconos, kAltoIconos, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Mipmaps down to 4 x 4 cells only: below that, neighbouring cells would bleed together.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4);
    // Mipmaps are generated after level 0 is uploaded and the max level is set, so only levels 1
    // to 4 are built.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, GLuint(anterior));
    // On failure the new texture is deleted; since the old one is already gone, the interface is
    // left with no icon texture.
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        glDeleteTextures(1, &t);
        error = fmt::format("la tarjeta no aceptó el atlas de iconos (error 0x{:x})", e);
        return false;
    }
    gui.texturaIconos = t;
    // ImGui's texture id carries the GL texture name, widened through intptr_t.
    gui.fuentes.iconos = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t));
    return true;
}

// With no texture loaded, this only resets the two fields, so it may be called at any time.
void soltarIconos(Interfaz& gui)
{
    if (gui.texturaIconos != 0)
    {
        GLuint t = gui.texturaIconos;
        glDeleteTextures(1, &t);
    }
    gui.texturaIconos = 0;
    gui.fuentes.iconos = nullptr;
}
