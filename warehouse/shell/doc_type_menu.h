#pragma once

#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace zq::warehouse {

// The base document a menu of document types derives from; an empty code
// fills the "Uus" menus (every type made by hand).
struct TBaseDok {
    QString dokTyypKood;
    int dokKlass = 0;
    int tellOpt = 0;   // the base's order kind
    bool reverse = false; // "Vastandtehing": the counter documents
};

// Whether a type that may be derived is offered for the base: the same
// document type, or the cash receipt of a sales invoice and the cash payment
// of a purchase invoice; for the counter documents another type of the
// base's class, or the cash payment of a sales invoice and the cash receipt
// of a purchase invoice.
template <class Desc> bool MatchesBaseDok(const Desc& desc, const QString& baseKood, int baseKlass, bool reverse) {
    if (!desc.kasitsiTuletatav)
        return false;
    const QString kood = desc.dokTyypKood.trimmed();
    const QString base = baseKood.trimmed();
    const auto pair = [&](const char* a, const char* b) {
        return base == QLatin1String(a) && kood == QLatin1String(b);
    };
    if (!reverse) {
        if (kood == base)
            return true;
        return desc.dokKlass == 1 && (pair("MYA", "KSO") || pair("OAR", "KVO"));
    }
    if (baseKlass == desc.dokKlass)
        return kood != base;
    return baseKlass == 2 && (pair("MYA", "KVO") || pair("OAR", "KSO"));
}

// The order chains a document of the base's order kind goes on in.
inline bool OrderFollowsBase(int baseKind, int tellOpt, bool offersOrderFollowUps) {
    if (offersOrderFollowUps && ((baseKind == 1 && (tellOpt == 2 || tellOpt == 5)) ||
                                 (baseKind == 3 && (tellOpt == 4 || tellOpt == 6))))
        return true;
    switch (baseKind) {
    case 5:
        return tellOpt == 7 || tellOpt == 19 || tellOpt == 22;
    case 6:
        return tellOpt == 11 || tellOpt == 20;
    case 7:
        return tellOpt == 8;
    case 9:
    case 17:
        return tellOpt == 10;
    case 11:
        return tellOpt == 12;
    case 13:
    case 18:
        return tellOpt == 14;
    default:
        return false;
    }
}

// Fills a menu of document types from the set: without a base every active
// type that may be made by hand, with a base the active types derived from
// it. A type goes under the item of its menu group (made the first time a
// group comes) or directly under the menu; the item's data is the type's
// place in the set, and choosing it runs make with that place (guarded, so a
// failure is shown and the program goes on).
template <class TypeSet, class Make>
void fillDocTypeMenu(QMenu& menu, const TypeSet& set, QObject* context, Make make, const TBaseDok& base = {}) {
    menu.clear();
    const bool offersOrderFollowUps = set.dokKlass() == 2;
    for (int i = 0; i < set.Count(); ++i) {
        const auto& desc = set.at(i);
        if (!desc.aktiivne)
            continue;
        const bool included =
            (base.dokTyypKood.trimmed().isEmpty() && desc.kasitsiKoostatav) ||
            MatchesBaseDok(desc, base.dokTyypKood, base.dokKlass, base.reverse) ||
            (!base.reverse &&
             OrderFollowsBase(base.tellOpt, desc.tellOpt, offersOrderFollowUps));
        if (!included)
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
