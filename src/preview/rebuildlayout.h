#pragma once

namespace core {
class TProject;
}

namespace preview {

// Brings the work folder's book.xml and layout.xml up to the project's settings, as every save,
// publication, preview and page editing needs them (the contents are saved by the caller first). A file that
// cannot be written is logged. Main thread.
void RebuildLayoutXml(core::TProject& project);

} // namespace preview
