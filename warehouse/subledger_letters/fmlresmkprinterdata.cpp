// A reminder letter through a stored print form: its datasets by the names
// the forms know, the choice of the form by the partner's language, and the
// print, preview or PDF file of one letter.
#include "warehouse/subledger_letters/fmlresmkprinterdata.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "posting/print/ldokprint.h"
#include "posting/print/vormitrykk.h"
#include "ui/printforms/printform.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"
#include "warehouse/subledger_letters/reminderletters.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

// Collects everything a print form needs about one letter and turns it into paper, a preview or a
// PDF file. The letter's head row is the master: rows, partner, letter kind and compiler follow it
// through m_dsPais, while the bank accounts are the same for every letter. OpenData must succeed
// before PrintLetter, which reads the form ids from the kind and the language from the partner,
// loads the stored form, binds it to the datasets and hands it on. Refusals come back as false
// with the text in m_lastError. CloseData releases the datasets again.
const char* const kPartnerSql = "SELECT P.PART_ID, P.AADR, P.E_POST, P.EVREGNR, P.FAX, P.JUHT_NIMI, "
                                "P.JUHT_PERE, P.KMREGNR, P.KOOD, P.NIMI, "
                                "P.OMVORM, P.POSTAADR, P.RAAMV_NIMI, P.RAAMV_PERE, P.REGNR, P.TEL, P.TEL2, "
                                "P.KASUTA_TEIST_KEELT, P.PREFIKS, "
                                "P.MARGE, P.WWW, P.FULL_NAME, P.VIITENUMBER, P.ARVE_POSTIGA, "
                                "P.ARVE_POSTAADR, P.ARVE_EPOSTIGA, P.ARVE_EPOST, "
                                "P.ARVE_FAKSIGA, P.ARVE_FAX FROM PARTNER P WHERE P.PART_ID = :PART_ID";

// Only accounts marked for printing on invoices are listed, the main account first. BIC comes out
// under two names, SWIFT and BIC, so a form may use either. An account without a kind stays in the
// list, but one without a bank row drops out through the inner join.
const char* const kBankSql =
    "SELECT PK.PKONTO_NR AS KONTO_NR, B.PANGA_NIMI, B.PANGA_AADRESS, B.BIC AS SWIFT, PK.IBAN, B.BIC, "
    "PK.VAL_KOOD, "
    "PK.KOIK_VALUUTAD, L.PK_LIIK_NIMI AS KONTO_LIIK, L.PK_LIIK_NIMI_ENG AS KONTO_LIIK_ENG, L.LUBATUD_ARVEL "
    "FROM PANGAKONTOD PK JOIN PANGAD B ON B.PANK_ID = PK.PANK_ID "
    "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = PK.PK_LIIK_KOOD "
    "WHERE PK.TRYKI_ARVEL = 1 ORDER BY PK.POHIKONTO DESC, PK.PKONTO_ID";

// Names, texts and forms come in three sets of columns: without suffix, _2 and _3. PrintLetter
// builds its field names from these suffixes, so the TRYKIVORM columns must keep this naming.
const char* const kLiikSql =
    "SELECT L.RES_MK_LIIGID_ID, L.RES_MK_LIIGID_NIMI, L.RES_MK_LIIGID_NIMI_2, L.RES_MK_LIIGID_NIMI_3, "
    "L.TEKST_KIRJAL, L.TEKST_KIRJAL_2, L.TEKST_KIRJAL_3, L.TEKST_ARVEL, L.TEKST_ARVEL_2, L.TEKST_ARVEL_3, "
    "L.ART_ID, "
    "L.TRYKIVORM_ID, L.TRYKIVORM_ID_2, L.TRYKIVORM_ID_3, L.TRYKIVORM_OMA, L.TRYKIVORM_OMA_2, "
    "L.TRYKIVORM_OMA_3 "
    "FROM RES_MK_LIIGID L WHERE L.RES_MK_LIIGID_ID = :RES_MK_LIIGID_ID";

} // namespace

