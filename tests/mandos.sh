#!/usr/bin/env bash
# "--mandos" with no gamepad: three lines on stderr, the prompt on stdout, 20 s, status 0.
set -u
zevozuv=$1
salida=$(mktemp) errores=$(mktemp)
trap 'rm -f "$salida" "$errores"' EXIT
inicio=$(date +%s)
"$zevozuv" --mandos >"$salida" 2>"$errores"
estado=$?
dura=$(( $(date +%s) - inicio ))
esperado_err=$'No hay ningún mando que el sistema reconozca como mando de juego.\nSi está conectado, el sistema no le puso controlador: cámbialo a modo PC o Xbox (XInput) y vuelve a conectarlo.\nPara ver qué ve el sistema: grep -B1 -A4 -i \'controller\\|gamepad\\|joystick\' /proc/bus/input/devices'
fallos=0
[ "$estado" = 0 ] || { echo "estado $estado, no 0"; fallos=1; }
[ "$(cat "$errores")" = "$esperado_err" ] || { echo "stderr distinto:"; cat "$errores"; fallos=1; }
[ "$(cat "$salida")" = "Mueve las palancas y aprieta botones (20 s; las teclas no cuentan)…" ] || { echo "stdout distinto:"; cat "$salida"; fallos=1; }
{ [ "$dura" -ge 19 ] && [ "$dura" -le 25 ]; } || { echo "duró $dura s, no 20"; fallos=1; }
exit $fallos
