// The payroll register lists as pickers of the payroll lookup broker.

#include "payroll/registers_ui/palgaregistrid_pickers.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "payroll/registers_ui/fmtlpeatumliigid.h"
#include "payroll/registers_ui/fmtootasuliigid.h"
#include "payroll/registers_ui/fmtooteyhikud.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"

#include <QLineEdit>

namespace zq::payroll {

namespace {

// The typed text goes to the code search; when no code begins with it, it
// is looked for in the names instead. The chosen row's code comes back.
template <class T>
QString pickFromList(zq::ui::TWindowServices& services, TdmOtsijaPalk& broker, TdmTooPalkFirma& palk,
                     zq::ui::LookupRequest& request) {
    // This choice holds for the whole pick: the list is built on one transaction and both kinds of
    // search below run on it.
    zq::db::Transaction* tr = request.transaction ? request.transaction : &palk.GetTransaction();
    T list(services, palk, nullptr, tr, false, zq::registers::readOnlyRightMode(broker.MainData()));
    // Runs after the constructor has finished, when virtual calls reach T's own overrides, and
    // before either search below.
    list.AfterConstruction();
    // Nothing typed: every row to choose from.
    if (const QString typed = request.searchText.trimmed(); typed.isEmpty()) {
        list.RunQuery(false);
    } else {
        // The text is already trimmed here, so a few blanks count as nothing typed and list every
        // row.
        list.otsiKoodiVoiNime(typed);
    }
    // A cancelled list gives an empty code and leaves the request's name as it was.
    if (list.exec() != QDialog::Accepted)
        return {};
    // The list is a local object, so name and code must be copied out before it goes; the name
    // travels in the request, the code as the return value.
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

// Builds no window of its own: it describes the tax-rate dataset to the broker's SimplePickList
// callback, which fills the key and the request's name.
QString pickMaksuKonst(TdmOtsijaPalk& broker, zq::ui::LookupRequest& request) {
    // With no callback set the pick ends with an empty code, just as when the user cancels.
    if (!broker.SimplePickList)
        return {};
    zq::db::QueryDataSet& ds = broker.MainData().taxLists().quMaksuKonst();
    // The dataset belongs to the main data's tax lists, not to this pick. It is opened only when
    // closed and is not closed here, so a later pick can use the rows already read.
    if (!ds.isActive())
        ds.open();
    zq::lookup::TSimplePickRequest pick;
    pick.dataSet = &ds;
    pick.caption = zq::util::_("Maksumäärad");
    pick.keyField = QStringLiteral("MAKSU_KONST_KOOD");
    pick.nameField = QStringLiteral("KIRJELDUS");
    pick.locateValue = request.searchText.trimmed();
    // With nothing typed there is no value to look for, so positioning is switched off instead of
    // searching for an empty code.
    pick.doLocate = !pick.locateValue.isEmpty();
    QString key;
    if (!broker.SimplePickList(pick, key, request.name))
        return {};
    return key.trimmed();
}

} // namespace

void installPalgaRegistriPickers(TdmOtsijaPalk& broker, zq::ui::TWindowServices& services,
                                 TdmTooPalkFirma& palk) {
    // The pickers are stored in the broker and run after this function has returned, so they copy
    // these pointers instead of referring to its locals.
    TdmOtsijaPalk* b = &broker;
    zq::ui::TWindowServices* s = &services;
    TdmTooPalkFirma* p = &palk;
    // Only the list type differs between the register pickers. A type used here must offer the
    // constructor, AfterConstruction(), RunQuery(), otsiKoodiVoiNime(), exec(), ResultName and
    // ResultKey that pickFromList() relies on.
    broker.setPicker(QStringLiteral("PickTooYhik"), [b, s, p](zq::ui::LookupRequest& r, const QString&) {
        return pickFromList<TfmTooYhikud>(*s, *b, *p, r);
    });
    broker.setPicker(QStringLiteral("PickTooteYhik"), [b, s, p](zq::ui::LookupRequest& r, const QString&) {
        return pickFromList<TfmTooteYhikud>(*s, *b, *p, r);
    });
    // The tax rates are few and kept centrally: the simple pick list.
    broker.setPicker(QStringLiteral("PickMaksuKonst"),
                     [b](zq::ui::LookupRequest& r, const QString&) { return pickMaksuKonst(*b, r); });
    broker.setPicker(QStringLiteral("PickPalgaKonstant"),
                     [b, s, p](zq::ui::LookupRequest& r, const QString&) {
                         return pickFromList<TfmPalgaKonstandid>(*s, *b, *p, r);
                     });
    broker.setPicker(QStringLiteral("PickTooTasuLiik"), [b, s, p](zq::ui::LookupRequest& r, const QString&) {
        return pickFromList<TfmTooTasuLiigid>(*s, *b, *p, r);
    });
    broker.setPicker(QStringLiteral("PickPeatumiseLiik"),
                     [b, s, p](zq::ui::LookupRequest& r, const QString&) {
                         return pickFromList<TfmTLPeatumLiigid>(*s, *b, *p, r);
                     });
}

} // namespace zq::payroll
