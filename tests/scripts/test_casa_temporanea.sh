#!/usr/bin/env bash
# The tests' temporary homes: each test gets one, and it goes however the test ends: by itself, stopped by a
# signal, or killed with the script by ctest's time-out (then the next start removes it). Nothing else in
# the temporary folder is removed.
set -uo pipefail
radice=$1
casa_sh="$radice/tests/scripts/casa_temporanea.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
export TMPDIR="$t/tmp" LC_ALL=C
mkdir -p "$TMPDIR"
falliti=0

controlla() { # description, command...
  local cosa=$1; shift
  if "$@"; then echo "PASS: $cosa"; else echo "FAIL: $cosa"; falliti=$((falliti + 1)); fi
}
case_rimaste() { (shopt -s nullglob; echo "$TMPDIR"/zentrova-casa.*); }
avvio_di() { # process id: its start time, as /proc gives it
  local s
  s=$(cat "/proc/$1/stat") && s=${s##*) } && read -r -a s <<<"$s" && echo "${s[19]}"
}
spazio=$(readlink /proc/self/ns/pid)
attendi_file() { for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.1; done; return 1; }
finito() { # process id: gone, or a zombie nobody has reaped yet (SIGKILL is delivered at once but not waited on)
  local s
  for _ in $(seq 100); do
    s=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    s=${s##*) }
    [ "${s%% *}" != Z ] || return 0
    sleep 0.1
  done
  return 1
}

# 1. A test runs with every home folder inside its own, passes its exit status on, and its home goes.
for esito in 0 3; do
  bash "$casa_sh" sh -c 'echo "$HOME $XDG_CONFIG_HOME $XDG_CACHE_HOME $XDG_DATA_HOME $XDG_STATE_HOME $XDG_RUNTIME_DIR" > "$1"; exit "$2"' \
    sh "$t/cartelle" "$esito"
  controlla "exit status $esito passed on" test $? -eq "$esito"
  read -r casa altre < "$t/cartelle"
  casa=${casa%/home}
  controlla "exit status $esito: every folder in the test's home" \
    test "$altre" = "$casa/config $casa/cache $casa/data $casa/state $casa/runtime"
  controlla "exit status $esito: the home is gone" test -z "$(case_rimaste)"
done

# 2. Stopped by a signal (a runner's time-out, Ctrl-C, a closed terminal): the test is ended, the home goes.
#    The script is started with INT as a terminal's foreground command has it (a background job's is ignored).
while read -r segnale atteso; do
  rm -f "$t/pid"
  env --default-signal=INT bash "$casa_sh" sh -c 'echo $$ > "$1"; exec sleep 300' sh "$t/pid" & involucro=$!
  attendi_file "$t/pid"
  kill -"$segnale" "$involucro"
  wait "$involucro"
  controlla "$segnale: exit status $atteso" test $? -eq "$atteso"
  controlla "$segnale: the test is ended" finito "$(cat "$t/pid")"
  controlla "$segnale: the home is gone" test -z "$(case_rimaste)"
done <<'RIGHE'
TERM 143
INT 130
HUP 129
RIGHE

# 3. ctest's time-out kills the script and the test outright: nothing of it runs after, and the next start
#    removes the home it left. The time-out leaves a loaded machine the time to start the test first.
mkdir -p "$t/p"
cat > "$t/p/CMakeLists.txt" <<FINE
cmake_minimum_required(VERSION 3.16)
project(p NONE)
enable_testing()
add_test(NAME dorme COMMAND bash "$casa_sh" sh -c "echo \\\$\\\$ > '$t/pid'; exec sleep 300")
set_tests_properties(dorme PROPERTIES TIMEOUT 5)
FINE
rm -f "$t/pid"
cmake -S "$t/p" -B "$t/p/b" >/dev/null && (cd "$t/p/b" && ctest >"$t/ctest.out" 2>&1)
controlla "time-out: ctest ends the test by its time-out" grep -q "dorme .*Timeout" "$t/ctest.out"
controlla "time-out: the test had started" test -s "$t/pid"
controlla "time-out: the test is ended" finito "$(cat "$t/pid" 2>/dev/null || echo 0)"
bash "$casa_sh" true
controlla "time-out: the next start removes the home left" test -z "$(case_rimaste)"

# 4. The next start removes only this user's homes with the marker whose processes are all gone; a home in
#    use, anything else of the name and a link are left alone.
mkdir -p "$t/altrove"
sh -c 'exit 0' & morto=$!; wait $morto
casa_finta() { # name, then the marker's lines
  local d="$TMPDIR/zentrova-casa.$1"; shift
  mkdir -p "$d/home"; printf '%s\n' "$@" > "$d/.casa-temporanea"
}
casa_finta morta "$morto 123 $spazio"
casa_finta riusata "$$ 1 $spazio"
casa_finta orfana "$morto 123 $spazio" "$$ $(avvio_di $$) $spazio"
casa_finta altro-spazio "$morto 123 pid:[1]"
casa_finta vuota
mkdir -p "$TMPDIR/zentrova-casa.senza-segno/home"
mkdir -p "$t/altrove/zentrova-casa.x"; printf '%s\n' "$morto 123 $spazio" > "$t/altrove/zentrova-casa.x/.casa-temporanea"
ln -s "$t/altrove/zentrova-casa.x" "$TMPDIR/zentrova-casa.collegamento"
if [ "$(id -u)" -eq 0 ]; then
  casa_finta altrui "$morto 123 $spazio"; chown -R nobody "$TMPDIR/zentrova-casa.altrui"
fi
rm -f "$t/pid"
bash "$casa_sh" sh -c 'echo $$ > "$1"; while [ ! -e "$2" ]; do sleep 0.1; done' sh "$t/pid" "$t/fine" & in_corso=$!
attendi_file "$t/pid"
bash "$casa_sh" true
while IFS='|' read -r cosa nome resta; do
  if [ "$nome" = altrui ] && [ "$(id -u)" -ne 0 ]; then continue; fi
  if [ "$resta" = si ]; then
    controlla "$cosa: left" test -e "$TMPDIR/zentrova-casa.$nome"
  else
    controlla "$cosa: removed" test ! -e "$TMPDIR/zentrova-casa.$nome"
  fi
done <<'RIGHE'
a dead script's home|morta|no
a home whose process id was given again|riusata|no
a home whose script is gone but whose test runs|orfana|si
a home of another process namespace|altro-spazio|si
a home whose marker is being written|vuota|si
a folder without the marker|senza-segno|si
a link|collegamento|si
another user's home|altrui|si
RIGHE
controlla "a link: its target left" test -f "$t/altrove/zentrova-casa.x/.casa-temporanea"
controlla "a running test's home: left" test "$(grep -l "^$in_corso " "$TMPDIR"/zentrova-casa.*/.casa-temporanea 2>/dev/null | wc -l)" -eq 1
: > "$t/fine"; wait $in_corso

echo "$falliti failed"
[ $falliti -eq 0 ]
