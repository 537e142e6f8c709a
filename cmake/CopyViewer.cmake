# Stages the book viewer into the program folder's js/: our modules, the start page, and the
# page-flip library from node_modules (installed by scripts/install-deps.sh with npm ci).
set(flip ${ROOT}/node_modules/page-flip)
if(NOT EXISTS ${flip}/dist/js/page-flip.module.js)
    message(FATAL_ERROR "page-flip is not installed: run 'npm ci' in ${ROOT} (scripts/install-deps.sh does)")
endif()
file(MAKE_DIRECTORY ${TARGET}/vendor)
file(COPY ${SOURCE}/ DESTINATION ${TARGET})
file(COPY ${flip}/dist/js/page-flip.module.js DESTINATION ${TARGET}/vendor)
if(EXISTS ${flip}/LICENSE)
    file(COPY_FILE ${flip}/LICENSE ${TARGET}/vendor/page-flip.LICENSE ONLY_IF_DIFFERENT)
endif()
