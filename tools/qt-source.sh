# Sourced by tools/windows and tools/web: Debian's own sources (the installed
# qt6-base's, and others the cross builds compile), fetched once with
# apt-get source into a cache folder both share.
#
# The caller sets: version (the installed qt6-base's Debian version), sudo
# ("" as root), and an erreur function. COLONNIX_QT_SOURCE names the cache
# folder (default ${XDG_CACHE_HOME:-~/.cache}/colonnix-qt-source).
cache_source="${COLONNIX_QT_SOURCE:-${XDG_CACHE_HOME:-$HOME/.cache}/colonnix-qt-source}"

# ---------------------------------------------------------------------------

# Writes a deb-src entry for every Debian archive among apt's enabled deb
# entries (those whose release file says "Origin: Debian"), in deb822 form.
ajouter_deb_src() {
  local fichier=/etc/apt/sources.list.d/colonnix-deb-src.sources
  local texte
  texte="$(python3 - <<'EOF'
import glob, re

def listes_vues(uri, suite):
    # apt names its list files after the URI without its scheme, '/' -> '_'.
    base = re.sub(r"^[a-z+]+://", "", uri.rstrip("/")).replace("/", "_")
    return glob.glob(f"/var/lib/apt/lists/{base}_dists_{suite.replace('/', '_')}_*Release")

def debian(uri, suite):
    for f in listes_vues(uri, suite):
        with open(f, errors="replace") as r:
            for ligne in r:
                if ligne.startswith("Origin:"):
                    if ligne.split(":", 1)[1].strip() == "Debian":
                        return True
                    break
    return False

entrees = []  # (uri, suite, components, signed-by)
for f in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lignes = open(f).read().splitlines()
    except OSError:
        continue
    for ligne in lignes:
        ligne = ligne.split("#", 1)[0].strip()
        m = re.match(r"deb\s+(\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)$", ligne)
        if not m:
            continue
        options = dict(o.split("=", 1) for o in (m.group(2) or "").split() if "=" in o)
        entrees.append((m.group(3), m.group(4), m.group(5), options.get("signed-by", "")))
for f in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if f.endswith("/colonnix-deb-src.sources"):
        continue
    for bloc in re.split(r"\n\s*\n", open(f).read()):
        champs = {}
        cle = None
        for ligne in bloc.splitlines():
            if ligne.startswith("#"):
                continue
            if ligne[:1] in " \t" and cle:
                champs[cle] += " " + ligne.strip()
            elif ":" in ligne:
                cle, valeur = ligne.split(":", 1)
                cle = cle.strip().lower()
                champs[cle] = valeur.strip()
        if "deb" not in champs.get("types", "").split():
            continue
        if champs.get("enabled", "yes").lower() == "no":
            continue
        for uri in champs.get("uris", "").split():
            for suite in champs.get("suites", "").split():
                entrees.append((uri, suite, champs.get("components", ""), champs.get("signed-by", "")))
for uri, suite, composants, cle in entrees:
    if debian(uri, suite):
        print(f"Types: deb-src\nURIs: {uri}\nSuites: {suite}\nComponents: {composants}")
        if cle:
            print(f"Signed-By: {cle}")
        print()
EOF
)"
  [ -n "$texte" ] || erreur "apt has no deb-src entry and uses no Debian archive to add one for: add a deb-src line for the Debian archive to /etc/apt/sources.list and run this script again"
  echo "tools/windows: adding deb-src entries for the Debian archive in $fichier"
  printf '# Added by Colonnix tools/windows or tools/web, to fetch the sources the cross builds compile.\n%s\n' "$texte" | $sudo tee "$fichier" >/dev/null
  $sudo apt-get update -qq
}

# Debian's source of package $1 at version $2, fetched once into the cache;
# prints the unpacked folder.
source_debian() {
  local paquet="$1" v="$2"
  local dossier="$cache_source/source-$v"
  [ "$paquet" = qt6-base ] || dossier="$cache_source/$paquet-$v"
  if [ -f "$dossier/.complete" ]; then
    echo "$dossier"/"$paquet"-*/
    return
  fi
  if ! apt-get source --print-uris --only-source "$paquet=$v" >/dev/null 2>&1; then
    $sudo apt-get update -qq >&2
    if ! apt-get source --print-uris --only-source "$paquet=$v" >/dev/null 2>&1; then
      ajouter_deb_src >&2
    fi
  fi
  if ! apt-get source --print-uris --only-source "$paquet=$v" >/dev/null 2>&1; then
    erreur "the source of $paquet $v cannot be had from apt: no configured deb-src archive holds that version (apt-get source $paquet=$v says: $(apt-get source --print-uris --only-source "$paquet=$v" 2>&1 | grep -E '^E:' | sed -n 1p))"
  fi
  rm -rf "$dossier" "$dossier.part"
  mkdir -p "$cache_source"
  mkdir -p "$dossier.part"
  # apt's download user must be able to write there; as root, apt warns otherwise.
  chmod 0777 "$dossier.part"
  (cd "$dossier.part" && apt-get source -qq --only-source "$paquet=$v" >&2) \
    || erreur "apt-get source $paquet=$v failed"
  ls -d "$dossier.part"/"$paquet"-*/ >/dev/null 2>&1 || erreur "apt-get source unpacked no $paquet folder"
  touch "$dossier.part/.complete"
  mv "$dossier.part" "$dossier"
  echo "$dossier"/"$paquet"-*/
}

source_qt() { source_debian qt6-base "$version"; }
