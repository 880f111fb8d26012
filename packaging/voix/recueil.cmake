# The voice that comes with the program, made on the build machine: the host
# program faire_recueil, built against the logic (target colonnix_logique),
# writes the list of what the program says, then has espeak-ng say each piece
# into ${CMAKE_BINARY_DIR}/voix-fr.recueil. The list is rewritten only when
# it changed, so that a change to the logic does not say everything again.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RECUEIL_ESPEAK REQUIRED espeak-ng)
add_executable(faire_recueil ${CMAKE_CURRENT_LIST_DIR}/faire_recueil.cpp)
target_link_libraries(faire_recueil PRIVATE colonnix_logique ${RECUEIL_ESPEAK_LINK_LIBRARIES})
target_include_directories(faire_recueil PRIVATE ${RECUEIL_ESPEAK_INCLUDE_DIRS})
set(COLONNIX_RECUEIL ${CMAKE_BINARY_DIR}/voix-fr.recueil)
add_custom_target(recueil_liste
  COMMAND faire_recueil liste ${CMAKE_BINARY_DIR}/voix-fr.liste
  BYPRODUCTS ${CMAKE_BINARY_DIR}/voix-fr.liste
  VERBATIM)
add_custom_command(OUTPUT ${COLONNIX_RECUEIL}
  COMMAND faire_recueil rendre ${CMAKE_BINARY_DIR}/voix-fr.liste ${COLONNIX_RECUEIL}
  DEPENDS ${CMAKE_BINARY_DIR}/voix-fr.liste ${CMAKE_CURRENT_LIST_DIR}/faire_recueil.cpp
  VERBATIM)
add_custom_target(recueil ALL DEPENDS ${COLONNIX_RECUEIL})
add_dependencies(recueil recueil_liste)
