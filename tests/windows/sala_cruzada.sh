#!/usr/bin/env bash
# A room served by one build and played by two clients of the other, both ways round, with the
# checks of the online self-test: sala_cruzada.sh ZEVOZUV_WINDOWS ZEVOZUV_LINUX
set -u
windows=$1 linux=$2
aqui=$(cd "$(dirname "$0")" && pwd)
registro=$(mktemp)
servidor=
trap '[ -n "$servidor" ] && kill "$servidor" 2>/dev/null; rm -f "$registro"' EXIT
fallos=0
vuelta=0
for par in "$windows $linux" "$linux $windows"; do
  read -r sirve juega <<<"$par"
  vuelta=$((vuelta + 1))
  puerto=$((21000 + $$ % 1000 * 2 + vuelta))
  echo "== sirve $(basename "$sirve"), juega $(basename "$juega"), puerto $puerto"
  ZEVOZUV_DEPURAR=1 "$sirve" --servidor "$puerto" >"$registro" 2>&1 &
  servidor=$!
  for _ in $(seq 100); do
    grep -q "^Servidor de Zevozuv en el puerto $puerto (con saltos de fase)" "$registro" && break
    sleep 0.3
  done
  if ! grep -q "^Servidor de Zevozuv en el puerto $puerto" "$registro"; then
    echo "el servidor no arrancó:"; cat "$registro"; fallos=1
  else
    EN_LINEA="127.0.0.1:$puerto" "$aqui/../prueba_red.sh" "$juega" 12 || fallos=1
  fi
  kill "$servidor" 2>/dev/null
  wait "$servidor" 2>/dev/null
  servidor=
  echo "-- registro del servidor:"
  cat "$registro"
  grep -q "^Sala [A-Z2-9]\{4\} creada por Ana" "$registro" || { echo "el servidor no vio la sala"; fallos=1; }
done
exit $fallos
