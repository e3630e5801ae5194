/*
 * Builds the entry form shared by both cost error reports: a period, a warehouse, an item and the
 * batch box. The constructor creates and registers the widgets and then loads the saved set, and
 * CheckParams copies the entries to Params when OK is pressed. The report kind has no widget, so
 * the caller sets it in Params before the dialog is confirmed.
 */
#include "warehouse/itemhistory_ui/fmsoetarvutveadaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zq::warehouse {

using zq::util::_;

TfmSoetArvutVeadAruParams::TfmSoetArvutVeadAruParams(QWidget* owner, zq::maindata::TdmMainData* dm,
                                                     zq::ui::KindLookup* lookup,
                                                     std::function<QString()> iniFileName,
                                                     const TDateNormalizer* normalizer)
    : TItemReportDialog(owner, QStringLiteral("SOET_ARVUT_VEAD_ARU"), dm, lookup, std::move(iniFileName),
                        normalizer) {
    setObjectName(QStringLiteral("fmSoetArvutVeadAruParams"));
    setWindowTitle(_("Soetuse arvut.vigade aruande parameetrid"));
    edPerAlgus = addDateEdit(QStringLiteral("edPerAlgus"));
    edPerLopp = addDateEdit(QStringLiteral("edPerLopp"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(edPerAlgus);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(edPerLopp);
    m_form->addRow(_("Periood:"), dates);
    addWarehouse(m_form, _("Ladu:"));
    edArtKood = addLookupEdit(QStringLiteral("edArtKood"), 9);
    m_form->addRow(_("Artikkel:"), edArtKood);
    cbPartiidEraldi = new QCheckBox(_("Partiid eraldi"), this);
    cbPartiidEraldi->setObjectName(QStringLiteral("cbPartiidEraldi"));
    m_form->addRow(cbPartiidEraldi);
    addButtons();
    m_saveList->AddComponent(edPerAlgus, QStringLiteral("KUUP_ALATES"), QString());
    m_saveList->AddComponent(edPerLopp, QStringLiteral("KUUP_KUNI"), QString());
    m_saveList->AddComponent(edArtKood, QStringLiteral("ART_ID"), QString());
    m_saveList->AddComponent(cbPartiidEraldi, QStringLiteral("PARTIID_ERALDI"), QString());
    // Comes after every registration, since only registered widgets can receive saved values.
    loadSaved();
}

TfmSoetArvutVeadAruParams::~TfmSoetArvutVeadAruParams() = default;

bool TfmSoetArvutVeadAruParams::CheckParams() {
    TSoetArvutVeadParams p;
    // The new value starts from defaults, so the caller's kind has to be carried over or the
    // assignment at the end would lose it.
    p.AruLiik = Params.AruLiik;
    p.PerAlgus = readDate(edPerAlgus);
    p.PerLopp = readDate(edPerLopp);
    // Returning here leaves Params as it was, and the false result keeps the dialog open with
    // nothing saved.
    if (!readWarehouse(p.OmaLadu))
        return false;
    p.PartiidEraldi = cbPartiidEraldi->isChecked();
    p.ArtId = edArtKood->text().trimmed();
    Params = p;
    return true;
}

} // namespace zq::warehouse
