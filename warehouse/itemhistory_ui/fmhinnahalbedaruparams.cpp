/*
 * Builds the entry form of the price deviation report on top of the common report dialog and turns
 * the entries into Params. The constructor creates the widgets, registers them with the save list
 * under their keys and loads the saved set last. On OK the base calls CheckParams, which reads the
 * widgets back, and it saves and closes only when that returns true.
 */
#include "warehouse/itemhistory_ui/fmhinnahalbedaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"
#include "warehouse/itemhistory/reportterms.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

TfmHinnaHalbedAruParams::TfmHinnaHalbedAruParams(QWidget* owner, zq::maindata::TdmMainData* dm,
                                                 zq::ui::KindLookup* lookup,
                                                 std::function<QString()> iniFileName,
                                                 const TDateNormalizer* normalizer)
    : TItemReportDialog(owner, QStringLiteral("HINNAHALBED_ARU"), dm, lookup, std::move(iniFileName),
                        normalizer) {
    setObjectName(QStringLiteral("fmHinnaHalbedAruParams"));
    setWindowTitle(_("Hinnahälvete aruande parameetrid"));
    edKuupaev = addDateEdit(QStringLiteral("edKuupaev"));
    m_form->addRow(_("Kuupäev:"), edKuupaev);
    addWarehouse(m_form, _("Ladu:"));
    edArtGrupp = addLookupEdit(QStringLiteral("edArtGrupp"), 10);
    m_form->addRow(_("Art.grupp:"), edArtGrupp);
    // The group edit has to exist before this call, as it is the context of the subgroup look-up.
    // Its text is read at the click: "12" gives the context id 12, an empty group gives 0.
    edArtAllGrupp = addLookupEdit(QStringLiteral("edArtAllGrupp"), 11, edArtGrupp);
    m_form->addRow(_("Art.allgrupp:"), edArtAllGrupp);
    edHankija = addLookupEdit(QStringLiteral("edHankija"), 14);
    m_form->addRow(_("Tarnija:"), edHankija);
    edArtKood = addLookupEdit(QStringLiteral("edArtKood"), 9);
    m_form->addRow(_("Artikkel:"), edArtKood);
    cbPartiidEraldi = new QCheckBox(_("Partiid eraldi"), this);
    cbPartiidEraldi->setObjectName(QStringLiteral("cbPartiidEraldi"));
    m_form->addRow(cbPartiidEraldi);
    rgrNaitaHalve = new QGroupBox(_("Näita"), this);
    rgrNaitaHalve->setObjectName(QStringLiteral("rgrNaitaHalve"));
    auto* nl = new QVBoxLayout(rgrNaitaHalve);
    // The position in this list is the value CheckParams stores in NaitaHalve, so "Odavamad" is 2.
    // Reordering the texts changes what a choice means to the report.
    const char* items[] = {"(kõik)", "Hälbivad", "Odavamad", "Kallimad"};
    for (int i = 0; i < 4; ++i) {
        m_naita[i] = new QRadioButton(_(items[i]), rgrNaitaHalve);
        m_naita[i]->setObjectName(QStringLiteral("rbNaitaHalve%1").arg(i));
        nl->addWidget(m_naita[i]);
    }
    m_form->addRow(rgrNaitaHalve);
    addCurrency(m_form);
    addButtons();
    m_saveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    m_saveList->AddComponent(edArtGrupp, QStringLiteral("ART_GRUPP"), QString());
    m_saveList->AddComponent(edArtAllGrupp, QStringLiteral("ART_ALLGRUPP"), QString());
    m_saveList->AddComponent(edHankija, QStringLiteral("HANKIJA"), QString());
    m_saveList->AddComponent(edArtKood, QStringLiteral("ART_ID"), QString());
    m_saveList->AddComponent(cbPartiidEraldi, QStringLiteral("PARTIID_ERALDI"), QString());
    m_saveList->AddComponent(rgrNaitaHalve, QStringLiteral("NAITA_HALVE"), QString());
    // Has to stay last: an edit registered after the load would not get its saved value. The
    // warehouse pair and the currency are registered inside this call, which is why they are not
    // in the list above.
    loadSaved();
}

TfmHinnaHalbedAruParams::~TfmHinnaHalbedAruParams() = default;

// The entries are gathered in a local value and copied to Params only at the end, so a missing
// warehouse or a text that is no date leaves the earlier Params untouched. The item id is only
// trimmed, unlike the three ids checked below.
bool TfmHinnaHalbedAruParams::CheckParams() {
    THinnaHalbedParams p;
    p.Kuupaev = readDate(edKuupaev);
    if (!readWarehouse(p.OmaLadu))
        return false;
    p.ArtGrupp = edArtGrupp->text().trimmed();
    p.ArtAllGrupp = edArtAllGrupp->text().trimmed();
    p.Hankija = edHankija->text().trimmed();
    p.ArtId = edArtKood->text().trimmed();
    // The ids are whole numbers or nothing; anything else is refused here.
    for (const QString* id : {&p.ArtGrupp, &p.ArtAllGrupp, &p.Hankija})
        wholeNumberId(*id);
    p.PartiidEraldi = cbPartiidEraldi->isChecked();
    // Stays -1 when no button is checked; otherwise it is the index of the checked one, 0 to 3.
    p.NaitaHalve = -1;
    for (int i = 0; i < 4; ++i)
        if (m_naita[i]->isChecked())
            p.NaitaHalve = i;
    p.EsitusValuuta = GetEsitusValuuta();
    Params = p;
    return true;
}

} // namespace zq::warehouse
