#!/usr/bin/env bash
# The user's program folder: laid out once, then only the executable and the table of reduced systems
# are replaced; an earlier program folder is carried over; the run command refuses a folder in the checkout.
set -uo pipefail
radice=$1
cartella_sh="$radice/scripts/cartella.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
falliti=0

controlla() { # description, command...
  local cosa=$1; shift
  if "$@"; then echo "PASS: $cosa"; else echo "FAIL: $cosa"; falliti=$((falliti + 1)); fi
}
uguali() { cmp -s -- "$1" "$2"; }
contiene() { grep -q -- "$2" "$1"; }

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
bash "$cartella_sh" "$t/build1" "$t/home/Zentrova" >/dev/null
controlla "new folder laid out whole" diff -r "$t/build1" "$t/home/Zentrova"
controlla "no hidden copy left beside it" test ! -e "$t/home/.Zentrova.nuovo"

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

# 4. A cut-short lay-out: its hidden copy is made again, an empty folder is laid out.
mkdir -p "$t/h2/.Zentrova.nuovo/Archivio"; echo mezzo > "$t/h2/.Zentrova.nuovo/Archivio/Lotto.dat"
mkdir -p "$t/h2/Zentrova"
bash "$cartella_sh" "$t/build1" "$t/h2/Zentrova" >/dev/null
controlla "empty folder laid out, a cut-short copy replaced" diff -r "$t/build1" "$t/h2/Zentrova"

# 5. A folder of other things is refused and left alone.
mkdir -p "$t/documenti"; echo lettera > "$t/documenti/lettera.txt"
bash "$cartella_sh" "$t/build1" "$t/documenti" 2>"$t/err"
controlla "a folder of other things is refused" test $? -ne 0
controlla "the refusal says why" contiene "$t/err" "not a program folder"
controlla "the refused folder is untouched" test "$(ls -A "$t/documenti")" = lettera.txt

# 6. Nothing is written through a linked Impostazioni.
costruita "$t/h3" 1
mkdir -p "$t/fuori"; echo "immediati miei" > "$t/fuori/Immediati"
rm -rf "$t/h3/Impostazioni"; ln -s "$t/fuori" "$t/h3/Impostazioni"
bash "$cartella_sh" "$t/build2" "$t/h3" 2>/dev/null
controlla "linked Impostazioni: nothing written through it" contiene "$t/fuori/Immediati" "immediati miei"
controlla "linked Impostazioni: the link stays" test -L "$t/h3/Impostazioni"

# 7. The run command refuses a folder inside the checkout before it builds anything.
for dentro in "$radice/build/Zentrova" "$radice/build-prova/Zentrova" "$radice/Zentrova"; do
  bash "$radice/scripts/run.sh" "$dentro" >/dev/null 2>"$t/err"
  codice=$?
  controlla "run.sh refuses $dentro" test $codice -eq 2
  controlla "run.sh says why for $dentro" contiene "$t/err" "inside the source folder"
done
controlla "run.sh created nothing there" test ! -e "$radice/build-prova"

echo "$falliti failed"
[ $falliti -eq 0 ]
