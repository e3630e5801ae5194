/*
 * Gives out one saved document in the way the settings ask: on paper, as a PDF file, by e-mail, or
 * as both file and e-mail. Valjasta loads the document once in a read-only transaction, passes
 * that same data set to the printing, file-naming and mailing helpers, and reports what succeeded
 * in a Tulemus. TValjundKokku adds such results up over several documents and turns them into
 * lines for a closing message.
 */
#include "warehouse/orders/arvevaljund.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/text_tools.h"
#include "ledger/doklog/dokkirjad.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"

#include <QFile>

namespace zq::orders {

TArveValjund::TArveValjund(zq::ledger::doklog::TdmDokKirjad& dokKirjad, zq::posting::TDokDescSets& descSets,
                           zq::net::SmtpLogin& login, const zq::net::SmtpOptions& options,
                           const std::function<void(zq::posting::print::LDokPrintServices&)>& adjust)
    : m_main(dokKirjad.MainData())
    , m_fileNames(std::make_unique<zq::posting::print::TLDokFailiNimeSeaded>(m_main))
    , m_epost(std::make_unique<zq::posting::print::TLDokEpost>(dokKirjad, login, options)) {
    zq::posting::print::LDokPrintServices s{m_main, descSets, *m_fileNames};
    // The caller may change the services here, before they are moved into the print object;
    // afterwards s is no longer to be used.
    if (adjust)
        adjust(s);
    m_print = std::make_unique<zq::posting::print::TLDokPrint>(std::move(s));
}

TArveValjund::~TArveValjund() = default;

// The partner's invoice address is taken first and the general one when that is NULL. No partner
// or no row gives an empty text, which Valjasta takes as nobody to mail.
QString TArveValjund::GetArveEpost(int partId) {
    if (partId <= 0)
        return {};
    zq::db::Transaction tr(m_main.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr,
                    QStringLiteral("SELECT COALESCE(ARVE_EPOST, E_POST) FROM PARTNER WHERE PART_ID = :ID"));
    q.setParam(QStringLiteral("ID"), partId);
    q.open();
    const QString list = q.next() ? q.value(0).toString() : QString();
    q.close();
    return zq::util::NormalizeEmailList(list);
}

// A result with nothing set means that nothing was done, be it by the settings, a bad id or a
// document that was not found.
TArveValjund::Tulemus TArveValjund::Valjasta(int headId, int partId, const QString& partNimi,
                                             const TArveValjundSeaded& seaded) {
    Tulemus out;
    const TLisaTegevus t = seaded.tegevus;
    if (t == TLisaTegevus::Midagi || headId <= 0)
        return out;
    const bool mail = t == TLisaTegevus::PdfJaEpost || t == TLisaTegevus::Epost;
    const QString saajad = mail ? GetArveEpost(partId) : QString();
    // The document as saved, as the print and file names read it.
    zq::db::Transaction tr(m_main.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::QueryDataSet dok(
        tr, zq::posting::print::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = :ID")));
    dok.setParam(QStringLiteral("ID"), headId);
    dok.open();
    if (dok.isEmpty())
        return out;
    if (t == TLisaTegevus::Tryki) {
        out.trykitud = m_print->TrykiLDok(dok, seaded.eksemplare) > 0;
        return out;
    }
    // Mail alone ends here without an address, before a file is made. With PdfJaEpost the PDF is
    // still saved and only the mailing is skipped.
    if (t == TLisaTegevus::Epost && saajad.isEmpty())
        return out;
    const QString failiNimi = m_fileNames->GetLDokFailiNimi(dok, QStringLiteral(".pdf"), QString());
    QString path;
    // For mail alone the PDF is a temporary file, while failiNimi still goes to the mailer as the
    // document's proper name.
    if (t == TLisaTegevus::Epost) {
        if (!zq::util::MakeTempFileName(seaded.kataloog, path))
            return out;
    } else {
        // The parts are joined as they are, so kataloog must already end with a separator:
        // "arved/" and "12.pdf" give "arved/12.pdf".
        path = seaded.kataloog + failiNimi;
    }
    const bool saved = m_print->SalvestaLDokPdf(dok, path) > 0 && QFile::exists(path);
    // The temporary file is neither reported nor logged as a saved PDF.
    if (saved && t != TLisaTegevus::Epost) {
        out.pdf = true;
        m_print->AddDokLog(headId, 5, path);
    }
    if (mail && saved && !saajad.isEmpty()) {
        try {
            m_epost->SaadaLDokEpostiga(saajad, partNimi.trimmed(), path, dok, failiNimi);
            // Set before the log entry is written, so an EZQError from the logging leaves the mail
            // reported as sent, with mailError filled as well.
            out.saadetud = true;
            m_print->AddDokLog(headId, 1, saajad);
        } catch (const zq::net::SmtpCancelled&) {
            // A cancelled sending is kept apart from a failed one, because add passes it on to the
            // caller. The PDF saved earlier stays reported in both cases.
            out.katkestatud = true;
        } catch (const zq::util::EZQError& e) {
            out.mailError = e.message();
        }
    }
    if (t == TLisaTegevus::Epost && QFile::exists(path))
        QFile::remove(path);
    return out;
}

// The return value tells of cancelling, not of success. A document whose PDF was saved before its
// mail was cancelled still adds 1 to savedPdf.
bool TValjundKokku::add(const TArveValjund::Tulemus& t) {
    printed += t.trykitud ? 1 : 0;
    savedPdf += t.pdf ? 1 : 0;
    mailed += t.saadetud ? 1 : 0;
    return t.katkestatud;
}

QString TValjundKokku::summaryLines() const {
    QString s;
    const std::pair<const char*, int> counts[] = {{"\r\nTrükitud: ", printed},
                                                  {"\r\nSalvestatud PDF-failina: ", savedPdf},
                                                  {"\r\nSaadetud e-postiga: ", mailed}};
    // Zero counts are left out: 3 printed, 0 saved and 2 mailed give two lines. Each begins with
    // its own line break, so the text can follow directly after another message.
    for (const auto& [text, n] : counts)
        if (n > 0)
            s += QString::fromUtf8(text) + QString::number(n);
    return s;
}

} // namespace zq::orders
