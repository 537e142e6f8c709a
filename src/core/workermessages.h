#pragma once

#include "platform/messages.h"

namespace core {

// The custom window messages between worker threads and windows. Texts and objects travel only in
// sent messages (the pointer is the sender's and valid during the call); posted messages carry integers.
constexpr unsigned CM_PROGRESS_START = platform::WM_USER + 1001; // 2025
constexpr unsigned CM_PROGRESS_STEP = platform::WM_USER + 1002; // 2026: done, total
constexpr unsigned CM_PUBLISH_FINISH = platform::WM_USER + 1003; // 2027
constexpr unsigned CM_PROGRESS_CANCEL = platform::WM_USER + 1004; // 2028
constexpr unsigned CM_PROGRESS_PAGE = platform::WM_USER + 1005; // 2029: page, pages
constexpr unsigned CM_ASK_PDF_PASSWORD = platform::WM_USER + 1011; // 2035
constexpr unsigned CM_PROJECT_READY = platform::WM_USER + 1020; // 2044
constexpr unsigned CM_UNDO_CHANGED = platform::WM_USER + 1024; // 2048
constexpr unsigned CM_PRINT_PROGRESS = platform::WM_USER + 2001; // 3025
constexpr unsigned CM_PRINT_DONE = platform::WM_USER + 2002; // 3026
constexpr unsigned CM_PAGE_THUMB = platform::WM_USER + 2010; // 3034
constexpr unsigned CM_PAGE_THUMBS = platform::WM_USER + 2013; // 3037: a QStringList of thumbnails, in order
constexpr unsigned CM_DOWNLOAD_FILE_DONE = platform::WM_USER + 2011; // 3035
constexpr unsigned CM_PROGRESS_TEXT = platform::WM_USER + 2012; // 3036
constexpr unsigned CM_ITEM_CHOSEN = platform::WM_USER + 2048; // 3072
constexpr unsigned CM_ELEMENT_CHANGED = platform::WM_USER + 2049; // 3073
constexpr unsigned CM_STYLE_CHOSEN = platform::WM_USER + 2050; // 3074
constexpr unsigned CM_ACTION_CHANGED = platform::WM_USER + 2051; // 3075
constexpr unsigned CM_ONLINE_MUSIC_ADDED = platform::WM_USER + 2052; // 3076
constexpr unsigned CM_AUDIO_ERROR = platform::WM_USER + 2101; // 3125
constexpr unsigned CM_AUDIO_EVENT = platform::WM_USER + 2104; // 3128
constexpr unsigned CM_IMPORT_CANCEL = platform::WM_USER + 3001; // 4025
constexpr unsigned CM_IMPORT_SIZES = platform::WM_USER + 3002; // 4026
constexpr unsigned CM_IMPORT_COUNT = platform::WM_USER + 3003; // 4027
constexpr unsigned CM_PREPARE_WORK_FILES = platform::WM_USER + 3004; // 4028
constexpr unsigned CM_STOP_VIDEO = platform::WM_USER + 4002; // 5026
constexpr unsigned CM_SNAPSHOT_SWF = platform::WM_USER + 5001; // 6025
constexpr unsigned CM_SNAPSHOT_SWF_IN_BOX = platform::WM_USER + 5002; // 6026
constexpr unsigned CM_SNAPSHOT_BOX_SIZE = platform::WM_USER + 5004; // 6028

static_assert(CM_PROGRESS_START == 2025 && CM_SNAPSHOT_BOX_SIZE == 6028);

// The one progress dialog's receiver (0 while there is none). Set by the dialog on the main thread;
// read by worker-side code such as the PDF driver's snapshot requests.
platform::WindowHandle ProgressFormHandle();
void SetProgressFormHandle(platform::WindowHandle handle);

} // namespace core
