# The folders of src/ stand in layers: a file may include headers of its own folder and of
# folders below it, never of a folder above it (a store of personnel reaching into payroll,
# the home desk of payroll reaching into the application shell). Run as a script on every
# build (target folder_layers); a forbidden include stops the build and names the file.
#   cmake -DSRC=<src folder> -P CheckFolderLayers.cmake
# Lowest first; a folder's forms/ subfolder stands in its folder's layer.
set(layers data calendar security settings exchange ui reports personnel contracts hr payroll maintenance
    schema app tools)

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
set(failures "")
foreach(source ${sources})
    string(REGEX MATCH "^[^/]+" folder ${source})
    list(FIND layers ${folder} rank)
    if(rank LESS 0)
        continue() # main.cpp and anything outside the layers
    endif()
    file(STRINGS ${SRC}/${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target ${line})
        list(FIND layers ${target} target_rank)
        if(target_rank GREATER rank)
            string(APPEND failures "  ${source}: ${line} (${target} stands above ${folder})\n")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "A folder includes a folder above it:\n${failures}")
endif()
