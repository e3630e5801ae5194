// The payroll-orders list without its window: the filter conditions, the
// listed orders' PDF files, their e-mail and their posting again.

#include "payroll/orders/palgaorderid.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "payroll/calc/palgadok_saatmine.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaordprinterdata.h"

#include <vector>

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// Prefix of the conditions built here, so they fit a list statement that names PALGAORDERI_HEAD
// itself and gives it no alias.
const QString kTabel = QStringLiteral("PALGAORDERI_HEAD");
const QString kId = QStringLiteral("PALGAORDERI_HEAD_ID");

} // namespace

TListiTingimus palgaOrderIsikuTingimus(const QString& tekst, bool klass, const QString& collate) {
    return isikKlassFilter(kTabel, tekst, klass, collate);
}

TListiTingimus palgaOrderPerioodiTingimus(const QString& tekst) {
    return palgaPerioodiFilter(kTabel, tekst);
}

// With both dates null the condition is empty and the list stays unrestricted. With one date set,
// the null one goes on to DateRangeToSql as the open end.
TListiTingimus palgaOrderMakseKuupTingimus(const QDate& algus, const QDate& lopp) {
    if (!algus.isValid() && !lopp.isValid())
        return {};
    return {zq::util::DateRangeToSql(kTabel + QStringLiteral(".MAKSE_KUUP"), algus, lopp), {}};
}

// The filter's items stand one above the stored MAKSE_SEISUND, because item 0 is "all":
// PoleMakstud (1) looks for 0, MakseToos (2) for 1, MakseTeostatud (3) for 2. A new item placed
// between them would shift this mapping.
TListiTingimus palgaOrderMakseSeisundiTingimus(TMakseSeisundFilter seisund) {
    switch (seisund) {
    case TMakseSeisundFilter::Koik:
        return {};
    // Covers the stored states 0 and 1 together. It needs its own case, since the subtraction
    // below would turn item 4 into state 3.
    case TMakseSeisundFilter::PoleTehtud:
        return {kTabel + QStringLiteral(".MAKSE_SEISUND<=1"), {}};
    default:
        return {kTabel + QStringLiteral(".MAKSE_SEISUND=") + QString::number(int(seisund) - 1), {}};
    }
}

// Unlike the other filters this one has no empty result: both choices restrict STATE, so a state
// outside 0, 2, 4 and 5 is not listed either way.
TListiTingimus palgaOrderOlekuTingimus(bool ainultKehtivad) {
    return {kTabel + QStringLiteral(".STATE IN ") +
                (ainultKehtivad ? QStringLiteral("(0, 4)") : QStringLiteral("(0, 2, 4, 5)")),
            {}};
}

TListiTingimus palgaOrderTasuLiigiTingimus(const QString& tekst) {
    return readTasuLiigiTingimus(tekst, QStringLiteral("PALGAORDERI_READ"), kTabel, kId);
}

void palgaOrderListiVeerud(zq::db::DataSet& ds) {
    PalgaDokListiVeerud(
        ds,
        {
            {"PALGAORDERI_NR", "OrderNr"},
            {"ISIK_KOGUNIMI", "Isik"},
            {"P_PER_ALGUS", "PalgaPerAlgus"},
            {"P_PER_LOPP", "PalgaPerLõpp"},
            {"TOOPAEVI_PERIOODIS", "TööpPer"},
            {"TOOPAEVI_ARVESTATUD", "TööpArvest"},
            {"POHITASU_MAAR", "PõhiTasuMäär"},
            {"TASUD_KOKKU", "TasudKokku"},
            {"KINNIPEETUD_MAKSUD", "KinnipMaksud"},
            {"KINNIPIDAMISED_KOKKU", "Kinnipidamised"},
            {"VALJA_MAKSTA", "VäljaMaksta"},
            {"MAKSUVABA_TULU", "MaksuVaba"},
            {"VAL_KOOD", "Valuuta"},
            {"DOK_KUUP", "DokKuup"},
            {"MAKSTA_KUUP", "MakstaKuup"},
            {"MAKSE_KUUP", "TegMakseKuup"},
            {"MAKSE_SEISUND", "MakseSeisund"},
            {"MAKSE_YLEK_SULAS", "Makseviis"},
            {"VM_DOK_NIMI", "Väljamakse dok."},
            {"VM_DOK_NR", "-nr"},
            {"VM_DOK_KUUP", "-kuupäev"},
        },
        {"PALGAORDERI_HEAD_ID", "P_PER_ID", "I_K_ID", "VERSIOON", "KANDE_HEAD_ID", "I_K_VERSIOON"});
    // The names here must be fields of the list's statement, like those captioned above; an amount
    // column added there needs its entry here too to be shown as money.
    zq::db::showAsMoney(ds, {"POHITASU_MAAR", "TASUD_KOKKU", "KINNIPEETUD_MAKSUD", "KINNIPIDAMISED_KOKKU",
                             "VALJA_MAKSTA", "MAKSUVABA_TULU"});
}

