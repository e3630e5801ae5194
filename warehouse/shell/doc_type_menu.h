#pragma once

#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QMenu>

namespace zq::warehouse {

// Fills a document kind's "Uus" menu with every active type of the set that
// may be made by hand, under the item of its menu group (made the first time
// a group comes) or directly under the menu; the item's tag is the type's
// place in the set, and choosing it runs make with that place (guarded, so a
// failure is shown and the program goes on).
template <class TypeSet, class Make>
void fillDocTypeMenu(QMenu& menu, const TypeSet& set, QObject* context, Make make) {
    menu.clear();
    for (int i = 0; i < set.Count(); ++i) {
        const auto& desc = set.at(i);
        if (!desc.aktiivne || !desc.kasitsiKoostatav)
            continue;
        QMenu* parent = &menu;
        if (!desc.menyyGrupp.isEmpty()) {
            parent = nullptr;
            for (QAction* a : menu.actions())
                if (a->menu() && a->text() == desc.menyyGrupp)
                    parent = a->menu();
            if (!parent)
                parent = menu.addMenu(desc.menyyGrupp);
        }
        QAction* item = parent->addAction(desc.tehLiikNimi);
        item->setData(i);
        zq::ui::connectGuarded(item, &QAction::triggered, context, [make, i] { make(i); });
    }
}

} // namespace zq::warehouse
