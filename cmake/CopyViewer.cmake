# Stages the book viewer into the program folder's js/: the start page, the style sheet and the viewer
# bundled into one classic script (pagewing.js) by esbuild, as browsers refuse modules on file: pages. The
# modules are bundled from a copy in MODULES that holds the page-flip library from node_modules (installed
# by scripts/install-deps.sh with npm ci) where flipbook.js imports it.
set(flip ${ROOT}/node_modules/page-flip)
if(NOT EXISTS ${flip}/dist/js/page-flip.module.js)
    message(FATAL_ERROR "page-flip is not installed: run 'npm ci' in ${ROOT} (scripts/install-deps.sh does)")
endif()
file(REMOVE_RECURSE ${MODULES})
file(COPY ${SOURCE}/ DESTINATION ${MODULES})
file(COPY ${flip}/dist/js/page-flip.module.js DESTINATION ${MODULES}/vendor)

# Nothing of an earlier layout (the modules themselves) stays in js/.
file(REMOVE_RECURSE ${TARGET})
file(MAKE_DIRECTORY ${TARGET})
# es2020: the program's web view is Qt 6.4's Chromium. Minified: the engine reads and compiles two fifths
# less before a book's first spread.
execute_process(
    COMMAND ${ESBUILD} ${MODULES}/main.js --bundle --format=iife --target=es2020 --minify --log-level=warning
            --outfile=${TARGET}/pagewing.js
    RESULT_VARIABLE bundled)
if(NOT bundled EQUAL 0)
    message(FATAL_ERROR "esbuild could not bundle the book viewer")
endif()
file(COPY ${SOURCE}/index.html ${SOURCE}/viewer.css DESTINATION ${TARGET})
if(EXISTS ${flip}/LICENSE)
    file(COPY_FILE ${flip}/LICENSE ${TARGET}/page-flip.LICENSE)
endif()
