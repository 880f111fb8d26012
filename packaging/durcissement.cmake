# Debian's hardening flags on Colonnix's own code, in every build made for
# users (tools/construire, tools/run, tools/windows); the package gets them
# from dpkg-buildflags through debhelper instead. Not for the sanitizer and
# fuzz builds, whose instrumentation they would get in the way of.

if(WIN32)
  # MinGW-w64: the stack protector and fortify come from GCC's libssp (shipped
  # beside the program); the PE's own ASLR with high-entropy addresses and DEP
  # stand for PIE, and there is no relro nor bindnow on Windows.
  set(COLONNIX_DURCI_COMPILATION -fstack-protector-strong -Wformat -Werror=format-security)
  set(COLONNIX_DURCI_PREPROCESSEUR -D_FORTIFY_SOURCE=2)
  # The protector's flag at the link too: it is what brings libssp in.
  set(COLONNIX_DURCI_EDITION -fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
else()
  find_program(COLONNIX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT COLONNIX_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "The hardened build takes its flags from dpkg-buildflags (package dpkg-dev): "
                        "run tools/installer, or configure with -DCOLONNIX_DURCI=OFF.")
  endif()
  # Only the hardening part of Debian's flags: the build type chooses the
  # optimisation and the debugging information.
  function(colonnix_drapeaux variable sortie)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${COLONNIX_DPKG_BUILDFLAGS} --get ${variable}
                    OUTPUT_VARIABLE texte OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
    endif()
    separate_arguments(drapeaux UNIX_COMMAND "${texte}")
    list(FILTER drapeaux INCLUDE REGEX "^(-fstack-protector|-fstack-clash-protection|-fcf-protection|-D_FORTIFY_SOURCE|-U_FORTIFY_SOURCE|-Wformat|-Werror=format-security|-Wl,-z,|-fPIE$|-pie$)")
    set(${sortie} ${drapeaux} PARENT_SCOPE)
  endfunction()
  colonnix_drapeaux(CXXFLAGS COLONNIX_DURCI_COMPILATION)
  colonnix_drapeaux(CPPFLAGS COLONNIX_DURCI_PREPROCESSEUR)
  colonnix_drapeaux(LDFLAGS COLONNIX_DURCI_EDITION)
  # Debian 12's dpkg-buildflags gives neither the stack clash protection nor
  # (on x86-64) the control-flow protection that later ones add: asked of the
  # compiler here when it takes them.
  include(CheckCXXCompilerFlag)
  set(supplements -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND supplements -fcf-protection)
  endif()
  foreach(drapeau IN LISTS supplements)
    if(NOT drapeau IN_LIST COLONNIX_DURCI_COMPILATION)
      string(MAKE_C_IDENTIFIER "COLONNIX_COMPILATEUR_PREND${drapeau}" prend)
      check_cxx_compiler_flag(${drapeau} ${prend})
      if(${prend})
        list(APPEND COLONNIX_DURCI_COMPILATION ${drapeau})
      endif()
    endif()
  endforeach()
  # PIE: Debian's compiler makes it by default; said here for any other.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()

add_compile_options(${COLONNIX_DURCI_COMPILATION})
# Fortify needs the optimiser: a Debug build would only warn about it.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${COLONNIX_DURCI_PREPROCESSEUR}>")
add_link_options(${COLONNIX_DURCI_EDITION})
