#!/usr/bin/python3
# One-off tool: makes assets/respaldo_emoji.ttf, the fallback pictograph font, from Debian's
# fonts-symbola (free for any use). Only the symbol and pictograph blocks are kept, and the
# code points above U+FFFF are moved into the private area at U+E000 + (c - U+1F000), because
# the GUI toolkit we link stores 16-bit characters (see interfaz/letras.cpp, idRespaldo).
# Usage: herramientas/hacer_respaldo.py /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf assets/respaldo_emoji.ttf
import sys
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

BLOQUES = [(0x2190, 0x21FF), (0x2300, 0x23FF), (0x25A0, 0x27BF), (0x2B00, 0x2BFF),
           (0x1F000, 0x1F0FF), (0x1F300, 0x1F6FF), (0x1F900, 0x1F9FF)]
BASE_PRIVADA, PRIMERO_ALTO = 0xE000, 0x1F000

def main(origen, destino):
    fuente = TTFont(origen)
    mapa = fuente.getBestCmap()
    quedan = [c for c in mapa if any(a <= c <= b for a, b in BLOQUES)]
    opciones = subset.Options()
    opciones.hinting = False
    opciones.layout_features = []
    opciones.name_IDs = ['*']
    opciones.notdef_outline = True
    sub = subset.Subsetter(opciones)
    sub.populate(unicodes=quedan)
    sub.subset(fuente)

    nuevo = {}
    for c, glifo in fuente.getBestCmap().items():
        nuevo[c - PRIMERO_ALTO + BASE_PRIVADA if c >= PRIMERO_ALTO else c] = glifo
    tabla = CmapSubtable.newSubtable(4)
    tabla.platformID, tabla.platEncID, tabla.language = 3, 1, 0
    tabla.cmap = nuevo
    fuente['cmap'].tables = [tabla]
    fuente.save(destino)
    print(f'{len(nuevo)} glifos en {destino}')

if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
