#pragma once

#include "core/model/baseobjlist.h"

namespace core {

// A leaf whose one value, `nodevalue`, is written as a CDATA section (texts that may hold markup).
class TBaseCData : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TBaseCData)
public:
    explicit TBaseCData(TBaseObj* AParent = nullptr);
    QString nodevalue() const { return m_nodevalue; }
    void Setnodevalue(const QString& value) { m_nodevalue = value; }

private:
    QString m_nodevalue;
};

} // namespace core
