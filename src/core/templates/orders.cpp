/*
 * Describes the style order list to the model's class system and applies it to a list of style
 * names. The class descriptions are built once, on first use, and the list's constructor points to
 * the entry's description.
 */
#include "core/templates/orders.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TOrder::StaticClass()
{
    static const ClassInfo info
        = ClassBuilder<TOrder, TBaseProj>("TOrder").ansiString("name", &TOrder::name, WrittenAlways()).build();
    return info;
}

TOrder::TOrder(TBaseObj* AParent)
    : TBaseProj(AParent)
{
}

const ClassInfo& TOrders::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TOrders, TBaseProj>("TOrders").build();
    return info;
}

TOrders::TOrders(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("orders"));
    m_ItemClass = &TOrder::StaticClass();
    m_ItemKind = &TOrder::StaticClass();
}

void TOrders::Reorder(QStringList& styles) const
{
    for (int i = 0; i < Count() && i < styles.size(); ++i) {
        const TOrder* order = Order(i);
        if (!order)
            continue;
        // With styles A, B, C and entries C, A, the first swap gives C, B, A and the second C, A,
        // B.
        qsizetype found = 0;
        while (found < styles.size() && styles[found].compare(order->name, Qt::CaseInsensitive) != 0)
            ++found;
        if (found < styles.size() && found != i)
            styles.swapItemsAt(found, i);
    }
}

} // namespace core
