# Cross compiling the Windows program with mingw-w64 (POSIX thread model, which
# GoogleTest needs). The word size's own toolchain file sets TARMAQ_MINGW, the
# compilers' target name, and CMAKE_SYSTEM_PROCESSOR before it includes this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TARMAQ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARMAQ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARMAQ_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARMAQ_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One .exe that needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
