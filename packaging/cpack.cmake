# Read by cpack. Without dpkg-shlibdeps CPack would quietly make a package that
# depends on no Qt library at all: refuse instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(COLONNIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(COLONNIX_FILE file)
  if(NOT COLONNIX_DPKG_SHLIBDEPS OR NOT COLONNIX_FILE)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (package dpkg-dev) and file: "
                        "run tools/installer.")
  endif()
endif()
