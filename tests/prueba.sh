#!/usr/bin/env bash
# "--prueba N": its start-up line, its phase lines, "0 fallos", status 0, no "FALLO" on stderr.
set -u
zevozuv=$1 segundos=$2
salida=$(mktemp) errores=$(mktemp)
trap 'rm -f "$salida" "$errores"' EXIT
"$zevozuv" --prueba "$segundos" >"$salida" 2>"$errores"
estado=$?
cat "$salida"
fallos=0
[ "$estado" = 0 ] || { echo "estado $estado, no 0"; fallos=1; }
head -n1 "$salida" | grep -Eq '^arranque: [0-9.]+(s|ms|µs|ns)$' || { echo "falta la línea de arranque"; fallos=1; }
grep -Eq '^ +0 s   {8} [0-9]+\.[0-9]{2} ms por cuadro \(peor [0-9]+\.[0-9]\), [0-9]+ piezas movidas$' "$salida" \
    || { echo "falta la primera línea de fase"; fallos=1; }
[ "$(tail -n1 "$salida")" = "0 fallos" ] || { echo "la última línea no es \"0 fallos\""; fallos=1; }
if grep -q 'FALLO' "$errores"; then echo "FALLO en la salida de errores:"; cat "$errores"; fallos=1; fi
exit $fallos
