#pragma once

#include "core/model/baseproj.h"

namespace core {

// One button picture of a template.
class TButtonInfo : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TButtonInfo)
public:
    explicit TButtonInfo(core::TBaseObj* AParent = nullptr);
    QString value;
    qint32 width = 0;
    qint32 height = 0;
    QString ext;
};

// A template's button descriptions; kept so that such files still read.
class TTemplateInfo : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTemplateInfo)
public:
    explicit TTemplateInfo(core::TBaseObj* AParent = nullptr);
    TButtonInfo* Button(int index) const { return ItemAs<TButtonInfo>(index); }
};

} // namespace core
