# Turns `splashfin --help` into a section 6 man page.
# Inputs: PROGRAM, OUTPUT, VERSION.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (\\\\-\\\\-[^ ]+( [A-Z]+)?) +(.*)$")
    string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_3}\n")
  endif()
endforeach()
string(TIMESTAMP year "%Y")
file(WRITE ${OUTPUT} ".TH SPLASHFIN 6 \"${year}\" \"splashfin ${VERSION}\" \"Games\"
.SH NAME
splashfin \\- a rubber duck on water against bots
.SH SYNOPSIS
.B splashfin
[\\fIoptions\\fR]
.SH DESCRIPTION
Steer a rubber duck over a water arena against computer\\-controlled ducks.
Pick up the toys in your colour (and grey ones) to grow; touch smaller ducks
to knock them out. Escape or a controller's Start button pauses a match.
.SH OPTIONS
${options}.SH ENVIRONMENT
.TP
.B SPLASHFIN_LOG
lowest level of diagnostics shown on standard error: error, warning (default), info or debug.
.TP
.B SPLASHFIN_ASSETS
a content folder to use instead of the installed one.
.SH FILES
.TP
.I ~/.local/share/Pellmoor/Splashfin/profile.db
the player's profile (under \\fB$XDG_DATA_HOME\\fR when set).
")
