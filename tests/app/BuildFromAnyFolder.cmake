# The build works in a folder whose name has a space and a quote: a checkout
# may lie in one, and the run command builds inside it. The resources are the
# part whose rules once left such a name to the shell; a fresh configuration
# builds them there.
# Run as: cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -DGENERATOR=<generator> -P <this file>
cmake_minimum_required(VERSION 3.19)
set(work "${BUILD_DIR}/any-folder-check/it's a build")
file(REMOVE_RECURSE "${BUILD_DIR}/any-folder-check")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${work} -G ${GENERATOR}
    COMMAND_ECHO NONE RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${work} --target kbresources
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()
file(REMOVE_RECURSE "${BUILD_DIR}/any-folder-check")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building in \"${work}\" failed (${result}):\n${output}")
endif()
