# SPDX-License-Identifier: Apache-2.0
# Cross-building for 64-bit Windows with Debian's mingw-w64 (the -posix
# compilers, whose libstdc++ has std::thread). Every search stays inside the
# mingw root and the prefixes of the libraries built for it, so no header or
# library of the Linux host can leak into the Windows build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVET_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVET_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVET_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVET_MINGW_TRIPLET}-windres)

# KORVET_WIN_PREFIXES (from the environment or -D): the install prefixes of the
# Windows libraries (Qt, SQLite, libpq, libxlsxwriter), ';'-separated.
if(NOT KORVET_WIN_PREFIXES AND DEFINED ENV{KORVET_WIN_PREFIXES})
  set(KORVET_WIN_PREFIXES "$ENV{KORVET_WIN_PREFIXES}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${KORVET_MINGW_TRIPLET} ${KORVET_WIN_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config likewise reads only the Windows prefixes' .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "")
foreach(p ${KORVET_WIN_PREFIXES})
  set(ENV{PKG_CONFIG_LIBDIR} "$ENV{PKG_CONFIG_LIBDIR}:${p}/lib/pkgconfig")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "$ENV{PKG_CONFIG_LIBDIR}:/usr/${KORVET_MINGW_TRIPLET}/lib/pkgconfig")
