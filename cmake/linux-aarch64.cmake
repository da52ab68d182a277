# Cross toolchain for 64-bit ARM Linux (a Raspberry Pi's), Debian's g++-aarch64-linux-gnu. The test
# programs run under qemu-user, which finds their loader and libraries in the cross toolchain's folder;
# quenrick-calibrate links the system's SDL (programs/quenrick-calibrate/).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QUENRICK_AARCH64_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH ${QUENRICK_AARCH64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${QUENRICK_AARCH64_ROOT})

# The arm64 libraries quenrick-calibrate links (SDL2, SDL2_ttf, fontconfig), unpacked from Debian's
# packages by scripts/target-sysroot.sh. Only their own files are there, not everything they link in
# turn: the linker resolves the program against them and leaves their own needs to the Raspberry Pi's
# system, as the package's dependencies name it.
if(QUENRICK_TARGET_SYSROOT AND EXISTS "${QUENRICK_TARGET_SYSROOT}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${QUENRICK_TARGET_SYSROOT}")
  set(multiarch_libraries "${QUENRICK_TARGET_SYSROOT}/usr/lib/aarch64-linux-gnu")
  # SDL's configuration header is in the multiarch include folder, which the cross compiler does not search.
  string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem \"${QUENRICK_TARGET_SYSROOT}/usr/include/aarch64-linux-gnu\"")
  # The flags are handed to a shell: a build folder whose path has spaces must reach the compiler whole.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " \"-Wl,-rpath-link,${multiarch_libraries}\" -Wl,--allow-shlib-undefined")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUENRICK_TARGET_SYSROOT}")
  set(ENV{PKG_CONFIG_LIBDIR} "${multiarch_libraries}/pkgconfig:${QUENRICK_TARGET_SYSROOT}/usr/share/pkgconfig")
endif()
