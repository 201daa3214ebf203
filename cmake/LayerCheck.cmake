# The layer rule for every source and header under a source root: a file includes only its own layer's headers and
# those of the layers below it. Linking cannot catch an upward include of a header's inline code, so the build runs
# this over the text.
#
#   cmake -DQORVEL_LAYER_ROOT=<src folder> [-DQORVEL_LAYER_STAMP=<file>] -P LayerCheck.cmake
#
# Fails, naming each offending file and include, when one reaches up; touches the stamp file when none does.

cmake_minimum_required(VERSION 3.25)

# Lowest first. engine/sdl is the window backend: it sees the engine only, and only main.cpp sees it.
set(qorvel_layers engine platform app ui data state net game)

# The layer of a path relative to the source root, or "" for a path outside the layers.
function(qorvel_layer_of relative out)
    if(relative MATCHES "^engine/sdl/")
        set(${out} "sdl" PARENT_SCOPE)
    elseif(relative STREQUAL "main.cpp")
        set(${out} "main" PARENT_SCOPE)
    elseif(relative MATCHES "^([^/]+)/")
        if(CMAKE_MATCH_1 IN_LIST qorvel_layers)
            set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        else()
            set(${out} "" PARENT_SCOPE)
        endif()
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Whether a file of layer `from` may include a header of layer `to`.
function(qorvel_layer_allows from to out)
    set(allowed FALSE)
    if(from STREQUAL "main" OR from STREQUAL to)
        set(allowed TRUE)
    elseif(from STREQUAL "sdl")
        if(to STREQUAL "engine")
            set(allowed TRUE)
        endif()
    elseif(NOT to STREQUAL "sdl" AND NOT to STREQUAL "main")
        list(FIND qorvel_layers "${from}" fromRank)
        list(FIND qorvel_layers "${to}" toRank)
        if(toRank LESS_EQUAL fromRank)
            set(allowed TRUE)
        endif()
    endif()
    set(${out} ${allowed} PARENT_SCOPE)
endfunction()

if(NOT QORVEL_LAYER_ROOT)
    message(FATAL_ERROR "LayerCheck: QORVEL_LAYER_ROOT is not set")
endif()
get_filename_component(root "${QORVEL_LAYER_ROOT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "LayerCheck: ${root} is not a folder")
endif()

file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp" "${root}/*.inc" "${root}/*.def")
set(faults "")
foreach(file ${files})
    qorvel_layer_of("${file}" fromLayer)
    if(fromLayer STREQUAL "")
        continue()
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        if(NOT line MATCHES "\"([^\"]+)\"")
            continue()
        endif()
        set(target "${CMAKE_MATCH_1}")
        # A quoted include is looked up beside the including file first, then from the source root.
        if(folder AND EXISTS "${root}/${folder}/${target}")
            file(REAL_PATH "${root}/${folder}/${target}" resolved)
            file(RELATIVE_PATH target "${root}" "${resolved}")
        endif()
        qorvel_layer_of("${target}" toLayer)
        if(toLayer STREQUAL "")
            continue()
        endif()
        qorvel_layer_allows("${fromLayer}" "${toLayer}" allowed)
        if(NOT allowed)
            list(APPEND faults "  ${file} includes \"${CMAKE_MATCH_1}\" (${fromLayer} may not see ${toLayer})")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    list(JOIN qorvel_layers " < " order)
    message(FATAL_ERROR "Wrong-way include: a layer sees only its own and lower layers' headers "
        "(${order}; engine/sdl only from main.cpp):\n${text}")
endif()
if(QORVEL_LAYER_STAMP)
    file(TOUCH "${QORVEL_LAYER_STAMP}")
endif()
