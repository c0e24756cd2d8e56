#!/usr/bin/env bash
# Lays out the user's program folder from a program folder the build made, or brings an existing one up to date.
#
#   bash scripts/cartella.sh [--riprendi] SOURCE FOLDER
#
# A FOLDER that does not exist (or is empty) gets a whole copy of SOURCE: the build's folder, or a program
# folder of an earlier version whose archive, settings and files are carried over. The copy is made under a
# hidden name beside FOLDER and renamed into place only when complete, so a cut-short run leaves no half folder.
# Every run then replaces only what the program ships: the executable and the table of reduced systems.
# The archive, the settings and whatever else is in FOLDER are the user's and are never touched.
# --riprendi only carries SOURCE over into a FOLDER that does not exist yet, replacing nothing.
set -euo pipefail

riprendi=0
if [ "${1:-}" = --riprendi ]; then
  riprendi=1
  shift
fi
if [ $# -ne 2 ]; then
  echo "usage: $0 [--riprendi] SOURCE FOLDER" >&2
  exit 2
fi
sorgente=$(realpath -e -- "$1")
cartella=$(realpath -m -- "$2")
nome=$(basename -- "$cartella")
genitore=$(dirname -- "$cartella")

ferma() {
  echo "Zentrova: $*" >&2
  exit 1
}

# A folder counts as a program folder when it holds what only a program folder holds.
cartella_del_programma() {
  [ -e "$1/zentrova" ] || [ -e "$1/Archivio" ] || [ -e "$1/Impostazioni" ]
}

# Replaces one shipped file: copied under a hidden name beside it, then renamed over it, so a running copy
# keeps its executable and a cut-short copy never stands in the file's place.
sostituisci() {
  local da=$1 a=$2
  local tmp
  tmp="$(dirname -- "$a")/.$(basename -- "$a").nuovo"
  cp -p -- "$da" "$tmp"
  mv -f -- "$tmp" "$a"
}

if [ -e "$cartella" ] && [ ! -d "$cartella" ]; then
  ferma "$cartella exists and is not a folder."
fi
if [ -d "$cartella" ] && [ -n "$(ls -A -- "$cartella")" ] && ! cartella_del_programma "$cartella"; then
  ferma "$cartella is not empty and is not a program folder: name a new folder or an existing program folder."
fi

if [ ! -d "$cartella" ] || [ -z "$(ls -A -- "$cartella")" ]; then
  mkdir -p -- "$genitore"
  nuova="$genitore/.$nome.nuovo"
  rm -rf -- "$nuova" # what a cut-short lay-out left: never the user's folder, which has another name
  cp -a -- "$sorgente" "$nuova"
  rm -f -- "$nuova/.zentrova.lock"
  if [ -d "$cartella" ]; then
    rmdir -- "$cartella"
  fi
  mv -T -- "$nuova" "$cartella"
  echo "Zentrova: program folder laid out at $cartella (from $sorgente)."
fi

[ $riprendi -eq 0 ] || exit 0

# The executable and the table of reduced systems are the program's; nothing else is replaced.
[ -x "$sorgente/zentrova" ] || ferma "$sorgente holds no program (zentrova): build it first."
sostituisci "$sorgente/zentrova" "$cartella/zentrova"
if [ -L "$cartella/Impostazioni" ]; then
  echo "Zentrova: $cartella/Impostazioni is a link: the table of reduced systems is not written through it." >&2
elif [ -f "$sorgente/Impostazioni/Immediati" ]; then
  mkdir -p -- "$cartella/Impostazioni"
  if ! cmp -s -- "$sorgente/Impostazioni/Immediati" "$cartella/Impostazioni/Immediati"; then
    sostituisci "$sorgente/Impostazioni/Immediati" "$cartella/Impostazioni/Immediati"
  fi
fi
