/*
 * Builds the dialog that narrows a payroll operation to certain persons and carries the choices
 * between the widgets and the caller's TPalgaPerArvutParams. The constructor fills the widgets
 * from the record, and cbIsikKlassTyypFiltChange then sets up one shared edit for either a person
 * or a class. A pick stays in that edit, with the id in its tool tip and the lookup kind in its
 * "tag" property, until OK runs SalvestaValikud. That method writes the record, and the dialog
 * closes as accepted when it returns true.
 */
#include "payroll/calc_ui/dlgparvutparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::payroll {

// The record, the lookup broker and the transaction are held by reference, so they must outlive
// the dialog.
TdlgPArvutParams::TdlgPArvutParams(QWidget* owner, TPalgaPerArvutParams& params, zq::ui::KindLookup& otsija,
                                   zq::db::Transaction& transaction)
    : QDialog(owner)
    , m_params(params)
    , m_otsija(otsija)
    , m_transaction(transaction) {
    setObjectName(QStringLiteral("dlgPArvutParams"));
    setWindowTitle(_("Arvutuste parameetrid"));
    panPeriood = new QWidget(this);
    panPeriood->setObjectName(QStringLiteral("panPeriood"));
    panIsikud = new QWidget(this);
    panIsikud->setObjectName(QStringLiteral("panIsikud"));
    auto* grid = new QGridLayout(panIsikud);

    cbIsikKlassTyypFilt = new QComboBox(panIsikud);
    cbIsikKlassTyypFilt->setObjectName(QStringLiteral("cbIsikKlassTyypFilt"));
    cbIsikKlassTyypFilt->addItems({_("(kõik isikud)"), _("Isik:"), _("Isikuklassif:")});
    edIsikKlassifFilt = new zq::db::TEditBtn(panIsikud);
    edIsikKlassifFilt->setObjectName(QStringLiteral("edIsikKlassifFilt"));
    edIsikKlassifFilt->setReadOnly(true);
    grid->addWidget(new QLabel(_("Isiku valik:"), panIsikud), 0, 0);
    grid->addWidget(cbIsikKlassTyypFilt, 0, 1);
    grid->addWidget(edIsikKlassifFilt, 0, 2);

    lblIsikuTyypCapt = new QLabel(_("Isiku tüüp:"), panIsikud);
    lblIsikuTyypCapt->setObjectName(QStringLiteral("lblIsikuTyypCapt"));
    cbIsikuLiikFilt = new QComboBox(panIsikud);
    cbIsikuLiikFilt->setObjectName(QStringLiteral("cbIsikuLiikFilt"));
    // The item index itself is stored in IsikuTyyp, so the order is part of the record's meaning:
    // "Töötajad" is 1 and "Muud" is 2.
    cbIsikuLiikFilt->addItems({_("(kõik tüübid)"), _("Töötajad"), _("Muud")});
    grid->addWidget(lblIsikuTyypCapt, 1, 0);
    grid->addWidget(cbIsikuLiikFilt, 1, 1, 1, 2);

    lblJNLCapt = new QLabel(_("Juhatuse / nõukogu liikmelisus:"), panIsikud);
    lblJNLCapt->setObjectName(QStringLiteral("lblJNLCapt"));
    cbJuhatNoukLiigeFilt = new QComboBox(panIsikud);
    cbJuhatNoukLiigeFilt->setObjectName(QStringLiteral("cbJuhatNoukLiigeFilt"));
    // JuhatNoukLiige holds this item index directly. Choosing "Nõukogu liikmed" stores 3, and a
    // record with 4 opens on "Ei ole kumbki"; reordering the items would change what existing
    // values mean.
    cbJuhatNoukLiigeFilt->addItems({_("(ei huvita)"), _("Juhatuse või nõukogu liikmed"),
                                    _("Juhatuse liikmed"), _("Nõukogu liikmed"), _("Ei ole kumbki"),
                                    QString()});
    grid->addWidget(lblJNLCapt, 2, 0);
    grid->addWidget(cbJuhatNoukLiigeFilt, 2, 1, 1, 2);

    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Jäta"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    auto* root = new QVBoxLayout(this);
    root->addWidget(panPeriood);
    root->addWidget(panIsikud);
    root->addLayout(buttons.layout);

    // The dialog opens on the record's last choices.
    if (!m_params.Pealkiri.isEmpty())
        setWindowTitle(m_params.Pealkiri);
    // With the choice fixed to one person, the type and membership filters have no role. They are
    // disabled, and the record's values for them are neither shown here nor overwritten in
    // SalvestaValikud.
    if (m_params.FikseeritudValik == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblIsikuTyypCapt, cbIsikuLiikFilt, lblJNLCapt,
                                                          cbJuhatNoukLiigeFilt})
            w->setEnabled(false);
    } else {
        cbIsikuLiikFilt->setCurrentIndex(m_params.IsikuTyyp);
        cbJuhatNoukLiigeFilt->setCurrentIndex(m_params.JuhatNoukLiige);
    }
    // A negative FikseeritudValik leaves the choice to the user and opens on the last one. Zero or
    // more is the combo index to lock: 2 shows "Isikuklassif:" and disables the combo, while the
    // edit still lets the user pick which class.
    if (m_params.FikseeritudValik < 0) {
        cbIsikKlassTyypFilt->setCurrentIndex(m_params.IsikuValik);
    } else {
        cbIsikKlassTyypFilt->setCurrentIndex(m_params.FikseeritudValik);
        cbIsikKlassTyypFilt->setEnabled(false);
    }
    // Called by hand because the combo's signal is not connected yet, and setCurrentIndex emits
    // nothing when the index stays the same. Without it the edit would open with no name, id or
    // lookup kind.
    cbIsikKlassTyypFiltChange();

    zq::ui::connectGuarded(cbIsikKlassTyypFilt, &QComboBox::currentIndexChanged, this,
                           [this](int) { cbIsikKlassTyypFiltChange(); });
    zq::ui::connectGuarded(edIsikKlassifFilt, &zq::db::TEditBtn::btnClick, this,
                           &TdlgPArvutParams::edIsikKlassifFiltBtnClick);
    // F4 opens the pick as the button does.
    auto* f4 =
        new QShortcut(QKeySequence(Qt::Key_F4), edIsikKlassifFilt, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut has widget scope, so F4 reacts only while the edit has the focus.
    zq::ui::connectGuarded(f4, &QShortcut::activated, this, [this] {
        if (edIsikKlassifFilt->isEnabled())
            edIsikKlassifFiltBtnClick();
    });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgPArvutParams::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A property that was never set reads as 0, which edIsikKlassifFiltBtnClick takes as nothing to
// look up.
int TdlgPArvutParams::editTag() const {
    return edIsikKlassifFilt->property("tag").toInt();
}

// Resets the edit for the new kind of choice and reloads the name and id kept in the record. A
// pick not yet saved with OK is dropped when the user switches between person and class.
void TdlgPArvutParams::cbIsikKlassTyypFiltChange() {
    // Text and tool tip go together: a person id left in the tool tip would otherwise be saved as
    // a class id after a switch.
    edIsikKlassifFilt->clear();
    edIsikKlassifFilt->setToolTip(QString());
    const int index = cbIsikKlassTyypFilt->currentIndex();
    // Covers both "(kõik isikud)" at index 0 and a combo without a selection, whose index is -1.
    if (index <= 0) {
        edIsikKlassifFilt->setEnabled(false);
        edIsikKlassifFilt->setProperty("tag", 0);
        return;
    }
    edIsikKlassifFilt->setEnabled(true);
    edIsikKlassifFilt->setProperty("tag", index == 1 ? kIsikudOtsing : kKlassidOtsing);
    if (index == 1 && m_params.IsikId != 0) {
        edIsikKlassifFilt->setText(m_params.IsikuNimi);
        edIsikKlassifFilt->setToolTip(QString::number(m_params.IsikId));
    } else if (index == 2 && m_params.KlassId != 0) {
        edIsikKlassifFilt->setText(m_params.KlassiNimi);
        edIsikKlassifFilt->setToolTip(QString::number(m_params.KlassId));
    }
}

void TdlgPArvutParams::edIsikKlassifFiltBtnClick() {
    const int kind = editTag();
    if (kind == 0)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.transaction = &m_transaction;
    // The id of the present choice goes along as context; an empty tool tip converts to 0.
    request.contextId = edIsikKlassifFilt->toolTip().toInt();
    const QString key = m_otsija.LookupByKind(request);
    // An empty key means that nothing was chosen, so the earlier name and id stay in place.
    if (key.isEmpty())
        return;
    edIsikKlassifFilt->setToolTip(key);
    edIsikKlassifFilt->setText(request.name);
}

// SalvestaValikud is virtual, so OK in a derived dialog runs the derived checks first, although
// the button was connected in this base class.
void TdlgPArvutParams::btOkClick() {
    if (SalvestaValikud())
        accept();
}

bool TdlgPArvutParams::SalvestaValikud() {
    // A fixed person or class must actually be picked. With FikseeritudValik 1 and an empty edit
    // the user is warned and the record stays untouched; with -1 the same empty edit passes and id
    // 0 is saved.
    if (m_params.FikseeritudValik > 0 && !cbIsikKlassTyypFilt->currentText().isEmpty() &&
        edIsikKlassifFilt->text().isEmpty()) {
        zq::util::getUserDialogs().Warning(_("Valige isik!"));
        return false;
    }
    m_params.IsikuValik =
        cbIsikKlassTyypFilt->currentText().isEmpty() ? 0 : cbIsikKlassTyypFilt->currentIndex();
    // A choice without a pick restricts nothing: its id stays 0.
    const int id = edIsikKlassifFilt->toolTip().toInt();
    // Only the name and id of the active choice are replaced. The other pair keeps its earlier
    // values, so a reader of the record must look at IsikuValik before using IsikId or KlassId.
    if (m_params.IsikuValik == int(TIsikuValik::Isik)) {
        m_params.IsikuNimi = edIsikKlassifFilt->text();
        m_params.IsikId = id;
    } else if (m_params.IsikuValik == int(TIsikuValik::Klass)) {
        m_params.KlassiNimi = edIsikKlassifFilt->text();
        m_params.KlassId = id;
    }
    if (m_params.FikseeritudValik == 1)
        return true;
    m_params.IsikuTyyp = cbIsikuLiikFilt->currentIndex();
    m_params.JuhatNoukLiige = cbJuhatNoukLiigeFilt->currentIndex();
    return true;
}

} // namespace zq::payroll
