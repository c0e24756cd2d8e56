#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program from the user's program folder
# (~/Zentrova, or the folder named as the argument), which no build, update or clean touches:
#
#   bash scripts/run.sh [FOLDER]
#
# The first run lays the folder out (carrying over the data of an earlier build/Zentrova); later runs
# replace only the executable and the table of reduced systems. See scripts/cartella.sh for what is refused.
set -euo pipefail
# A relative FOLDER is where the command is typed, so it is made absolute before moving to the checkout.
if [ $# -gt 1 ] || { [ $# -eq 1 ] && [ -z "$1" ]; }; then
  echo "usage: bash scripts/run.sh [FOLDER]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  percorso=$1
  [ "${percorso#/}" != "$percorso" ] || percorso="$PWD/$percorso"
else
  [ -n "${HOME:-}" ] || { echo "Zentrova: HOME is not set: name the program folder (bash scripts/run.sh FOLDER)." >&2; exit 2; }
  percorso="$HOME/Zentrova"
fi
cd "$(dirname "$0")/.."
radice=$(pwd -P)
cartella=$(realpath -m -- "$percorso")
# Inside the checkout a build, a clean or git would own it.
case "$cartella/" in
  "$radice"/*)
    echo "Zentrova: $cartella is inside the source folder $radice, where builds and cleans work:" \
         "name a folder outside it (bash scripts/run.sh FOLDER)." >&2
    exit 2 ;;
esac

# The folder is checked before anything is installed or built. An earlier version ran the program inside the
# build folder: its data is carried over into a missing or empty folder before any build step can reset it.
bash scripts/cartella.sh --riprendi build/Zentrova "$percorso"

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=OFF
cmake --build build --target zentrova -j "$(nproc)"
# Updates the folder and starts the program there.
exec bash scripts/cartella.sh --avvia build/Zentrova "$percorso"
