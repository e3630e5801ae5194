/*
 * Gives the act window its four kinds, acquisition, revaluation, write-off and depreciation, and a
 * factory that picks the class by the kind in the opening data. Each constructor passes its
 * arguments to the common base, sets its name, title and own fields, and calls Avada() last. From
 * then on the base runs the window, and the kinds differ mainly in the column sets that valjad()
 * returns. Only the acquisition window adds more: it locks the fields of an existing asset or
 * component, opens the asset's card after the first save and copies a saved act into a new window.
 */
#include "assets/act_ui/fmpvaktliigid.h"

#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace zq::assets {

using zq::ui::TLDokState;
using zq::util::_;

namespace {

// Builds a set of column names. They are plain strings, so a misspelt one compiles and simply
// matches no field.
QSet<QString> set(std::initializer_list<const char*> names) {
    QSet<QString> out;
    for (const char* n : names)
        out.insert(QString::fromLatin1(n));
    return out;
}

// The asset fields an acquisition act of an existing asset leaves to the card.
const char* const kVaraValjad[] = {"PV_GR_KOOD",          "PV_NIMI",       "PV_NIMI_2",
                                   "PV_KIRJELDUS",        "PV_PROJEKT_ID", "PV_LEPING_ID",
                                   "ESMANE_ARVEL_ALATES", "JOON_KOOD",     "VALINE_VARA"};

} // namespace

// --- acquisition -----------------------------------------------------------------------

TfmPvAktSoetus::TfmPvAktSoetus(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner)
    : TfmPvAktBaas(alus, avamine, owner) {
    // The base constructor has finished by now, so the row card's labels can be renamed below.
    // Avada() comes last, when the added head fields and the menu item exist; a virtual call made
    // from the base constructor would not reach this class's overrides.
    setObjectName(QStringLiteral("fmPvAktSoetus"));
    setWindowTitle(_("Põhivara arvelevõtu akt"));
    addHeadEdit(QStringLiteral("ESMANE_ARVEL_ALATES"), _("Esmane arvelevõtt"));
    addHeadEdit(QStringLiteral("JOON_KOOD"), _("Joonkood"));
    addHeadCheck(QStringLiteral("VALINE_VARA"), _("Väline vara"));
    setRowLabel(QStringLiteral("AMORT"), _("Amort soetuseks"));
    setRowLabel(QStringLiteral("AMORT_RESURSIS"), _("Amort soetuseks ressursis"));
    mnuUusKoopia = Dokument1->addAction(_("Uus koopia"));
    mnuUusKoopia->setObjectName(QStringLiteral("mnuUusKoopia"));
    // Disabled until UpdateButtons() finds the act in the Saved state, as only such an act can be
    // copied.
    mnuUusKoopia->setEnabled(false);
    zq::ui::connectGuarded(mnuUusKoopia, &QAction::triggered, this, &TfmPvAktSoetus::mnuUusKoopiaClick);
    Avada();
}

TfmPvAktBaas::Valjad TfmPvAktSoetus::valjad() const {
    // The three sets are told apart only by position. Swapping two of them would still compile and
    // would exchange their roles.
    return {set({"AMORT_RESURSIS_TEG"}), set({"AMORT_RESURSIS_TEG"}),
            set({"KOGURESURSS", "AMORT_RESURSIS", "JAAKVAARTUS_RESURSIS"})};
}

void TfmPvAktSoetus::SetResourceFieldsEditable(bool editable) {
    TfmPvAktBaas::SetResourceFieldsEditable(editable);
}

void TfmPvAktSoetus::UpdateButtons() {
    if (FDataModule) {
        // The asset exists if the act's head has its id or if the window was opened with its card,
        // which covers an act whose head has no id yet. The result is passed on both ways, so
        // without an asset the fields are released again.
        const bool hasAsset = akt().head().pvId > 0 || m_avamine.kaart != nullptr;
        for (const char* c : kVaraValjad)
            setFieldReadOnly(QString::fromLatin1(c), hasAsset);
    }
    TfmPvAktBaas::UpdateButtons();
    if (mnuUusKoopia)
        mnuUusKoopia->setEnabled(FState == TLDokState::Saved);
}

// Sets the row's fields by whether its component already exists. It has to follow each change of
// the current row, since an act can hold both existing components and new ones with no id.
void TfmPvAktSoetus::dsPvAktiReadDataChange() {
    const TPvAktRida* row = currentRida();
    // An existing component's names and dimensions change on its card.
    const bool existing = row && row->pvKompId > 0;
    btVarskendaRida->setEnabled(existing);
    for (const char* c : {"PVK_NIMI", "PVK_NIMI_2", "PROJEKT_ID", "LEPING_ID", "AMORT_ALATES"})
        setFieldReadOnly(QString::fromLatin1(c), existing);
}

