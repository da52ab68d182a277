# Programs on the system's shared libraries (SDL, X11) where the other Linux programs are static: SDL
# loads the window system's libraries (X11, Wayland, the kernel's mode setting) as it runs, which a static
# program cannot. Called in a folder's CMakeLists.txt, it applies to the targets made after it there.
function(quenrick_link_with_system_libraries)
  get_directory_property(link_options LINK_OPTIONS)
  list(REMOVE_ITEM link_options -static)
  if(QUENRICK_STATIC)
    # The C++ runtime goes into the program all the same: it then needs no newer one than the system has.
    list(APPEND link_options -static-libstdc++ -static-libgcc)
  endif()
  set_directory_properties(PROPERTIES LINK_OPTIONS "${link_options}")
endfunction()