// The three references and the uuendus pointer are kept, not copied, so what they refer to must
// outlive this object.
TPalgaOrderid::TPalgaOrderid(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded,
                             epost::TPalgaEpost& epost, TPalgaOrderiUuendus* uuendus)
    : m_palk(palk)
    , m_uuendus(uuendus)
    , m_dokSeaded(dokSeaded)
    , m_epost(epost) {}

// The document settings compose the name from the row's fields; the extension is appended to
// whatever they return.
QString TPalgaOrderid::FailiNimi(const zq::db::DataSet& ds) {
    QString nimi;
    m_dokSeaded.GetPalgaOrderFailiNimi(ds, QStringLiteral(".pdf"), nimi);
    return nimi + QStringLiteral(".pdf");
}

// Passes itself as the last argument, so the shared PDF routine can name the files through
// FailiNimi. SaadaEpostiga does the same.
int TPalgaOrderid::SalvestaPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog,
                               TfmPalkBaasPrinterData& data) {
    return SalvestaPalgaDokPdf(ds, koik, kataloog, data, kId, *this);
}

TOrderiteSaatmine TPalgaOrderid::SaadaEpostiga(zq::db::DataSet& ds, bool koik, TfmPalkBaasPrinterData& data) {
    return SaadaPalgaDokEpostiga(
        m_palk, m_epost, ds, koik, data,
        {_("Palgaorderite saatmine"), _("Saadetud %1 palgaorderit."), kId, "order", true}, *this);
}

// Works in two passes: the ids are gathered first and the orders are posted afterwards. Posting
// and the uuendus call can therefore not disturb the walk over the dataset. The test uses the
// values the list holds, so an order changed since the list was read is judged by its old row.
int TPalgaOrderid::Konteeri(zq::db::DataSet& ds) {
    struct Rida {
        int id;
    };
    std::vector<Rida> read;
    IgaPalgaDokRida(ds, true, [&](zq::db::DataSet& r) {
        // Of three rows, one with STATE 0 and confirmed, one with STATE 0 and KINNITATUD null, and
        // one with STATE 2 and confirmed, just the first is taken.
        if (r.value(QStringLiteral("STATE")).toInt() == 0 && !r.value(QStringLiteral("KINNITATUD")).isNull())
            read.push_back({r.value(kId).toInt()});
        return true;
    });
    int arv = 0;
    for (const Rida& r : read) {
        // A fresh order module for each id, so nothing of one order is carried into the next.
        TdmPalgaOrder order(m_palk);
        order.PalgaorderiHeadId = r.id;
        order.Open();
        // The order is confirmed already; setting the confirmation again is what posts it again.
        order.SetKinnitatud(true);
        ++arv;
        // Told after the posting has gone through, so a window that reads the order again finds
        // the new entry. An exception above skips this call and ends the loop.
        if (m_uuendus)
            m_uuendus->uuendaPalgaOrder(r.id);
    }
    return arv;
}

} // namespace zq::payroll
