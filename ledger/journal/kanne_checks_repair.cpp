// Rows that cannot be written because the company lacks an account, a
// cash-flow class, an EMTAK code or a VAT rate: the missing master record is
// copied from the central database (after the user agreed) and the row is
// written again. The copies are committed with the engine's transaction kept
// open, so they stay even when the entry is later cancelled.

#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_central_copy.h"
#include "ledger/journal/kanne_checks.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

constexpr std::intptr_t kIscForeignKey = 335544466;

bool isForeignKeyOn(const zq::util::EZQError& error, const char* constraint) {
    const auto* db = dynamic_cast<const DbError*>(&error);
    if (!db || !db->hasCode(kIscForeignKey))
        return false;
    const QLatin1String name(constraint);
    return db->message().contains(name) || db->firebirdText().contains(name);
}

} // namespace

// The VAT rate of the code from the central rates into the company; the
// question (when given) is asked first. Above 0 when the rate was copied.
int AddKmMaarFromCentral(zq::ledger::TdmZQMainData& dm, Transaction& tr, const QString& kmKood,
                         const QString& question) {
    const QString kood = kmKood.trimmed();
    if (kood.isEmpty())
        return 0;
    QVariantMap rate;
    {
        Transaction central(dm.GetKeskbaas(), TransactionOptions::readCommittedReadOnly());
        Query q(central,
                QStringLiteral("SELECT KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, "
                               "KASUTUSEL_KUNI, VAT_CLASS, VAT_SUBREGION_ID, KOMMENT FROM KM_MAARAD "
                               "WHERE UPPER(KOOD) = UPPER(:K)"));
        q.setParam(QStringLiteral("K"), kood);
        q.open();
        if (!q.next())
            return 0;
        for (int i = 0; i < q.fieldCount(); ++i)
            rate.insert(q.fieldInfo(i).alias, q.value(i));
        q.close();
    }
    if (!question.isEmpty() && !zq::util::getUserDialogs().askYesNo(question, _("Kinnita")))
        return 0;
    TransactionScope scope(tr);
    // A sub-region the company does not know is left out rather than failing
    // the copy.
    if (!rate.value(QStringLiteral("VAT_SUBREGION_ID")).isNull() &&
        selectValue(tr, QStringLiteral("SELECT 1 FROM VAT_SUBREGIONS WHERE VAT_SUBREGION_ID = :S"),
                    {{QStringLiteral("S"), rate.value(QStringLiteral("VAT_SUBREGION_ID"))}})
            .isNull())
        rate.insert(QStringLiteral("VAT_SUBREGION_ID"), QVariant());
    Query ins(tr,
              QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                             "KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS, VAT_SUBREGION_ID, KOMMENT) VALUES "
                             "(:KM_ID, :KOOD, :KM_NIMI, :RIIGI_KOOD, :KM_LIIK, :MAAR, :KASUTUSEL_ALATES, "
                             ":KASUTUSEL_KUNI, :VAT_CLASS, :VAT_SUBREGION_ID, :KOMMENT)"));
    for (auto it = rate.cbegin(); it != rate.cend(); ++it)
        ins.setParam(it.key(), it.value());
    ins.execute();
    scope.commit();
    return rate.value(QStringLiteral("KM_ID")).toInt();
}

} // namespace zq::journal

namespace zq::journal::checks {

// The repairs in order: the account, the cash-flow class, the EMTAK code,
// the VAT rate. A scheduled task copies without asking.
bool TKanneChecks::RepairRowPostError(const zq::util::EZQError& error) {
    DataSet& rows = m_kanne.quKandeRead();
    zq::ledger::TdmZQMainData& dm = m_kanne.dmZQMainData();
    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    const bool ask = !dm.Kasutaja().IS_SCHEDULED_TASK;
    auto question = [ask](const QString& first) {
        return ask ? first + QLatin1Char(' ') + _("Proovime lisada üldbaasist?") : QString();
    };
    Transaction& tr = m_kanne.trKanne();
    bool repaired = false;
    const bool onAllkonto = isForeignKeyOn(error, "FK_KANDE_READ_ALLKONTO_ID");
    if (!konto.isEmpty() && (onAllkonto || isForeignKeyOn(error, "KONTO_NR_CON")) &&
        (!onAllkonto || dm.GetKontoNimi(konto, tr).isEmpty()))
        repaired = dm.CopyKontoFromKeskbaas(konto, tr, question(_("Ei leia kontot nr '%1'.").arg(konto)),
                                            false, true);
    const QString rvk = rows.value(QStringLiteral("RVK_ID")).toString().trimmed();
    if (!repaired && !rvk.isEmpty() && isForeignKeyOn(error, "RV_KLASS_ID_CON"))
        repaired = dm.firmaCopies().CopyRahavooKlassidToFirma(
            rvk, tr, konto, question(_("Ei leia rahavoo klassifikaatorit '%1'.").arg(rvk)));
    if (!repaired && !rows.value(QStringLiteral("EMTAK_KOOD")).isNull())
        repaired = dm.AddMissingEmtak(rows, error);
    if (!repaired && isForeignKeyOn(error, "KANDE_READ_KM_KOOD_FK")) {
        const QString raw = rows.value(QStringLiteral("KM_KOOD")).toString();
        const QString km = raw.trimmed();
        repaired = AddKmMaarFromCentral(dm, tr, km,
                                        question(_("Ei leia käibemaksumäära koodiga '%1'.").arg(km))) > 0;
        if (repaired && raw != km)
            rows.setValue(QStringLiteral("KM_KOOD"), km);
    }
    if (repaired && tr.isActive())
        tr.commitRetaining();
    if (repaired)
        m_kanne.Caches().LoadKontoAndmed(false, konto);
    return repaired;
}

} // namespace zq::journal::checks
