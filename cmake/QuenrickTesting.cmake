# doctest is header-only; the cross build looks for it on the build machine.
find_path(QUENRICK_DOCTEST_DIR doctest/doctest.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(QUENRICK_TESTS AND NOT QUENRICK_DOCTEST_DIR)
  message(FATAL_ERROR "doctest not found: run scripts/deps.sh")
endif()

# doctest sits among the build machine's own headers: a cross compiler must look there last, or it
# would take the build machine's C headers for its own.
function(quenrick_use_doctest target)
  if(CMAKE_CROSSCOMPILING)
    target_compile_options(${target} PRIVATE -idirafter ${QUENRICK_DOCTEST_DIR})
  else()
    target_include_directories(${target} SYSTEM PRIVATE ${QUENRICK_DOCTEST_DIR})
  endif()
endfunction()

# A test's own code is compiled without optimisation even in a release configuration: it runs once per
# test run, and doctest's macros make optimising it the larger part of building the tests. The code under
# test keeps its configuration's flags. The option comes after the configuration's flags, so it wins.
function(quenrick_compile_test_code target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# doctest's runner is the heaviest file of every test program to compile, so it is compiled once per
# configuration and linked into each of them.
if(QUENRICK_DOCTEST_DIR)
  add_library(quenrick_doctest_main OBJECT ${CMAKE_SOURCE_DIR}/tests/doctest_main.cpp)
  quenrick_use_doctest(quenrick_doctest_main)
  quenrick_compile_test_code(quenrick_doctest_main)
endif()

# The tests read the programs' JSON back with a JSON library, header-only like doctest and found the same way.
function(quenrick_use_json target)
  find_path(QUENRICK_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  if(WIN32)
    target_compile_options(${target} PRIVATE -idirafter ${QUENRICK_JSON_DIR})
  else()
    target_include_directories(${target} SYSTEM PRIVATE ${QUENRICK_JSON_DIR})
  endif()
endfunction()

# ctest stops a test that runs longer than this and reports it failed, so that a hang costs minutes, not
# the run. The longest native test takes well under a second; under Wine the longest end-to-end tests take
# about half a minute on an idle machine, several times that on a loaded one.
set(QUENRICK_NATIVE_TEST_TIMEOUT_SECONDS 120)
set(QUENRICK_WINE_TEST_TIMEOUT_SECONDS 240)
# The kernel test boots a virtual machine (about 10 s) and, the first time, downloads the kernel.
set(QUENRICK_KERNEL_TEST_TIMEOUT_SECONDS 600)
# The test on Wine's HID stack boots a machine that starts Wine and an X server under emulation.
set(QUENRICK_WINE_HID_TEST_TIMEOUT_SECONDS 900)

# Gives the ctest entry `test` the time limit of its configuration. The Windows tests share Wine's one
# desktop on one virtual display, so they take turns; ctest runs the others beside them.
function(quenrick_configure_test test)
  if(WIN32)
    set_tests_properties(${test} PROPERTIES TIMEOUT ${QUENRICK_WINE_TEST_TIMEOUT_SECONDS} RESOURCE_LOCK wine_desktop)
  else()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${QUENRICK_NATIVE_TEST_TIMEOUT_SECONDS})
  endif()
endfunction()

# quenrick_add_test(NAME SOURCES files... LIBS libs... [ARGS args...] [WORKING_DIRECTORY dir]
#                   [PROPERTIES test properties...] [LAUNCHER command...]): one doctest program, one ctest
# entry named <configuration>:<NAME>, run under Wine for the Windows build, with its configuration's time
# limit. A LAUNCHER command runs the whole (Wine included) and is given it as its last arguments.
function(quenrick_add_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS;ARGS;PROPERTIES;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quenrick_use_doctest(${name})
  quenrick_compile_test_code(${name})
  target_link_libraries(${name} PRIVATE quenrick_doctest_main ${ARG_LIBS})
  if(WIN32)
    # Console program: doctest writes its report to the terminal.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(ARG_LAUNCHER)
    set(command ${ARG_LAUNCHER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    set(command ${name})
  endif()
  add_test(NAME ${QUENRICK_CONFIG_NAME}:${name} COMMAND ${command} ${ARG_ARGS} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  quenrick_configure_test(${QUENRICK_CONFIG_NAME}:${name})
  if(ARG_PROPERTIES)
    set_tests_properties(${QUENRICK_CONFIG_NAME}:${name} PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
