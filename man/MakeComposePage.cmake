# cmake -DPROGRAM=... -DTEMPLATE=... -DAWK=... -DSCRIPT=... -DPAGE=... -P MakeComposePage.cmake
# Writes PAGE: TEMPLATE with the option entries of PROGRAM --help in man markup.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_FILE "${PAGE}.help" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
execute_process(COMMAND "${AWK}" -f "${SCRIPT}" "${PAGE}.help" "${TEMPLATE}"
  OUTPUT_FILE "${PAGE}.new" RESULT_VARIABLE status)
file(REMOVE "${PAGE}.help")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed on ${TEMPLATE}")
endif()
file(RENAME "${PAGE}.new" "${PAGE}")
