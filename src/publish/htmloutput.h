#pragma once

#include "publish/publishroutines.h"

namespace publish {

struct PublishContext;

// The program's outputs: the HTML folder (format 0, with its mobile version when asked for), the mobile-only
// folder (format 1), the single file (format 2) and the embedding snippet; the others (outputs/) build on the
// single file or the HTML folder.
class ProgramRoutines : public PublishRoutines {
public:
    // Staging, the framework movie (85), the preloader as book.swf (88), the start page and scripts (90), and
    // with the mobile flag the mobile data files (92); the mobile viewer is unpacked before the staging.
    void HtmlPublishFiles(PublishContext& context) override;
    void MobilePublishFiles(PublishContext& context) override;
    void WriteCopyHtml(PublishContext& context, bool swf) override;
    // The single file <name>.swf: book.swf (the preloader at 1100 x 700), then a stored ZIP of the staged book
    // (without book.swf), then the ZIP's length as 32 bits big-endian. No preloader fails it.
    void SWFPublishFiles(PublishContext& context) override;
    // outputs/: the program file (player + title + icon + single file, each with its length), the Mac bundle
    // and the video through the outside converter.
    void EXEPublishFiles(PublishContext& context, const QString& extension) override;
    void APPPublishFiles(PublishContext& context) override;
    void VideoPublishFiles(PublishContext& context) override;
};

// other/framework.swf into the staging root.
void CopyFrameworkMovie(const PublishContext& context);
// book.swf from the project's preloader (else preloader/bookcase.swf) with its stage at 1100 x 700. False,
// writing nothing, when there is no preloader.
bool CopyPublishloader(const PublishContext& context, const QString& root);
// index.html from other/index.html, and the program's js/ into js/.
void CopyPublishHTMLFiles(const PublishContext& context);

} // namespace publish
