# qorvel_precompile(<target> <header in cmake/pch>)
# With QORVEL_PCH on, the target's sources are compiled against a precompiled form of that header.
function(qorvel_precompile target header)
    if(QORVEL_PCH)
        target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/${header}")
    endif()
endfunction()

# qorvel_library(<name> [DIR folder] [DEPS targets...] [EXCLUDE sub-folders...])
# One static library per source folder; every .cpp under src/<folder> (sub-folders included, except the
# excluded ones, given relative to src/) is part of it.
function(qorvel_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${name})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${excluded}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        qorvel_precompile(${name} Library.h)
    else()
        # Header-only (or not yet written) layers still exist so the ones above can link them.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# qorvel_tests(<folder> [DEPS targets...] [EXCLUDE sub-folders...])
# One GoogleTest binary per test folder, registered with CTest; excluded sub-folders are given relative to tests/.
function(qorvel_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${excluded}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
    qorvel_precompile(${name}_tests Tests.h)
    target_compile_definitions(${name}_tests PRIVATE
        QORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # Parameterised cases carry names of their own: keep them, without the printed parameter bytes.
    gtest_discover_tests(${name}_tests
        NO_PRETTY_VALUES
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()
