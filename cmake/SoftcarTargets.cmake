# Shared compile settings and small helpers so every folder declares its target in a few lines.

add_library(softcar_warnings INTERFACE)
target_compile_options(softcar_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Wno-missing-field-initializers)
# Hot loops keep the operation order the code states: no fast-math, no fused multiply-add.
target_compile_options(softcar_warnings INTERFACE -fno-fast-math -ffp-contract=off)

if(SOFTCAR_SANITIZE)
  # GCC's maybe-uninitialized analysis misfires inside the standard library under the sanitizers.
  # The float checks are not part of "undefined": a NaN cast to int or a division by zero is a bug
  # here too.
  target_compile_options(softcar_warnings INTERFACE -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero
    -fno-omit-frame-pointer -fno-sanitize-recover=all -Wno-maybe-uninitialized)
  target_link_options(softcar_warnings INTERFACE -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero)
endif()
if(SOFTCAR_FUZZ)
  target_compile_options(softcar_warnings INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(softcar_warnings INTERFACE -fsanitize=address,undefined)
endif()

# softcar_library(NAME name DIR folder [DEPS targets...])
# A static library of every .cpp below DIR (headers are included as <folder/...> from the root).
function(softcar_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    # A folder still being written: headers only for now.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE softcar_warnings)
endfunction()

# softcar_test(NAME name DIR folder [DEPS targets...])
# One GoogleTest program of every .cpp below DIR, registered with CTest test by test.
function(softcar_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} softcar_testing GTest::gtest GTest::gmock softcar_warnings)
  include(GoogleTest)
  set(properties ENVIRONMENT "SOFTCAR_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
