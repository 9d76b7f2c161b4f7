# After the README's commands were run as root, the build folder is root's:
# the user's own run command starts the program built there instead of
# failing to build into a folder it cannot write. Run as root, it makes such
# a folder and runs scripts/run.sh as the user nobody, with stand-ins on PATH
# for dpkg-query (everything is installed) and cmake (which must not be run)
# and a stand-in program that says how it was started.
# Run as: cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P <this file>
cmake_minimum_required(VERSION 3.19)
set(skipped "SKIPPED: needs root, setpriv and the user nobody, who can read the scripts")

set(work ${BUILD_DIR}/run-as-user-check)
set(roots_build ${work}/build)
set(fakes ${work}/fakes)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${fakes} ${roots_build}/bin)

function(write_fake path text)
    file(WRITE ${path} "#!/bin/sh\n${text}\n")
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
endfunction()
write_fake(${fakes}/dpkg-query "printf installed")
write_fake(${fakes}/cmake "echo \"cmake run: $*\"; exit 1")
write_fake(${roots_build}/bin/VelmarConfig "echo \"started: $*\"")

set(as_nobody setpriv --reuid=nobody --regid=nogroup --clear-groups)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
    execute_process(COMMAND ${as_nobody} test -r ${SOURCE_DIR}/scripts/run.sh -a -x ${roots_build}/bin/VelmarConfig
                    RESULT_VARIABLE readable OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT uid STREQUAL "0" OR NOT readable EQUAL 0)
    file(REMOVE_RECURSE ${work})
    message(STATUS "${skipped}")
    return()
endif()

execute_process(
    COMMAND ${as_nobody} ${CMAKE_COMMAND} -E env PATH=${fakes}:$ENV{PATH} BUILD_DIR=${roots_build}
            bash ${SOURCE_DIR}/scripts/run.sh --AutoUp
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${work})
if(NOT result EQUAL 0 OR NOT output MATCHES "started: --AutoUp")
    message(FATAL_ERROR "scripts/run.sh as another user than the build folder's failed (${result}):\n${output}${errors}")
endif()
