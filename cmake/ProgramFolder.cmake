# Mirrors data/ into the program folder so that ExeFolder finds its files when run from the build.
add_custom_target(program_data ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/data -DTARGET=${PAGEWING_PROGRAM_FOLDER}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyData.cmake
    COMMENT "Staging the program folder's data"
    VERBATIM)
add_dependencies(pagewing4 program_data)
add_dependencies(pagewing4 orlswf)

# The book viewer (HTML5) beside the executable, in js/, bundled by Debian's esbuild.
find_program(ESBUILD_EXECUTABLE esbuild REQUIRED)
add_custom_target(viewer_js ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/viewer -DTARGET=${PAGEWING_PROGRAM_FOLDER}/js
            -DMODULES=${CMAKE_BINARY_DIR}/viewer-modules -DROOT=${CMAKE_SOURCE_DIR}
            -DESBUILD=${ESBUILD_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/CopyViewer.cmake
    COMMENT "Staging the book viewer"
    VERBATIM)
add_dependencies(pagewing4 viewer_js)

# The viewer's movies (framework and preloaders), written by our SWF writer.
set(PAGEWING_VIEWER_MOVIES
    ${PAGEWING_PROGRAM_FOLDER}/other/framework.swf
    ${PAGEWING_PROGRAM_FOLDER}/preloader/bookcase.swf
    ${PAGEWING_PROGRAM_FOLDER}/preloader/classic.swf
    ${PAGEWING_PROGRAM_FOLDER}/preloader/midnight.swf
    "${PAGEWING_PROGRAM_FOLDER}/elements/shape/Action Button/DZAN12.swf"
    ${PAGEWING_PROGRAM_FOLDER}/PageEditor.swf
    "${PAGEWING_PROGRAM_FOLDER}/elements/shape/Action Button/None.swf"
    "${PAGEWING_PROGRAM_FOLDER}/elements/Player/Basic/player01.swf"
    ${PAGEWING_PROGRAM_FOLDER}/TextEffect.swf)
add_custom_command(OUTPUT ${PAGEWING_VIEWER_MOVIES}
    COMMAND makemovies ${PAGEWING_PROGRAM_FOLDER} ${CMAKE_SOURCE_DIR}/data
    DEPENDS makemovies
    COMMENT "Writing the viewer's movies"
    VERBATIM)
add_custom_target(program_movies ALL DEPENDS ${PAGEWING_VIEWER_MOVIES})
add_dependencies(pagewing4 program_movies)

# The mobile viewer archive Tuvell.dll, unpacked by publishing into a book's mobile/.
find_program(NODE_EXECUTABLE node REQUIRED)
add_custom_target(mobile_viewer ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/viewer -DARCHIVE=${PAGEWING_PROGRAM_FOLDER}/Tuvell.dll
            -DMODULES=${CMAKE_BINARY_DIR}/mobile-modules -DSTAGE=${CMAKE_BINARY_DIR}/mobile-viewer
            -DESBUILD=${ESBUILD_EXECUTABLE} -DNODE=${NODE_EXECUTABLE}
            -DSOUNDS=${CMAKE_SOURCE_DIR}/scripts/makesounds.sh
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyMobileViewer.cmake
    COMMENT "Packing the mobile viewer archive"
    VERBATIM)
add_dependencies(pagewing4 mobile_viewer)

# The viewer's interface archive Brindo.dll (toolbar icons, skin style sheet), unpacked into files/gui/.
add_custom_target(gui_archive ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/viewer -DARCHIVE=${PAGEWING_PROGRAM_FOLDER}/Brindo.dll
            -DSTAGE=${CMAKE_BINARY_DIR}/gui-archive -DNODE=${NODE_EXECUTABLE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyGuiArchive.cmake
    COMMENT "Packing the viewer's interface archive"
    VERBATIM)
add_dependencies(pagewing4 gui_archive)

# The program folder's page sounds (snd/flip.mp3), synthesised by scripts/makesounds.sh: none is supplied.
add_custom_command(OUTPUT ${PAGEWING_PROGRAM_FOLDER}/snd/flip.mp3
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/makesounds.sh ${PAGEWING_PROGRAM_FOLDER}/snd
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/makesounds.sh
    COMMENT "Making the page sounds"
    VERBATIM)
add_custom_target(program_sounds ALL DEPENDS ${PAGEWING_PROGRAM_FOLDER}/snd/flip.mp3)
add_dependencies(pagewing4 program_sounds)

# The user guide Help.pdf, written by our helpbook tool from docs/user-guide/ (chapters and their pictures).
file(GLOB PAGEWING_GUIDE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/user-guide/*.md
     ${CMAKE_SOURCE_DIR}/docs/user-guide/images/*.png)
add_custom_command(OUTPUT ${PAGEWING_PROGRAM_FOLDER}/Help.pdf
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:helpbook>
            ${CMAKE_SOURCE_DIR}/docs/user-guide ${PAGEWING_PROGRAM_FOLDER}/Help.pdf
    DEPENDS helpbook ${PAGEWING_GUIDE_SOURCES}
    COMMENT "Writing the user guide Help.pdf"
    VERBATIM)
add_custom_target(user_guide ALL DEPENDS ${PAGEWING_PROGRAM_FOLDER}/Help.pdf)
add_dependencies(pagewing4 user_guide)
