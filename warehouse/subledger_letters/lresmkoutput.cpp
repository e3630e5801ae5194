// The output run of reminder letters: print, preview, PDF files or e-mails,
// one letter after the other, a letter that cannot go passed over with its
// reason and named in the closing message.
#include "warehouse/subledger_letters/lresmkoutput.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/translation.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters/fmlresmkprinterdata.h"
#include "warehouse/subledger_letters/reminderletters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zq::warehouse {

using zq::util::_;

namespace {

// A column the dataset lacks gives an empty string instead of a failed read, so the helpers below
// can take a letter list or another dataset with fewer columns.
QString text(const zq::db::DataSet& ds, const char* name) {
    return ds.findField(QLatin1String(name)) ? ds.value(QLatin1String(name)).toString() : QString();
}

// The name of a letter in the closing message, for example "17 (Partner A)"; OutputLetters puts it
// before the reason of a letter passed over.
QString letterName(const zq::db::DataSet& ds) {
    return QStringLiteral("%1 (%2)")
        .arg(ds.value(QStringLiteral("RES_MK_HEAD_ID")).toInt())
        .arg(text(ds, "PART_NIMI"));
}

} // namespace

// The LEFT JOIN keeps the document's row when its partner is missing, so an empty result means
// that the document itself does not exist. The partner columns are then null.
QString mkLDokForPrintSql() {
    return QStringLiteral(
        "SELECT H.DOK_KUUP, H.DOK_NR, H.DOK_SEERIA, H.DOK_TYYP_KOOD, H.L_DOK_HEAD_ID, H.STATE, "
        "H.TEH_LIIK_KOOD, H.DOK_TEG_NR, H.DOK_TEG_NIMI, H.VERSIOON, H.PART_ID, P.FULL_NAME AS PART_NIMI, "
        "P.KOOD AS PART_KOOD, P.ARVE_EPOSTIGA, P.ARVE_EPOST, P.E_POST AS PART_EPOST, P.ARVE_POSTIGA, "
        "P.ARVE_FAKSIGA, P.KASUTA_TEIST_KEELT FROM L_DOK_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
        "WHERE H.L_DOK_HEAD_ID = :L_DOK_HEAD_ID");
}

// The returned function keeps its own shares of the printer and the file name settings, but holds
// the database only by reference, so the database must outlive every copy of the function.
TMkLDokOutput mkLDokOutput(zq::db::Database& firma, std::shared_ptr<zq::posting::print::TLDokPrint> print,
                           std::shared_ptr<zq::posting::print::TLDokFailiNimeSeaded> fileNames) {
    return [&firma, print, fileNames](int action, int headId, const QString& folder, QStringList& files) {
        // A read of its own, ended with the call.
        zq::db::Transaction tr(firma, zq::db::TransactionOptions::readCommittedReadOnly());
        // Declared after the transaction it reads in, so it is also destroyed before it when the
        // call is left early.
        zq::db::QueryDataSet head(tr, mkLDokForPrintSql());
        head.setParam(QStringLiteral("L_DOK_HEAD_ID"), headId);
        head.open();
        bool done = false;
        if (!head.isEmpty()) {
            // PrintLDokud returns a number of documents, and more than 0 counts as output. An
            // action other than 1 or 2 falls through both branches and gives false.
            if (action == 1) {
                done = print->PrintLDokud(head, false, zq::posting::print::LDokActions::Print, true, false,
                                          false, QString(), 1) > 0;
            } else if (action == 2) {
                // A name of its own in the run's folder, the document's own
                // name to show; none made: the message was shown, the
                // document is left out.
                QString path;
                if (zq::util::MakeTempFileName(folder, path)) {
                    done = print->PrintLDokud(head, false, zq::posting::print::LDokActions::Pdf, true, false,
                                              false, path, 1) > 0;
                    // The line is added only after the PDF was made, and a failed one has its file
                    // removed, so the caller's list names finished files only. mkFailiRida takes
                    // the line apart again.
                    if (done)
                        files << path + QLatin1Char('=') +
                                     fileNames->GetLDokFailiNimi(head, QStringLiteral(".pdf"), QString());
                    else
                        QFile::remove(path);
                }
            }
        }
        // The dataset is closed before the transaction it reads in ends.
        head.close();
        tr.commit();
        return done;
    };
}

