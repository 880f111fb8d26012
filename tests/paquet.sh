#!/usr/bin/env bash
# Builds the Debian package from a build folder, into a folder of its own, and
# runs lintian on it: any error (E:) or warning (W:) fails. Informational tags
# may stay. Skipped (status 77) when lintian is not installed.
#
#   tests/paquet.sh <build folder>
#
# CPACK names the cpack to use.
set -euo pipefail

construction="$(cd "${1:?build folder}" && pwd)"
cpack="${CPACK:-cpack}"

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

echo "== cpack -G DEB"
# -B keeps the staging folder and the package out of the build folder, so that
# a package made by hand meanwhile is not disturbed.
"$cpack" -G DEB --config "$construction/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; echec "cpack"; }
paquets=("$tmp"/colonnix_*.deb)
[ "${#paquets[@]}" -eq 1 ] && [ -f "${paquets[0]}" ] || echec "no single colonnix_*.deb made: ${paquets[*]}"
deb="${paquets[0]}"
echo "made $(basename "$deb")"

echo "== what the package holds"
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$tmp/contenu"
for f in usr/bin/colonnix usr/share/man/man1/colonnix.1.gz \
         usr/share/doc/colonnix/copyright usr/share/doc/colonnix/changelog.gz; do
  grep -q " \./$f\$" "$tmp/contenu" || echec "the package has no $f"
done
# Compressed without name or time: the same bytes at every build.
mkdir "$tmp/extrait"
dpkg-deb -x "$deb" "$tmp/extrait"
for gz in usr/share/man/man1/colonnix.1.gz usr/share/doc/colonnix/changelog.gz; do
  entete="$(od -An -tx1 -N8 "$tmp/extrait/$gz" | tr -d ' \n')"
  # magic 1f8b, deflate 08, no flags (no name), mtime 0
  [ "$entete" = "1f8b080000000000" ] || echec "$gz keeps a name or a time in its gzip header: $entete"
done

echo "== lintian"
rc=0
# As root lintian says it would rather not run so; that note goes to stderr.
lintian --display-info "$deb" >"$tmp/lintian.log" 2>"$tmp/lintian.err" || rc=$?
cat "$tmp/lintian.log"
# Status 2 is lintian failing to run; 1 alone is errors, which the lines show.
[ "$rc" -le 1 ] || { cat "$tmp/lintian.err" >&2; echec "lintian did not run (status $rc)"; }
if grep -E '^[EW]: ' "$tmp/lintian.log" >"$tmp/refus"; then
  echo "--- errors and warnings:" >&2
  cat "$tmp/refus" >&2
  echec "lintian reports $(wc -l <"$tmp/refus") error or warning tag(s)"
fi
echo "paquet: passed"
