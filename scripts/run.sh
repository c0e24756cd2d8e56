#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program from the user's program folder
# (~/Zentrova, or the folder named as the argument), which no build, update or clean touches:
#
#   bash scripts/run.sh [FOLDER]
#
# The first run lays the folder out (carrying over the data of an earlier build/Zentrova); later runs
# replace only the executable and the table of reduced systems. See scripts/cartella.sh for what is refused.
set -euo pipefail

uso() {
  cat <<'FINE'
usage: bash scripts/run.sh [FOLDER]
Installs what is missing, builds in Release and starts the program from its program folder: FOLDER, or
~/Zentrova when none is named. A relative FOLDER is taken from the current folder; a folder whose name
begins with - is written ./-NAME. The build uses every core: CMAKE_BUILD_PARALLEL_LEVEL=N limits it to N.
FINE
}
rifiuta() {
  echo "Zentrova: $*" >&2
  exit 2
}

if [ $# -gt 1 ] || { [ $# -eq 1 ] && [ -z "$1" ]; }; then
  uso >&2
  exit 2
fi
# The name is taken as typed: options first, then a ~ the shell left alone (quoted), then a relative name,
# which is where the command is typed, so it is made absolute before moving to the checkout.
percorso=${1-'~/Zentrova'}
case $percorso in
  -h | --help)
    uso
    exit 0 ;;
  -*)
    rifiuta "$percorso is not an option of the run command (it knows only --help and -h): nothing was done." \
            "A folder whose name begins with - is written ./$percorso." ;;
  '~' | '~/'*)
    [ -n "${HOME:-}" ] || rifiuta "HOME is not set: name the program folder in full (bash scripts/run.sh FOLDER)."
    percorso=$HOME${percorso#'~'} ;;
  '~'*)
    rifiuta "$percorso: only your own home is written ~ here: write the folder in full" \
            "(bash scripts/run.sh /home/NAME/FOLDER)." ;;
esac
[ "${percorso#/}" != "$percorso" ] || percorso="$PWD/$percorso"

livello=${CMAKE_BUILD_PARALLEL_LEVEL:-}
if [ -z "$livello" ]; then
  livello=$(nproc)
elif ! [[ $livello =~ ^[1-9][0-9]*$ ]]; then
  rifiuta "CMAKE_BUILD_PARALLEL_LEVEL=$livello is not a number of cores: set it to a whole number such as 2," \
          "or unset it to build on every core."
fi

cd "$(dirname "$0")/.."
radice=$(pwd -P)
cartella=$(realpath -m -- "$percorso")
# Inside a checkout of the source (this one or another) a build, a clean or git would own the folder;
# inside any build tree (a CMakeCache.txt in the folder or above it) the next build resets what is there.
cartelle_sopra() { # every folder from the given one up to /
  local d=$1
  while :; do
    echo "$d"
    [ "$d" != / ] || return 0
    d=${d%/*}
    d=${d:-/}
  done
}
while IFS= read -r d; do
  if [ "$d" = "$radice" ] || { [ -f "$d/CMakeLists.txt" ] && [ -f "$d/scripts/cartella.sh" ]; }; then
    rifiuta "$cartella is inside the source folder $d, where builds and cleans work:" \
            "name a folder outside it (bash scripts/run.sh FOLDER)."
  fi
done < <(cartelle_sopra "$cartella")
while IFS= read -r d; do
  if [ -f "$d/CMakeCache.txt" ]; then
    rifiuta "$cartella is inside the build folder $d, whose next build resets what is in it:" \
            "name a folder outside every build folder (bash scripts/run.sh FOLDER)."
  fi
done < <(cartelle_sopra "$cartella")

# One run command of this checkout at a time builds: a second waits here. The lock is held through the
# copy of the new program into the folder and is let go once the program runs (scripts/cartella.sh).
mkdir -p build
{ exec {costruzione}>>build/.costruzione.lock; } 2>/dev/null ||
  rifiuta "cannot write in $radice/build, where the program is built: make it writable, then run again."
if ! flock -n "$costruzione"; then
  echo "Zentrova: another run command is building in $radice/build: waiting for it to end..." >&2
  flock "$costruzione"
fi

# The folder is checked before anything is installed or built. An earlier version ran the program inside the
# build folder: its data is carried over into a missing or empty folder before any build step can reset it.
bash scripts/cartella.sh --riprendi build/Zentrova "$percorso"

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=OFF
cmake --build build --target zentrova -j "$livello"
# Updates the folder and starts the program there.
exec bash scripts/cartella.sh --avvia build/Zentrova "$percorso"
