/*
 * Builds a search edit with a look-up button and runs that look-up. The edit's text carries the
 * key and its tooltip the name, so whoever reads the filter gets both from one widget.
 */
#include "registers/fmlaokohad_pickedit.h"

#include "registers/register_list.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zq::registers {

bool pickIntoSearchEdit(zq::ui::KindLookup* broker, QLineEdit* edit, int kind,
                        const std::function<void(zq::ui::LookupRequest&)>& prepare) {
    if (!broker || !edit)
        return false;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text().trimmed();
    request.forceList = true;
    if (prepare)
        prepare(request);
    const QString key = broker->LookupByKind(request).trimmed();
    // An empty key means nothing was chosen; the edit and its tooltip stay as they were.
    if (key.isEmpty())
        return false;
    edit->setText(key);
    edit->setToolTip(request.name);
    return true;
}

QLineEdit* addSearchPickEdit(zq::ui::TfmListBaas& list, zq::ui::KindLookup* broker, const QString& objectName,
                             const QString& label, int kind,
                             std::function<void(zq::ui::LookupRequest&)> prepare) {
    auto* caption = new QLabel(label);
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    caption->setBuddy(edit);
    auto* button = new QToolButton;
    button->setObjectName(objectName + QStringLiteral("Btn"));
    button->setText(QStringLiteral("..."));
    list.addSearchControls({caption, edit, button});
    // textChanged fires for typing and for setText alike, so a pick also marks the rows stale.
    // textEdited fires for typing only, so the name set after a pick survives.
    QObject::connect(edit, &QLineEdit::textChanged, &list, [&list, edit] { list.MarkSearchChanged(edit); });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setToolTip(QString()); });
    // The broker is held by address and must outlive the button.
    zq::ui::connectGuarded(button, &QToolButton::clicked, &list, [broker, edit, kind, prepare] {
        pickIntoSearchEdit(broker, edit, kind, prepare);
    });
    return edit;
}

} // namespace zq::registers
