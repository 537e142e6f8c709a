#pragma once

#include "core/model/modelfield.h"

namespace core {

// A bookmark of the viewer; its content follows its title.
class Tbookmark : public TBaseObjList {
    PAGEWING_MODEL_CLASS(Tbookmark)
public:
    using TBaseObjList::TBaseObjList;

    QString title() const { return m_title; }
    // Also sets `content` to the same text.
    void Settitle(const QString& value);
    PAGEWING_MODEL_FIELD(qint32, page) = 0;
    PAGEWING_MODEL_FIELD(quint32, color) = 0;
    PAGEWING_MODEL_FIELD(QString, content);

private:
    QString m_title;
};

// The bookmarks of a book or a project.
class Tbookmarks : public TBaseProj {
    PAGEWING_MODEL_CLASS(Tbookmarks)
public:
    explicit Tbookmarks(TBaseObj* AParent = nullptr);

    Tbookmark* AddBookmark();
    Tbookmark* GetBookmark(int Index) const { return ItemAs<Tbookmark>(Index); }
};

} // namespace core
