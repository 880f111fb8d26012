#!/usr/bin/env python3
"""Writes a zip of the files listed, in their order, each dated SOURCE_DATE_EPOCH and
with no other time, owner or system field: the same bytes at every build.

    zip.py <zip> <list of files, one a line, relative to the current folder> <epoch>
"""
import sys
import time
import zipfile


def main(sortie, liste, epoque):
    date = time.gmtime(max(int(epoque), 315532800))[:6]  # a zip has no date before 1980
    with open(liste, encoding="utf-8") as f:
        noms = [ligne.rstrip("\n") for ligne in f if ligne.strip()]
    with zipfile.ZipFile(sortie, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for nom in noms:
            info = zipfile.ZipInfo(nom, date_time=date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(nom, "rb") as f:
                z.writestr(info, f.read())
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
