# The Windows build (cross-built by tools/windows): a GUI program with its
# icon, the portable folder a Windows user gets, its zip and its installer,
# and the tests run under Wine.

set(COLONNIX_PORTABLE ${CMAKE_BINARY_DIR}/Colonnix CACHE PATH "The portable folder to assemble")
set(COLONNIX_PAQUETS ${CMAKE_BINARY_DIR} CACHE PATH "Where the zip and the installer are written")
set(COLONNIX_ZIP ${COLONNIX_PAQUETS}/colonnix-${PROJECT_VERSION}-windows.zip)
set(COLONNIX_INSTALLATEUR ${COLONNIX_PAQUETS}/colonnix-${PROJECT_VERSION}-installation.exe)

# No console window; the icon and the version shown by Explorer.
set_target_properties(colonnix PROPERTIES WIN32_EXECUTABLE ON)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/colonnix.rc.in ${CMAKE_BINARY_DIR}/colonnix.rc @ONLY)
# The icon of every size Windows asks for, also as the window's own icon.
target_sources(colonnix PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/icone.qrc)
set_property(TARGET colonnix APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)

# Reproducible: the same bytes from the same sources. The linker writes no
# time into the program; strip, which rewrites every binary, writes the date
# of the latest debian/changelog entry (SOURCE_DATE_EPOCH, which also dates
# the files of the zip and the installer).
target_link_options(colonnix PRIVATE -Wl,--no-insert-timestamp)
foreach(cible colonnix_logique colonnix_vue colonnix)
  target_compile_options(${cible} PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(COLONNIX_EPOQUE $ENV{SOURCE_DATE_EPOCH})
else()
  find_program(COLONNIX_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
  execute_process(COMMAND ${COLONNIX_PARSECHANGELOG} -l ${CMAKE_SOURCE_DIR}/debian/changelog -S Timestamp
                  OUTPUT_VARIABLE COLONNIX_EPOQUE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# Apart: the program's compile definitions hold quotes that windres's
# preprocessor would read.
add_library(colonnix_ressources OBJECT ${CMAKE_BINARY_DIR}/colonnix.rc)
target_sources(colonnix PRIVATE $<TARGET_OBJECTS:colonnix_ressources>)
# Debian's host rcc compresses with zstd, which this Qt cannot read back.
set_property(TARGET colonnix_vue APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)

# What the program needs beside it. The Liberation fonts: Windows has none of
# them, and the screens are drawn in them.
find_path(COLONNIX_LIBERATION LiberationSans-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB COLONNIX_POLICES ${COLONNIX_LIBERATION}/LiberationSans-*.ttf
     ${COLONNIX_LIBERATION}/LiberationSansNarrow-*.ttf ${COLONNIX_LIBERATION}/LiberationSerif-*.ttf)
# The voice that comes with the program, made on the build machine by
# tools/recueil (this build cannot run a program of its own to make it).
set(COLONNIX_RECUEIL "" CACHE FILEPATH "voix-fr.recueil made by tools/recueil, put beside colonnix.exe")
if(NOT EXISTS "${COLONNIX_RECUEIL}")
  message(FATAL_ERROR "COLONNIX_RECUEIL names no voix-fr.recueil (made by tools/recueil <folder>): '${COLONNIX_RECUEIL}'")
endif()
set(COLONNIX_RUNTIME)
# libssp: the stack protector and fortify of the hardened build.
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE chemin OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${chemin}" OR NOT EXISTS "${chemin}")
    message(FATAL_ERROR "The MinGW runtime library ${dll} was not found (${CMAKE_CXX_COMPILER})")
  endif()
  list(APPEND COLONNIX_RUNTIME ${chemin})
endforeach()
# The licences: Debian's copyright files of what the folder holds, with the
# licence texts they name (licences.cmake), Colonnix's own COPYING and the
# written offer of the source.
set(COLONNIX_LICENCES
  Qt=/usr/share/doc/libqt6core6/copyright
  Liberation=/usr/share/doc/fonts-liberation/copyright
  GCC=/usr/share/doc/gcc-mingw-w64-base/copyright
  MinGW-w64=/usr/share/doc/mingw-w64-common/copyright)
set(COLONNIX_QT_SOURCE "${Qt6_VERSION}" CACHE STRING "The Qt source the Windows Qt is built from, named in the offer of the source")
set(contact_fr)
set(contact_en)
if(COLONNIX_COURRIEL)
  list(APPEND contact_fr "par courrier électronique à ${COLONNIX_COURRIEL}")
  list(APPEND contact_en "by mail at ${COLONNIX_COURRIEL}")
endif()
if(COLONNIX_SITE)
  list(APPEND contact_fr "sur ${COLONNIX_SITE}")
  list(APPEND contact_en "at ${COLONNIX_SITE}")
endif()
if(NOT contact_fr)
  # No address of the program's own: the package's contact.
  file(STRINGS ${CMAKE_SOURCE_DIR}/debian/control mainteneur ENCODING UTF-8 REGEX "^Maintainer: " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Maintainer: .*<(.*)>.*$" "\\1" mainteneur "${mainteneur}")
  set(contact_fr "par courrier électronique à ${mainteneur}")
  set(contact_en "by mail at ${mainteneur}")
endif()
list(JOIN contact_fr " ou " COLONNIX_CONTACT_FR)
list(JOIN contact_en " or " COLONNIX_CONTACT_EN)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/SOURCES.txt.in ${CMAKE_BINARY_DIR}/SOURCES.txt @ONLY NEWLINE_STYLE CRLF)
# Windows' Notepad of old wants CR LF.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/COPYING)
file(READ ${CMAKE_SOURCE_DIR}/COPYING copying)
string(REPLACE "\n" "\r\n" copying "${copying}")
set(ancien "")
if(EXISTS ${CMAKE_BINARY_DIR}/COPYING.txt)
  file(READ ${CMAKE_BINARY_DIR}/COPYING.txt ancien)
endif()
if(NOT ancien STREQUAL copying)
  file(WRITE ${CMAKE_BINARY_DIR}/COPYING.txt "${copying}")
endif()

# The portable folder, made anew whenever anything it holds has changed.
set(portable_cmds
  COMMAND ${CMAKE_COMMAND} -DDOSSIER=${COLONNIX_PORTABLE}.tmp/licences "-DCOPIES=${COLONNIX_LICENCES}"
          -P ${CMAKE_SOURCE_DIR}/packaging/windows/licences.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/COPYING.txt ${CMAKE_BINARY_DIR}/SOURCES.txt
          ${COLONNIX_PORTABLE}.tmp/licences/)
set(portable_binaires)
foreach(chemin $<TARGET_FILE_NAME:colonnix> $<TARGET_FILE_NAME:Qt6::Core> $<TARGET_FILE_NAME:Qt6::Gui>
        $<TARGET_FILE_NAME:Qt6::Widgets> $<TARGET_FILE_NAME:Qt6::PrintSupport>
        platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin> imageformats/$<TARGET_FILE_NAME:Qt6::QICOPlugin>
        styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
  list(APPEND portable_binaires ${COLONNIX_PORTABLE}.tmp/${chemin})
endforeach()
foreach(chemin ${COLONNIX_RUNTIME})
  get_filename_component(nom ${chemin} NAME)
  list(APPEND portable_binaires ${COLONNIX_PORTABLE}.tmp/${nom})
endforeach()
set(portable_sources)
foreach(entree ${COLONNIX_LICENCES})
  string(REGEX REPLACE "^[^=]*=" "" fichier ${entree})
  list(APPEND portable_sources ${fichier})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/portable.fait
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${COLONNIX_PORTABLE}.tmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${COLONNIX_PORTABLE}.tmp/platforms ${COLONNIX_PORTABLE}.tmp/imageformats
          ${COLONNIX_PORTABLE}.tmp/styles ${COLONNIX_PORTABLE}.tmp/fonts ${COLONNIX_PORTABLE}.tmp/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:colonnix>
          $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::PrintSupport>
          ${COLONNIX_RUNTIME} ${COLONNIX_PORTABLE}.tmp/
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> ${COLONNIX_PORTABLE}.tmp/platforms/
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QICOPlugin> ${COLONNIX_PORTABLE}.tmp/imageformats/
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${COLONNIX_PORTABLE}.tmp/styles/
  COMMAND ${CMAKE_COMMAND} -E copy ${COLONNIX_POLICES} ${COLONNIX_PORTABLE}.tmp/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${COLONNIX_RECUEIL} ${COLONNIX_PORTABLE}.tmp/voix-fr.recueil
  ${portable_cmds}
  # Debian's MinGW runtime and Qt keep their symbol tables: half the size.
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${COLONNIX_EPOQUE} ${CMAKE_STRIP} --strip-unneeded ${portable_binaires}
  COMMAND find ${COLONNIX_PORTABLE}.tmp -exec touch -h -d @${COLONNIX_EPOQUE} {} +
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${COLONNIX_PORTABLE}
  COMMAND ${CMAKE_COMMAND} -E rename ${COLONNIX_PORTABLE}.tmp ${COLONNIX_PORTABLE}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/portable.fait
  DEPENDS colonnix $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
          $<TARGET_FILE:Qt6::PrintSupport> $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
          $<TARGET_FILE:Qt6::QICOPlugin> $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
          ${COLONNIX_RUNTIME} ${COLONNIX_POLICES} ${COLONNIX_RECUEIL} ${portable_sources}
          ${CMAKE_SOURCE_DIR}/packaging/windows/licences.cmake ${CMAKE_BINARY_DIR}/SOURCES.txt ${CMAKE_BINARY_DIR}/COPYING.txt
  COMMENT "Portable folder ${COLONNIX_PORTABLE}"
  VERBATIM)
add_custom_target(portable ALL DEPENDS ${CMAKE_BINARY_DIR}/portable.fait)

# The zip (one folder, Colonnix, inside) and the installer.
find_program(COLONNIX_MAKENSIS makensis REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(portable_parent ${COLONNIX_PORTABLE} DIRECTORY)
get_filename_component(portable_nom ${COLONNIX_PORTABLE} NAME)
add_custom_command(OUTPUT ${COLONNIX_ZIP} ${COLONNIX_INSTALLATEUR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${COLONNIX_ZIP} ${COLONNIX_INSTALLATEUR}
  COMMAND ${CMAKE_COMMAND} -DPORTABLE=${COLONNIX_PORTABLE} -DSORTIE=${CMAKE_BINARY_DIR}/desinstaller.nsh
          -DFICHIERS=${CMAKE_BINARY_DIR}/fichiers.txt -P ${CMAKE_SOURCE_DIR}/packaging/windows/liste.cmake
  # The files in a fixed order, for the same zip at every build.
  COMMAND ${CMAKE_COMMAND} -E chdir ${portable_parent} ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/windows/zip.py
          ${COLONNIX_ZIP} ${CMAKE_BINARY_DIR}/fichiers.txt ${COLONNIX_EPOQUE}
  COMMAND ${COLONNIX_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DPORTABLE=${COLONNIX_PORTABLE}
          -DLISTE=${CMAKE_BINARY_DIR}/desinstaller.nsh -DICONE=${CMAKE_SOURCE_DIR}/packaging/windows/colonnix.ico
          -DSORTIE=${COLONNIX_INSTALLATEUR} -DEDITEUR=${COLONNIX_AUTEUR} -DSITE=${COLONNIX_SITE}
          ${CMAKE_SOURCE_DIR}/packaging/windows/colonnix.nsi
  DEPENDS ${CMAKE_BINARY_DIR}/portable.fait ${CMAKE_SOURCE_DIR}/packaging/windows/colonnix.nsi
          ${CMAKE_SOURCE_DIR}/packaging/windows/liste.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/colonnix.ico
          ${CMAKE_SOURCE_DIR}/packaging/windows/zip.py
  COMMENT "Zip and installer in ${COLONNIX_PAQUETS}"
  VERBATIM)
add_custom_target(paquets DEPENDS ${COLONNIX_ZIP} ${COLONNIX_INSTALLATEUR})

if(COLONNIX_TESTS)
  # Every test program runs under Wine, in a Wine prefix of this build, with
  # no display: the widget tests use the offscreen platform, which reads its
  # fonts from QT_QPA_FONTDIR alone on Windows.
  get_target_property(qt_core Qt6::Core LOCATION)
  set(dossiers_dll)
  foreach(chemin ${qt_core} ${COLONNIX_RUNTIME})
    get_filename_component(d ${chemin} DIRECTORY)
    list(APPEND dossiers_dll ${d})
  endforeach()
  list(REMOVE_DUPLICATES dossiers_dll)
  string(REPLACE ";" ":" dossiers_dll "${dossiers_dll}")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/packaging/windows/wine-essai
      ${CMAKE_BINARY_DIR}/wine ${COLONNIX_LIBERATION} ${dossiers_dll})

  # The program as a Windows user gets it: the walk of tests/bout_en_bout.py
  # from the portable folder, under Wine in an Xvfb of its own.
  enable_testing()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME bout_en_bout_wine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/bout_en_bout.py ${COLONNIX_PORTABLE}/colonnix.exe)
  set_tests_properties(bout_en_bout_wine PROPERTIES TIMEOUT 600 ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-bout")
  # The same class file beside the portable program, read by the Windows build.
  add_test(NAME classe_bout_en_bout_wine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/classe_bout_en_bout.py ${COLONNIX_PORTABLE}/colonnix.exe)
  set_tests_properties(classe_bout_en_bout_wine PROPERTIES TIMEOUT 600 RUN_SERIAL ON
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-bout")
  # A class that subtracts by decomposition: the digits crossed by the pointer.
  add_test(NAME cassage_bout_en_bout_wine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/cassage_bout_en_bout.py ${COLONNIX_PORTABLE}/colonnix.exe)
  set_tests_properties(cassage_bout_en_bout_wine PROPERTIES TIMEOUT 600 RUN_SERIAL ON
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-bout")
  # "refaire mes erreurs" after a series with wrong answers.
  add_test(NAME refaire_bout_en_bout_wine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/refaire_bout_en_bout.py ${COLONNIX_PORTABLE}/colonnix.exe)
  set_tests_properties(refaire_bout_en_bout_wine PROPERTIES TIMEOUT 600 RUN_SERIAL ON
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-bout")

  # The recorded voice through the real waveOut output, heard on a
  # PulseAudio server of the test's own that Wine's winepulse reaches;
  # skipped where Wine has no sound driver.
  add_executable(joueur_voix ${CMAKE_SOURCE_DIR}/tests/voixwindows/joueur.cpp)
  target_link_libraries(joueur_voix PRIVATE colonnix_vue)
  add_test(NAME voix_wine
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/voix_wine.py ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:joueur_voix> ${COLONNIX_RECUEIL})
  set_tests_properties(voix_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

  # The zip and the installer, made for the test, then tried.
  add_test(NAME paquets COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target paquets)
  set_tests_properties(paquets PROPERTIES FIXTURES_SETUP paquets TIMEOUT 600 RUN_SERIAL ON)
  add_test(NAME paquets_wine
           COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/essai-paquets ${COLONNIX_ZIP} ${COLONNIX_INSTALLATEUR}
                   ${COLONNIX_PORTABLE} ${CMAKE_BINARY_DIR}/wine-installation)
  set_tests_properties(paquets_wine PROPERTIES FIXTURES_REQUIRED paquets TIMEOUT 300)
endif()
