#!/usr/bin/env bash
# The Debian package as a distribution builds it: tools/paquet makes the source
# package of debian/ and the .deb from it (in a fresh Debian 12 root when it
# can be had), lintian finds no error, warning, pedantic tag nor hardening
# note, and its autopkgtest passes there. Then what the .deb holds. Skipped
# (status 77) when lintian is not installed.
#
#   tests/paquet.sh <output folder>
set -euo pipefail

sortie="${1:?output folder}"
racine="$(cd "$(dirname "$0")/.." && pwd)"

if ! command -v lintian >/dev/null; then
  echo "paquet: SKIPPED: lintian is not installed (tools/installer installs it)"
  exit 77
fi
echec() {
  echo "paquet: FAILED: $*" >&2
  exit 1
}

"$racine/tools/paquet" "$sortie" || echec "tools/paquet"
version="$(dpkg-parsechangelog -l "$racine/debian/changelog" -S Version)"
deb="$sortie/colonnix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || echec "no $(basename "$deb")"
[ -f "$sortie/colonnix_${version}.dsc" ] || echec "no source package colonnix_${version}.dsc"

echo "== what the package holds"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$tmp/contenu"
for f in usr/bin/colonnix usr/share/man/man1/colonnix.1.gz usr/share/metainfo/org.example.colonnix.metainfo.xml \
         usr/share/doc/colonnix/copyright usr/share/doc/colonnix/changelog.Debian.gz; do
  grep -q " \./$f\$" "$tmp/contenu" || echec "the package has no $f"
done
# One changelog: debian/changelog, as dh installs it.
if grep -q ' \./usr/share/doc/colonnix/changelog.gz$' "$tmp/contenu"; then echec "the package holds a second changelog"; fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || echec "the package's version is not $version"
dpkg-deb -f "$deb" Description | head -n 1 | grep -q '^column additions' || echec "the Description is not the English one"
# Compressed without name or time: the same bytes at every build.
mkdir "$tmp/extrait"
dpkg-deb -x "$deb" "$tmp/extrait"
entete="$(od -An -tx1 -N8 "$tmp/extrait/usr/share/man/man1/colonnix.1.gz" | tr -d ' \n')"
# magic 1f8b, deflate 08, no flags (no name), mtime 0
[ "$entete" = "1f8b080000000000" ] || echec "the manual page keeps a name or a time in its gzip header: $entete"
# Built hardened: bindnow, relro and PIE on the program.
readelf -d "$tmp/extrait/usr/bin/colonnix" | grep -q 'BIND_NOW' || echec "the program is not linked with -z now"
readelf -lW "$tmp/extrait/usr/bin/colonnix" | grep -q 'GNU_RELRO' || echec "the program has no relro segment"
readelf -h "$tmp/extrait/usr/bin/colonnix" | grep -q 'DYN (Position-Independent Executable' || echec "the program is not PIE"
# No placeholder domain in what the package installs, unless the build was given one.
if grep -rl 'example\.org' "$tmp/extrait/usr/share/metainfo" "$tmp/extrait/usr/share/applications" >/dev/null; then
  echec "a placeholder address in the AppStream file or the desktop entry"
fi
echo "paquet: passed"
