# The same commit gives the same bytes wherever it is built, so that anyone can check a download against
# a build of their own: no build paths and no build time in what the compilers and the linker write.

# __FILE__, assertion texts and debug information name source files from the top of the tree. The build
# tree's own map comes last, so that it wins where the build tree lies inside the source tree.
add_compile_options(
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/>)

if(WIN32)
  # The PE header's time stamp is the link time unless told otherwise; Windows does not use it for
  # executables that bind nothing in advance, as ours do not.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
