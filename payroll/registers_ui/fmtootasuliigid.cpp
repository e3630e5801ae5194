/*
 * Shows the searchable list of pay types and the form that edits one of them. For a search, the
 * list passes the typed code and name, together with the extra condition in LisaTingimus, to
 * helpers that build the statement and bind its parameters; once the query is open it labels the
 * columns and goes to a row. The edit form is given the list's own dataset, so both work on the
 * same current row. When a row is chosen, SetResult reads two more values from it for the caller.
 */
#include "payroll/registers_ui/fmtootasuliigid.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toopalkfirma.h"

#include <QCheckBox>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

TfmTooTasuLiigid::TfmTooTasuLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quTTLSise(),
                        QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("TOOTASU_LIIGID_NIMI"),
                        QSize(640, 400)) {
    setObjectName(QStringLiteral("fmTooTasuLiigid"));
    setWindowTitle(_("Töötasude liigid"));
}

void TfmTooTasuLiigid::BuildSelectSQL(QStringList& statementLines) {
    // The code, the name and LisaTingimus given here go to bindTooTasuLiigid as well. Keep the two
    // calls in step, or the statement and its parameters may no longer fit each other.
    statementLines << tooTasuLiigidSelectLines(edKood->text(), edNimi->text(), otsinguCollate(),
                                               LisaTingimus);
}

void TfmTooTasuLiigid::BindSearchParams(zq::db::QueryDataSet& query) {
    bindTooTasuLiigid(query, edKood->text(), edNimi->text(), LisaTingimus);
}

void TfmTooTasuLiigid::AfterQueryOpen() {
    veeruNimed({
        {"TOOTASU_LIIGID_KOOD", _("Kood")},
        {"TOOTASU_LIIGID_NIMI", _("Nimi")},
        {"TOOTASU_LIIGID_PSEAD_KOOD", _("Üldliik palgaseadusest")},
        {"TOOTASU_LIIGID_TSD_KOOD", _("Üldliik TSD järgi")},
        {"PUHKUSE_TASULIIK", _("Puhkusetasu liik")},
        {"PUHKUSEKOMP_TASULIIK", _("Puhkusekomp. liik")},
        {"HAIGUSHYV_TASULIIK", _("Haigushüvitise liik")},
        {"POTENTSIAALNE", _("Potentsiaalne")},
        {"SISALDUB_PUHKUSES", _("Sisaldub puhkusetasus")},
        {"SISALDUB_KESKMISES", _("Sisaldub keskmises")},
        {"RIIGI_KOOD", _("Riik")},
        {"TTLS_VOLAKONTO", _("Võlakonto")},
        {"TTLS_VOLAKONTO_TM_V", _("Tulumaksu võlakonto")},
        {"TTLS_VOLAKONTO_SMD_V", _("Sotsiaalmaksu võlakonto")},
        {"TTLS_KULUKONTO", _("Kulukonto")},
        {"PALGA_ARU_GR_ID", _("Aruande grupp")},
        {"HAIGUSHYV_TASULIIK_V1_APM", _("Haigushüvitise liik (APM)")},
        {"HAIGUSHYV_TASULIIK_V2_YPM", _("Haigushüvitise liik (ÜPM)")},
    });
    // The column is hidden only where the query returns it; without it findField gives null and
    // nothing is done.
    if (zq::db::Field* f = koodiDs().findField(QStringLiteral("TTLS_YLD_COPY")))
        f->setVisible(false);
    koodiReale();
}

void TfmTooTasuLiigid::SetResult() {
    zq::db::DataSet& ds = koodiDs();
    // With a closed or empty dataset the base method is not called either, so the result fields
    // keep what they held, at first 0 and an empty string.
    if (!ds.isActive() || ds.isEmpty())
        return;
    TfmPalgaKoodiList::SetResult();
    ResultSisaldubPuhkuses = ds.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt();
    // Trimmed so that a padded value compares equal to the plain code: "12  " is returned as "12".
    ResultPSeadKood = ds.value(QStringLiteral("TOOTASU_LIIGID_PSEAD_KOOD")).toString().trimmed();
}

zq::ui::TFormClass TfmTooTasuLiigid::GetEditFormClass() {
    // The function captures the dataset's address, not this window, so the dataset has to live at
    // least as long as the function may be called.
    zq::db::DataSet* ds = &koodiDs();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooTasuLiik(*ds, owner); };
}

TfmTooTasuLiik::TfmTooTasuLiik(zq::db::DataSet& ds, QWidget* owner)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmTooTasuLiik"));
    setWindowTitle(_("Töötasu liik"));
    edKood = lisaVali("edKood", _("Kood:"), "TOOTASU_LIIGID_KOOD");
    edNimi = lisaVali("edNimi", _("Nimi:"), "TOOTASU_LIIGID_NIMI");
    edPSeadKood = lisaVali("edPSeadKood", _("Üldliik palgaseadusest:"), "TOOTASU_LIIGID_PSEAD_KOOD");
    edTsdKood = lisaVali("edTsdKood", _("Üldliik TSD järgi:"), "TOOTASU_LIIGID_TSD_KOOD");
    edPuhkuseTasuliik = lisaVali("edPuhkuseTasuliik", _("Puhkusetasu liik:"), "PUHKUSE_TASULIIK");
    edPuhkusekompTasuliik =
        lisaVali("edPuhkusekompTasuliik", _("Puhkusekompensatsiooni liik:"), "PUHKUSEKOMP_TASULIIK");
    edHaigushyvTasuliik = lisaVali("edHaigushyvTasuliik", _("Haigushüvitise liik:"), "HAIGUSHYV_TASULIIK");
    cbPotentsiaalne = lisaKast("cbPotentsiaalne", _("Potentsiaalne (ei maksta välja)"), "POTENTSIAALNE");
}

} // namespace zq::payroll
