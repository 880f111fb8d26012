#!/usr/bin/env bash
# Installs Colonnix into a temporary prefix, checks the desktop files with the
# freedesktop and AppStream validators, makes the prefix read-only and starts
# the installed program in Xvfb as an ordinary user with a fresh home: the
# mark pictures and RESULTATS must land in that user's data folder, and nothing
# may be written under the prefix.
#
#   tests/installation.sh <build folder> <source folder>
#
# As root the program runs as the system user colonnixtest (created when
# missing); otherwise as the current user. CMAKE names the cmake to use.
set -euo pipefail

construction="$(cd "${1:?build folder}" && pwd)"
sources="$(cd "${2:?source folder}" && pwd)"
cmake="${CMAKE:-cmake}"
utilisateur_essai=colonnixtest

echec() {
  echo "installation: FAILED: $*" >&2
  exit 1
}

for outil in desktop-file-validate appstreamcli Xvfb xauth xdpyinfo mcookie xdotool file man; do
  command -v "$outil" >/dev/null || echec "$outil is missing (tools/installer installs it)"
done

# Under /tmp, not $TMPDIR: the test user must be able to reach the prefix.
tmp="$(mktemp -d /tmp/colonnix-installation.XXXXXX)"
chmod 755 "$tmp"
# A prefix laid out like /usr, so that appstreamcli can check the tree as a whole.
racine="$tmp/racine"
prefixe="$racine/usr"
maison="$tmp/maison"
execution="$tmp/execution"
pid_programme=""
pid_xvfb=""

nettoyer() {
  local rc=$?
  if [ -n "$pid_programme" ] && kill -0 "$pid_programme" 2>/dev/null; then
    kill "$pid_programme" 2>/dev/null || true
    wait "$pid_programme" 2>/dev/null || true
  fi
  if [ -n "$pid_xvfb" ]; then
    kill "$pid_xvfb" 2>/dev/null || true
    wait "$pid_xvfb" 2>/dev/null || true
  fi
  if [ "$rc" -ne 0 ]; then
    for f in "$tmp/programme.log" "$tmp/xvfb.log"; do
      [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -n 30 "$f" >&2; }
    done
  fi
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap nettoyer EXIT

echo "== install into $prefixe"
"$cmake" --install "$construction" --prefix "$prefixe" >"$tmp/install.log" ||
  { cat "$tmp/install.log" >&2; echec "cmake --install"; }

programme="$prefixe/bin/colonnix"
entree="$prefixe/share/applications/colonnix.desktop"
metainfo="$prefixe/share/metainfo/org.example.colonnix.metainfo.xml"
[ -x "$programme" ] || echec "no executable at bin/colonnix"
[ -f "$entree" ] || echec "no desktop entry at share/applications/colonnix.desktop"
[ -f "$metainfo" ] || echec "no metainfo file in share/metainfo"
for n in 16 22 24 32 48 64 128 256; do
  icone="$prefixe/share/icons/hicolor/${n}x${n}/apps/colonnix.png"
  [ -f "$icone" ] || echec "no icon at share/icons/hicolor/${n}x${n}/apps"
  genre="$(file -b "$icone")"
  [[ "$genre" == "PNG image data, $n x $n,"* ]] || echec "$icone is not a $n x $n PNG: $genre"
done
for f in share/man/man1/colonnix.1.gz share/doc/colonnix/changelog.gz share/doc/colonnix/copyright; do
  [ -f "$prefixe/$f" ] || echec "no $f"
done
# The manual page reads without a warning of the formatter.
man_avis="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefixe/share/man/man1/colonnix.1.gz" 2>&1 >/dev/null)"
[ -z "$man_avis" ] || echec "man warns about the manual page: $man_avis"
# An address left empty at the build leaves no empty brackets in it.
man_texte="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$prefixe/share/man/man1/colonnix.1.gz" 2>/dev/null)"
case "$man_texte" in *'<>'* | *'⟨⟩'*) echec "the manual page shows an empty address" ;; esac
# The desktop entry and the metainfo name the program and its icon by these.
grep -qx 'Exec=colonnix' "$entree" || echec "the desktop entry does not start colonnix"
grep -qx 'Icon=colonnix' "$entree" || echec "the desktop entry does not use the colonnix icon"

echo "== validators"
desktop-file-validate "$entree" || echec "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || echec "appstreamcli rejects the metainfo file"
# ... and finds the desktop entry the metainfo launches
appstreamcli validate-tree --no-net "$racine" || echec "appstreamcli rejects the installed tree"

chmod -R a-w "$prefixe"
etat_prefixe() { find "$prefixe" -printf '%y %m %s %T@ %P\n' | LC_ALL=C sort; }
etat_prefixe >"$tmp/prefixe.avant"

# Who runs the program: never root, whose writes a read-only prefix would not stop.
if [ "$(id -u)" -eq 0 ]; then
  if ! id -u "$utilisateur_essai" >/dev/null 2>&1; then
    # A test run alongside may have made it meanwhile: only its absence after is an error.
    useradd -r -M -d /nonexistent -s /usr/sbin/nologin "$utilisateur_essai" 2>/dev/null ||
      id -u "$utilisateur_essai" >/dev/null 2>&1 || echec "cannot create the user $utilisateur_essai"
  fi
  uid="$(id -u "$utilisateur_essai")"
  gid="$(id -g "$utilisateur_essai")"
  [ "$uid" -ne 0 ] || echec "$utilisateur_essai is root"
  en_utilisateur=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --)
