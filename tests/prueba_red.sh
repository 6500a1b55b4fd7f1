#!/usr/bin/env bash
# "--prueba-red N": status 0, every check "bien " and every check the run reaches present,
# the room and measurement lines, "0 fallas" last, no "FALLO" on stderr.
set -u
zevozuv=$1 segundos=$2
salida=$(mktemp) errores=$(mktemp)
trap 'rm -f "$salida" "$errores"' EXIT
"$zevozuv" --prueba-red "$segundos" >"$salida" 2>"$errores"
estado=$?
cat "$salida"
fallos=0
[ "$estado" = 0 ] || { echo "estado $estado, no 0"; fallos=1; }
grep -Eq '^sala [A-Z2-9]{4}: el mundo pesa [0-9]+ KB, llegó en [0-9.]+(s|ms|µs|ns)$' "$salida" \
    || { echo "falta la línea de la sala"; fallos=1; }
grep -Eq '^medida: el cliente A recibió [0-9]+ KB en [0-9]+ s de juego: [0-9]+ KB/s de bajada$' "$salida" \
    || { echo "falta la línea de la medida"; fallos=1; }
grep -Eq '^ +[0-9]+ s  [a-z]+ / [a-z]+  unidades ' "$salida" || { echo "faltan las líneas de fase"; fallos=1; }
comprobaciones=("los dos se ven" "cada quien en una nave" "los dos se sentaron" "ven la misma fase"
                "la misma hora del servidor" "sin fallos en los clientes (0)")
# From 13.4 s on the run reaches the vehicles' check.
if awk "BEGIN { exit !($segundos * 60 > 800) }"; then
    comprobaciones+=("cada quien maneja su vehículo en los tanques")
fi
# From 55 s on it reaches the duel: the leader walks and the other client sees it.
if awk "BEGIN { exit !($segundos * 60 > 3300) }"; then
    comprobaciones+=("el líder camina en el duelo")
    grep -Eq '^bien  el otro lo ve caminar: -?[0-9]+,-?[0-9]+ → -?[0-9]+,-?[0-9]+$' "$salida" \
        || { echo "falta \"bien  el otro lo ve caminar\""; fallos=1; }
fi
for c in "${comprobaciones[@]}"; do
    grep -Fxq "bien  $c" "$salida" || { echo "falta \"bien  $c\""; fallos=1; }
done
if grep -q '^FALLA' "$salida"; then echo "hay comprobaciones que fallan"; fallos=1; fi
[ "$(tail -n1 "$salida")" = "0 fallas" ] || { echo "la última línea no es \"0 fallas\""; fallos=1; }
if grep -q 'FALLO' "$errores"; then echo "FALLO en la salida de errores:"; cat "$errores"; fallos=1; fi
exit $fallos
