#!/usr/bin/env bash
# The user's program folder: laid out once, then only the executable and the table of reduced systems
# are replaced; an earlier program folder is carried over; what is no program folder, a missing disk, a
# running program and a folder in the checkout are refused; runs on one folder take turns; every name a
# user types to the run command.
set -uo pipefail
radice=$1
cartella_sh="$radice/scripts/cartella.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
export HOME="$t/casa" XDG_STATE_HOME="$t/stato" # never the user's
export LC_ALL=C
unset CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL ZENTROVA_FSTAB
mkdir -p "$HOME" "$t/home"
falliti=0

controlla() { # description, command...
  local cosa=$1; shift
  if "$@"; then echo "PASS: $cosa"; else echo "FAIL: $cosa"; falliti=$((falliti + 1)); fi
}
uguali() { cmp -s -- "$1" "$2"; }
contiene() { grep -q -- "$2" "$1"; }
# Every name, type, mode, link target and content under a folder: equal before and after means untouched.
istantanea() {
  (cd "$1" && find . -printf '%y %m %s %T@ %p -> %l\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
# An executable as the build links it: an ELF file naming the program's lock file.
eseguibile_elf() { # file version
  { printf '\177ELF\002\001\001'; head -c 200 /dev/zero; printf '.zentrova.lock\0%s\n' "$2"; } > "$1"
  chmod +x "$1"
}

# A program folder as a build makes it; the version is written into each shipped file.
costruita() { # folder version
  rm -rf "$1"; mkdir -p "$1/Archivio" "$1/Impostazioni" "$1/Backup"
  printf '#!/bin/sh\necho %s\n' "$2" > "$1/zentrova"; chmod +x "$1/zentrova"
  echo "immediati $2" > "$1/Impostazioni/Immediati"
  echo "Backup=0 $2" > "$1/Impostazioni/Velmora.ini"
  echo "menu $2" > "$1/Impostazioni/MenuDesigner.ini"
  head -c 1060 /dev/zero | tr '\0' "$2" > "$1/Archivio/Lotto.dat"
  head -c 180 /dev/zero | tr '\0' "$2" > "$1/Archivio/Nazionale.dat"
}

# 1. A new folder is the build's folder, whole.
costruita "$t/build1" 1
bash "$cartella_sh" "$t/build1" "$t/home/Zentrova" >"$t/out"
controlla "new folder laid out whole" diff -r "$t/build1" "$t/home/Zentrova"
controlla "no hidden copy left beside it" test ! -e "$t/home/.Zentrova.nuovo"
controlla "a new folder is said to be NEW" contiene "$t/out" "a NEW program folder was made at $t/home/Zentrova"
controlla "the first of all: no word of a moved one" test "$(grep -c "you moved it" "$t/out")" -eq 0

# 2. What the user did survives an update; the executable and the table are the new build's.
u="$t/home/Zentrova"
echo "Backup=1 utente" > "$u/Impostazioni/Velmora.ini"
echo "menu utente" > "$u/Impostazioni/MenuDesigner.ini"
truncate -s 106 "$u/Archivio/Lotto.dat"
echo "mio" > "$u/mio.ten"
mkdir -p "$u/Backup/Copia1"; echo "copia" > "$u/Backup/Copia1/Lotto.dat"
echo "serie" > "$u/Impostazioni/Serie"
cp -a "$u" "$t/prima"
costruita "$t/build2" 2
bash "$cartella_sh" "$t/build2" "$u" >/dev/null
controlla "update: new executable" uguali "$t/build2/zentrova" "$u/zentrova"
controlla "update: new table of reduced systems" uguali "$t/build2/Impostazioni/Immediati" "$u/Impostazioni/Immediati"
for f in Impostazioni/Velmora.ini Impostazioni/MenuDesigner.ini Impostazioni/Serie Archivio/Lotto.dat \
         Archivio/Nazionale.dat mio.ten Backup/Copia1/Lotto.dat; do
  controlla "update keeps $f" uguali "$t/prima/$f" "$u/$f"
done
controlla "update leaves no hidden copies" test -z "$(find "$u" -name '.*.nuovo')"

# 3. An earlier program folder is carried over into a folder that does not exist yet, then updated.
costruita "$t/vecchia" 3
echo "Backup=1 vecchia" > "$t/vecchia/Impostazioni/Velmora.ini"
echo "vecchio" > "$t/vecchia/sistema.ten"
: > "$t/vecchia/.zentrova.lock"
cp -a "$t/vecchia" "$t/vecchia.copia"
bash "$cartella_sh" --riprendi "$t/vecchia" "$t/altra" >/dev/null
bash "$cartella_sh" "$t/build2" "$t/altra" >/dev/null
controlla "carry-over keeps the settings" contiene "$t/altra/Impostazioni/Velmora.ini" vecchia
controlla "carry-over keeps the archive" uguali "$t/vecchia/Archivio/Lotto.dat" "$t/altra/Archivio/Lotto.dat"
controlla "carry-over keeps the user's files" uguali "$t/vecchia/sistema.ten" "$t/altra/sistema.ten"
controlla "carry-over takes the new executable" uguali "$t/build2/zentrova" "$t/altra/zentrova"
controlla "carry-over leaves the earlier folder as it was" diff -r "$t/vecchia" "$t/vecchia.copia"
controlla "carry-over does not copy the lock" test ! -e "$t/altra/.zentrova.lock"
cp -a "$t/altra" "$t/altra.copia"
bash "$cartella_sh" --riprendi "$t/vecchia" "$t/altra" >/dev/null
controlla "carry-over into an existing folder changes nothing" diff -r "$t/altra" "$t/altra.copia"
bash "$cartella_sh" --riprendi "$t/vecchia" "$t/altra2" >/dev/null
controlla "a folder carried over once is not carried again" test ! -e "$t/altra2"
costruita "$t/vecchia2" 4; : > "$t/vecchia2/.zentrova.lock"; costruita "$t/esistente" 5
bash "$cartella_sh" --riprendi "$t/vecchia2" "$t/esistente" >/dev/null
bash "$cartella_sh" --riprendi "$t/vecchia2" "$t/altra3" >/dev/null
controlla "nor once a program folder was found in its place" test ! -e "$t/altra3"

# 4. A hidden copy left by a killed run is removed by the next run, laying out or updating; a folder of that
#    name that is not such a copy is left alone, and a lay-out does not go through it.
costruita "$t/h2/Zentrova" 1
mkdir -p "$t/h2/.Zentrova.nuovo/copia/Archivio"; echo mezzo > "$t/h2/.Zentrova.nuovo/copia/Archivio/Lotto.dat"
echo "a copy" > "$t/h2/.Zentrova.nuovo/.copia-di-cartella.sh"
bash "$cartella_sh" "$t/build2" "$t/h2/Zentrova" >/dev/null
controlla "an update removes a killed run's copy" test ! -e "$t/h2/.Zentrova.nuovo"
mkdir -p "$t/h2b/.Zentrova.nuovo/copia/Archivio" "$t/h2b/Zentrova"; echo mezzo > "$t/h2b/.Zentrova.nuovo/copia/Archivio/Lotto.dat"
echo "a copy" > "$t/h2b/.Zentrova.nuovo/.copia-di-cartella.sh"
bash "$cartella_sh" "$t/build1" "$t/h2b/Zentrova" >/dev/null
controlla "empty folder laid out, a killed run's copy replaced" diff -r "$t/build1" "$t/h2b/Zentrova"
controlla "nothing left beside it" test "$(ls -A "$t/h2b")" = "$(printf '.Zentrova.lock\nZentrova')"
mkdir -p "$t/h2c/.Zentrova.nuovo/Archivio"; echo mio > "$t/h2c/.Zentrova.nuovo/Archivio/Lotto.dat"
istantanea "$t/h2c/.Zentrova.nuovo" > "$t/prima.lst"
bash "$cartella_sh" "$t/build1" "$t/h2c/Zentrova" >/dev/null 2>"$t/err"
controlla "a lay-out through a folder not ours is refused" test $? -ne 0
controlla "the refusal names it" contiene "$t/err" "$t/h2c/.Zentrova.nuovo is in the way"
controlla "a folder not ours is left as it was" diff "$t/prima.lst" <(istantanea "$t/h2c/.Zentrova.nuovo")

# 5. A folder of the user's that only looks like a program folder (a subfolder named like one of its
#    folders, something named zentrova) is refused by either step and left byte for byte as it was, with
#    nothing made beside it. One that is a program folder by its archive, settings or executable is updated.
refusa() { # description, then what makes the folder
  local cosa=$1; shift
  rm -rf "$t/u5"; mkdir -p "$t/u5/Documenti"
  (cd "$t/u5/Documenti" && echo lettera > lettera.txt && eval "$*")
  istantanea "$t/u5" > "$t/prima.lst"
  bash "$cartella_sh" "$t/build1" "$t/u5/Documenti" >/dev/null 2>"$t/err"
  controlla "$cosa: refused" test $? -eq 1
  bash "$cartella_sh" --riprendi "$t/build1" "$t/u5/Documenti" >/dev/null 2>>"$t/err"
  controlla "$cosa: refused before the build" test $? -eq 1
  controlla "$cosa: the refusal says why" contiene "$t/err" "is not empty and is not a program folder"
  controlla "$cosa: left as it was, nothing beside it" diff "$t/prima.lst" <(istantanea "$t/u5")
}
refusa "a folder of other things" true
refusa "a folder with an Archivio of its own" 'mkdir -p Archivio/Foto && echo foto > Archivio/Foto/a.jpg'
refusa "a folder with an Impostazioni of its own" 'mkdir Impostazioni && echo x > Impostazioni/altro.ini'
refusa "a folder holding a zentrova folder" 'mkdir -p zentrova/src && echo sorgente > zentrova/CMakeLists.txt'
refusa "a folder holding a zentrova note" 'echo appunti > zentrova'
refusa "a folder holding another program as zentrova" 'cp /bin/true zentrova'
refusa "a folder holding a link named zentrova" 'ln -s "$t/build1/zentrova" zentrova'
accetta() { # description, then what makes the folder
  local cosa=$1; shift
  rm -rf "$t/u5"; mkdir -p "$t/u5/P"
  (cd "$t/u5/P" && eval "$*")
  bash "$cartella_sh" "$t/build2" "$t/u5/P" >/dev/null 2>"$t/err"
  controlla "$cosa: a program folder, updated" uguali "$t/build2/zentrova" "$t/u5/P/zentrova"
}
accetta "only the archive" 'mkdir Archivio && echo lotto > Archivio/Lotto.dat'
accetta "only the settings" 'mkdir Impostazioni && echo ini > Impostazioni/Velmora.ini'
accetta "only the program" 'eseguibile_elf zentrova 1'
rm -rf "$t/u5"; mkdir -p "$t/u5/P/Archivio" "$t/u5/P/zentrova"; echo lotto > "$t/u5/P/Archivio/Lotto.dat"
istantanea "$t/u5/P" > "$t/prima.lst"
bash "$cartella_sh" "$t/build2" "$t/u5/P" >/dev/null 2>"$t/err"
controlla "a folder in the program's place: refused" test $? -eq 1
controlla "a folder in the program's place: says so" contiene "$t/err" "zentrova is a folder"
controlla "a folder in the program's place: nothing moved into it" diff "$t/prima.lst" <(istantanea "$t/u5/P")

# 6. Nothing is written through a linked Impostazioni.
costruita "$t/h3" 1
mkdir -p "$t/fuori"; echo "immediati miei" > "$t/fuori/Immediati"
rm -rf "$t/h3/Impostazioni"; ln -s "$t/fuori" "$t/h3/Impostazioni"
bash "$cartella_sh" "$t/build2" "$t/h3" 2>/dev/null
controlla "linked Impostazioni: nothing written through it" contiene "$t/fuori/Immediati" "immediati miei"
controlla "linked Impostazioni: the link stays" test -L "$t/h3/Impostazioni"

# 7. A link whose target is missing (a disk not mounted), as the folder or along its path, is refused
#    naming the target; nothing is made there or at its parents.
while read -r cosa collegamento cartella_data; do
  rm -rf "$t/h4" "$t/disco"; mkdir -p "$t/h4"
  ln -s "$t/disco/giochi" "$t/h4/$collegamento"
  bash "$cartella_sh" "$t/build1" "$t/h4/$cartella_data" >/dev/null 2>"$t/err"
  controlla "$cosa: refused" test $? -eq 1
  controlla "$cosa: the target is named" contiene "$t/err" "link to $t/disco/giochi, which is missing"
  controlla "$cosa: nothing made at the target" test ! -e "$t/disco"
  controlla "$cosa: nothing made beside the link" test "$(ls -A "$t/h4")" = "$collegamento"
done <<'RIGHE'
dangling-folder Zentrova Zentrova
dangling-parent media media/Zentrova
RIGHE

# 8. While a program runs in a folder (it holds the lock on .zentrova.lock), nothing of that folder is
#    replaced and no copy of it is made; a lock file that is a link is neither followed nor made.
costruita "$t/h6" 1; : > "$t/h6/.zentrova.lock"
istantanea "$t/h6" > "$t/prima.lst"
exec 7<"$t/h6/.zentrova.lock"; flock -n 7
bash "$cartella_sh" "$t/build2" "$t/h6" >/dev/null 2>"$t/err"
controlla "running program: update refused" test $? -eq 1
controlla "running program: close it first" contiene "$t/err" "the program is running in $t/h6: close it first"
bash "$cartella_sh" --riprendi "$t/build2" "$t/h6" >/dev/null 2>"$t/err"
controlla "running program: refused before the build" contiene "$t/err" "close it first"
controlla "running program: folder untouched" diff "$t/prima.lst" <(istantanea "$t/h6")
bash "$cartella_sh" --riprendi "$t/h6" "$t/h6copia" >/dev/null 2>"$t/err"
controlla "running program: no carry-over" test $? -eq 1
controlla "running program: carry-over says so" contiene "$t/err" "the program is running in $t/h6: close it first"
controlla "running program: no folder made in its place" test ! -e "$t/h6copia"
controlla "running program: no hidden copy" test ! -e "$t/.h6copia.nuovo"
exec 7<&-
bash "$cartella_sh" "$t/build2" "$t/h6" >/dev/null
controlla "program closed: updated" uguali "$t/build2/zentrova" "$t/h6/zentrova"
costruita "$t/h7" 1; ln -s "$t/altrove/blocco" "$t/h7/.zentrova.lock"
bash "$cartella_sh" "$t/build2" "$t/h7" >/dev/null
controlla "lock file a link: updated" uguali "$t/build2/zentrova" "$t/h7/zentrova"
controlla "lock file a link: not followed" test ! -e "$t/altrove"

# 9. Runs on one folder take turns (a lock beside the folder): the second waits, and two at once leave one
#    whole folder and no hidden copy.
mkdir -p "$t/h8"; exec 6>>"$t/h8/.Zentrova.lock"; flock -n 6
bash "$cartella_sh" "$t/build1" "$t/h8/Zentrova" >/dev/null 2>"$t/err" 6>&- &
attesa=$!
for _ in $(seq 300); do contiene "$t/err" waiting && break; sleep 0.1; done
controlla "a second run says it waits" contiene "$t/err" "another run is working on $t/h8/Zentrova: waiting"
controlla "and makes nothing meanwhile" test ! -e "$t/h8/Zentrova"
exec 6>&-
wait $attesa
controlla "then lays out the folder" diff -r "$t/build1" "$t/h8/Zentrova"
mkdir -p "$t/h9"
for i in 1 2 3 4 5; do
  bash "$cartella_sh" "$t/build1" "$t/h9/Zentrova$i" >/dev/null 2>&1 & p1=$!
  bash "$cartella_sh" "$t/build1" "$t/h9/Zentrova$i" >/dev/null 2>&1 & p2=$!
  wait $p1; e1=$?; wait $p2; e2=$?
  controlla "two runs at once ($i): both succeed" test $e1 -eq 0 -a $e2 -eq 0
  controlla "two runs at once ($i): one whole folder" diff -r "$t/build1" "$t/h9/Zentrova$i"
done
controlla "two runs at once: no hidden copy" test -z "$(find "$t/h9" -name '*.nuovo')"

# 10. The run command refuses a folder inside the checkout before it builds anything.
for dentro in "$radice/build/Zentrova" "$radice/build-prova/Zentrova" "$radice/Zentrova"; do
  bash "$radice/scripts/run.sh" "$dentro" >/dev/null 2>"$t/err"
  codice=$?
  controlla "run.sh refuses $dentro" test $codice -eq 2
  controlla "run.sh says why for $dentro" contiene "$t/err" "inside the source folder"
done
(cd "$radice" && bash scripts/run.sh build-prova/Zentrova >/dev/null 2>"$t/err")
controlla "run.sh refuses a relative folder in the checkout" contiene "$t/err" "inside the source folder"
controlla "run.sh created nothing there" test ! -e "$radice/build-prova"

# 11. The run command in a checkout whose build is stood in for: cmake lays out build/Zentrova again as the
#     real build does (the shipped settings over the user's), xvfb-run only says what it would start.
k="$t/checkout"; mkdir -p "$k/scripts" "$t/bin"
cp "$radice/scripts/run.sh" "$radice/scripts/cartella.sh" "$k/scripts/"
echo 'echo deps >> "$REGISTRO"' > "$k/scripts/deps.sh"
export REGISTRO="$t/registro" # what the stand-ins were asked to do
cat > "$t/bin/cmake" <<'FINE'
#!/bin/sh
echo "cmake $*" >> "$REGISTRO"
[ "$1" = --build ] || exit 0
[ -z "${LENTA:-}" ] || { echo "build starts" >> "$REGISTRO"; sleep "$LENTA"; echo "build ends" >> "$REGISTRO"; }
d=build/Zentrova; mkdir -p $d/Archivio $d/Impostazioni $d/Backup
echo "Backup=0 spedite" > $d/Impostazioni/Velmora.ini
echo "immediati nuovi" > $d/Impostazioni/Immediati
cat > $d/zentrova <<'PROGRAMMA'
#!/bin/sh
# nuova: a while after its start (as a program's start takes), holds the program's lock until the file $TIENI is made
[ -z "${DESCRITTORI:-}" ] || ls -l /proc/$$/fd/ > "$DESCRITTORI"
[ -n "${TIENI:-}" ] || exit 0
sleep 1
cd "$(dirname "$0")" && exec flock -n .zentrova.lock sh -c 'while [ ! -e "$TIENI" ]; do sleep 0.1; done'
PROGRAMMA
chmod +x $d/zentrova
[ -f $d/Archivio/Lotto.dat ] || echo spedito > $d/Archivio/Lotto.dat
FINE
printf '#!/bin/sh\necho "started: $*"\nshift 3\nexec "$@"\n' > "$t/bin/xvfb-run"
chmod +x "$t/bin/cmake" "$t/bin/xvfb-run"
esegui() { # folder where it is typed, then the arguments of run.sh
  local dove=$1; shift
  (cd "$dove" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$t/bin:$PATH" bash "$k/scripts/run.sh" "$@")
}
costruita "$k/build/Zentrova" 3 # where an earlier version ran the program
echo "Backup=1 vecchia" > "$k/build/Zentrova/Impostazioni/Velmora.ini"; : > "$k/build/Zentrova/.zentrova.lock"
mkdir -p "$HOME/Zentrova"
esegui "$t" >"$t/out" 2>&1
controlla "run.sh: an empty folder gets the earlier settings" contiene "$HOME/Zentrova/Impostazioni/Velmora.ini" vecchia
controlla "run.sh: and the earlier archive" uguali "$t/vecchia/Archivio/Lotto.dat" "$HOME/Zentrova/Archivio/Lotto.dat"
controlla "run.sh: and the new executable" contiene "$HOME/Zentrova/zentrova" nuova
controlla "run.sh: says it carried over" contiene "$t/out" "carried over to $HOME/Zentrova"
controlla "run.sh: starts the program there" contiene "$t/out" "started: .* $HOME/Zentrova/zentrova"
esegui "$t" "$t/spostata" >"$t/out" 2>&1
controlla "run.sh: a folder carried over once is not carried again" contiene "$t/spostata/Impostazioni/Velmora.ini" spedite
controlla "run.sh: and the folder made is said to be NEW" contiene "$t/out" "a NEW program folder was made at $t/spostata"
rm -rf "$k/build" # a checkout built by this version: its build folder is no program folder of the user's
mkdir -p "$t/giochi"
esegui "$t/giochi" Dati >"$t/out" 2>&1
controlla "run.sh: a relative folder is where the command is typed" contiene "$t/giochi/Dati/Impostazioni/Velmora.ini" spedite
controlla "run.sh: a new folder is said to be NEW" contiene "$t/out" "a NEW program folder was made at $t/giochi/Dati"
mkdir -p "$t/altri"
esegui "$t/giochi" ../altri/Dati >/dev/null 2>&1
controlla "run.sh: ../ is from where the command is typed" test -f "$t/altri/Dati/zentrova"
controlla "run.sh: nothing beside the checkout" test ! -e "$t/Dati"
mkdir -p "$t/giochi/Documenti/Archivio"
istantanea "$t/giochi/Documenti" > "$t/prima.lst"
esegui "$t/giochi" Documenti >/dev/null 2>"$t/err"
controlla "run.sh: a folder of the user's is refused" contiene "$t/err" "$t/giochi/Documenti is not empty and is not a program folder"
controlla "run.sh: and left as it was" diff "$t/prima.lst" <(istantanea "$t/giochi/Documenti")

# Two run commands at once: one starts the program, the other waits for it and then says it runs.
export TIENI="$t/chiudi"
esegui "$t" >"$t/out1" 2>&1 & r1=$!
esegui "$t" >"$t/out2" 2>&1 & r2=$!
for _ in $(seq 600); do # until one says so, or both have started the program
  grep -qs "close it first" "$t/out1" "$t/out2" && break
  [ "$(cat "$t/out1" "$t/out2" | grep -c started)" -lt 2 ] || break
  sleep 0.1
done
: > "$TIENI"
wait $r1; wait $r2
controlla "two run commands: one starts the program" test "$(cat "$t/out1" "$t/out2" | grep -c started)" -eq 1
controlla "two run commands: the other says it runs" \
  test "$(cat "$t/out1" "$t/out2" | grep -c "the program is running in $HOME/Zentrova: close it first")" -eq 1
unset TIENI

# 12. Every name a user types to the run command and every place it can name: laid out there and started, or
#     refused with the reason before anything is installed or built, with nothing made where it points.
#     A row: what | where it is typed | what is made before | the name as typed (read within double quotes,
#     so a ~ stays as a user quotes it) | exit status | the folder laid out, or - | what must not be there
#     after, or - | what the output says, or -.
export ZENTROVA_FSTAB="$t/fstab"
cat > "$ZENTROVA_FSTAB" <<FSTAB
# /dev/sdc1 $t/commentato ext4 defaults 0 2
UUID=0a1b $t/mnt/usb ext4 noauto,user 0 0
/dev/sdb1 $t/con\\040spazio ext4 noauto 0 0
UUID=2c3d none swap sw 0 0
/dev/vda1 $(findmnt -rno TARGET -T "$t") ext4 defaults 0 1
FSTAB
mkdir -p "$t/n"
while IFS='|' read -r cosa dove prima nome esito fatta assente detto; do
  eval "dove=\"$dove\" nome=\"$nome\" fatta=\"$fatta\" assente=\"$assente\" detto=\"$detto\""
  rm -rf "$k/build"; : > "$REGISTRO"
  (cd "$t" && eval "$prima")
  esegui "$dove" "$nome" >"$t/out" 2>&1
  controlla "$cosa: exit status $esito" test $? -eq "$esito"
  if [ "$fatta" != - ]; then
    controlla "$cosa: laid out at $fatta" test -f "$fatta/Archivio/Lotto.dat" -a -x "$fatta/zentrova"
    controlla "$cosa: started there" contiene "$t/out" "started: .* $fatta/zentrova"
  else
    controlla "$cosa: nothing installed or built" test ! -s "$REGISTRO"
  fi
  [ "$assente" = - ] || controlla "$cosa: nothing at $assente" test ! -e "$assente" -a ! -L "$assente"
  [ "$detto" = - ] || controlla "$cosa: says so" grep -qF -- "$detto" "$t/out"
done <<'RIGHE'
a quoted ~/ is the home|$t/n|:|~/Carte|0|$HOME/Carte|$t/n/~|-
a quoted ~ alone is the home, no program folder|$t/n|:|~|1|-|$t/n/~|$HOME is not empty and is not a program folder
another user's ~ is refused|$t/n|:|~nobody/Carte|2|-|$t/n/~nobody|~nobody/Carte: only your own home is written ~ here
--help prints the usage|$t/n|:|--help|0|-|$k/build|usage: bash scripts/run.sh [FOLDER]
-h prints the usage|$t/n|:|-h|0|-|$t/n/-h|usage: bash scripts/run.sh [FOLDER]
an unknown option is refused|$t/n|:|--cartella|2|-|$t/n/--cartella|--cartella is not an option of the run command
an unknown short option is refused|$t/n|:|-x|2|-|$t/n/-x|A folder whose name begins with - is written ./-x
a name beginning with - written ./|$t/n|:|./-y|0|$t/n/-y|-|-
spaces and accents|$t|mkdir -p "$t/Giochi e lotterie"|Giochi e lotterie/Città|0|$t/Giochi e lotterie/Città|-|-
a trailing slash|$t|:|$t/barra/|0|$t/barra|-|-
through a linked parent|$t|mkdir reale && ln -s reale via|$t/via/Zentrova|0|$t/reale/Zentrova|-|-
under a missing parent (a disk not mounted)|$t|:|$t/media/usb/Zentrova|1|-|$t/media|$t/media/usb, the folder that would hold $t/media/usb/Zentrova, does not exist (a disk not mounted?): nothing was made
a relative name under a missing folder|$t/n|:|nuova/Dati|1|-|$t/n/nuova|$t/n/nuova, the folder that would hold $t/n/nuova/Dati, does not exist
under a mount point not mounted|$t|mkdir -p mnt/usb|$t/mnt/usb/Zentrova|1|-|$t/mnt/usb/Zentrova|$t/mnt/usb/Zentrova is on $t/mnt/usb, where $t/fstab mounts a disk that is not mounted now
a mount point not mounted, itself|$t|:|$t/mnt/usb|1|-|$t/mnt/usb/zentrova|$t/mnt/usb is on $t/mnt/usb, where $t/fstab mounts a disk that is not mounted now
a mount point written with a space|$t|mkdir -p "con spazio"|$t/con spazio/Zentrova|1|-|$t/con spazio/Zentrova|is on $t/con spazio, where
a mount point in a comment is none|$t|mkdir -p commentato|$t/commentato/Zentrova|0|$t/commentato/Zentrova|-|-
another checkout's build/Zentrova|$t|mkdir -p altro/build && : > altro/build/CMakeCache.txt|$t/altro/build/Zentrova|2|-|$t/altro/build/Zentrova|$t/altro/build/Zentrova is inside the build folder $t/altro/build, whose next build resets what is in it
deeper in a build tree|$t|:|$t/altro/build/a/b|2|-|$t/altro/build/a|is inside the build folder $t/altro/build
a build tree itself|$t|:|$t/altro/build|2|-|$t/altro/build/zentrova|is inside the build folder $t/altro/build
a relative name in a build tree|$t/altro/build|:|Zentrova|2|-|$t/altro/build/Zentrova|is inside the build folder $t/altro/build
through a link into a build tree|$t|ln -s altro/build scorciatoia|$t/scorciatoia/Zentrova|2|-|$t/altro/build/Zentrova|is inside the build folder $t/altro/build
a pipe as the folder|$t|mkfifo tubo|$t/tubo|1|-|-|$t/tubo exists and is not a folder: nothing was changed. Move it away, or name another folder
a loop of links as the folder|$t|ln -s anello2 anello1 && ln -s anello1 anello2|$t/anello1|1|-|-|$t/anello1 is a loop of links (it leads to anello2, and following the links never ends): nothing is made there
a loop of links on the path|$t|:|$t/anello2/Zentrova|1|-|-|$t/anello2 is a loop of links
a file at Impostazioni|$t|mkdir -p p1/Archivio && echo l > p1/Archivio/Lotto.dat && echo mio > p1/Impostazioni|$t/p1|1|-|$t/p1/zentrova|$t/p1/Impostazioni is not a folder, where the program's settings folder should be: nothing was changed. Move it away
a pipe at Impostazioni|$t|mkdir -p p2/Archivio && echo l > p2/Archivio/Lotto.dat && mkfifo p2/Impostazioni|$t/p2|1|-|$t/p2/zentrova|$t/p2/Impostazioni is not a folder
a folder at Impostazioni/Immediati|$t|mkdir -p p3/Archivio p3/Impostazioni/Immediati && echo l > p3/Archivio/Lotto.dat|$t/p3|1|-|$t/p3/zentrova|$t/p3/Impostazioni/Immediati is a folder, where the program's table of reduced systems should be: nothing was changed. Move it away first.
a pipe at Impostazioni/Immediati|$t|mkdir -p p4/Archivio p4/Impostazioni && mkfifo p4/Impostazioni/Immediati && echo l > p4/Archivio/Lotto.dat|$t/p4|1|-|$t/p4/zentrova|$t/p4/Impostazioni/Immediati is not a file, where the program's table of reduced systems should be
another checkout not built yet|$t|mkdir -p altro2/scripts && : > altro2/CMakeLists.txt && : > altro2/scripts/cartella.sh|$t/altro2/build/Zentrova|2|-|$t/altro2/build|is inside the source folder $t/altro2
RIGHE
unset ZENTROVA_FSTAB

# 13. A program folder, or the folder a new one goes in, that the run cannot write (another user's, a disk
#     mounted read-only): refused before the build, naming the folder and why, and left as it was. As root
#     the run is made by nobody over root's folders, in a mount namespace where the test's folder is /mnt (its
#     own place may be in a home nobody can enter); otherwise the folders lose their write permission.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  dentro=/mnt; kn=checkout-nobody; cp -a "$k" "$t/$kn"; rm -rf "$t/$kn/build"; chown -R nobody "$t/$kn"
  chmod 755 "$t"; chmod 666 "$REGISTRO"
  altro() { unshare -m bash -c 'mount --bind "$1" /mnt && cd /mnt && shift &&
              exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"' _ "$t" "$@"; }
  sua() { chown nobody "$1"; }
  non_mia() { :; }
elif [ "$(id -u)" -ne 0 ]; then
  dentro=$t; kn=checkout
  altro() { "$@"; }
  sua() { :; }
  non_mia() { chmod a-w "$1"; }
else
  dentro=""
  echo "SKIP: another user's folder (no mount namespace may be made here to run as nobody)"
fi
if [ -n "$dentro" ]; then
  costruita "$t/w/altrui" 1; non_mia "$t/w/altrui"
  costruita "$t/w/impostazioni" 1; sua "$t/w/impostazioni"; non_mia "$t/w/impostazioni/Impostazioni"
  mkdir -p "$t/w/cartella-altrui"; non_mia "$t/w/cartella-altrui"
  chmod -R a+rX "$t/w"
  while IFS='|' read -r cosa nome detto; do
    eval "nome=\"$nome\" detto=\"$detto\""
    istantanea "$t/w" > "$t/prima.lst"; : > "$REGISTRO"
    altro env -u DISPLAY -u WAYLAND_DISPLAY PATH="$dentro/bin:$PATH" REGISTRO="$dentro/registro" \
      bash "$dentro/$kn/scripts/run.sh" "$nome" >"$t/out" 2>&1
    controlla "$cosa: refused" test $? -eq 1
    controlla "$cosa: says which folder and why" grep -qF -- "$detto" "$t/out"
    controlla "$cosa: says what to do" contiene "$t/out" "nothing was changed. Make it writable"
    controlla "$cosa: nothing built" test ! -s "$REGISTRO"
    controlla "$cosa: left as it was" diff "$t/prima.lst" <(istantanea "$t/w")
  done <<'RIGHE'
another user's program folder|$dentro/w/altrui|cannot write in $dentro/w/altrui to update the program there (
an Impostazioni of another user's|$dentro/w/impostazioni|cannot write in $dentro/w/impostazioni/Impostazioni to update the table of reduced systems there (
a new folder in another user's folder|$dentro/w/cartella-altrui/Zentrova|cannot write in $dentro/w/cartella-altrui to lay out $dentro/w/cartella-altrui/Zentrova (
RIGHE
  controlla "another user's folder: the reason is its owner and mode" contiene "$t/out" "may not write in it: it belongs to"
  controlla "another user's folder: nothing made" test ! -e "$t/w/cartella-altrui/Zentrova"
fi
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then spazio=(unshare -m)
elif unshare -rm true 2>/dev/null; then spazio=(unshare -rm)
else spazio=()
fi
if [ ${#spazio[@]} -eq 0 ]; then
  echo "SKIP: a disk mounted read-only (no mount namespace may be made here)"
else
  costruita "$t/sola/Zentrova" 1; mkdir -p "$t/sola2"
  while IFS='|' read -r cosa montata nome; do
    eval "montata=\"$montata\" nome=\"$nome\""
    istantanea "$t/sola" > "$t/prima.lst"; : > "$REGISTRO"
    (cd "$t" && "${spazio[@]}" env -u DISPLAY -u WAYLAND_DISPLAY PATH="$t/bin:$PATH" \
       bash -c 'mount --bind -o ro "$1" "$1" && exec bash "$2" "$3"' _ "$montata" "$k/scripts/run.sh" "$nome") >"$t/out" 2>&1
    controlla "$cosa: refused" test $? -eq 1
    controlla "$cosa: says the disk is read-only" contiene "$t/out" "cannot write in $montata .*(it is on a disk mounted read-only)"
    controlla "$cosa: nothing built" test ! -s "$REGISTRO"
    controlla "$cosa: left as it was" diff "$t/prima.lst" <(istantanea "$t/sola")
  done <<'RIGHE'
a program folder on a read-only disk|$t/sola/Zentrova|$t/sola/Zentrova
a new folder on a read-only disk|$t/sola2|$t/sola2/Nuova
RIGHE
  controlla "a new folder on a read-only disk: not made" test ! -e "$t/sola2/Nuova"
fi

# 14. The build and the tests use every core, or as many as the user sets; a limit that is no number is
#     refused before anything is built.
mkdir -p "$t/core"
while IFS='|' read -r cosa livello atteso; do
  rm -rf "$k/build"; : > "$REGISTRO"
  (export CMAKE_BUILD_PARALLEL_LEVEL="$livello"; [ -n "$livello" ] || unset CMAKE_BUILD_PARALLEL_LEVEL
   esegui "$t" "$t/core/$cosa") >"$t/out" 2>&1
  eval "atteso=\"$atteso\""
  controlla "run.sh, cores $cosa" contiene "$REGISTRO" "^cmake --build build --target zentrova -j $atteso$"
done <<'RIGHE'
unset||$(nproc)
two|2|2
RIGHE
: > "$REGISTRO"
(export CMAKE_BUILD_PARALLEL_LEVEL=due; esegui "$t" "$t/core/due") >"$t/out" 2>&1
controlla "run.sh, cores no number: refused" test $? -eq 2
controlla "run.sh, cores no number: says so" contiene "$t/out" "CMAKE_BUILD_PARALLEL_LEVEL=due is not a number of cores"
controlla "run.sh, cores no number: nothing built or made" test ! -s "$REGISTRO" -a ! -e "$t/core/due"
cp "$radice/scripts/test.sh" "$k/scripts/"; mkdir -p "$k/build-test"
printf '#!/bin/sh\necho "ctest $*" >> "$REGISTRO"\n' > "$t/bin/ctest"; chmod +x "$t/bin/ctest"
: > "$REGISTRO"; (cd "$t" && PATH="$t/bin:$PATH" bash "$k/scripts/test.sh")
controlla "test.sh builds on every core" contiene "$REGISTRO" "^cmake --build build-test -j $(nproc)$"
controlla "test.sh tests on every core" contiene "$REGISTRO" "^ctest .*-j $(nproc)$"
: > "$REGISTRO"; (cd "$t" && CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2 PATH="$t/bin:$PATH" bash "$k/scripts/test.sh")
controlla "test.sh builds on the cores set" contiene "$REGISTRO" "^cmake --build build-test -j 3$"
controlla "test.sh tests on the cores set" contiene "$REGISTRO" "^ctest .*-j 2$"

# 15. Two run commands of one checkout never build at once: a second waits, saying so, and builds nothing
#     meanwhile; the program it starts holds none of the run's locks.
rm -rf "$k/build"; mkdir -p "$k/build"; : > "$REGISTRO"
exec 5>>"$k/build/.costruzione.lock"; flock -n 5
esegui "$t" "$t/dopo" >"$t/out" 2>&1 5>&- & r1=$!
for _ in $(seq 300); do contiene "$t/out" "waiting" && break; sleep 0.1; done
controlla "a second build says it waits" contiene "$t/out" "another run command is building in $k/build: waiting for it to end"
controlla "and builds and makes nothing meanwhile" test ! -s "$REGISTRO" -a ! -e "$t/dopo"
exec 5>&-
wait $r1
controlla "then builds and lays out the folder" test -x "$t/dopo/zentrova"
: > "$REGISTRO"
LENTA=0.5 esegui "$t" "$t/insieme1" >/dev/null 2>&1 & r1=$!
LENTA=0.5 esegui "$t" "$t/insieme2" >/dev/null 2>&1 & r2=$!
wait $r1; wait $r2
controlla "two run commands at once: the builds take turns" \
  test "$(grep "^build" "$REGISTRO" | tr '\n' ' ')" = "build starts build ends build starts build ends "
DESCRITTORI="$t/descrittori" esegui "$t" "$t/dopo" >/dev/null 2>&1
controlla "the program holds none of the run's locks" test -s "$t/descrittori" -a "$(grep -c '\.lock' "$t/descrittori")" -eq 0

# 16. The hint about a moved folder: not at the first lay-out of all; at a NEW folder once a folder was used
#     (recorded in the user's state folder); always when there is no state folder to tell.
export XDG_STATE_HOME="$t/stato16"
esegui "$t" "$t/prima-volta" >"$t/out" 2>&1
controlla "first of all: NEW, no hint" test "$(grep -c "a NEW program folder\|you moved it" "$t/out")" -eq 1
mv "$t/prima-volta" "$t/spostata-altrove"
esegui "$t" "$t/prima-volta" >"$t/out" 2>&1
controlla "after a move: NEW" contiene "$t/out" "a NEW program folder was made at $t/prima-volta"
controlla "after a move: the hint" contiene "$t/out" "if your program folder is elsewhere (you moved it), name it: bash scripts/run.sh FOLDER"
export XDG_STATE_HOME="$t/stato16b"
rm -rf "$k/build"; costruita "$k/build/Zentrova" 6; : > "$k/build/Zentrova/.zentrova.lock"
esegui "$t" "$t/ripresa-prima" >"$t/out" 2>&1
controlla "first of all, carried over: no hint" test "$(grep -c "carried over to\|you moved it" "$t/out")" -eq 1
env -u HOME -u XDG_STATE_HOME bash "$cartella_sh" "$t/build1" "$t/senza-casa" >"$t/out" 2>&1
controlla "no state folder: the hint" contiene "$t/out" "you moved it"
export XDG_STATE_HOME="$t/stato"

# 17. The wait for the program's lock matches its device and inode: a lock on another disk on a file of the
#     same inode number (two fresh memory disks give their files the same numbers) does not end it early.
if [ ${#spazio[@]} -eq 0 ]; then
  echo "SKIP: a lock on another disk (no mount namespace may be made here)"
else
  costruita "$t/attesa" 7
  printf '#!/bin/sh\n: > "$AVVIATO"\nwhile [ ! -e "$FINE" ]; do sleep 0.1; done\n' > "$t/attesa/zentrova"
  mkdir -p "$t/d1" "$t/d2"
  "${spazio[@]}" env DISPLAY=:95 AVVIATO="$t/avviato" FINE="$t/fine" bash -c '
    mount -t tmpfs uno "$1/d1" && mount -t tmpfs due "$1/d2" || exit 3
    mkdir "$1/d1/P" "$1/d2/X" && : > "$1/d1/P/.zentrova.lock" && : > "$1/d2/X/f"
    [ "$(stat -c %i "$1/d1/P/.zentrova.lock")" = "$(stat -c %i "$1/d2/X/f")" ] || exit 4
    mkdir "$1/d1/P/Archivio" && echo lotto > "$1/d1/P/Archivio/Lotto.dat"
    flock "$1/d2/X/f" sh -c "while [ ! -e \"\$FINE\" ]; do sleep 0.1; done" &
    bash "$2" --avvia "$1/attesa" "$1/d1/P" &
    for _ in $(seq 300); do [ -e "$AVVIATO" ] && break; sleep 0.1; done
    sleep 2
    if flock -n "$1/d1/.P.lock" true; then echo ended-early; else echo held; fi
    : > "$FINE"; wait' _ "$t" "$cartella_sh" >"$t/out" 2>&1
  case $? in
    3|4) echo "SKIP: a lock on another disk (two memory disks with equal inode numbers cannot be made here)" ;;
    *) controlla "a lock on another disk: the run still waits for the program's" test "$(tail -n 1 "$t/out")" = held ;;
  esac
fi

echo "$falliti failed"
[ $falliti -eq 0 ]
