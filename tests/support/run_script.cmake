# Runs the host program HOST with /b SCRIPT (and the drawing DRAWING, when given)
# in WORK, a fresh copy of PROGRAM_FOLDER whose acad.rx names MODULE, and compares
# its standard output with EXPECTED. With FIFO_DRAWING the drawing is a FIFO of
# that name in WORK, which nobody writes: a host that waits on it fails at the
# time limit.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB files ${PROGRAM_FOLDER}/*)
foreach(f ${files})
  if(NOT IS_DIRECTORY ${f})
    file(COPY ${f} DESTINATION ${WORK})
  endif()
endforeach()
file(WRITE ${WORK}/acad.rx "${MODULE}")
if(FIFO_DRAWING)
  execute_process(COMMAND mkfifo ${FIFO_DRAWING} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${WORK}/${FIFO_DRAWING}")
  endif()
  set(DRAWING ${FIFO_DRAWING})
endif()
set(ENV{WINREG_FILE} ${WORK}/registry.reg)
execute_process(COMMAND ${HOST} /nologo /b ${SCRIPT} ${DRAWING}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
file(WRITE ${WORK}/transcript.txt "${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "host exited with ${status}: ${errors}\n${output}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "transcript differs from ${EXPECTED}; see ${WORK}/transcript.txt:\n${output}")
endif()
