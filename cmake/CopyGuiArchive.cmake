# Makes the viewer's interface archive (Brindo.dll, a ZIP archive) that publishing and the work folder unpack
# into files/gui/: the toolbar icons by button name and the skin style sheet, written by src/viewer/gui/skin.mjs.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
execute_process(COMMAND ${NODE} ${SOURCE}/gui/skin.mjs ${STAGE} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
    message(FATAL_ERROR "the viewer's interface skin could not be written")
endif()
file(REMOVE ${ARCHIVE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip skin.css icons
    WORKING_DIRECTORY ${STAGE}
    RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "the viewer's interface archive could not be packed")
endif()
