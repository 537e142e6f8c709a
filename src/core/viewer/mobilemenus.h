#pragma once

namespace core {

class TMbookinfo;
class TProject;

// The project's side of bookinfo.xml: the title, the password when it is used, and which menu buttons show.
// The preview and the mobile publication both write it, so their phones show the same book.
void ApplyProjectToMobileBookInfo(const TProject& project, TMbookinfo& info);

} // namespace core
