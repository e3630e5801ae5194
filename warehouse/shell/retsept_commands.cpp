// The recipe insertion: the user picks an item that has a recipe (or the
// caller names it), and its recipe lines become rows of an open stock
// document.

#include "warehouse/shell/retsept_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartiklidlist.h"
#include "registers/register_list.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokretsept.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zq::warehouse::shell {

namespace {

// The recipe dataset follows the item on which the items dataset stands.
// When the list worked on rows of its own, the items dataset is moved to
// the chosen item (opened for it when closed); whether it stands there and
// whether this opened it.
bool standOnItem(zq::db::QueryDataSet& items, zq::db::DataSet* listRows, const QString& artId, bool& opened) {
    opened = false;
    if (listRows == &items)
        return items.isActive() && items.value(QStringLiteral("ART_ID")).toString().trimmed() == artId;
    if (!items.isActive()) {
        items.open();
        opened = true;
    }
    if (items.isActive() && items.value(QStringLiteral("ART_ID")).toString().trimmed() == artId)
        return true;
    return items.locate(QStringLiteral("ART_ID"), artId);
}

} // namespace

bool TRetseptCommands::InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId,
                                     bool tootmine, double kogus) {
    zq::ui::TWindowServices* services = m_main.windowServices();
    ledger::TdmLaduMainData* ladu = m_main.ladu();
    if (!services || !ladu)
        return false;
    zq::registers::TfmArtiklidList list(*services, m_main.dialogOwner(), engine.quLDokRead().transaction(),
                                        false, m_main.readerMode());
    list.AfterConstruction();
    list.setWindowTitle(zq::util::_("Retsepti valik"));
    const QString code = artId.trimmed();
    if (!code.isEmpty())
        list.searchCodeEdit()->setText(code);
    if (auto* onlyRecipes = list.findChild<QCheckBox*>(QStringLiteral("cbAinultRetseptid")))
        onlyRecipes->setChecked(true);
    list.RunQuery(true);
    zq::db::DataSet* rows = list.GetDataSet();
    const bool exact = !code.isEmpty() && rows && rows->isActive() && !rows->isEmpty() &&
                       rows->value(QStringLiteral("ART_ID")).toString() == code;
    if (exact)
        list.SetResult();
    else if (list.exec() != QDialog::Accepted)
        return false;
    const QString chosen = list.ResultKey.trimmed();
    if (chosen.isEmpty())
        return false;

    zq::db::QueryDataSet& items = ladu->quArtiklid();
    zq::db::QueryDataSet& recipe =
        zq::registers::artDetailsOf(*services, zq::util::_("retsepti ei saa lisada")).quArtRetsept();
    bool openedItems = false;
    // The recipe dataset goes closed, and the items dataset as it was found,
    // whatever happens.
    struct Release {
        zq::db::QueryDataSet& recipe;
        zq::db::QueryDataSet& items;
        const bool& openedItems;
        ~Release() {
            if (recipe.isActive())
                recipe.close();
            if (openedItems && items.isActive())
                items.close();
        }
    } release{recipe, items, openedItems};
    if (!standOnItem(items, rows, chosen, openedItems))
        throw zq::util::EZQError(zq::util::_("Retsept kirjeldamata"));
    const zq::stockdocs::TRetseptiToode toode{chosen, list.ResultName, list.ResultUnit,
                                              items.value(QStringLiteral("TOOTM_LISAKULU_HIND"))};
    return zq::stockdocs::AsetaRetsept(engine, recipe, toode, tootmine, kogus);
}

} // namespace zq::warehouse::shell
