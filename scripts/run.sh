#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program from the user's program folder
# (~/Zentrova, or the folder named as the argument), which no build, update or clean touches:
#
#   bash scripts/run.sh [FOLDER]
#
# The first run lays the folder out (carrying over the data of an earlier build/Zentrova); later runs
# replace only the executable and the table of reduced systems.
set -euo pipefail
cd "$(dirname "$0")/.."
radice=$(pwd -P)

if [ $# -gt 1 ]; then
  echo "usage: bash scripts/run.sh [FOLDER]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  cartella=$(realpath -m -- "$1")
else
  [ -n "${HOME:-}" ] || { echo "Zentrova: HOME is not set: name the program folder (bash scripts/run.sh FOLDER)." >&2; exit 2; }
  cartella=$(realpath -m -- "$HOME/Zentrova")
fi
# Inside the checkout a build, a clean or git would own it.
case "$cartella/" in
  "$radice"/*)
    echo "Zentrova: $cartella is inside the source folder $radice, where builds and cleans work:" \
         "name a folder outside it (bash scripts/run.sh FOLDER)." >&2
    exit 2 ;;
esac

bash scripts/deps.sh

# An earlier version ran the program inside the build folder: its data is carried over before the build
# lays that folder out again.
if [ ! -e "$cartella" ] && [ -d build/Zentrova ]; then
  bash scripts/cartella.sh --riprendi build/Zentrova "$cartella"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=OFF
cmake --build build --target zentrova -j "$(nproc)"
bash scripts/cartella.sh build/Zentrova "$cartella"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$cartella/zentrova"
fi
exec "$cartella/zentrova"