// Lets the base change the state and then acts on the first save of a new act: the asset's card is
// opened and this window closes.
void TfmPvAktSoetus::SetState(TLDokState target, bool save) {
    const TLDokState before = FState;
    TfmPvAktBaas::SetState(target, save);
    // FState is read again instead of relying on the target, so if the base did not reach Saved,
    // the window stays open with the user's entries. Saving an act that was not new does not close
    // it either.
    if (before == TLDokState::New && FState == TLDokState::Saved) {
        // The act and its row are read before closeWindow(), while they are certain to exist.
        const TPvAktRida* row = currentRida();
        if (m_alus.teenused)
            m_alus.teenused->avaPohivaraKaart(akt().head().pvId, row ? row->pvKompId : 0);
        closeWindow();
    }
}

// Builds a new acquisition window with this act's values and returns it without showing it; the
// caller does that. The asset's id and card are not handed over, nor are the rows' component ids,
// so the copy stands for a new asset with new components.
TfmPvAktSoetus* TfmPvAktSoetus::MakeNewCopy() {
    const TPvAktHead& h = akt().head();
    TPvAktiAvamine uus;
    uus.liik = h.liik;
    uus.tehLiikKood = h.tehLiikKood;
    uus.tehLiikNimi = m_avamine.tehLiikNimi;
    uus.kuup = h.dokKuup;
    uus.pvkKood = m_avamine.pvkKood;
    // The copy gets this window's parent, not the window itself, so it does not disappear when
    // this one is closed.
    auto* copy = new TfmPvAktSoetus(m_alus, uus, parentWidget());
    TPvAktHead& c = copy->akt().head();
    c.pvNimi = h.pvNimi;
    // An empty second name leaves whatever the new act already has there.
    if (!h.pvNimi2.isEmpty())
        c.pvNimi2 = h.pvNimi2;
    c.pvKirjeldus = h.pvKirjeldus;
    c.pvGrKood = h.pvGrKood;
    c.apKood = h.apKood;
    c.hindamiseMeetod = h.hindamiseMeetod;
    c.resursiYhik = h.resursiYhik;
    c.valineVara = h.valineVara;
    // Rows marked deleted are left out. The loop walks this act's rows while addRow() adds to the
    // copy's, so the iteration is not disturbed.
    for (const TPvAktRida& r : akt().rows()) {
        if (r.deleted.isValid())
            continue;
        TPvAktRida& n = copy->akt().addRow();
        n.pvkNimi = r.pvkNimi;
        n.pvkNimi2 = r.pvkNimi2;
        n.values = r.values;
        // The only amount not carried over, and the column that valjad() names in its first two
        // sets.
        n.values.remove(QStringLiteral("AMORT_RESURSIS_TEG"));
    }
    // The constructor has already shown the new act without these values, so the head, the rows
    // and the buttons are brought up to date after the filling.
    copy->showHead();
    copy->showRows();
    copy->UpdateButtons();
    return copy;
}

void TfmPvAktSoetus::mnuUusKoopiaClick() {
    if (FState != TLDokState::Saved)
        return;
    TfmPvAktSoetus* copy = MakeNewCopy();
    if (m_alus.teenused)
        m_alus.teenused->naitaAken(copy);
    else
        copy->show();
}

// --- revaluation -------------------------------------------------------------------------

TfmPvAktYmberHindlus::TfmPvAktYmberHindlus(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine,
                                           QWidget* owner)
    : TfmPvAktBaas(alus, avamine, owner) {
    setObjectName(QStringLiteral("fmPvAktYmberHindlus"));
    setWindowTitle(_("Põhivara ümberhindamise akt"));
    Avada();
}

TfmPvAktBaas::Valjad TfmPvAktYmberHindlus::valjad() const {
    // JAAKVAARTUS, TURUVAARTUS, EELDATAV_JAAK_VAARTUS, AMORDI_MAAR and KASULIK_ELUIGA stand in
    // none of the sets, while the two resource columns are only in the third.
    return {set({"PVK_NIMI", "PVK_NIMI_2", "SOETUSMAKSUMUS", "AMORT", "AMORT_RESURSIS", "AMORT_RESURSIS_TEG",
                 "LEPING_ID", "PROJEKT_ID", "PV_NIMI", "PV_NIMI_2", "TEH_LIIK_NIMI", "PV_KIRJELDUS",
                 "PV_GR_KOOD", "PV_PROJEKT_ID", "PV_LEPING_ID"}),
            {},
            set({"KOGURESURSS", "JAAKVAARTUS_RESURSIS"})};
}

