# Copies the data tree into the program folder; only changed files are rewritten.
file(MAKE_DIRECTORY ${TARGET})
if(EXISTS ${SOURCE})
    file(COPY ${SOURCE}/ DESTINATION ${TARGET})
endif()
file(MAKE_DIRECTORY ${TARGET}/mac/Contents/Resource)