TfmLResMkPrinterData::TfmLResMkPrinterData(zq::maindata::TdmMainData& mainData,
                                           zq::posting::print::TVormiTrykk* trykk, QObject* parent)
    : TfmBaasPrinterData(mainData, parent)
    , m_trykk(trykk) {
    m_pais = &addDataSet(
        QStringLiteral("DOKUMENDI_PAIS"), trFirma(),
        QStringLiteral("SELECT H.RES_MK_HEAD_ID, H.RES_MK_LIIGID_ID, H.KIRJA_LIIK, H.KUUPAEV_SEISUGA, "
                       "H.PART_ID, H.MADE, H.MADE_BY, H.L_DOK_HEAD_ID_MK, H.VAL_KOOD, ") +
            mkVolaSummadSql() +
            QStringLiteral(" FROM RES_MK_HEAD H WHERE H.RES_MK_HEAD_ID = :RES_MK_HEAD_ID"));
    m_dsPais = std::make_unique<zq::db::DataSource>(m_pais);
    // Open debt is computed in the query here, so forms find VOLG and VOLG_VAL as ordinary fields:
    // 200.00 with 50.00 covered gives 150.00.
    m_read = &addDataSet(
        QStringLiteral("DOKUMENDI_READ"), trFirma(),
        QStringLiteral("SELECT R.*, V.ALUSDOK_ID AS ALUSDOK_ID_RES, R.DOK_SUMMA - R.KAETUD AS VOLG, "
                       "R.DOK_SUMMA_VAL - R.KAETUD_VAL AS VOLG_VAL FROM RES_MK_READ R "
                       "LEFT JOIN RES_VOLAD V ON V.RES_V_ID = R.RES_V_ID "
                       "WHERE R.RES_MK_HEAD_ID = :RES_MK_HEAD_ID "
                       "ORDER BY R.DOK_KUUP, R.RES_KUUP, R.RES_MK_READ_ID"));
    m_read->setMasterSource(m_dsPais.get());
    m_partner = &addDataSet(QStringLiteral("PARTNER"), trFirma(), QString::fromLatin1(kPartnerSql));
    m_partner->setMasterSource(m_dsPais.get());
    // No master source, since its query has no parameter that depends on the letter.
    m_pangaKontod = &addDataSet(QStringLiteral("PANGA_KONTOD"), trFirma(), QString::fromLatin1(kBankSql));
    m_liik = &addDataSet(QStringLiteral("RES_MK_LIIK"), trFirma(), QString::fromLatin1(kLiikSql));
    m_liik->setMasterSource(m_dsPais.get());
    // The compiler's dataset belongs to the base class; binding it to the head makes it follow
    // this letter as well.
    DOKUMENDI_KOOSTAJA().setMasterSource(m_dsPais.get());
    for (zq::db::QueryDataSet* q : {m_pais, m_read, m_partner, m_pangaKontod, m_liik})
        q->setReadOnly(true);
}

TfmLResMkPrinterData::~TfmLResMkPrinterData() = default;

// Opens the head first and gives up with false when the letter does not exist, since the other
// datasets have no row to follow then. The base class opens its own part last, when the head's row
// is already current.
bool TfmLResMkPrinterData::OpenData(int letterId) {
    StartTransactions();
    m_pais->close();
    // An id of 0 leaves the parameter as it was, so the letter set before is read again.
    if (letterId != 0)
        m_pais->setParam(QStringLiteral("RES_MK_HEAD_ID"), letterId);
    m_pais->open();
    if (m_pais->isEmpty()) {
        m_pais->close();
        return false;
    }
    try {
        for (zq::db::QueryDataSet* q : {m_read, m_pangaKontod, m_partner, m_liik})
            q->open();
        return TfmBaasPrinterData::OpenData(letterId);
    } catch (...) {
        // A failure halfway would leave some datasets open; all are closed before the error is
        // passed on.
        CloseData();
        throw;
    }
}

