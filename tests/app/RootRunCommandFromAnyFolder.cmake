# The README's su command starts the run command as root from a checkout
# whatever its folder is named, and keeps the display; the line it gives for
# a shell without XAUTHORITY names the cookie in the user's home. Each line
# is taken from the README as it stands and run by bash, in a stand-in
# checkout whose scripts/run.sh says where and how it was started. Run as
# root, whose su asks no password.
# Run as: cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P <this file>
cmake_minimum_required(VERSION 3.19)
set(skipped "SKIPPED: needs root and su")

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(su su)
if(NOT uid STREQUAL "0" OR NOT su)
    message(STATUS "${skipped}")
    return()
endif()

file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCH "su - -w [^`\n]*" su_line "${readme}")
string(REGEX MATCH "export XAUTHORITY=[^`\n]*" export_line "${readme}")
if(NOT su_line OR NOT export_line)
    message(FATAL_ERROR "README.md has no su command (${su_line}) or no XAUTHORITY line (${export_line})")
endif()

set(work ${BUILD_DIR}/root-run-command-check)
file(REMOVE_RECURSE ${work})

# Runs `command` with bash in a stand-in checkout named `name`, and fails
# unless its run.sh was started there as root with `expected` after it.
function(check name command env expected)
    set(checkout "${work}/${name}")
    file(MAKE_DIRECTORY "${checkout}/scripts")
    file(WRITE "${checkout}/scripts/run.sh"
         "echo \"started in $(pwd) as $(id -u) display=$DISPLAY xauthority=$XAUTHORITY\"\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=XAUTHORITY DISPLAY=:97 HOME=${work}/home ${env}
                bash -c "${command}"
        WORKING_DIRECTORY "${checkout}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    string(FIND "${output}" "started in ${checkout} as 0 display=:97 xauthority=${expected}\n" at)
    if(NOT result EQUAL 0 OR at LESS 0)
        file(REMOVE_RECURSE ${work})
        message(FATAL_ERROR "From \"${checkout}\":\n  ${command}\nfailed (${result}):\n${output}${errors}")
    endif()
endfunction()

check("with space" "${su_line}" XAUTHORITY=/elsewhere/cookie /elsewhere/cookie)
check("with'quote" "${su_line}" XAUTHORITY=/elsewhere/cookie /elsewhere/cookie)
check("no cookie named" "${export_line} && ${su_line}" "" ${work}/home/.Xauthority)
file(REMOVE_RECURSE ${work})
