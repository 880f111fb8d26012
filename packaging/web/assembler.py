#!/usr/bin/env python3
"""Assembles the folder a web server serves from the browser build.

    packaging/web/assembler.py <build folder> <output folder>

Writes <output>/Colonnix/: index.html (the page), colonnix.js and colonnix.wasm
(the program), qtloader.js (Qt's loader), voix-fr.recueil (the recorded voice,
fetched only by a page whose voice is turned on), the web app manifest and its icons,
the service worker sw.js with the list of these files and a cache name made
from their content, and a precompressed .gz copy of each text and program file
for servers that send those as they are; then <output>/colonnix-<version>-web.zip
of that folder; and <output>/colonnix-<version>-scorm.zip, the package a
learning platform's SCORM activity takes (imsmanifest.xml, the page with the
platform's glue scorm.js; no service worker, no .gz copies). The same build
gives the same bytes: no dates in the gzip copies nor in the zips.
"""
import gzip
import hashlib
import json
import re
import shutil
import sys
import zipfile
from xml.sax.saxutils import quoteattr
from pathlib import Path

ICI = Path(__file__).resolve().parent
sys.path.insert(0, str(ICI.parent))
import icones  # noqa: E402  (packaging/icones.py: the icons from the window icon picture)

PROGRAMME = ("colonnix.js", "colonnix.wasm", "qtloader.js")
# Not among the files the service worker keeps at once: a first visit
# without the voice does not download it.
VOIX = "voix-fr.recueil"
COMPRIMES = (".html", ".js", ".wasm", ".webmanifest", ".svg", ".json", ".recueil")
DATE_ZIP = (1980, 1, 1, 0, 0, 0)


def version(build):
    texte = (build / "CMakeCache.txt").read_text(errors="replace")
    m = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(\S+)$", texte, re.M)
    return m.group(1) if m else "0"


def icone(taille):
    largeur, hauteur, lignes = icones.lire_bmp8(icones.SOURCE)
    return icones.png(icones.mettre_a_taille(largeur, hauteur, lignes, taille))


def manifeste():
    return json.dumps({
        "name": "Colonnix",
        "short_name": "Colonnix",
        "description": "Additions et soustractions posées pour les enfants",
        "lang": "fr",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": [
            {"src": "colonnix-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": "colonnix-512.png", "sizes": "512x512", "type": "image/png"},
        ],
    }, ensure_ascii=False, indent=2) + "\n"


def ecrire_zip(zip_, fichiers):
    """fichiers: (name inside the zip, bytes), written in that order."""
    partiel = zip_.with_suffix(".zip.tmp")
    with zipfile.ZipFile(partiel, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for nom, octets in fichiers:
            info = zipfile.ZipInfo(nom, DATE_ZIP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, octets)
    partiel.replace(zip_)


def manifeste_scorm(version_, fichiers):
    """The SCORM 1.2 manifest: one organisation of one item, the page a SCO."""
    liste = "".join(f"\n      <file href={quoteattr(n)}/>" for n in fichiers)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={quoteattr("colonnix-" + version_)} version="1.2"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="colonnix-organisation">
    <organization identifier="colonnix-organisation">
      <title>Colonnix</title>
      <item identifier="colonnix-serie" identifierref="colonnix-programme" isvisible="true">
        <title>Additions et soustractions posées</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="colonnix-programme" type="webcontent" adlcp:scormtype="sco" href="index.html">{liste}
    </resource>
  </resources>
</manifest>
"""


def paquet_scorm(dossier, zip_, version_):
    """The served folder's program as a SCORM package: the page brings the
    platform's glue before its own script."""
    page = (ICI / "index.html").read_text(encoding="utf-8")
    page = page.replace("</head>", '<script src="scorm.js"></script>\n</head>', 1)
    contenu = {"index.html": page.encode("utf-8"), "scorm.js": (ICI / "scorm.js").read_bytes()}
    for p in sorted(dossier.iterdir()):
        if p.suffix == ".gz" or p.name in ("sw.js", "index.html"):
            continue
        contenu[p.name] = p.read_bytes()
    noms = sorted(contenu)
    ecrire_zip(zip_, [("imsmanifest.xml", manifeste_scorm(version_, noms).encode("utf-8"))] +
               [(n, contenu[n]) for n in noms])


def main(args):
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build, sortie = Path(args[0]), Path(args[1])
    dossier = sortie / "Colonnix"
    temporaire = sortie / "Colonnix.tmp"
    shutil.rmtree(temporaire, ignore_errors=True)
    temporaire.mkdir(parents=True)

    for nom in PROGRAMME + (VOIX,):
        shutil.copyfile(build / nom, temporaire / nom)
    shutil.copyfile(ICI / "index.html", temporaire / "index.html")
    (temporaire / "manifest.webmanifest").write_text(manifeste(), encoding="utf-8")
    for taille in (192, 512):
        (temporaire / f"colonnix-{taille}.png").write_bytes(icone(taille))

    fichiers = sorted(p.name for p in temporaire.iterdir())
    empreinte = hashlib.sha256()
    for nom in fichiers:
        empreinte.update(nom.encode() + b"\0" + (temporaire / nom).read_bytes())
    petits = ["./"] + [n for n in fichiers if n not in PROGRAMME + (VOIX, "index.html")]
    sw = (ICI / "sw.js.in").read_text(encoding="utf-8")
    sw = sw.replace("@CACHE@", "colonnix-" + empreinte.hexdigest()[:16]).replace("@PETITS@", json.dumps(petits))
    (temporaire / "sw.js").write_text(sw, encoding="utf-8")

    for p in sorted(temporaire.iterdir()):
        if p.suffix in COMPRIMES:
            with open(p.with_name(p.name + ".gz"), "wb") as f:
                with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as g:
                    g.write(p.read_bytes())

    shutil.rmtree(dossier, ignore_errors=True)
    temporaire.rename(dossier)

    ecrire_zip(sortie / f"colonnix-{version(build)}-web.zip",
               [(f"Colonnix/{p.name}", p.read_bytes()) for p in sorted(dossier.iterdir())])
    paquet_scorm(dossier, sortie / f"colonnix-{version(build)}-scorm.zip", version(build))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
