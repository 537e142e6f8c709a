#include "core/model/classinfo.h"

namespace core {

const PropInfo* ClassInfo::findProp(QStringView name) const
{
    const auto it = m_index.constFind(AsciiLower(name));
    return it == m_index.constEnd() ? nullptr : &props[*it];
}

bool ClassInfo::inheritsFrom(const ClassInfo& other) const
{
    for (const ClassInfo* info = this; info; info = info->base) {
        if (info == &other)
            return true;
    }
    return false;
}

void ClassInfo::addOrReplace(PropInfo prop)
{
    const QString key = AsciiLower(prop.name);
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        props[*it] = std::move(prop);
        return;
    }
    m_index.insert(key, int(props.size()));
    props.push_back(std::move(prop));
}

} // namespace core
