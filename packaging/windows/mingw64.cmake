# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, posix threads
# (Qt needs std::thread and its friends). Used for Qt's base module and for
# Colonnix itself; the Windows Qt and GoogleTest are found through
# CMAKE_PREFIX_PATH, the host's Qt tools through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(COLONNIX_CIBLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${COLONNIX_CIBLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${COLONNIX_CIBLE}-g++-posix)
set(CMAKE_RC_COMPILER ${COLONNIX_CIBLE}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${COLONNIX_CIBLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
