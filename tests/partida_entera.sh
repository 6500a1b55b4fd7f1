#!/usr/bin/env bash
# "--prueba N" long enough for a whole match: the phases come in their order, from the first
# "espera" through the fight and "fin" to the next match's "espera"; "0 fallos", status 0.
set -u
zevozuv=$1 segundos=$2
salida=$(mktemp) errores=$(mktemp)
trap 'rm -f "$salida" "$errores"' EXIT
"$zevozuv" --prueba "$segundos" >"$salida" 2>"$errores"
estado=$?
cat "$salida"
fallos=0
[ "$estado" = 0 ] || { echo "estado $estado, no 0"; fallos=1; }
# Each phase line names the phase that was running; repeated names are one phase.
fases=$(sed -nE 's/^ +[0-9]+ s  ([a-z]+) +[0-9].*/\1/p' "$salida" | uniq | tr '\n' ' ')
echo "fases: $fases"
case "$fases" in
    "espera tanques zords fusion robots fin espera "*) ;;
    *) echo "las fases no van en orden hasta la siguiente espera"; fallos=1 ;;
esac
[ "$(tail -n1 "$salida")" = "0 fallos" ] || { echo "la última línea no es \"0 fallos\""; fallos=1; }
if grep -q 'FALLO' "$errores"; then echo "FALLO en la salida de errores:"; cat "$errores"; fallos=1; fi
exit $fallos
