#!/usr/bin/env bash
# Runs one test with a home and configuration folders of its own, removed afterwards: nothing a test or a
# Qt dialog writes (file-picker history, Qt's test-mode folders) lands in the home of whoever runs the tests.
#
#   bash tests/scripts/casa_temporanea.sh PROGRAM [ARGUMENTS...]
#
# The home goes when the test ends and when this script is stopped (TERM, INT, HUP: the test is ended first).
# ctest's time-out kills this script and the test outright, when nothing can run: so every start also removes
# the homes left by scripts no longer running. Only folders of this user holding this script's marker are
# removed, and only when the processes the marker names (this script and its test, each by id, start time
# and process namespace) are all gone.
set -uo pipefail
tmp=${TMPDIR:-/tmp}
segno=.casa-temporanea

# The start time tells a process from a later one given the same id; a killed process not yet waited on
# (a zombie) is gone.
avvio_di() { # process id
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  s=${s##*) }
  read -r -a s <<<"$s"
  case ${s[0]} in Z | X) return 1 ;; esac
  echo "${s[19]}"
}
spazio=$(readlink /proc/self/ns/pid) && avvio=$(avvio_di $$) || spazio=""
# A home is in use while a process its marker names runs, or when it names another namespace's processes
# (their ids are not ours to read), or while the marker is still being written.
in_uso() { # marker
  local pid avvio suo righe=0
  while read -r pid avvio suo; do
    righe=$((righe + 1))
    [ "$suo" = "$spazio" ] && [ "$(avvio_di "$pid")" != "$avvio" ] || return 0
  done <"$1"
  [ $righe -eq 0 ]
}
if [ -n "$spazio" ]; then
  for vecchia in "$tmp"/zentrova-casa.*; do
    [ -d "$vecchia" ] && [ ! -L "$vecchia" ] && [ -O "$vecchia" ] && [ -f "$vecchia/$segno" ] || continue
    in_uso "$vecchia/$segno" || rm -rf -- "$vecchia" 2>/dev/null
  done
fi

casa=$(mktemp -d "$tmp/zentrova-casa.XXXXXX") || exit 1
trap 'rm -rf -- "$casa"' EXIT
figlio=""
ferma() { # exit status
  if [ -n "$figlio" ]; then
    kill -TERM "$figlio" 2>/dev/null
    wait "$figlio"
  fi
  exit "$1"
}
trap 'ferma 143' TERM
trap 'ferma 130' INT
trap 'ferma 129' HUP
[ -z "$spazio" ] || echo "$$ $avvio $spazio" >"$casa/$segno"
mkdir -p "$casa/home" "$casa/config" "$casa/cache" "$casa/data" "$casa/state" "$casa/runtime"
chmod 700 "$casa/runtime"
export HOME="$casa/home" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache" \
       XDG_DATA_HOME="$casa/data" XDG_STATE_HOME="$casa/state" XDG_RUNTIME_DIR="$casa/runtime"
"$@" &
figlio=$!
[ -z "$spazio" ] || echo "$figlio $(avvio_di "$figlio") $spazio" >>"$casa/$segno"
wait "$figlio"
esito=$?
exit $esito