void TfmPvAktYmberHindlus::SetResourceFieldsEditable(bool editable) {
    TfmPvAktBaas::SetResourceFieldsEditable(editable);
}

// --- write-off ---------------------------------------------------------------------------

TfmPvAktMahaKandm::TfmPvAktMahaKandm(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine,
                                     QWidget* owner)
    : TfmPvAktBaas(alus, avamine, owner) {
    setObjectName(QStringLiteral("fmPvAktMahaKandm"));
    setWindowTitle(_("Põhivara arvelt mahavõtmise akt"));
    addHeadCheck(QStringLiteral("PV_ARVELE_MAHA"), _("Kogu põhivarakomplekt arvelt maha"));
    Avada();
}

TfmPvAktBaas::Valjad TfmPvAktMahaKandm::valjad() const {
    // The first set holds every amount of kSummad together with the names, contract and project,
    // and the other two are empty.
    return {set({"PVK_NIMI",
                 "PVK_NIMI_2",
                 "SOETUSMAKSUMUS",
                 "AMORT",
                 "AMORT_RESURSIS",
                 "AMORT_RESURSIS_TEG",
                 "JAAKVAARTUS",
                 "JAAKVAARTUS_RESURSIS",
                 "TURUVAARTUS",
                 "KOGURESURSS",
                 "EELDATAV_JAAK_VAARTUS",
                 "AMORDI_MAAR",
                 "KASULIK_ELUIGA",
                 "LEPING_ID",
                 "PROJEKT_ID",
                 "PV_NIMI",
                 "PV_NIMI_2",
                 "AP_KOOD",
                 "PV_KIRJELDUS",
                 "PV_GR_KOOD",
                 "RESURSI_YHIK",
                 "HINDAMISE_MEETOD",
                 "PV_PROJEKT_ID",
                 "PV_LEPING_ID"}),
            {},
            {}};
}

// --- depreciation ------------------------------------------------------------------------

TfmPvAktAmort::TfmPvAktAmort(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner)
    : TfmPvAktBaas(alus, avamine, owner) {
    setObjectName(QStringLiteral("fmPvAktAmort"));
    setWindowTitle(_("Põhivara amortisatsiooni akt"));
    Avada();
}

TfmPvAktBaas::Valjad TfmPvAktAmort::valjad() const {
    // Of the amounts, AMORT and AMORT_RESURSIS_TEG are in none of the sets and AMORT_RESURSIS is
    // only in the third; the other eight are in the first.
    return {set({"PVK_NIMI",    "PVK_NIMI_2",   "JAAKVAARTUS",      "SOETUSMAKSUMUS", "EELDATAV_JAAK_VAARTUS",
                 "KOGURESURSS", "AMORDI_MAAR",  "KASULIK_ELUIGA",   "TURUVAARTUS",    "JAAKVAARTUS_RESURSIS",
                 "PV_NIMI",     "PV_NIMI_2",    "TEH_LIIK_NIMI",    "AP_KOOD",        "PV_KIRJELDUS",
                 "PV_GR_KOOD",  "RESURSI_YHIK", "HINDAMISE_MEETOD", "PV_PROJEKT_ID",  "PV_LEPING_ID"}),
            {},
            set({"AMORT_RESURSIS"})};
}

void TfmPvAktAmort::SetResourceFieldsEditable(bool editable) {
    TfmPvAktBaas::SetResourceFieldsEditable(editable);
}

// Creates the window for the kind of act, already through Avada() but not shown. A kind without a
// window gives null, which the caller has to test for. The owner becomes the Qt parent and deletes
// the window with itself.
TfmPvAktBaas* LooAktiAken(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner) {
    switch (avamine.liik) {
    case PvAktiLiik::Arvele:
        return new TfmPvAktSoetus(alus, avamine, owner);
    case PvAktiLiik::Umberhindlus:
        return new TfmPvAktYmberHindlus(alus, avamine, owner);
    case PvAktiLiik::ArveltMaha:
        return new TfmPvAktMahaKandm(alus, avamine, owner);
    case PvAktiLiik::Amort:
        return new TfmPvAktAmort(alus, avamine, owner);
    default:
        return nullptr;
    }
}

} // namespace zq::assets
