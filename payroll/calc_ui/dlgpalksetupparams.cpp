/*
 * Edits the payroll module's settings as one TPalkSetupParams record: the constructor loads it
 * into the fields, and OK gathers the fields into a new record and saves it. The four code fields
 * are built alike by one lambda, and DoOpenSelection serves their lookup buttons. Read-only use is
 * carried by the fields themselves, by a lookup kind of 0 and by the disabled OK button.
 */
#include "payroll/calc_ui/dlgpalksetupparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "payroll/calc/palksetupparams.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TdlgPalkSetupParams::TdlgPalkSetupParams(QWidget* owner, bool readOnly, TdmTooPalkFirma& palk,
                                         dokseaded::TPalgaDokSeaded& dokSeaded, zq::ui::KindLookup& otsija,
                                         zq::db::Transaction& transaction)
    : QDialog(owner)
    , m_palk(palk)
    , m_dokSeaded(dokSeaded)
    , m_otsija(otsija)
    , m_transaction(transaction) {
    setObjectName(QStringLiteral("dlgPalkSetupParams"));
    setWindowTitle(_("Palgamooduli seadistused"));
    auto* form = new QFormLayout;
    // Makes a code field with its row, lookup and tool-tip handling. The lookup kind is kept in
    // the "tag" property, and 0 in read-only use makes the button do nothing. The lambda borrows
    // the constructor's locals and must not outlive it, while the connected slots take edit by
    // value because they run later.
    const auto codeEdit = [&](const char* name, const QString& label, int kind) {
        auto* edit = new zq::db::TEditBtn(this);
        edit->setObjectName(QLatin1String(name));
        edit->setProperty("tag", readOnly ? 0 : kind);
        edit->setReadOnly(readOnly);
        form->addRow(label, edit);
        zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this,
                               [this, edit] { DoOpenSelection(edit); });
        // The tool tip holds the name of the chosen code, which no longer fits once the user
        // types. textEdited reports only typing, not setText, so the name set after a lookup is
        // not wiped.
        zq::ui::connectGuarded(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
        return edit;
    };
    edPeatLiik = codeEdit("edPeatLiik", _("Haiguslehe töölepingu peatumise liik:"), kPeatumiseLiigid);
    edAkTehLiik = codeEdit("edAkTehLiik", _("Palga arvestuskaardi tehinguliik (konteering / trükivorm):"),
                           kTehinguLiigid);
    edOrdTehLiik =
        codeEdit("edOrdTehLiik", _("Palgaorderi tehinguliik (konteering / trükivorm):"), kTehinguLiigid);
    edEraldTehLiik =
        codeEdit("edEraldTehLiik", _("Puhkusetasu eraldise tehinguliik (konteering):"), kTehinguLiigid);
    edMakseaeg = new QLineEdit(this);
    edMakseaeg->setObjectName(QStringLiteral("edMakseaeg"));
    edMakseaeg->setReadOnly(readOnly);
    form->addRow(_("Palga makseaeg (päeva number):"), edMakseaeg);
    edYldSelgitus = new QLineEdit(this);
    edYldSelgitus->setObjectName(QStringLiteral("edYldSelgitus"));
    edYldSelgitus->setReadOnly(readOnly);
    cbKasutaYldSelgitus = new QCheckBox(_("Kasuta"), this);
    cbKasutaYldSelgitus->setObjectName(QStringLiteral("cbKasutaYldSelgitus"));
    cbKasutaYldSelgitus->setEnabled(!readOnly);
    auto* selgitus = new QHBoxLayout;
    selgitus->addWidget(edYldSelgitus, 1);
    selgitus->addWidget(cbKasutaYldSelgitus);
    form->addRow(_("Üldine selgitus maksekorraldusel:"), selgitus);

    // The fields must exist by now. Loaded codes have no name in the tool tip; that comes only
    // with a lookup.
    const TPalkSetupParams p = LoePalkSetupParams(m_palk, m_dokSeaded);
    edPeatLiik->setText(p.PeatLiikHaigusleht);
    edAkTehLiik->setText(p.PalgaAkTehLiik);
    edOrdTehLiik->setText(p.PalgaOrdTehLiik);
    edEraldTehLiik->setText(p.PuhkTasuEraldTehLiik);
    edMakseaeg->setText(p.MakseaegPaevi);
    edYldSelgitus->setText(p.YldSelgitus);
    cbKasutaYldSelgitus->setChecked(p.KasutaYldSelgitus);

    const zq::ui::OkCancelRow buttons =
        zq::ui::placeFormWithOkCancel(this, form, _("&Jäta"), [this] { btOkClick(); });
    btOk = buttons.ok;
    btOk->setEnabled(!readOnly);
    btCancel = buttons.cancel;
}

void TdlgPalkSetupParams::DoOpenSelection(zq::db::TEditBtn* edit) {
    const int kind = edit->property("tag").toInt();
    if (kind == 0)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    // What has been typed so far goes to the lookup as its search text.
    request.searchText = edit->text().trimmed();
    request.transaction = &m_transaction;
    const QString key = m_otsija.LookupByKind(request);
    // With nothing chosen, the typed code and its tool tip remain.
    if (key.isEmpty())
        return;
    // The code itself is the text, since btOkClick saves the text; the name is only shown as a
    // hint.
    edit->setText(key);
    edit->setToolTip(request.name);
}

void TdlgPalkSetupParams::btOkClick() {
    // Repeats the read-only state of the button, so the handler saves nothing even if it is called
    // another way.
    if (!btOk->isEnabled())
        return;
    // The texts are passed on just as they stand in the fields, the pay day included, without
    // being turned into a number here.
    TPalkSetupParams p;
    p.PeatLiikHaigusleht = edPeatLiik->text();
    p.PalgaAkTehLiik = edAkTehLiik->text();
    p.PalgaOrdTehLiik = edOrdTehLiik->text();
    p.PuhkTasuEraldTehLiik = edEraldTehLiik->text();
    p.MakseaegPaevi = edMakseaeg->text();
    p.YldSelgitus = edYldSelgitus->text();
    p.KasutaYldSelgitus = cbKasutaYldSelgitus->isChecked();
    // When saving returns false, the dialog stays open with the entries intact, so the user can
    // change them and press OK again.
    if (SalvestaPalkSetupParams(m_palk, p))
        accept();
}

} // namespace zq::payroll
