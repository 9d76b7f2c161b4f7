# The README's run command builds the program and what it loads at run time,
# not the tests: on a first start that is the difference between a few minutes
# and a long wait. The test command still builds every target.
# scripts/run.sh and scripts/test.sh run against a freshly configured build
# folder, with stand-ins on PATH for the build step (it records what it is
# asked to build), dpkg-query (everything is installed), ctest and the
# program. What a build of the recorded targets compiles is read from the
# target dependencies that the Makefile generator wrote.
# Run as: cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P <this file>
cmake_minimum_required(VERSION 3.19)
set(most_objects_for_the_program 260)
set(loaded_at_run_time VelmarConfig kb_translations kb_keyboard_pictures)

set(work ${BUILD_DIR}/run-command-check)
set(fresh ${work}/build)
set(fakes ${work}/fakes)
set(build_log ${work}/builds.txt)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${fakes} ${fresh}/bin)

function(write_fake path text)
    file(WRITE ${path} "#!/bin/sh\n${text}\n")
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
write_fake(${fakes}/cmake
    "if [ \"$1\" = --build ]; then echo \"$*\" >> '${build_log}'; exit 0; fi\nexec '${CMAKE_COMMAND}' \"$@\"")
write_fake(${fakes}/dpkg-query "printf installed")
write_fake(${fakes}/ctest "exit 0")
write_fake(${fresh}/bin/VelmarConfig "exit 0")

# What the script asked the build step for: its one line of arguments.
function(recorded_build script out_var)
    file(REMOVE ${build_log})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env PATH=${fakes}:$ENV{PATH} BUILD_DIR=${fresh}
                bash ${SOURCE_DIR}/scripts/${script}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "scripts/${script} failed (${result}):\n${output}")
    endif()
    file(STRINGS ${build_log} builds)
    list(LENGTH builds count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "scripts/${script} built ${count} times: ${builds}")
    endif()
    set(${out_var} "${builds}" PARENT_SCOPE)
endfunction()

# The nodes in Makefile2 that a build step's arguments name ("all" without --target).
function(requested_nodes build out_var)
    separate_arguments(words UNIX_COMMAND "${build}")
    list(FIND words --target at)
    if(at LESS 0)
        set(${out_var} all PARENT_SCOPE)
        return()
    endif()
    math(EXPR at "${at} + 1")
    list(SUBLIST words ${at} -1 targets)
    set(nodes)
    foreach(target IN LISTS targets)
        set(named ${nodes_of_targets})
        list(FILTER named INCLUDE REGEX "(^|/)CMakeFiles/${target}\\.dir/all$")
        if(NOT named)
            message(FATAL_ERROR "${build}: ${target} is no target")
        endif()
        list(APPEND nodes ${named})
    endforeach()
    set(${out_var} ${nodes} PARENT_SCOPE)
endfunction()

# Every node that building `nodes` builds, and the objects they compile.
function(closure nodes nodes_var objects_var)
    set(done)
    set(objects 0)
    while(nodes)
        list(POP_FRONT nodes node)
        if(node IN_LIST done)
            continue()
        endif()
        list(APPEND done ${node})
        list(APPEND nodes ${needs_${node}})
        string(REGEX REPLACE "/all$" "/build.make" build_make "${fresh}/${node}")
        if(node MATCHES "\\.dir/all$" AND EXISTS ${build_make})
            file(STRINGS ${build_make} compiles REGEX "Building CXX object")
            list(LENGTH compiles count)
            math(EXPR objects "${objects} + ${count}")
        endif()
    endwhile()
    set(${nodes_var} ${done} PARENT_SCOPE)
    set(${objects_var} ${objects} PARENT_SCOPE)
endfunction()

# run.sh configures the fresh folder; test.sh configures it again.
recorded_build(run.sh run_build)
recorded_build(test.sh test_build)

# Lines "<node>: <node it needs>", where a node is a folder's or a target's
# "all" step.
file(STRINGS ${fresh}/CMakeFiles/Makefile2 edges REGEX "^[^ #:]+: [^ ]*all$")
set(nodes_of_targets)
foreach(edge IN LISTS edges)
    string(REGEX MATCH "^([^:]+): (.+)$" edge "${edge}")
    list(APPEND needs_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    list(APPEND nodes_of_targets ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
list(FILTER nodes_of_targets INCLUDE REGEX "\\.dir/all$")
list(REMOVE_DUPLICATES nodes_of_targets)
closure(all every_node every_object)

requested_nodes("${run_build}" run_nodes)
closure("${run_nodes}" program_nodes program_objects)
message(STATUS "scripts/run.sh compiles ${program_objects} of ${every_object} objects")
if(program_objects GREATER most_objects_for_the_program)
    message(FATAL_ERROR "scripts/run.sh compiles ${program_objects} objects, more than ${most_objects_for_the_program}")
endif()
foreach(target IN LISTS loaded_at_run_time)
    if(NOT program_nodes MATCHES "CMakeFiles/${target}\\.dir/all")
        message(FATAL_ERROR "scripts/run.sh does not build ${target}")
    endif()
endforeach()

requested_nodes("${test_build}" test_nodes)
closure("${test_nodes}" test_nodes test_objects)
if(NOT test_objects EQUAL every_object)
    message(FATAL_ERROR "scripts/test.sh compiles ${test_objects} of ${every_object} objects")
endif()
file(REMOVE_RECURSE ${work})
