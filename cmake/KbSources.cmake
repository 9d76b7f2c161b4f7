# Collects the sources of one folder tree. New files are picked up at the next
# build (CONFIGURE_DEPENDS), so adding a class never needs a CMake edit.
function(kb_collect_sources out_var)
    set(options)
    set(multi DIRS EXCLUDE)
    cmake_parse_arguments(ARG "${options}" "" "${multi}" ${ARGN})
    set(result)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
        list(APPEND result ${found})
    endforeach()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER result EXCLUDE REGEX "${pattern}")
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Links a program (the application, a test, a probe, a benchmark) with the
# program libraries and the built-in resources. Resources are an object library
# linked into each program, so their registration is never dropped by the linker.
# Building a program builds the files it loads beside itself at run time.
function(kb_link_program target)
    target_link_libraries(${target} PRIVATE kbapp kbui kbcore kbresources)
    add_dependencies(${target} kb_translations)
    if(TARGET kb_keyboard_pictures)
        add_dependencies(${target} kb_keyboard_pictures)
    endif()
endfunction()
