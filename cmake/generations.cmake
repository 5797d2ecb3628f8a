# vok_generation(<gen> <suffix-var> <release-var> <loader-var>)
# The module-name suffix, the host release and the start-up loader's installed
# name of one host generation.
function(vok_generation gen suffix_var release_var loader_var)
  if(gen EQUAL 15)
    set(suffix 2k)
    set(release 15.0)
    set(loader zq2K)
  elseif(gen EQUAL 16)
    set(suffix 2k4)
    set(release 16.2)
    set(loader zq2K4)
  elseif(gen EQUAL 17)
    set(suffix 2k7)
    set(release 17.2)
    set(loader zq2K7)
  elseif(gen EQUAL 18)
    set(suffix 2k10)
    set(release 18.0)
    set(loader zq2K10)
  else()
    message(FATAL_ERROR "unknown host generation ${gen}")
  endif()
  set(${suffix_var} ${suffix} PARENT_SCOPE)
  set(${release_var} ${release} PARENT_SCOPE)
  set(${loader_var} ${loader} PARENT_SCOPE)
endfunction()

# vok_add_plugin(<target> <gen> <installed-name> [PROBE] SOURCES ... [LIBS ...])
# A plug-in of one generation: a shared object in the program folder, part of the
# program, named as the host loads it (<installed-name>.arx), linked against that
# generation's host. A PROBE is a plug-in that only tests load: it stays in its own
# build folder and is no part of the program.
function(vok_add_plugin target gen installed_name)
  cmake_parse_arguments(P "PROBE" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${P_SOURCES})
  target_compile_definitions(${target} PRIVATE HOST_GEN=${gen})
  target_link_libraries(${target} PRIVATE cvhost${gen} ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".arx" OUTPUT_NAME ${installed_name}
    LIBRARY_OUTPUT_DIRECTORY ${VOK_PROGRAM_FOLDER}
    CXX_VISIBILITY_PRESET hidden)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  if(P_PROBE)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_dependencies(program ${target})
  endif()
endfunction()

# vok_add_test(<target> <gen-or-empty> SOURCES ... [LIBS ...])
function(vok_add_test target)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    VOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VOK_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VOK_PROGRAM_FOLDER="${VOK_PROGRAM_FOLDER}"
    VOK_HOSTS_FOLDER="${VOK_HOSTS_FOLDER}"
    VOK_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
  add_test(NAME ${target} COMMAND ${target})
endfunction()

# vok_add_host_test(<name> SOURCES ... [LIBS ...])
# One test program per tested generation, <name>_<gen>, running against that
# generation's host stand-in with the staged plug-ins (tests/support/vok_host.h),
# linked with that generation's main-module spine.
function(vok_add_host_test name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  foreach(gen ${VOK_TEST_GENERATIONS})
    vok_add_test(${name}_${gen}
      SOURCES ${P_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/vok_host.cpp
      LIBS vok_spine${gen} cvhost${gen} ${P_LIBS})
    target_compile_definitions(${name}_${gen} PRIVATE HOST_GEN=${gen})
    target_include_directories(${name}_${gen} PRIVATE ${PROJECT_SOURCE_DIR})
    add_dependencies(${name}_${gen} vok${gen} stage_data)
  endforeach()
endfunction()

# vok_add_script_test(<name> <script> [NO_MODULE] [DRAWING <file> | FIFO_DRAWING <name>])
# End to end: the staged host program of release 18.0 runs the LISP script (with
# the drawing, when given) in a fresh copy of the program folder whose acad.rx
# names the main module, or nothing with NO_MODULE; its standard output must equal
# the .expected file beside the script (tests/support/run_script.cmake).
# FIFO_DRAWING gives the host, as its drawing, a FIFO of that name in the copy,
# which nobody writes.
function(vok_add_script_test name script)
  cmake_parse_arguments(P "NO_MODULE" "DRAWING;FIFO_DRAWING" "" ${ARGN})
  get_filename_component(script ${script} ABSOLUTE)
  string(REGEX REPLACE "\\.lsp$" ".expected" expected ${script})
  set(module vok2k10)
  if(P_NO_MODULE)
    set(module "")
  endif()
  set(drawing "")
  if(P_DRAWING)
    get_filename_component(drawing ${P_DRAWING} ABSOLUTE)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DHOST=${VOK_HOSTS_FOLDER}/18.0/acad.exe
      -DPROGRAM_FOLDER=${VOK_PROGRAM_FOLDER}
      -DMODULE=${module}
      -DSCRIPT=${script}
      -DDRAWING=${drawing}
      -DFIFO_DRAWING=${P_FIFO_DRAWING}
      -DEXPECTED=${expected}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
      -P ${PROJECT_SOURCE_DIR}/tests/support/run_script.cmake)
endfunction()
