# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when INVENTORY is not what lupdate makes of it over SOURCES: lupdate
# runs on a copy, which keeps the committed file's order, and the two are
# compared byte for byte.
# Given: LUPDATE, OPTIONS and SOURCES (lists), INVENTORY, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${INVENTORY} NAME)
set(copy ${WORK_DIR}/${name})
file(COPY_FILE ${INVENTORY} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SOURCES} -ts ${copy} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${INVENTORY} ${copy} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${INVENTORY} is not what lupdate gives (${copy}): "
                      "cmake --build <build folder> --target update_translations")
endif()
