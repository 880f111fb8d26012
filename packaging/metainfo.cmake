# The AppStream file from the settings: the homepage and its screenshot while
# COLONNIX_SITE is set, the maker's contact for the metadata while
# COLONNIX_COURRIEL is set (AppStream's url takes no mail address), nothing in
# their place otherwise; the release and its date from debian/changelog.

# Where the site publishes the picture of the main screen that the project's
# screenshot script makes.
set(COLONNIX_CAPTURE_SITE "captures/serie.png" CACHE STRING
    "Path, under COLONNIX_SITE, of the main screen's screenshot named by the AppStream file")

function(colonnix_xml texte sortie)
  string(REPLACE "&" "&amp;" texte "${texte}")
  string(REPLACE "<" "&lt;" texte "${texte}")
  string(REPLACE ">" "&gt;" texte "${texte}")
  string(REPLACE "\"" "&quot;" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

colonnix_xml("${COLONNIX_AUTEUR}" COLONNIX_APPSTREAM_AUTEUR)
set(COLONNIX_APPSTREAM_ADRESSES "")
set(COLONNIX_APPSTREAM_CAPTURES "")
if(COLONNIX_SITE)
  colonnix_xml("${COLONNIX_SITE}" site)
  string(REGEX REPLACE "/+$" "" base "${site}")
  string(APPEND COLONNIX_APPSTREAM_ADRESSES "  <url type=\"homepage\">${site}</url>\n")
  colonnix_xml("${COLONNIX_CAPTURE_SITE}" capture)
  string(APPEND COLONNIX_APPSTREAM_CAPTURES
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>An addition set out in columns, with its carries</caption>\n"
    "      <caption xml:lang=\"fr\">Une addition posée, avec ses retenues</caption>\n"
    "      <image>${base}/${capture}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
if(COLONNIX_COURRIEL)
  colonnix_xml("${COLONNIX_COURRIEL}" courriel)
  string(APPEND COLONNIX_APPSTREAM_ADRESSES "  <update_contact>${courriel}</update_contact>\n")
endif()

# " -- Name <address>  Tue, 22 Dec 2026 12:00:00 +0100" -> 2026-12-22
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog signature ENCODING UTF-8 REGEX "^ -- " LIMIT_COUNT 1)
if(NOT signature MATCHES ">  [A-Za-z]+, ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "cannot read the date of debian/changelog's latest entry: ${signature}")
endif()
set(jour ${CMAKE_MATCH_1})
set(annee ${CMAKE_MATCH_3})
set(mois Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND mois ${CMAKE_MATCH_2} rang)
math(EXPR rang "${rang} + 1")
if(rang LESS 10)
  set(rang 0${rang})
endif()
if(jour LESS 10)
  set(jour 0${jour})
endif()
set(COLONNIX_DATE_VERSION "${annee}-${rang}-${jour}")

configure_file(${CMAKE_SOURCE_DIR}/packaging/org.example.colonnix.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/org.example.colonnix.metainfo.xml @ONLY)