void TfmLResMkPrinterData::CloseData() {
    // The head comes last in the list, so no dependent dataset is open when its master closes.
    for (zq::db::QueryDataSet* q : {m_liik, m_partner, m_pangaKontod, m_read, m_pais})
        q->close();
    TfmBaasPrinterData::CloseData();
}

// A form marked as own is read from the firm's transaction, any other from trKesk. The same id can
// therefore mean different forms, and id and flag must travel together. A missing row and a null
// content both give nullopt.
std::optional<QByteArray> TfmLResMkPrinterData::LoadPrintForm(int formId, bool own) {
    zq::db::Query q(own ? trFirma() : trKesk(),
                    QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :VORM_ID"));
    q.setParam(QStringLiteral("VORM_ID"), formId);
    q.open();
    std::optional<QByteArray> stream;
    if (q.next() && !q.isNull(0))
        stream = q.value(0).toByteArray();
    q.close();
    return stream;
}

// Mode 1 prints, 2 previews, and any other value writes a PDF to fileName, which the first two
// ignore. Only EZQError is turned into a message and false; other exceptions reach the caller.
bool TfmLResMkPrinterData::PrintLetter(int mode, const QString& fileName) {
    m_lastError.clear();
    int ids[3], omad[3];
    const QString suffix[3] = {QString(), QStringLiteral("_2"), QStringLiteral("_3")};
    for (int i = 0; i < 3; ++i) {
        // Position i picks the column suffix: i = 1 reads TRYKIVORM_ID_2 and, below,
        // TRYKIVORM_OMA_2. A letter without a kind row gives zeros, as does a null column.
        ids[i] = m_liik->isActive() && !m_liik->isEmpty()
                     ? m_liik->value(QStringLiteral("TRYKIVORM_ID") + suffix[i]).toInt()
                     : 0;
        omad[i] = m_liik->isActive() && !m_liik->isEmpty()
                      ? m_liik->value(QStringLiteral("TRYKIVORM_OMA") + suffix[i]).toInt()
                      : 0;
    }
    const int keel =
        m_partner->isActive() ? m_partner->value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt() : 0;
    const TMkTrykivorm vorm = chooseMkTrykivorm(keel, ids, omad);
    // An id of 0 or less means no form was chosen for this partner's language, so nothing is read
    // from the database.
    if (vorm.id <= 0) {
        m_lastError = _("Trükivorm määramata");
        return false;
    }
    const std::optional<QByteArray> stream = LoadPrintForm(vorm.id, vorm.oma);
    if (!stream) {
        m_lastError = _("Trükivormi lugemine ei õnnestunud");
        return false;
    }
    try {
        zq::printforms::PrintForm form = zq::posting::print::readStoredPrintForm(*stream);
        // The report is moved out of form, but form itself stays alive because masterDataSet is
        // still read from it below.
        std::unique_ptr<zq::report::Report> report = std::move(form.report);
        bindReport(*report);
        if (!form.masterDataSet.isEmpty())
            report->setDataSource(source(form.masterDataSet));
        // Runs after the binding, so a derived class changes a report that already has its data
        // sources, just before output.
        AfterReportLoaded(*report);
        switch (mode) {
        case 1:
            // Raised inside the try, so a program without a print service gets this text in
            // m_lastError and false, not an exception. The PDF branch does not need the service.
            if (!m_trykk)
                throw zq::util::EZQError(_("Printimine pole selles programmis võimalik"));
            m_trykk->PrintReport(*report);
            return true;
        case 2:
            if (!m_trykk)
                throw zq::util::EZQError(_("Eelvaade pole selles programmis võimalik"));
            m_trykk->PreviewReport(*report);
            return true;
        default:
            if (!zq::report::TMyQrPdfExportFilter(fileName).Export(*report)) {
                m_lastError = _("PDF faili ei õnnestunud koostada");
                return false;
            }
            return true;
        }
    } catch (const zq::util::EZQError& e) {
        m_lastError = e.message();
        return false;
    }
}

} // namespace zq::warehouse
