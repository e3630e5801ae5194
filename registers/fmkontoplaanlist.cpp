/*
 * Lists the company's chart of accounts with a search by number, name and type, and adds accounts
 * by copying them from the central template chart. The main data module owns quFKontoplaan, which
 * the search fills, the grid shows and SetResult reads. AddRecord passes the search texts to the
 * template chooser and, after a successful copy, sets the search to the new account and runs the
 * query again.
 */
#include "registers/fmkontoplaanlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/fmfirmakonto.h"
#include "registers/fmvalikonto.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace zq::ui;

using zq::util::_;

namespace zq::registers {

TfmKontoplaanList::TfmKontoplaanList(TWindowServices& services, QWidget* owner)
    : TfmKontoplaanList(services, owner, nullptr, false, 0) {}

TfmKontoplaanList::TfmKontoplaanList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                     bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmKontoplaanList"));
    setWindowTitle(_("Kontoplaan"));
    edID = addSearchEdit(*this, "edID", _("Nr:"), 70);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 160);
    edTyyp = addSearchEdit(*this, "edTyyp", _("Tüüp:"), 50);
    btPrint->hide();
    btEkspordi->hide();
    DataSource1->setDataSet(&m_dm.quFKontoplaan());
}

void TfmKontoplaanList::BuildSelectSQL(QStringList& statementLines) {
    statementLines << boundSearchLines(*this, kontoplaanSelect(edID->text(), edNimi->text(), edTyyp->text()));
}

void TfmKontoplaanList::AfterQueryOpen() {
    zq::db::showGridColumns(m_dm.quFKontoplaan(), {{"KONTO_NR", "KontoNr"},
                                                   {"KT_KOOD", "Tüüp"},
                                                   {"KONTO_NIMI", "KontoNimi"},
                                                   {"KASUTUSEL_ALATES", "KasutuselAlates"},
                                                   {"KASUTUSEL_KUNI", "KasutuselKuni"}});
}

void TfmKontoplaanList::SetResult() {
    ResultKey = m_dm.quFKontoplaan().value(QStringLiteral("KONTO_NR")).toString();
    ResultName = m_dm.quFKontoplaan().value(QStringLiteral("KONTO_NIMI")).toString();
}

void TfmKontoplaanList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edTyyp, QStringLiteral("TYYP"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// Gives an empty section name when the preference is off, so the search texts registered above
// have a named section only while it is on.
QString TfmKontoplaanList::GetSaveSection() {
    return preferenceChecked(QStringLiteral("cbSalvestaKonto")) ? QStringLiteral("KONTO_OTSING") : QString();
}

TFormClass TfmKontoplaanList::GetEditFormClass() {
    // The functions returned below capture this pointer and the services, not the list itself, so
    // they depend on those objects staying alive and not on this window.
    zq::ledger::TdmZQMainData* dm = &m_dm;
    if (m_dm.isAccountantRoleLogin())
        return [dm](QWidget* owner) -> QDialog* { return new TfmFirmaKonto(*dm, owner); };
    // Gives null when the services hold no lookup module or one of another type; the form then
    // receives a null broker.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    zq::ui::TWindowServices* services = &Services();
    return [dm, broker, services](QWidget* owner) -> QDialog* {
        return new TfmFirmaKontoMuut(*dm, owner, broker, services);
    };
}

// The chooser shows the central template chart and the copy reads the
// chosen account from it, so both run in one read scope on the central
// transaction, which ends (rolled back) here unless a caller had it running;
// the template list is closed first on every path.
void TfmKontoplaanList::AddRecord() {
    TfmValiKonto chooser(Services(), nullptr);
    chooser.AfterConstruction();
    // The list's current search becomes the chooser's starting filter, so it must be filled in
    // before exec.
    chooser.edNr->setText(edID->text());
    chooser.edTyyp->setText(edTyyp->text());
    chooser.edNimi->setText(edNimi->text());
    zq::db::TransactionScope centralRead(m_dm.trValiKonto());
    // Locals are destroyed in reverse order: this guard closes the template list first, then
    // centralRead ends, and the chooser goes last. Keep the declarations in this order. The close
    // runs under runGuarded because an exception leaving a scope guard's destructor would
    // terminate the program.
    const auto closeTemplate =
        qScopeGuard([this] { zq::ui::runGuarded([this] { m_dm.quValiKonto().close(); }); });
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString konto = chooser.ResultKey.trimmed();
    zq::db::Transaction* tr = GetTransaction();
    zq::util::TMyHourGlass cursor;
    // The copy is written through the list's own transaction while the central one is still open
    // for reading. With no transaction, an empty key or a failed copy, the search and the rows
    // stay as they were.
    if (tr && !konto.isEmpty() && m_dm.CopyKontoFromKeskbaas(konto, *tr, QString(), true, true)) {
        // Leaves the number as the only condition, since an old name or type could hide the new
        // row. With "pank" typed as the name and account 1020 copied, the search becomes 1020
        // alone.
        edID->setText(konto);
        edTyyp->clear();
        edNimi->clear();
        RunQuery(false);
    }
}

} // namespace zq::registers
