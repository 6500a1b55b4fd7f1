// ImGui's text fields editing a std::string in place (declared in imgui_stdlib.h): the field
// asks to grow the buffer through the resize callback, and the string grows with it.
#include "imgui.h"
#include "imgui_stdlib.h"

namespace {

// Links one call's string with the caller's own callback and user data, so alCambiar can handle
// the resize itself and pass every other event on.
struct Enlace {
    std::string* texto;
    ImGuiInputTextCallback siguiente;
    void* datos;
};

int alCambiar(ImGuiInputTextCallbackData* d)
{
    // UserData always holds the Enlace that the wrappers below pass.
    auto* e = static_cast<Enlace*>(d->UserData);
    if (d->EventFlag == ImGuiInputTextFlags_CallbackResize)
    {
        // BufTextLen is the text's new length. Resizing may move the string's storage, so Buf is
        // pointed at it again before ImGui writes on.
        e->texto->resize(size_t(d->BufTextLen));
        d->Buf = e->texto->data();
        return 0;
    }
    if (!e->siguiente)
        return 0;
    // The caller's callback sees its own user data, never the Enlace, and resize events never
    // reach it.
    d->UserData = e->datos;
    return e->siguiente(d);
}

} // namespace

bool ImGui::InputText(const char* etiqueta, std::string* texto, ImGuiInputTextFlags banderas,
                      ImGuiInputTextCallback llamada, void* datos)
{
    Enlace e{texto, llamada, datos};
    // A std::string keeps one byte past its capacity for the terminator, hence capacity() + 1; the
    // resize flag is forced on so that longer text grows the string.
    return InputText(etiqueta, texto->data(), texto->capacity() + 1, banderas | ImGuiInputTextFlags_CallbackResize,
                     alCambiar, &e);
}

bool ImGui::InputTextMultiline(const char* etiqueta, std::string* texto, const ImVec2& tamano,
                               ImGuiInputTextFlags banderas, ImGuiInputTextCallback llamada, void* datos)
{
    Enlace e{texto, llamada, datos};
    return InputTextMultiline(etiqueta, texto->data(), texto->capacity() + 1, tamano,
                              banderas | ImGuiInputTextFlags_CallbackResize, alCambiar, &e);
}

bool ImGui::InputTextWithHint(const char* etiqueta, const char* pista, std::string* texto,
                              ImGuiInputTextFlags banderas, ImGuiInputTextCallback llamada, void* datos)
{
    Enlace e{texto, llamada, datos};
    return InputTextWithHint(etiqueta, pista, texto->data(), texto->capacity() + 1,
                             banderas | ImGuiInputTextFlags_CallbackResize, alCambiar, &e);
}
