# Building the program target alone must build every file the program loads
# beside itself at run time: its translations and the keyboard pictures.
# Reads the target dependencies that the Makefile generator wrote.
# Run as: cmake -DBUILD_DIR=<build folder> -P <this file>
set(loaded_at_run_time kb_translations kb_keyboard_pictures)

file(STRINGS ${BUILD_DIR}/CMakeFiles/Makefile2 dependencies REGEX "^CMakeFiles/VelmarConfig\\.dir/all: ")
foreach(target IN LISTS loaded_at_run_time)
    set(found FALSE)
    foreach(line IN LISTS dependencies)
        if(line MATCHES "/${target}\\.dir/all$")
            set(found TRUE)
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "Building VelmarConfig does not build ${target}")
    endif()
endforeach()
