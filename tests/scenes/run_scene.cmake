# Runs one command and checks its exit status, then (optionally) checks the report it wrote.
#   cmake -DCOMMAND=exe|arg|... -DEXPECT=0 [-DCHECK=check_report -DREPORT=file -DCHECKS=cond|cond...]
#         [-DEXPECT_ERROR=regex] -P run_scene.cmake
# EXPECT_ERROR: the run logs exactly one error line, and it matches the regular expression.
# Lists are separated by "|" so that they pass through add_test unchanged.
string(REPLACE "|" ";" command "${COMMAND}")
if(DEFINED REPORT)
  file(REMOVE "${REPORT}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE errors)
message("${errors}")
if(NOT "${status}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}: ${command}")
endif()
if(DEFINED EXPECT_ERROR)
  string(REPLACE ";" "," errors "${errors}")  # not a list separator here
  string(REGEX MATCHALL "(^|\n)error: [^\n]*" lines "${errors}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} error lines, expected one matching \"${EXPECT_ERROR}\"")
  endif()
  if(NOT "${lines}" MATCHES "${EXPECT_ERROR}")
    message(FATAL_ERROR "the error line does not match \"${EXPECT_ERROR}\": ${lines}")
  endif()
endif()
if(DEFINED CHECKS AND NOT "${CHECKS}" STREQUAL "")
  string(REPLACE "|" ";" checks "${CHECKS}")
  execute_process(COMMAND "${CHECK}" "${REPORT}" ${checks} RESULT_VARIABLE checked)
  if(NOT "${checked}" STREQUAL "0")
    message(FATAL_ERROR "report check failed (${checked}) for ${REPORT}")
  endif()
endif()
