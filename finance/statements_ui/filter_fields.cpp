/*
 * Supplies two pieces shared by the statement filters: a look-up button tied to a code edit, and
 * the registration of the contract, project and object-class fields in a filter's parameter
 * memory.
 */
#include "finance/statements_ui/filter_fields.h"

#include "ui/framework/lookup_request.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

namespace zq::statements {

// The click handler holds edit as a bare pointer and services by reference, so both must stay
// alive as long as the button can be clicked.
QToolButton* makeKindPickButton(QWidget* parent, const QString& name, QLineEdit* edit, int kind,
                                zq::ui::TWindowServices& services) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    // Without focus of its own the button leaves the keyboard focus where it was and stays out of
    // the tab order.
    b->setFocusPolicy(Qt::NoFocus);
    // The broker is looked up at the click: the services may get it later.
    QObject::connect(b, &QToolButton::clicked, parent, [edit, kind, &services] {
        zq::ui::runGuarded([edit, kind, &services] {
            zq::ui::KindLookup* lookup = services.dmOtsija;
            if (!lookup)
                return;
            zq::ui::LookupRequest request;
            request.kind = kind;
            request.searchText = edit->text().trimmed();
            request.forceList = true;
            const QString chosen = lookup->LookupByKind(request).trimmed();
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
    });
    return b;
}

// The names are the keys the values are stored under, so changing one cuts a filter off from what
// was stored under the old name. The pointers are handed on unchecked.
void addDimRangeComponents(zq::ui::TSaveCompList& list, const TDimRangeFields& f) {
    list.AddComponent(f.lepAlg, QStringLiteral("edLepAlg"), QString());
    list.AddComponent(f.lepLopp, QStringLiteral("edLepLopp"), QString());
    list.AddComponent(f.lepNull, QStringLiteral("cb_P_LEP_NULL"), QString());
    list.AddComponent(f.projAlg, QStringLiteral("edProjAlg"), QString());
    list.AddComponent(f.projLopp, QStringLiteral("edProjLopp"), QString());
    list.AddComponent(f.projNull, QStringLiteral("cb_P_PROJ_NULL"), QString());
    list.AddComponent(f.objklAlg, QStringLiteral("OBJKL_KOOD_ALG"), QString());
    list.AddComponent(f.objklLopp, QStringLiteral("OBJKL_KOOD_LOPP"), QString());
    list.AddComponent(f.objklNull, QStringLiteral("OBJKL_KOOD_NULL"), QString());
}

} // namespace zq::statements