// Documents are counted by what the output function returns: one that fails is left out of the
// count and the next is still tried. The rows dataset is walked to its end, and its earlier
// position is not restored.
int PrintLResMkSeotudDokud(int action, zq::db::DataSet& head, zq::db::DataSet& rows,
                           const TMkLDokOutput& output, const QString& folder, QStringList& list) {
    if ((action != 1 && action != 2) || !output)
        return 0;
    // Only the saving run fills the list, so a printing run leaves the caller's list as it was.
    if (action == 2)
        list.clear();
    int count = 0;
    // A closed or empty head and a null invoice id all give 0, which means that there is no fee
    // invoice.
    const int own =
        head.isActive() && !head.isEmpty() ? head.value(QStringLiteral("L_DOK_HEAD_ID_MK")).toInt() : 0;
    if (own != 0 && output(action, own, folder, list))
        ++count;
    if (!rows.isActive())
        return count;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int id = rows.value(QStringLiteral("ALUSDOK_ID")).toInt();
        // With fee invoice 50 and rows (class 2, id 50), (2, 61), (1, 70) and (2, 0), documents 50
        // and 61 go out: the first row would repeat the fee invoice, the third is of another class
        // and the last has no document.
        if (rows.value(QStringLiteral("ALUSDOK_LIIK")).toInt() == 2 && id != 0 && id != own &&
            output(action, id, folder, list))
            ++count;
    }
    return count;
}

// Splitting at the first "=" lets the shown name hold further ones: "/t/a.pdf=B=1.pdf" gives the
// path "/t/a.pdf" and the name "B=1.pdf". A line without "=" is all path, with an empty name.
TMkFailiRida mkFailiRida(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {line, QString()};
    return {line.left(eq), line.mid(eq + 1)};
}

// The list of letters passed over, one per line, is added only when there are some; a run without
// them ends with the count alone.
QString TMkOutputResult::message() const {
    QString m = _("Töödeldud kirju: ") + QString::number(done);
    if (!skipped.isEmpty())
        m += QLatin1Char('\n') + _("Vahele jäid:") + QLatin1Char('\n') + skipped.join(QLatin1Char('\n'));
    return m;
}

// The type's name falls back through the languages as in partnerKeeleTekst, so a partner of
// language 2 whose third name is blank gets the second name, then the main one. A list without the
// as-of column gives a subject that ends in " - ".
QString mkEMailSubject(const zq::db::DataSet& ds) {
    const int keel = ds.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt();
    const zq::db::Field* seisuga = ds.findField(QStringLiteral("KUUPAEV_SEISUGA"));
    return partnerKeeleTekst(keel, text(ds, "RES_MK_LIIGID_NIMI").trimmed(),
                             text(ds, "RES_MK_LIIGID_NIMI_2").trimmed(),
                             text(ds, "RES_MK_LIIGID_NIMI_3").trimmed())
               .trimmed() +
           QStringLiteral(" - ") + text(ds, "PART_NIMI").trimmed() + QStringLiteral(" - ") +
           (seisuga ? seisuga->asString() : QString());
}

QString mkSaajad(const zq::db::DataSet& ds) {
    QString raw =
        ds.value(QStringLiteral("ARVE_EPOSTIGA")).toInt() == 1 ? text(ds, "ARVE_EPOST").trimmed() : QString();
    // Reached both when the partner does not take invoices by e-mail and when it does but its
    // invoice address is blank.
    if (raw.isEmpty())
        raw = text(ds, "PART_EPOST").trimmed();
    QStringList out;
    // SkipEmptyParts drops the gap in "a;;b" but not the one in "a; ;b", hence the second check
    // after trimming.
    for (QString a : raw.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        a = a.trimmed();
        if (a.isEmpty())
            continue;
        // The first spelling of an address is kept: "Info; info, Sales" becomes "Info; Sales".
        bool seen = false;
        for (const QString& o : out)
            seen = seen || o.compare(a, Qt::CaseInsensitive) == 0;
        if (!seen)
            out << a;
    }
    return out.join(QStringLiteral("; "));
}

