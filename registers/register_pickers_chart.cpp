/*
 * Answers lookups for account groups, types, classes and chart kinds with one simple two-field
 * choice window. The three company lists are rows of a constant table and share one function that
 * opens a query of its own for each pick. The chart kinds instead come from a data set that the
 * main data owns and that stays open between picks. Both ways return the trimmed key and put the
 * name into the request, and a cancel returns an empty key with the name untouched.
 */
#include "registers/register_pickers_chart.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/lookup/otsija.h"

using zq::ui::LookupRequest;
using zq::util::_;

namespace zq::registers {

namespace {

// One choice list as data. The key and name fields must both be columns of the SELECT, since they
// serve as column headings and as the window's result fields.
struct ChartList {
    const char* operation;
    const char* caption;
    const char* sql;
    const char* keyField;
    const char* nameField;
    const char* keyCaption; // the key is the code the user reads, a number or not
    const char* nameCaption;
};

// A further list of this shape needs only a new row here. The elements must keep static lifetime,
// because the installed pickers refer to them directly.
const ChartList kChartLists[] = {
    {"PickAKGrupp", "Allkontogrupid", "SELECT AKG_ID, AKG_NIMI FROM AKGRUPP ORDER BY AKG_ID", "AKG_ID",
     "AKG_NIMI", "Grupp", "Nimetus"},
    {"PickKontoLiik", "Konto tüübid", "SELECT KT_KOOD, KT_NIMI FROM K_TYYP ORDER BY KT_KOOD", "KT_KOOD",
     "KT_NIMI", "Kood", "Nimetus"},
    {"PickKontoKlass", "Konto klassid", "SELECT KL_KOOD, KL_NIMI FROM K_KLASS ORDER BY KL_KOOD", "KL_KOOD",
     "KL_NIMI", "Kood", "Nimetus"}};

QString pickFromList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, const ChartList& def,
                     LookupRequest& request) {
    zq::db::Transaction& tr = request.transaction ? *request.transaction : dm.trBaasAndmed();
    // Declared before the window, so it is destroyed after it and the window never outlives its
    // rows.
    zq::db::QueryDataSet rows(tr, QString::fromLatin1(def.sql));
    rows.open();
    zq::db::showGridColumns(rows, {{def.keyField, def.keyCaption}, {def.nameField, def.nameCaption}});
    const QString locate = request.searchText.trimmed();
    // The caption is read as UTF-8 because of letters such as the "ü" in "tüübid"; the field names
    // are plain ASCII, for which Latin-1 is enough. The flag after the typed text is off when
    // nothing was typed.
    zq::ui::TfmLihtValikuList list(services, nullptr, &rows, _(QString::fromUtf8(def.caption)),
                                   QString::fromLatin1(def.keyField), QString::fromLatin1(def.nameField),
                                   locate, !locate.isEmpty(), QString());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

// The chart-of-accounts kinds of the central database; the typed text is the
// kind to stand on. The transaction of the request is not used: the kinds
// live in the central database.
QString pickKontoplaaniLiik(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                            LookupRequest& request) {
    zq::db::QueryDataSet& kinds = dm.firmad().quKPlaanTyyp();
    // The data set is shared, so it may already be open from an earlier use; it is not closed
    // after the pick.
    if (!kinds.isActive())
        kinds.open();
    zq::db::setDisplayLabels(
        kinds,
        {{"KPLAAN_ID", "Kood"}, {"KPLAAN_NIMI", "Nimetus"}, {"KPLAAN_LIIK_R", "Riigiraamatupidamise liik"}});
    const QString locate = request.searchText.trimmed();
    zq::ui::TfmLihtValikuList list(services, nullptr, &kinds, _("Kontoplaani liigid"),
                                   QStringLiteral("KPLAAN_ID"), QStringLiteral("KPLAAN_NIMI"), locate, true,
                                   QString());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

} // namespace

void installChartPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    // The lambda's reference is to the table element itself and not to a loop copy, so it stays
    // valid after the loop ends.
    for (const ChartList& def : kChartLists)
        broker.setPicker(QString::fromLatin1(def.operation),
                         [dm, &services, &def](LookupRequest& request, const QString&) {
                             return pickFromList(services, *dm, def, request);
                         });
    installChartKindPicker(broker, services);
}

void installChartKindPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickKontoplaaniLiik"),
                     [dm, &services](LookupRequest& request, const QString&) {
                         return pickKontoplaaniLiik(services, *dm, request);
                     });
}

} // namespace zq::registers
