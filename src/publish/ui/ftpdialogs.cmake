# The FTP dialogs, a target of their own beside the publish dialogs (included from src/publish/).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(publish_ftp_ui STATIC)
target_sources(publish_ftp_ui PRIVATE
    ui/ftpform.cpp ui/ftpform.h
    ui/ftploginform.cpp ui/ftploginform.h
)
target_include_directories(publish_ftp_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(publish_ftp_ui PUBLIC publish_ftp core_ui)
