# cmake -DPORTABLE=<folder> -DSORTIE=<file> [-DFICHIERS=<file>] -P liste.cmake
# Writes the uninstaller's part of colonnix.nsi: one Delete for each file of
# the portable folder, then one RMDir for each of its folders, deepest first
# (RMDir without /r leaves a folder that still holds anything else); and into
# FICHIERS the folder's files, one a line under its name, in sorted order.
file(GLOB_RECURSE fichiers RELATIVE ${PORTABLE} LIST_DIRECTORIES false ${PORTABLE}/*)
file(GLOB_RECURSE dossiers RELATIVE ${PORTABLE} LIST_DIRECTORIES true ${PORTABLE}/*)
list(REMOVE_ITEM dossiers ${fichiers})
if(NOT fichiers)
  message(FATAL_ERROR "${PORTABLE} holds no file")
endif()
list(SORT fichiers)
list(SORT dossiers ORDER DESCENDING)  # a folder after everything inside it
set(texte "")
foreach(f ${fichiers})
  string(REPLACE "/" "\\" f "${f}")
  string(APPEND texte "  Delete \"$INSTDIR\\${f}\"\n")
endforeach()
foreach(d ${dossiers})
  string(REPLACE "/" "\\" d "${d}")
  string(APPEND texte "  RMDir \"$INSTDIR\\${d}\"\n")
endforeach()
file(WRITE ${SORTIE} "${texte}")
if(FICHIERS)
  get_filename_component(nom ${PORTABLE} NAME)
  list(TRANSFORM fichiers PREPEND "${nom}/")
  list(JOIN fichiers "\n" texte)
  file(WRITE ${FICHIERS} "${texte}\n")
endif()
