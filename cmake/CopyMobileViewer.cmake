# Makes the mobile viewer archive (Tuvell.dll, a ZIP archive) that publishing unpacks into a book's mobile/:
# the start page, the viewer bundled into one classic script by esbuild (browsers refuse modules on file:
# pages), the default data files and the menu bar background, drawn here. The archive is packed from STAGE
# with plain relative names.
file(REMOVE_RECURSE ${MODULES} ${STAGE})
file(MAKE_DIRECTORY ${MODULES} ${STAGE}/content/images)
# ui/elements: the book viewer's own drawing of shapes, masks, bubbles and dynamic texts.
file(COPY ${SOURCE}/core ${SOURCE}/mobile ${SOURCE}/loader.js DESTINATION ${MODULES})
file(COPY ${SOURCE}/ui/elements DESTINATION ${MODULES}/ui)

# es2020: the program's web view is Qt 6.4's Chromium. Minified, as the book viewer.
execute_process(
    COMMAND ${ESBUILD} ${MODULES}/mobile/main.js --bundle --format=iife --target=es2020 --minify --log-level=warning
            --outfile=${STAGE}/mobile.js
    RESULT_VARIABLE bundled)
if(NOT bundled EQUAL 0)
    message(FATAL_ERROR "esbuild could not bundle the mobile viewer")
endif()
file(COPY ${SOURCE}/mobile/index.html ${SOURCE}/mobile/mobile.css ${SOURCE}/mobile/sheets.css ${SOURCE}/mobile/data
    DESTINATION ${STAGE})
execute_process(
    COMMAND ${NODE} ${SOURCE}/mobile/menubackground.mjs ${STAGE}/content/images/menuBackground.png
    RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "the mobile viewer's menu background could not be drawn")
endif()

# the flip sound the default sounds.xml names: synthesised, as no recording is supplied
execute_process(COMMAND bash ${SOUNDS} ${STAGE}/content/audios RESULT_VARIABLE sounded)
if(NOT sounded EQUAL 0)
    message(FATAL_ERROR "the mobile viewer's flip sound could not be made")
endif()

file(REMOVE ${ARCHIVE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip index.html mobile.css sheets.css mobile.js data
            content
    WORKING_DIRECTORY ${STAGE}
    RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "the mobile viewer archive could not be packed")
endif()
