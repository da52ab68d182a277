# System DLLs that are not KnownDLLs are bound on their first call instead of at start-up: by then the
# program has narrowed the DLL search to the system folder (SystemDlls.h), so a file of the same name
# planted beside the program is never loaded. Each import library is made here from a .def file in
# cmake/delayload that lists the functions we call, named as the 32-bit build calls them (stdcall,
# with the size of the arguments); the 64-bit names carry no size.

find_program(QUENRICK_DLLTOOL ${QUENRICK_MINGW_TRIPLET}-dlltool REQUIRED)
# gdiplus.dll is not among them: its functions take float arguments, which a 64-bit delay-load stub does not
# keep while it binds (calibration/win32/GdiplusFunctions.h).
set(QUENRICK_DELAY_LOADED_DLLS hid setupapi)

foreach(dll IN LISTS QUENRICK_DELAY_LOADED_DLLS)
  set(def ${CMAKE_CURRENT_LIST_DIR}/delayload/${dll}.def)
  set(library ${CMAKE_BINARY_DIR}/delayload/lib${dll}_delay.a)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    file(READ ${def} names)
    string(REGEX REPLACE "@[0-9]+" "" names "${names}")
    set(build_def ${CMAKE_BINARY_DIR}/delayload/${dll}.def)
    file(WRITE ${build_def} "${names}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    set(dlltool_args --input-def ${build_def})
  else()
    # --kill-at: the DLL exports the names without the size.
    set(dlltool_args --kill-at --input-def ${def})
  endif()
  add_custom_command(OUTPUT ${library}
    COMMAND ${QUENRICK_DLLTOOL} ${dlltool_args} --output-delaylib ${library}
    DEPENDS ${def}
    COMMENT "Delay-load import library for ${dll}.dll")
  add_custom_target(quenrick_make_delay_loaded_${dll} DEPENDS ${library})
  add_library(quenrick_delay_loaded_${dll} STATIC IMPORTED GLOBAL)
  set_target_properties(quenrick_delay_loaded_${dll} PROPERTIES
    IMPORTED_LOCATION ${library}
    INTERFACE_LINK_LIBRARIES delayimp)
  add_dependencies(quenrick_delay_loaded_${dll} quenrick_make_delay_loaded_${dll})
endforeach()

# quenrick_link_system_dlls(target dll...): the target calls these DLLs; they are bound on first call.
function(quenrick_link_system_dlls target)
  foreach(dll IN LISTS ARGN)
    if(NOT dll IN_LIST QUENRICK_DELAY_LOADED_DLLS)
      message(FATAL_ERROR "${dll}.dll has no delay-load import library: add cmake/delayload/${dll}.def")
    endif()
    target_link_libraries(${target} PUBLIC quenrick_delay_loaded_${dll})
  endforeach()
endfunction()
