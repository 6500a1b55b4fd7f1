#!/usr/bin/env bash
# "--sonidos <carpeta>": 31 WAV files named by asset number, a line for each, status 0;
# a folder that cannot be made: status 1 and a line beginning with "carpeta".
set -u
zevozuv=$1
carpeta=$(mktemp -d) salida=$(mktemp) errores=$(mktemp)
trap 'rm -rf "$carpeta" "$salida" "$errores"' EXIT
fallos=0
"$zevozuv" --sonidos "$carpeta/wav" >"$salida" 2>"$errores"
estado=$?
[ "$estado" = 0 ] || { echo "estado $estado, no 0"; cat "$errores"; fallos=1; }
[ ! -s "$errores" ] || { echo "stderr no vacío:"; cat "$errores"; fallos=1; }
archivos=$(find "$carpeta/wav" -maxdepth 1 -type f -name '*.wav' | wc -l)
[ "$archivos" = 31 ] || { echo "$archivos archivos, no 31"; fallos=1; }
lineas=$(wc -l <"$salida")
[ "$lineas" = 31 ] || { echo "$lineas líneas, no 31"; fallos=1; }
while read -r recurso segundos unidad; do
  [[ "$segundos" =~ ^[0-9]+\.[0-9]$ && "$unidad" = s ]] || { echo "línea rara: $recurso $segundos $unidad"; fallos=1; }
  archivo="$carpeta/wav/$recurso.wav"
  [ -f "$archivo" ] || { echo "falta $archivo"; fallos=1; continue; }
  [ "$(head -c 4 "$archivo")" = RIFF ] || { echo "$archivo no empieza por RIFF"; fallos=1; }
done <"$salida"
for recurso in 9113811160 12222065 9112780027 1837301451; do
  [ -f "$carpeta/wav/$recurso.wav" ] || { echo "falta $recurso.wav"; fallos=1; }
done

touch "$carpeta/archivo"
"$zevozuv" --sonidos "$carpeta/archivo/wav" >"$salida" 2>"$errores"
estado=$?
[ "$estado" = 1 ] || { echo "carpeta imposible: estado $estado, no 1"; fallos=1; }
[[ "$(cat "$errores")" == carpeta* ]] || { echo "carpeta imposible, stderr:"; cat "$errores"; fallos=1; }
exit $fallos
