/*
 * Keeps the property vector and its name index in step and answers lookups from them. addOrReplace
 * stores ASCII-lowered keys, and findProp lowers a name on either of its two paths, so all these
 * lowerings must agree.
 */
#include "core/model/classinfo.h"

#include <iterator>

namespace core {

const PropInfo* ClassInfo::findProp(QStringView name) const
{
    // Every attribute of a file read comes through here: lower it on the stack, not in a new string.
    char16_t lowered[64];
    // 64 characters still fit the buffer; 65 take the allocating path.
    if (name.size() > qsizetype(std::size(lowered))) {
        const auto it = m_index.constFind(AsciiLower(name));
        return it == m_index.constEnd() ? nullptr : &props[*it];
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        lowered[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    // fromRawData does not copy, so key is valid only while lowered is; it serves just this
    // lookup.
    const QString key = QString::fromRawData(reinterpret_cast<const QChar*>(lowered), name.size());
    const auto it = m_index.constFind(key);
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
        // Reusing the position preserves both write order and index: with a and b declared, a new
        // B lands at 1 and the count stays 2.
        props[*it] = std::move(prop);
        return;
    }
    m_index.insert(key, int(props.size()));
    props.push_back(std::move(prop));
}

} // namespace core