// Each letter is opened, output, closed and logged before the next one starts. A reason left empty
// is what marks success: it decides whether the letter is logged and counted or listed as passed
// over. With allRows the list ends past its last row, otherwise its position is unchanged.
TMkOutputResult OutputLetters(zq::maindata::TdmMainData& dm, zq::db::DataSet& list, bool allRows,
                              TMkOutputMode mode, const QString& folder, const TMkOutputServices& s) {
    TMkOutputResult result;
    if (!list.isActive() || list.isEmpty())
        return result;
    // The e-mail run's files live in a folder of its own, gone with the run.
    QTemporaryDir runDir(QDir::tempPath() + QStringLiteral("/zq-meenutuskirjad-XXXXXX"));
    // The other modes put nothing into this folder, so failing to create it stops an e-mail run
    // only.
    if (mode == TMkOutputMode::EMail && !runDir.isValid())
        throw zq::util::EZQError(_("Ajutiste failide kataloogi ei saanud luua"));
    TfmLResMkPrinterData data(dm, s.trykk);
    // One transaction for the log lines of the whole run, committed after each letter, so the
    // lines of letters already sent or printed stay when a later one breaks the run off.
    zq::db::Transaction logTr(dm.GetFirmaBaas());
    // Declared outside the loop and handed to every send, so what it holds carries over from one
    // letter to the next.
    zq::net::SmtpLogin login;
    if (allRows)
        list.first();
    while (!list.eof()) {
        const int id = list.value(QStringLiteral("RES_MK_HEAD_ID")).toInt();
        const QString name = letterName(list);
        QString fileName = lResMkFailiNimi(text(list, "RES_MK_LIIGID_ID"), id, QStringLiteral(".pdf"));
        zq::util::MakeValidFileName(fileName);
        const QString saajad = mkSaajad(list);
        QString reason;
        // The address is checked first, so a letter that cannot be mailed is not opened at all. In
        // both cases here nothing is left open, which is why CloseData stands only in the branch
        // below.
        if (mode == TMkOutputMode::EMail && saajad.isEmpty())
            reason = _("puudub e-posti aadress");
        else if (!data.OpenData(id))
            reason = _("kirja ei ole enam");
        if (reason.isEmpty()) {
            const QString path =
                QDir(mode == TMkOutputMode::EMail ? runDir.path() : folder).filePath(fileName);
            // An e-mail needs the PDF as its attachment, so it shares mode 3 with the PDF run; the
            // two differ only in the folder of the path.
            const int printMode = mode == TMkOutputMode::Print ? 1 : mode == TMkOutputMode::Preview ? 2 : 3;
            QStringList related;
            // The related documents follow only when the letter itself was output. Their number is
            // not looked at, so a related document that fails does not turn the letter into one
            // passed over. Preview and PDF runs leave them out.
            if (!data.PrintLetter(printMode, path)) {
                reason = data.LastError();
            } else if (mode == TMkOutputMode::Print && s.withRelated) {
                PrintLResMkSeotudDokud(1, data.DOKUMENDI_PAIS(), data.DOKUMENDI_READ(), s.outputLDok,
                                       QString(), related);
            } else if (mode == TMkOutputMode::EMail) {
                if (s.withRelated)
                    PrintLResMkSeotudDokud(2, data.DOKUMENDI_PAIS(), data.DOKUMENDI_READ(), s.outputLDok,
                                           runDir.path(), related);
                const int keel = list.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt();
                zq::net::SmtpMessage m;
                m.fromName = s.fromName;
                m.fromAddress = s.fromAddress;
                // The mail client takes the recipients comma-separated.
                m.toAddresses = mkSaajad(list).replace(QStringLiteral("; "), QStringLiteral(","));
                m.subject = mkEMailSubject(list);
                m.body = partnerKeeleTekst(keel, text(list, "TEKST_KIRJAL"), text(list, "TEKST_KIRJAL_2"),
                                           text(list, "TEKST_KIRJAL_3"));
                if (s.expandTags)
                    m.body = s.expandTags->expand(m.body, list);
                // Only a null priority becomes 3; a stored 0 is passed on as 0.
                m.priority = list.value(QStringLiteral("E_MAIL_PRIORITY")).isNull()
                                 ? 3
                                 : list.value(QStringLiteral("E_MAIL_PRIORITY")).toInt();
                m.readReceipt = list.value(QStringLiteral("E_MAIL_READ_RECEIPT")).toInt() == 1;
                zq::net::SmtpAttachment a;
                a.path = path;
                a.name = fileName;
                m.attachments << a;
                for (const QString& line : related) {
                    const TMkFailiRida f = mkFailiRida(line);
                    zq::net::SmtpAttachment r;
                    r.path = f.path;
                    r.name = f.name;
                    m.attachments << r;
                }
                bool connectionError = false;
                QString error;
                if (!zq::net::SmtpProoviSaata(s.smtpServer, s.needsLogin, s.password, connectionError, error,
                                              m, login, s.smtpOptions))
                    reason = error;
                // The files go after the attempt, whether it succeeded or not, so the run's folder
                // does not grow with the number of letters. They must stay until the send returns,
                // because the attachments are given by path.
                QFile::remove(path);
                for (const QString& line : related)
                    QFile::remove(mkFailiRida(line).path);
            }
            // Also runs for a letter whose output failed, so the next OpenData starts from closed
            // datasets. The related documents read these datasets and therefore come before it.
            data.CloseData();
            if (reason.isEmpty()) {
                // The log's own action codes, which differ from the values of TMkOutputMode:
                // e-mail is 4 there and 1 here, print is 1 there and 3 here.
                const int toiming = mode == TMkOutputMode::EMail     ? 1
                                    : mode == TMkOutputMode::Print   ? 3
                                    : mode == TMkOutputMode::Preview ? 4
                                                                     : 5;
                // The log line keeps where the letter went: the recipients of an e-mail or the
                // path of a PDF file. Print and preview leave it empty.
                insertResMkLog(logTr, id, toiming,
                               mode == TMkOutputMode::EMail ? saajad
                               : mode == TMkOutputMode::Pdf ? path
                                                            : QString());
                logTr.commit();
                ++result.done;
            }
        }
        if (!reason.isEmpty())
            result.skipped << name + QStringLiteral(": ") + reason;
        if (!allRows)
            break;
        list.next();
    }
    return result;
}

} // namespace zq::warehouse
