# The Linux programs that are shipped (the packages') or run inside the kernel test's virtual machine
# are one static file each where the configuration says so (QUENRICK_STATIC): a file that runs on any
# Linux of its architecture, a kiosk's, a Raspberry Pi's, and on an initramfs that holds no shared
# libraries. Every other target of the configuration (the unit tests, a program on system libraries
# such as a graphical one) links as usual, so that a static configuration may hold both.
function(quenrick_link_statically target)
  if(QUENRICK_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# A program on the system's shared libraries (SDL, which loads the window system's libraries as it runs:
# X11, Wayland, the kernel's mode setting; a static program cannot). Where the configuration is static,
# the C++ runtime goes into it all the same, so that it needs no newer one than the kiosk's system has.
function(quenrick_link_runtime_statically target)
  if(QUENRICK_STATIC)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# No program gets a library search path of its own. The project's libraries are static and the system's
# are where the loader looks anyway; what CMake would add is the folder of a library outside those, a
# cross build's sysroot, which names the build machine: the program would then differ with the build's
# path, and on the user's machine whoever creates that path would choose the libraries it loads.
set(CMAKE_SKIP_RPATH ON)
