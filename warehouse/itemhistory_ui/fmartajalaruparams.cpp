/*
 * Asks for the period, item, warehouse, batch choice and currency of an item's history and hands
 * them on in Params. The constructor builds the edits, registers them in the save list and then
 * loads the saved values. The radio buttons drive which batch edits are enabled, and CheckParams
 * turns the edits into a parameter set that replaces Params only when it passes.
 */
#include "warehouse/itemhistory_ui/fmartajalaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/savecomplist.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

TfmArtAjalAruParams::TfmArtAjalAruParams(QWidget* owner, zq::maindata::TdmMainData* dm,
                                         zq::ui::KindLookup* lookup, std::function<QString()> iniFileName,
                                         const TDateNormalizer* normalizer)
    : TItemReportDialog(owner, QStringLiteral("ART_AJALUGU_ARU"), dm, lookup, std::move(iniFileName),
                        normalizer) {
    setObjectName(QStringLiteral("fmArtAjalAruParams"));
    setWindowTitle(_("Artikli ajaloo aruande parameetrid"));
    edPerAlgus = addDateEdit(QStringLiteral("edPerAlgus"));
    edPerLopp = addDateEdit(QStringLiteral("edPerLopp"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(edPerAlgus);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(edPerLopp);
    m_form->addRow(_("Periood:"), dates);
    edArtKood = addLookupEdit(QStringLiteral("edArtKood"), 9);
    m_form->addRow(_("Artikkel:"), edArtKood);
    addWarehouse(m_form, _("Ladu:"));
    rgrPartii = new QGroupBox(_("Artikli partii"), this);
    rgrPartii->setObjectName(QStringLiteral("rgrPartii"));
    auto* pl = new QVBoxLayout(rgrPartii);
    const char* items[] = {"(kõik)", "Partiiga", "Partii", "Ilma partiita"};
    // The index of a button is the PartiiValik value itself, so reordering the captions would
    // change what saved sets and the report mean by a number.
    for (int i = 0; i < 4; ++i) {
        m_partii[i] = new QRadioButton(_(items[i]), rgrPartii);
        m_partii[i]->setObjectName(QStringLiteral("rbPartii%1").arg(i));
        pl->addWidget(m_partii[i]);
        connect(m_partii[i], &QRadioButton::toggled, this, [this] { rgrPartiiClick(); });
    }
    // Checking the button fires toggled at once, while the batch edits below are still null; the
    // null test in rgrPartiiClick exists for this run.
    m_partii[0]->setChecked(true);
    m_form->addRow(rgrPartii);
    edPartii = new QLineEdit(this);
    edPartii->setObjectName(QStringLiteral("edPartii"));
    lbPartii = new QLabel(_("Partii kood:"), this);
    m_form->addRow(lbPartii, edPartii);
    edPartiiKolblikKuni = addDateEdit(QStringLiteral("edPartiiKolblikKuni"));
    lbPartiiKolblikKuni = new QLabel(_("Partii kõlblikkusaeg:"), this);
    m_form->addRow(lbPartiiKolblikKuni, edPartiiKolblikKuni);
    addCurrency(m_form);
    addButtons();

    m_saveList->AddComponent(edPerAlgus, QStringLiteral("KUUP_ALATES"), QString());
    m_saveList->AddComponent(edPerLopp, QStringLiteral("KUUP_KUNI"), QString());
    m_saveList->AddComponent(edArtKood, QStringLiteral("ART_ID"), QString());
    m_saveList->AddComponent(rgrPartii, QStringLiteral("PARTIIVALIK"), QString());
    m_saveList->AddComponent(edPartii, QStringLiteral("PARTII"), QString());
    m_saveList->AddComponent(edPartiiKolblikKuni, QStringLiteral("PARTII_KOLBLIK_KUNI"), QString());
    // Loading comes after the last AddComponent, so that the edits registered above take part in
    // it.
    loadSaved();
    // Needed even after loading: when the saved choice is again 0, no button toggles, and the
    // batch edits would stay enabled.
    rgrPartiiClick();
}

TfmArtAjalAruParams::~TfmArtAjalAruParams() = default;

// With no button checked the answer is 0, the same as "(kõik)".
int TfmArtAjalAruParams::partiiValik() const {
    for (int i = 0; i < 4; ++i)
        if (m_partii[i]->isChecked())
            return i;
    return 0;
}

// A change of choice toggles two buttons and so runs this twice; it reads the checked state
// afresh, so the last run leaves the right result.
void TfmArtAjalAruParams::rgrPartiiClick() {
    const bool one = partiiValik() == 2;
    for (QWidget* w :
         std::initializer_list<QWidget*>{edPartii, lbPartii, edPartiiKolblikKuni, lbPartiiKolblikKuni})
        if (w)
            w->setEnabled(one);
}

// Works on a local set, so a refused check leaves the earlier Params untouched. A bad warehouse
// stops at once, while a missing item and a missing batch are both reported in one pass.
bool TfmArtAjalAruParams::CheckParams() {
    TArtAjaluguParams p;
    p.KuupAlates = readDate(edPerAlgus);
    p.KuupKuni = readDate(edPerLopp);
    if (!readWarehouse(p.OmaLadu))
        return false;
    bool ok = true;
    p.ArtId = edArtKood->text().trimmed();
    if (p.ArtId.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, _("Määrake artikkel!"),
                                               QString());
        ok = false;
    }
    p.PartiiValik = partiiValik();
    p.Partii = edPartii->text().trimmed();
    // The batch text is copied for all four choices but required just for choice 2.
    if (p.PartiiValik == 2 && p.Partii.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, _("Määrake partii!"),
                                               QString());
        ok = false;
    }
    p.PartiiKolblikKuni = readDate(edPartiiKolblikKuni);
    p.EsitusValuuta = GetEsitusValuuta();
    if (ok)
        Params = p;
    return ok;
}

} // namespace zq::warehouse
