#!/usr/bin/env bash
# "--medir", briefly: the adapter line, the header and the first stage's row in their formats,
# then the run is stopped (the whole table takes minutes in this build).
set -u
zevozuv=$1
salida=$(mktemp) errores=$(mktemp)
DETALLE=1 "$zevozuv" --medir >"$salida" 2>"$errores" &
pid=$!
# SDL turns SIGTERM into a quit event that this mode never reads.
trap 'kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$salida" "$errores"' EXIT
for _ in $(seq 1 300); do
    [ "$(wc -l <"$salida")" -ge 3 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
done
cat "$salida"
fallos=0
sed -n 1p "$salida" | grep -Eq '^dibuja: .+$' || { echo "falta la línea del adaptador"; fallos=1; }
cabecera='fase        reglas  letre aplica partic prepar    gui  pinta   total piezas cambia'
[ "$(sed -n 2p "$salida")" = "$cabecera" ] || { echo "la cabecera no es la esperada"; fallos=1; }
fila=$(sed -n 3p "$salida")
# Eight times of at least 6 characters with two decimals (total at least 7), then piezas and cambia.
echo "$fila" | grep -Eq '^espera     ( [ 0-9]{3,}\.[0-9]{2}){7} [ 0-9]{4,}\.[0-9]{2} [ 0-9]{6,} [ 0-9]{6,}   \(espera fase, pinta en procesador [0-9]+\.[0-9]{2}\)$' \
    || { echo "la fila de espera no tiene su forma"; fallos=1; }
read -r _ _ _ _ _ prepar _ _ _ piezas _ <<<"$fila"
[ "$prepar" = "0.00" ] || { echo "la columna prepar no es 0.00"; fallos=1; }
[ "${piezas:-0}" -gt 0 ] 2>/dev/null || { echo "no se dibujó ninguna pieza"; fallos=1; }
if grep -q 'FALLO' "$errores"; then echo "FALLO en la salida de errores:"; fallos=1; fi
[ "$fallos" = 0 ] || cat "$errores"
exit $fallos
