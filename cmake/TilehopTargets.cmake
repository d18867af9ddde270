# One static library per top-level source folder; every .cpp below it is a source,
# so adding a file needs no edit here.
function(tilehop_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC TILEHOP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One test executable per mirrored source folder (tests/<folder>/**/*.cpp).
function(tilehop_test_suite folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${srcs})
  if(TILEHOP_SANITIZE)
    target_sources(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests/SanitizerDefaults.cpp)
  endif()
  target_link_libraries(${exe} PRIVATE tilehop_app GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TILEHOP_ASSETS=${CMAKE_SOURCE_DIR}/assets"
    # Never a real sound card in tests: the headless mixer (a test may pick SDL's disk driver).
    ENVIRONMENT_MODIFICATION "TILEHOP_AUDIO=set:headless")
endfunction()
