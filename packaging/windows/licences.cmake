# cmake -DDOSSIER=<folder> -DCOPIES=<name=file;...> -P licences.cmake
# Writes the licences of what the portable folder holds into DOSSIER: each
# Debian copyright file as <name>.txt, its references to Debian's
# /usr/share/common-licenses/<licence> turned into the file <licence>.txt
# beside it, and each licence it so names, in full (Windows has no such folder).
file(MAKE_DIRECTORY ${DOSSIER})
set(noms)
foreach(entree ${COPIES})
  string(REPLACE "=" ";" entree ${entree})
  list(GET entree 0 nom)
  list(GET entree 1 fichier)
  file(READ ${fichier} texte)
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+.-]+" references "${texte}")
  foreach(r ${references})
    string(REGEX REPLACE "^/usr/share/common-licenses/" "" licence "${r}")
    string(REGEX REPLACE "\\.+$" "" licence "${licence}")  # the full stop of a sentence
    list(APPEND noms ${licence})
  endforeach()
  string(REGEX REPLACE "/usr/share/common-licenses/([A-Za-z0-9+-]+(\\.[0-9]+)*)" "\\1.txt (in this folder)" texte "${texte}")
  string(REPLACE "\n" "\r\n" texte "${texte}")
  file(WRITE ${DOSSIER}/${nom}.txt "${texte}")
endforeach()
list(REMOVE_DUPLICATES noms)
foreach(licence ${noms})
  set(source /usr/share/common-licenses/${licence})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source}, named by a copyright file, does not exist")
  endif()
  file(REAL_PATH ${source} source)
  file(READ ${source} texte)
  string(REPLACE "\n" "\r\n" texte "${texte}")
  file(WRITE ${DOSSIER}/${licence}.txt "${texte}")
endforeach()
