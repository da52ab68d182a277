# doctest is header-only; the cross build looks for it on the build machine.
find_path(QUENRICK_DOCTEST_DIR doctest/doctest.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(QUENRICK_TESTS AND NOT QUENRICK_DOCTEST_DIR)
  message(FATAL_ERROR "doctest not found: run scripts/deps.sh")
endif()

# quenrick_add_test(NAME sources... LIBS libs...): one doctest program, one ctest entry named
# <configuration>:<NAME>, run under Wine for the Windows build.
function(quenrick_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/doctest_main.cpp ${ARG_SOURCES})
  target_include_directories(${name} SYSTEM PRIVATE ${QUENRICK_DOCTEST_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(WIN32)
    # Console program: doctest writes its report to the terminal.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  add_test(NAME ${QUENRICK_CONFIG_NAME}:${name} COMMAND ${name})
  if(ARG_PROPERTIES)
    set_tests_properties(${QUENRICK_CONFIG_NAME}:${name} PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
