/*
 * Collects the partner, location, terms and first document type of a new deal. Each edit carries a
 * key in its "key" property beside the visible text, and OK reads only the keys. Choices flow
 * onward: a partner leads through ChooseTerms to terms, and terms lead through SetTerms to a
 * starting type. The lookups run in the caller's transaction, and the result is left in the public
 * fields.
 */
#include "warehouse/deals_ui/fmuustehing.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::deals {

using zq::util::_;

namespace {

// The key an edit holds beside the text it shows.
void hold(zq::db::TEditBtn* edit, const QVariant& key, const QString& text) {
    // setText would emit textChanged; with signals blocked, a text set by code starts no handler.
    edit->blockSignals(true);
    edit->setText(text);
    edit->blockSignals(false);
    edit->setProperty("key", key);
}

} // namespace

TfmUusTehing::TfmUusTehing(zq::lookup::TdmOtsija& otsija, zq::ledger::TdmLaduMainData& ladu,
                           zq::db::Transaction& tr, QWidget* owner, int tehingTId)
    : QDialog(owner)
    , m_otsija(otsija)
    , m_ladu(ladu)
    , m_tr(tr) {
    setObjectName(QStringLiteral("fmUusTehing"));
    setWindowTitle(_("Uus tehing"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto edit = [&](zq::db::TEditBtn*& e, const char* name, const QString& caption) {
        // e refers to the member pointer, so this assignment fills the member. The handler below
        // captures a copy of the pointer and stays valid after this lambda is gone.
        e = new zq::db::TEditBtn(this);
        e->setObjectName(QLatin1String(name));
        form->addRow(caption, e);
        // Typing drops the key the edit holds.
        connect(e, &QLineEdit::textEdited, this, [e] { e->setProperty("key", QVariant()); });
    };
    edit(edPartner, "edPartner", _("Partner:"));
    edit(edPartKoht, "edPartKoht", _("Partnerikoht:"));
    edit(edTehingT, "edTehingT", _("Tehingutingimus:"));
    edit(edTehLiik, "edTehLiik", _("Tehinguliik:"));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmUusTehing::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(edPartner, &zq::db::TEditBtn::btnClick, this, [this] { pick(edPartner, 14); });
    zq::ui::connectGuarded(edPartKoht, &zq::db::TEditBtn::btnClick, this, [this] { pick(edPartKoht, 18); });
    zq::ui::connectGuarded(edTehingT, &zq::db::TEditBtn::btnClick, this, [this] { pick(edTehingT, 116); });
    zq::ui::connectGuarded(edTehLiik, &zq::db::TEditBtn::btnClick, this, &TfmUusTehing::edTehLiikBtnClick);
    // Preset terms go in through hold and not SetTerms, so the type edit stays empty until a type,
    // terms or a partner is picked.
    if (tehingTId > 0)
        hold(edTehingT, tehingTId, m_ladu.GetTehingTNimi(tehingTId));
}

int TfmUusTehing::held(const zq::db::TEditBtn* edit) {
    // An edit without a key gives 0, because an invalid QVariant converts to 0; callers therefore
    // test for > 0.
    return edit->property("key").toInt();
}

void TfmUusTehing::pick(zq::db::TEditBtn* edit, int kind) {
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text();
    request.transaction = &m_tr;
    // A location is looked up within the partner held, or with -1 when there is none. After the
    // lookup contextId is read again as the partner of the location picked.
    if (kind == 18)
        request.contextId = held(edPartner) > 0 ? held(edPartner) : -1;
    const QString key = m_otsija.LookupByKind(request).trimmed();
    if (key.isEmpty())
        return;
    // Another partner drops the location held for the former one; picking the same partner again
    // keeps it. This must come before the new key is held, or the two ids would always be equal.
    if (kind == 14 && key.toInt() != held(edPartner))
        hold(edPartKoht, QVariant(), QString());
    hold(edit, key.toInt(), request.name);
    if (kind == 116) {
        SetTerms(key.toInt());
        return;
    }
    int partId = kind == 14 ? key.toInt() : held(edPartner);
    // The location's partner is held directly, without the steps of a partner pick, so the
    // location just chosen is not cleared.
    if (kind == 18 && request.contextId > 0) {
        partId = request.contextId;
        QString nimi, kood;
        m_otsija.GetPartnerAndmed(partId, nimi, kood, m_tr);
        hold(edPartner, partId, nimi);
    }
    // A location pick gets here too, so terms and type chosen earlier are replaced when
    // ChooseTerms finds terms.
    if (partId > 0)
        ChooseTerms(partId);
}

void TfmUusTehing::ChooseTerms(int partId) {
    QString nimi, kood;
    zq::lookup::TdmOtsija::TPartnerAndmed a;
    if (!m_otsija.GetPartnerAndmed(partId, nimi, kood, m_tr, &a))
        return;
    // A partner that is both customer and supplier, or neither, counts as sales; only a pure
    // supplier (klient 0, hankija 1) does not.
    const bool sales = a.klient > 0 || a.hankija < 1;
    int terms = 0;
    // A single default wins whatever the partner's kind: O = 5 and M = 0 gives 5 even for a
    // customer. With O = 5 and M = 8 a customer gets 8 and a pure supplier 5. With neither set,
    // the first terms of the matching kind are used.
    if (a.defOTehingTId > 0 && a.defMTehingTId <= 0)
        terms = a.defOTehingTId;
    else if (a.defMTehingTId > 0 && a.defOTehingTId <= 0)
        terms = a.defMTehingTId;
    else if (a.defMTehingTId > 0)
        terms = sales ? a.defMTehingTId : a.defOTehingTId;
    else
        terms = sales ? m_ladu.GetFirstTehingTId(true, false) : m_ladu.GetFirstTehingTId(false, true);
    if (terms > 0)
        SetTerms(terms);
}

void TfmUusTehing::SetTerms(int tehingTId) {
    hold(edTehingT, tehingTId, m_ladu.GetTehingTNimi(tehingTId));
    // The type's code serves as both key and text, and it replaces a type picked earlier. If the
    // code is empty, OK does not close the dialog until a type is chosen.
    const QString first = m_ladu.GetEsimeneTehLiik(tehingTId);
    hold(edTehLiik, first, first);
}

void TfmUusTehing::edTehLiikBtnClick() {
    // The starting steps of the terms held, in step order.
    zq::db::QueryDataSet steps(
        m_tr, QStringLiteral("SELECT R.LUBATUD_TEH_LIIK, TL.TEH_LIIK_NIMI FROM TEHING_T_READ R "
                             "LEFT JOIN TEH_LIIK TL ON TL.TEH_LIIK_KOOD = R.LUBATUD_TEH_LIIK "
                             "WHERE R.TEHING_T_ID = :ID AND R.TEHINGUT_ALGATAV_DOK = 1 ORDER BY "
                             "R.TEHING_T_REA_NUM"));
    steps.setParam(QStringLiteral("ID"), held(edTehingT));
    steps.open();
    if (!m_ladu.LihtValikHook)
        return;
    const std::optional<QVariant> chosen =
        m_ladu.LihtValikHook(steps, _("Tehingut algatava Dok valik"), QStringLiteral("LUBATUD_TEH_LIIK"),
                             QStringLiteral("TEH_LIIK_NIMI"), edTehLiik->property("key"));
    // No value means nothing was chosen, and the type held stays.
    if (chosen) {
        const QString code = chosen->toString().trimmed();
        hold(edTehLiik, code, code);
    }
}

void TfmUusTehing::btOkClick() {
    // The fields are filled before the check, so they can change while the dialog stays open; read
    // them only after it was accepted. The location is optional and is 0 when none is held.
    PartId = held(edPartner);
    PartKohtId = held(edPartKoht);
    TehingTId = held(edTehingT);
    TehLiik = edTehLiik->property("key").toString().trimmed();
    // Incomplete: the dialog stays open without a message.
    if (PartId > 0 && !TehLiik.isEmpty() && TehingTId > 0)
        accept();
}

} // namespace zq::deals
