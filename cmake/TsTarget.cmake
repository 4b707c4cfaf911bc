# Our own code builds with warnings as errors; library headers come in as system headers.
function(ts_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # g++ 12 at -O2/-O3 reports restrict and buffer-size warnings from inside libstdc++'s own string code
  # (false positives); they stay visible but must not stop a Release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
  # The fuzz build is clang's, whose warnings differ from g++'s: g++ keeps the code clean, clang only reports.
  if(TS_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

# A layer library is every .cpp below its folder; a layer with no sources yet is header-only.
# ts_layer_library(name dir [DEPS libs...])
function(ts_layer_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    ts_warnings(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
