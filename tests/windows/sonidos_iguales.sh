#!/usr/bin/env bash
# "--sonidos" on Windows writes the same files, byte for byte, and the same lines as on Linux.
set -u
windows=$1 linux=$2
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
"$windows" --sonidos "$carpeta/windows" >"$carpeta/windows.txt" 2>&1 || { echo "Windows falló:"; cat "$carpeta/windows.txt"; exit 1; }
"$linux" --sonidos "$carpeta/linux" >"$carpeta/linux.txt" 2>&1 || { echo "Linux falló:"; cat "$carpeta/linux.txt"; exit 1; }
fallos=0
diff "$carpeta/linux.txt" "$carpeta/windows.txt" || { echo "las líneas difieren"; fallos=1; }
diff -r "$carpeta/linux" "$carpeta/windows" || { echo "los archivos difieren"; fallos=1; }
n=$(find "$carpeta/windows" -name '*.wav' | wc -l)
[ "$n" -gt 0 ] || { echo "ningún archivo"; fallos=1; }
[ $fallos = 0 ] && echo "$n archivos iguales"
exit $fallos
