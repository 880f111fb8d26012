#!/usr/bin/env bash
# The Debian package as a distribution builds it: tools/paquet makes the source
# package of debian/ and the .deb from it (in a fresh Debian 12 root when it
# can be had), lintian finds no error, warning, pedantic tag nor hardening
# note, and its autopkgtest passes there. Then what the .deb holds. Skipped
# (status 77) when lintian is not installed.
#
# With --sans-montage, tools/paquet runs as root without the right to mount
# (as in a container): it must say so, build on this machine without first
# making the Debian root it could not use, and the .deb must be the same
# sound package. Skipped when not root. The program's tests are left out of
# that build (nocheck): the suite runs them already.
#
#   tests/paquet.sh <output folder> [--sans-montage]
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
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if [ "${2:-}" = --sans-montage ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "paquet: SKIPPED: only root can be refused the mounts it would otherwise have"
    exit 77
  fi
  # Without CAP_SYS_ADMIN, root cannot unshare a mount namespace.
  rc=0
  COLONNIX_RACINE_DEBIAN="$tmp/racine-debian" DEB_BUILD_OPTIONS=nocheck \
    setpriv --bounding-set -sys_admin -- "$racine/tools/paquet" "$sortie" >"$tmp/paquet.log" 2>&1 || rc=$?
  cat "$tmp/paquet.log"
  [ "$rc" -eq 0 ] || echec "tools/paquet without mounts (status $rc)"
  journal="$(cat "$tmp/paquet.log")"
  [[ "$journal" == *"ON THIS MACHINE (no mount namespace to be had here"* ]] ||
    echec "tools/paquet did not say why it built on this machine"
  [[ "$journal" == *"== built on this machine:"* ]] || echec "tools/paquet did not say where it built"
  [ ! -e "$tmp/racine-debian" ] || echec "tools/paquet made a Debian root it could not use"
else
  "$racine/tools/paquet" "$sortie" || echec "tools/paquet"
fi
version="$(dpkg-parsechangelog -l "$racine/debian/changelog" -S Version)"
deb="$sortie/colonnix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || echec "no $(basename "$deb")"
[ -f "$sortie/colonnix_${version}.dsc" ] || echec "no source package colonnix_${version}.dsc"

echo "== what the package holds"
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$tmp/contenu"
for f in usr/bin/colonnix usr/share/man/man1/colonnix.1.gz usr/share/metainfo/org.example.colonnix.metainfo.xml \
         usr/share/doc/colonnix/copyright usr/share/doc/colonnix/changelog.Debian.gz; do
  grep -q " \./$f\$" "$tmp/contenu" || echec "the package has no $f"
done
# One changelog: debian/changelog, as dh installs it.
if grep -q ' \./usr/share/doc/colonnix/changelog.gz$' "$tmp/contenu"; then echec "the package holds a second changelog"; fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || echec "the package's version is not $version"
# Read whole before it is matched: a reader that stops at the first line
# would have dpkg-deb die of SIGPIPE, now and then.
description="$(dpkg-deb -f "$deb" Description)"
[[ "${description%%$'\n'*}" == "column additions"* ]] || echec "the Description is not the English one"
# Compressed without name or time: the same bytes at every build.
mkdir "$tmp/extrait"
dpkg-deb -x "$deb" "$tmp/extrait"
entete="$(od -An -tx1 -N8 "$tmp/extrait/usr/share/man/man1/colonnix.1.gz" | tr -d ' \n')"
# magic 1f8b, deflate 08, no flags (no name), mtime 0
[ "$entete" = "1f8b080000000000" ] || echec "the manual page keeps a name or a time in its gzip header: $entete"
# Built hardened: bindnow, relro and PIE on the program.
programme="$tmp/extrait/usr/bin/colonnix"
[[ "$(readelf -d "$programme")" == *BIND_NOW* ]] || echec "the program is not linked with -z now"
[[ "$(readelf -lW "$programme")" == *GNU_RELRO* ]] || echec "the program has no relro segment"
[[ "$(readelf -h "$programme")" == *"DYN (Position-Independent Executable"* ]] || echec "the program is not PIE"
# Stack clash and control-flow protection, which Debian 12's dpkg-buildflags
# leaves out, in every compilation of the build (debian/rules adds them).
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  compilations="$(grep -E -e '-c [^ ]+\.cpp$' "$sortie/construction.log" || true)"
  [ -n "$compilations" ] || echec "no compilation in the build's log"
  sans="$(grep -v -e '-fstack-clash-protection' -e '^$' <<<"$compilations" || true)$(grep -v -e '-fcf-protection' -e '^$' <<<"$compilations" || true)"
  [ -z "$sans" ] || echec "compiled without stack clash or control-flow protection: ${sans%%$'\n'*}"
fi
# No placeholder domain in what the package installs, unless the build was given one.
if grep -rl 'example\.org' "$tmp/extrait/usr/share/metainfo" "$tmp/extrait/usr/share/applications" >/dev/null; then
  echec "a placeholder address in the AppStream file or the desktop entry"
fi
echo "paquet: passed"
