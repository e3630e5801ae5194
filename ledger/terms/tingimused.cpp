// The terms module and the payment terms' register: the defaults, texts and
// look-ups of a payment term, and the pick lists of the partner card.
#include "ledger/terms/tingimused.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/dataset_specs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::ledger::terms {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

using zq::ledger::datasets::chain;

namespace {

// The name is read as Latin-1, so callers can loop over plain string literals as column names.
void setNumber(DataSet& ds, const char* name, int value) {
    ds.fieldByName(QString::fromLatin1(name)).setAsInteger(value);
}

// The left join keeps a term whose PANK_ID is null or matches no bank; PANGA_NIMI is null there.
// PANK_ID exists in both tables, so the columns need their prefix. The alias M is also named as
// refreshAlias in the spec, so the two change together. The sort order stays out of this text
// because the spec adds it as its tail.
const char* const kMakseTSelect =
    "SELECT M.AEG, M.ALE_ETTE, M.MAKSE_T_ID, M.NIMI, M.TRYKI_DOKUMENDIL, M.TRYKI_DOKUMENDIL_2, "
    "M.TRYKI_DOKUMENDIL_3, M.VIIVIS, M.ETTEMAKSU_PROTSENT, M.KASUTA_VAIKIMISI, M.MYYK, M.OST, M.MAKSE_VIIS, "
    "M.PANK_ID, P.PANGA_NIMI FROM MAKSE_T M LEFT JOIN PANGAD P ON P.PANK_ID = M.PANK_ID";

} // namespace

TdmTingimused::TdmTingimused(zq::ledger::TdmZQMainData& dmZQMainData,
                             zq::partners::TdmPartnerData& dmPartnerData,
                             zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmTingimused"), owner) {
    // The pick lists come first because the registers' post and delete handlers dereference two of
    // them. The same call lends the module to the warehouse module, so from here on a refresh may
    // reach ReopenBaseDataLists.
    createPickListDatasets();
    createPartLepSoodustDataset();
    createMakseTDatasets();
    createTarneTDataset();
    createLisaKuluLiigidDataset();
}

TdmTingimused::~TdmTingimused() {
    // Given back first, while the pick lists still exist: a refresh arriving later would otherwise
    // call ReopenBaseDataLists on a module that is being destroyed.
    m_ladu.ReturnBaseDataLists(*this);
    leaveCompany();
}

void TdmTingimused::createMakseTDatasets() {
    using zq::db::GeneratorApply;
    using zq::ledger::datasets::TLabels;
    using Spec = zq::ledger::datasets::TMemberSpec<TdmTingimused, TDataSetPtr>;
    // Each spec pairs a member pointer with the description of its dataset, and the closing lambda
    // creates that dataset through newDataSet. PANGA_NIMI is selected and labelled but left out of
    // the columns, since it belongs to PANGAD and cannot be stored in MAKSE_T. The two look-ups
    // name no table or key, as they are only read.
    zq::ledger::datasets::buildDataSets(
        *this,
        {
            // --- payment terms; the bank's name comes back with a saved row
            Spec{&TdmTingimused::m_quMakseT,
                 {.name = "quMakseT",
                  .select = kMakseTSelect,
                  .tail = " ORDER BY M.AEG",
                  .table = "MAKSE_T",
                  .columns =
                      "MAKSE_T_ID;AEG;ALE_ETTE;NIMI;TRYKI_DOKUMENDIL;TRYKI_DOKUMENDIL_2;TRYKI_DOKUMENDIL_3;"
                      "VIIVIS;ETTEMAKSU_PROTSENT;KASUTA_VAIKIMISI;MYYK;OST;MAKSE_VIIS;PANK_ID",
                  .key = "MAKSE_T_ID",
                  .refreshAlias = "M",
                  .generator = {"MAKSE_T_ID", "GEN_MAKSE_T_ID", GeneratorApply::OnPost},
                  .labels = {{"AEG", "Maksetähtaeg (päevi)"},
                             {"ALE_ETTE", "Ettemaksu allahindlus"},
                             {"NIMI", "Nimi"},
                             {"TRYKI_DOKUMENDIL", "Trüki dokumendile"},
                             {"TRYKI_DOKUMENDIL_2", "Trüki dokumendile 2"},
                             {"TRYKI_DOKUMENDIL_3", "Trüki dokumendile 3"},
                             {"VIIVIS", "Viivis"},
                             {"ETTEMAKSU_PROTSENT", "Ettemaksu %"},
                             {"KASUTA_VAIKIMISI", "Kasuta vaikimisi"},
                             {"MYYK", "Müük"},
                             {"OST", "Ost"},
                             {"MAKSE_VIIS", "Makseviis"},
                             {"PANGA_NIMI", "KaardilaekumPank"}},
                  .labelKind = TLabels::Translated,
                  .required = {"MAKSE_T_ID"}}},
            Spec{&TdmTingimused::m_quMaksTingimusLu,
                 {.name = "quMaksTingimusLu",
                  .select = "SELECT MAKSE_T_ID, NIMI, AEG FROM MAKSE_T ORDER BY AEG"}},
            Spec{&TdmTingimused::m_quTarneTingimusLU,
                 {.name = "quTarneTingimusLU", .select = "SELECT NIMI, TARNE_T_ID FROM TARNE_T"}},
        },
        [this](TDataSetPtr& member, const QString& sql) -> QueryDataSet& { return newDataSet(member, sql); });
    // Runs after the build because it dereferences m_quMakseT, which is null until then.
    makseTRules();
}

