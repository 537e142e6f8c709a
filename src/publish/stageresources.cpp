/*
 * Runs the staging of a publication as a fixed table of ten steps that all work on the one
 * context. Each row holds the text to show, the line to log, the function to run and the
 * percentage reported once that function has returned. Later steps use files and settings that
 * earlier ones left behind, so rows cannot be reordered freely.
 */
#include "publish/stageresources.h"

#include "core/orllog.h"
#include "publish/elementcopying.h"
#include "publish/pagecopying.h"
#include "publish/publishcontext.h"
#include "publish/resourcestaging.h"
#include "publish/templatestaging.h"

namespace publish {

void StageResources(PublishContext& context)
{
    // The order matters: paths are rewritten (5, 8, 9) before project.xml (7) and book.xml (10) are written.
    struct Step {
        const char* key;
        const char* log;
        void (*run)(PublishContext&);
        int percent;
    };
    // The first three functions take a const context, so their type differs from that of run;
    // captureless lambdas adapt them.
    static const Step steps[] = {
        { "LANG_CREATE_RES", "CreateFolders", [](PublishContext& c) { CreateFolders(c); }, 6 },
        { "LANG_RES_STATIC", "CopyStaticFolder", [](PublishContext& c) { CopyStaticFolder(c); }, 8 },
        { "LANG_RES_DATA", "CopyDataFolder", [](PublishContext& c) { CopyDataFolder(c); }, 9 },
        { "LANG_RES_TEMPLATE", "CopyTemplate", CopyTemplate, 10 },
        { "LANG_RES_BACK", "CopyPublishBackground", CopyPublishBackground, 12 },
        { "LANG_RES_BOOKCASE", "CopyBookcaseFolder", CopyBookcaseFolder, 13 },
        { "LANG_RES_OTHER", "CopyPublishOtherFiles", CopyPublishOtherFiles, 15 },
        { "LANG_RES_ELEMENT", "CopyPublishElements", CopyPublishElements, 50 },
        { "LANG_RES_PAGES", "CopyPublishPages", CopyPublishPages, 80 },
        { "LANG_RES_MAGXML", "CreatePublishMagXML", CreatePublishMagXML, 82 },
    };
    for (const Step& step : steps) {
        context.CheckStop();
        context.Text(step.key);
        core::WriteLog(QLatin1String(step.log));
        step.run(context);
        context.Step(step.percent);
    }
}

} // namespace publish
