#pragma once

#include <QString>

#include <memory>

namespace core {
class TBaseElem;
}

namespace publish {

struct PublishContext;

// The mobile viewer's records of the page elements (buttons, videos, texts, sounds) with their files under
// mobile/content/. Reads the author's references, so it runs before the desktop copy rewrites them. A local
// file that is missing gives no record (addresses stay addresses); a shape without its file gives none.
class MobileElements {
public:
    explicit MobileElements(const PublishContext& context);
    ~MobileElements();

    void Record(const core::TBaseElem& element, int pageIndex, const QString& key);
    // mobile/data/buttons.xml, videos.xml, texts.xml and sounds.xml.
    void Write();

private:
    struct Lists;
    QString copyIn(const QString& file, const QString& name);
    void keepViewerSwitches(const QString& viewerFile);
    const PublishContext& m_context;
    std::unique_ptr<Lists> m_lists;
};

} // namespace publish
