// "Aseta retsept...": the rows of an item's recipe into the document being
// edited. The main window chooses the item and writes the rows through the
// engine; a type with the order option "Tootmine" makes a production
// document, which gets the product's own row and the recipe's outputs too.

#include "core/util/translation.h"
#include "posting/docdesc/docdescset.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QMenu>

namespace zq::stockdocs {

namespace {

// The transaction type's order option of production documents.
constexpr int kTellOptTootmine = 21;

} // namespace

void TfmLDokMDI::buildRetseptMenu() {
    mnuAsetaRetsept = new QAction(zq::util::_("Aseta retsept..."), this);
    mnuAsetaRetsept->setObjectName(QStringLiteral("mnuAsetaRetsept"));
    // After the rows' own commands.
    const QList<QAction*> items = Dokument1->actions();
    const qsizetype after = mnuSorteeriRead ? items.indexOf(mnuSorteeriRead->menuAction()) + 1 : 0;
    Dokument1->insertAction(after > 0 && after < items.size() ? items[after] : nullptr, mnuAsetaRetsept);
    zq::ui::connectGuarded(mnuAsetaRetsept, &QAction::triggered, this, [this] { mnuAsetaRetseptClick(); });
    // Rows go only into a document being edited.
    connect(Dokument1, &QMenu::aboutToShow, this, [this] { mnuAsetaRetsept->setEnabled(IsEditable()); });
}

void TfmLDokMDI::mnuAsetaRetseptClick() {
    if (!m_services.host || !Desktop() || !IsEditable())
        return;
    m_services.host->InsertRetsept(*Desktop(), QString(), m_formDesc.tellOpt == kTellOptTootmine, 0);
}

} // namespace zq::stockdocs
