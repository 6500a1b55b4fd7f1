#!/usr/bin/env python3
"""Writes the Windows OpenGL loader (src/pintor/gl_windows.hpp and .cpp): every core function of
GL 1.2 to 3.3 from SDL's copy of the Khronos glext header, fetched through SDL_GL_GetProcAddress.
GL 1.0 and 1.1 come from opengl32 itself. A function the host calls (found in src/) must load; the
others (some are gone from core contexts) may stay empty. Run again after moving to another SDL
version or when the host starts calling a function of GL 1.2 to 3.3 it did not call before:

    herramientas/cargador_gl.py .deps/windows-sdl2-*/SDL/include/SDL_opengl_glext.h
"""
import re
import sys
from pathlib import Path

VERSIONES = ["1_2", "1_3", "1_4", "1_5", "2_0", "2_1", "3_0", "3_1", "3_2", "3_3"]


def funciones(glext: str) -> list[tuple[str, str, str]]:
    """(name, return type, parameters) of each function, in the header's order."""
    lista = []
    for v in VERSIONES:
        bloque = re.search(rf"#ifndef GL_VERSION_{v}\n(.*?)#endif /\* GL_VERSION_{v} \*/", glext, re.S)
        if not bloque:
            sys.exit(f"falta GL_VERSION_{v} en la cabecera")
        for tipo, nombre, params in re.findall(r"^GLAPI ([^\n]*?)APIENTRY (gl\w+) \(([^\n]*)\);$",
                                               bloque.group(1), re.M):
            lista.append((nombre, tipo.strip(), params))
    return lista


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("uso: cargador_gl.py SDL_opengl_glext.h")
    lista = funciones(Path(sys.argv[1]).read_text())
    nombres = [n for n, _, _ in lista]
    raiz = Path(__file__).resolve().parent.parent
    usadas = set()
    for f in (raiz / "src").rglob("*.cpp"):
        if f.name != "gl_windows.cpp":
            usadas |= set(re.findall(r"\b(gl[A-Z]\w*)\b", f.read_text()))
    aviso = "// Written by herramientas/cargador_gl.py; do not edit.\n"

    h = [aviso, "// OpenGL 3.3 core on Windows: 1.0 and 1.1 from opengl32, the rest loaded through SDL.\n",
         "#pragma once\n\n",
         "#ifndef NOMINMAX\n#define NOMINMAX\n#endif\n",
         "#ifndef WIN32_LEAN_AND_MEAN\n#define WIN32_LEAN_AND_MEAN\n#endif\n",
         "#include <SDL_opengl.h>\n\n"]
    # Pointer types of our own: where Windows' gl.h already declares part of a version, the
    # header skips that version's typedefs.
    for n, tipo, params in lista:
        h.append(f"using Zv_{n} = {tipo} (APIENTRY*)({params});\nextern Zv_{n} zv_{n};\n#define {n} zv_{n}\n")
    h.append("\n// Fills the pointers from the current context; false with the first one the host calls\n"
             "// that the driver lacks.\n"
             "bool cargarFuncionesGl(const char*& falta);\n")
    (raiz / "src/pintor/gl_windows.hpp").write_text("".join(h))

    c = [aviso, "#ifdef _WIN32\n", '#include "pintor/gl_windows.hpp"\n\n', "#include <SDL.h>\n\n"]
    for n in nombres:
        c.append(f"Zv_{n} zv_{n};\n")
    c.append("\nbool cargarFuncionesGl(const char*& falta)\n{\n")
    c.append("    falta = nullptr;\n")
    for n in nombres:
        c.append(f'    zv_{n} = reinterpret_cast<Zv_{n}>(SDL_GL_GetProcAddress("{n}"));\n')
        if n in usadas:
            c.append(f'    if (!zv_{n} && !falta)\n        falta = "{n}";\n')
    c.append("    return falta == nullptr;\n}\n#endif\n")
    (raiz / "src/pintor/gl_windows.cpp").write_text("".join(c))
    print(f"{len(nombres)} funciones, {len(usadas & set(nombres))} usadas")


if __name__ == "__main__":
    main()
