/*
 * Keeps the list of used templates with their use counts. The class descriptions name the stored
 * fields, and recording a use either raises the count of a matching entry or appends the new one.
 */
#include "core/templates/recents.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TRecent::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TRecent, TBaseProj>("TRecent")
                                      .string("Category", &TRecent::Category, WrittenAlways())
                                      .string("value", &TRecent::value, WrittenAlways())
                                      .int32("RecentCount", &TRecent::RecentCount, WrittenAlways())
                                      .string("ImagePath", &TRecent::ImagePath, WrittenAlways())
                                      .build();
    return info;
}

TRecent::TRecent(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("recent"));
    m_NoItems = true;
}

const ClassInfo& TRecents::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TRecents, TBaseProj>("TRecents").build();
    return info;
}

TRecents::TRecents(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("recents"));
    m_ItemClass = &TRecent::StaticClass();
    m_ItemKind = &TRecent::StaticClass();
}

// recent must not be null, since its fields are compared and counted without a check.
int TRecents::AddUse(std::unique_ptr<TRecent>& recent)
{
    bool matched = false;
    for (int i = 0; i < Count(); ++i) {
        TRecent* item = Recent(i);
        if (!item || item->Category != recent->Category || item->value != recent->value)
            continue;
        matched = true;
        ++item->RecentCount;
        const TRecent* before = i > 0 ? Recent(i - 1) : nullptr;
        // With counts 5, 3, 3, a use of the last entry makes it 4 and the list 5, 4, 3. Equal
        // counts do not swap. The entry that moves back to i was already visited, so the loop
        // counts no entry twice.
        if (before && before->RecentCount < item->RecentCount)
            Exchange(i - 1, i);
    }
    if (matched)
        return 0;
    // The use that brings a template into the list counts too, so three uses make a count of 3.
    ++recent->RecentCount;
    const int index = Add(std::move(recent));
    // If adding failed and the object is still here, the count is taken back, so the caller gets
    // it unchanged.
    if (index < 0 && recent)
        --recent->RecentCount;
    return index;
}

} // namespace core