// A payment term's texts and look-ups; a new term is for sales and
// purchases; a saved or deleted term reopens the open pick list.
void TdmTingimused::makseTRules() {
    QueryDataSet& makseT = *m_quMakseT;
    // Chained, since a plain assignment would drop any handler the build had put on afterOpen. The
    // fields are looked up by name here, so their settings are made again at every opening.
    chain(makseT.afterOpen, [this](DataSet& d) {
        d.fieldByName(QStringLiteral("MAKSE_T_ID")).setVisible(false);
        // At least two and at most four decimals: 12.5 shows two of them, 12.3456 all four.
        d.fieldByName(QStringLiteral("ETTEMAKSU_PROTSENT")).setDisplayFormat(QStringLiteral("#,##0.00##"));
        d.fieldByName(QStringLiteral("MAKSE_VIIS")).onGetText = &TdmTingimused::quMakseTMAKSE_VIISGetText;
        for (const char* flag : {"KASUTA_VAIKIMISI", "MYYK", "OST"})
            d.fieldByName(QString::fromLatin1(flag)).onGetText = [this](Field& f, QString& t, bool display) {
                m_dm.OnBoolJahEiGetText(f, t, display);
            };
        for (const char* number : {"VIIVIS", "ETTEMAKSU_PROTSENT", "ALE_ETTE"})
            d.fieldByName(QString::fromLatin1(number)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnNumericFieldSetText(f, t);
            };
        // The bank can be entered by its key or by its name, so both fields pass their typed text
        // through the same check.
        for (const char* looked : {"PANK_ID", "PANGA_NIMI"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnSetInputTextCheck(f, t);
            };
        // The name is a joined column, yet the user must be able to type in it to choose a bank.
        // What is saved of the choice is PANK_ID; the name itself is read back from PANGAD.
        d.fieldByName(QStringLiteral("PANGA_NIMI")).setReadOnly(false);
    });
    // MAKSE_VIIS gets an explicit 0 so that a new row shows "Muud" at once; left null, it would
    // show an empty text.
    makseT.onNewRecord = [](DataSet& d) {
        setNumber(d, "MYYK", 1);
        setNumber(d, "OST", 1);
        setNumber(d, "MAKSE_VIIS", 0);
        // What the database would store for the amounts and the period.
        for (const char* zero : {"AEG", "VIIVIS", "ALE_ETTE", "ETTEMAKSU_PROTSENT", "KASUTA_VAIKIMISI"})
            setNumber(d, zero, 0);
    };
    // A closed pick list is left closed, since it reads the current rows whenever it is next
    // opened. The list is dereferenced when a term is saved or deleted, not while this handler is
    // being made.
    const DataSet::Handler reopenMakse = [this](DataSet&) {
        if (m_quluMakseTingimus->isActive())
            m_ladu.ReopenDataSet(*m_quluMakseTingimus);
    };
    chain(makseT.afterPost, reopenMakse);
    chain(makseT.afterDelete, reopenMakse);
    newDataSource(m_dsMakseT, makseT);
}

// Null is told apart before the code is read, because 0 is a real payment method and an unset one
// must not pass for it.
void TdmTingimused::quMakseTMAKSE_VIISGetText(Field& field, QString& text, bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int code = field.asInteger();
    // Set before the switch, the number serves both as the edit text and as the fallback: code 2
    // displays "Kaardiga" but is edited as "2", while code 7 displays "7". A new method needs its
    // own case below to get a name.
    text = QString::number(code);
    if (!displayText)
        return;
    switch (code) {
    case 0:
        text = _("Muud");
        break;
    case 1:
        text = _("Sulas");
        break;
    case 2:
        text = _("Kaardiga");
        break;
    case 3:
        text = _("Pangalink");
        break;
    case 4:
        text = _("COD (tasumine kauba kättesaamisel)");
        break;
    default:
        break;
    }
}

} // namespace zq::ledger::terms
