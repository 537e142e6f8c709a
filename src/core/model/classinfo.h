#pragma once

#include "core/model/propinfo.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace core {

class TBaseObj;

// The declared shape of one model class: its name, its base, a factory and its properties (ancestors'
// first, a re-declared property in its ancestor's place). Built once per class by ClassBuilder.
class ClassInfo {
public:
    QString name;
    const ClassInfo* base = nullptr;
    // Builds an object of exactly this class with the given parent (the list constructor).
    std::function<std::unique_ptr<TBaseObj>(TBaseObj* parent)> create;
    std::vector<PropInfo> props;

    // ASCII case ignored; null when the class has no such property.
    const PropInfo* findProp(QStringView name) const;
    bool inheritsFrom(const ClassInfo& other) const;
    void addOrReplace(PropInfo prop);

private:
    QHash<QString, int> m_index; // ASCII-lowered name -> position in props
};

} // namespace core