else
  uid="$(id -u)"
  gid="$(id -g)"
  en_utilisateur=()
fi
mkdir -m 700 "$maison" "$execution"
chown "$uid:$gid" "$maison" "$execution"

echo "== Xvfb"
# A private cookie: only this test's clients may use the server.
autorisation="$tmp/Xauthority"
cookie="$(mcookie)"
: >"$autorisation"
numero=""
for n in $(seq 70 169); do
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
  xauth -q -f "$autorisation" add ":$n" . "$cookie"
  # The server itself writes its number to fd 3 once it takes clients: a
  # server of someone else's that won the number meanwhile cannot be taken for
  # ours. -noreset: without it the server starts afresh each time its last
  # client leaves, and refuses the next program that comes meanwhile.
  : >"$tmp/xvfb.pret"
  Xvfb ":$n" -noreset -screen 0 1366x768x24 -nolisten tcp -auth "$autorisation" -displayfd 3 \
    3>"$tmp/xvfb.pret" >"$tmp/xvfb.log" 2>&1 &
  pid_xvfb=$!
  for _ in $(seq 100); do
    if [ -s "$tmp/xvfb.pret" ]; then numero="$n"; break; fi
    kill -0 "$pid_xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$numero" ] && break
  # Taken by another server started meanwhile: try the next number.
  kill "$pid_xvfb" 2>/dev/null || true
  wait "$pid_xvfb" 2>/dev/null || true
  pid_xvfb=""
done
[ -n "$numero" ] || echec "could not start Xvfb on a free display"
# xauth writes a new file each time: hand it over once it is complete.
chmod 600 "$autorisation"
chown "$uid:$gid" "$autorisation"
export DISPLAY=":$numero" XAUTHORITY="$autorisation"
# No client before the server answers (a loaded machine may take its time).
for _ in $(seq 600); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$pid_xvfb" 2>/dev/null || echec "Xvfb ended on display $DISPLAY: $(cat "$tmp/xvfb.log")"
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || echec "Xvfb does not answer on $DISPLAY"

# Starts the installed program with the given home and runtime folder (then
# the command that switches user, if any) and waits for its window.
lancer() {
  local maison_="$1" execution_="$2"
  shift 2
  env -i PATH=/usr/bin:/bin HOME="$maison_" XDG_RUNTIME_DIR="$execution_" \
    DISPLAY="$DISPLAY" XAUTHORITY="$autorisation" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    "$@" "$programme" >"$tmp/programme.log" 2>&1 &
  pid_programme=$!
  fenetre=""
  for _ in $(seq 300); do
    if ! kill -0 "$pid_programme" 2>/dev/null; then
      rc=0
      wait "$pid_programme" || rc=$?
      pid_programme=""
      echec "the program ended (status $rc) before showing its window"
    fi
    fenetre="$(xdotool search --onlyvisible --pid "$pid_programme" 2>/dev/null | sed -n 1p || true)"
    [ -n "$fenetre" ] && break
    sleep 0.1
  done
  [ -n "$fenetre" ] || echec "no window shown within 30 s"
  echo "window $fenetre shown"
}

# The pictures and RESULTATS in the per-user data folder of the home given,
# owned by the uid given; nothing changed under the prefix.
verifier_donnees() {
  local donnees="$1/.local/share/colonnix" proprietaire="$2"
  for f in JUST1 FAUX1 VIDE; do
    [ -f "$donnees/$f.ICO" ] || echec "no $f.ICO in ~/.local/share/colonnix"
    # written from the built-in picture
    minuscule="$(echo "$f" | tr '[:upper:]' '[:lower:]')"
    cmp -s "$donnees/$f.ICO" "$sources/pictures/$minuscule.ico" ||
      echec "$f.ICO is not the built-in picture $minuscule.ico"
  done
  [ -d "$donnees/RESULTATS" ] || echec "no RESULTATS folder in ~/.local/share/colonnix"
  [ "$(stat -c %u "$donnees/RESULTATS")" = "$proprietaire" ] || echec "RESULTATS does not belong to the user"
  etat_prefixe >"$tmp/prefixe.apres"
  diff "$tmp/prefixe.avant" "$tmp/prefixe.apres" >&2 || echec "something under the prefix changed"
}

# Escape ends the program, with status 0.
echapper() {
  xdotool windowfocus --sync "$fenetre"
  xdotool key Escape
  for _ in $(seq 100); do
    kill -0 "$pid_programme" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid_programme" 2>/dev/null && echec "Escape did not end the program within 10 s"
  rc=0
  wait "$pid_programme" || rc=$?
  pid_programme=""
  [ "$rc" -eq 0 ] || echec "the program ended with status $rc"
}

echo "== start the installed program as uid $uid on $DISPLAY"
lancer "$maison" "$execution" "${en_utilisateur[@]}"
echo "== the per-user data folder"
verifier_donnees "$maison" "$uid"
echo "== Escape ends the program"
echapper

# Root can write into the installation's binary folder: the installed program
# must keep to root's own data folder all the same.
if [ "$(id -u)" -eq 0 ]; then
  echo "== the installed program started as root"
  maison_root="$tmp/maison-root"
  execution_root="$tmp/execution-root"
  mkdir -m 700 "$maison_root" "$execution_root"
  lancer "$maison_root" "$execution_root"
  verifier_donnees "$maison_root" 0
  echapper
fi
echo "installation: passed"
