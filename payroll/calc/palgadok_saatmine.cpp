/*
 * Walks a payroll list over its current row or every row and turns each row's document into a PDF,
 * written to a folder or mailed to the row's person. Both jobs pass a callback to IgaPalgaDokRida,
 * whose answer says whether the walk goes on, and both finish with the print data once the walk
 * has returned. The mailing gathers its outcome in one TPalgaDokSaatmine, from which kokkuvote()
 * builds the user's text. The captions of the lists' columns are set here too.
 */
#include "payroll/calc/palgadok_saatmine.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/net/smtp.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/report/pdffilter.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace zq::payroll {

namespace {

Q_LOGGING_CATEGORY(lcPalgaDokSaatmine, "zq.payroll.mail")

} // namespace

void IgaPalgaDokRida(zq::db::DataSet& ds, bool koik, const std::function<bool(zq::db::DataSet&)>& f) {
    if (!ds.isActive() || ds.isEmpty())
        return;
    // For a single row the dataset does not move and the answer of f has no effect.
    if (!koik) {
        f(ds);
        return;
    }
    const int recNo = ds.recNo();
    // The row is noted before first() moves the dataset. Both ways out, normal and by exception,
    // go back to it before the controls are enabled, so each disableControls() has its match and
    // attached controls wake up on the starting row.
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next())
            if (!f(ds))
                break;
    } catch (...) {
        ds.setRecNo(recNo);
        ds.enableControls();
        throw;
    }
    ds.setRecNo(recNo);
    ds.enableControls();
}

void PalgaDokListiVeerud(zq::db::DataSet& ds, std::initializer_list<TVeeruPealkiri> omad,
                         std::initializer_list<const char*> peidetud) {
    static const TVeeruPealkiri yhised[] = {
        {"STATE", "Seisund"},         {"MADE", "Koostatud"},      {"MADE_BY", "Koostaja"},
        {"KINNITATUD", "Kinnitatud"}, {"KINNITAJA", "Kinnitaja"}, {"DELETED", "Kustutatud"},
        {"DELETED_BY", "Kustutaja"},  {"E_POST", "Isiku_E_post"},
    };
    const auto pealkiri = [&ds](const TVeeruPealkiri& c) {
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(c.field)))
            f->setDisplayLabel(QString::fromUtf8(c.label));
    };
    // The list's own captions go first, so a field named in both sets ends with the common
    // caption. A field the dataset lacks is passed over, which lets lists with different columns
    // share the table.
    for (const TVeeruPealkiri& c : omad)
        pealkiri(c);
    for (const TVeeruPealkiri& c : yhised)
        pealkiri(c);
    for (const char* name : peidetud)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setVisible(false);
}

int SalvestaPalgaDokPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog, TfmPalkBaasPrinterData& data,
                        const QString& idVali, TPalgaDokFailiNimi& nimed) {
    // The file name is appended directly, so "out/pdf" becomes "out/pdf/"; an empty folder stays
    // empty and the name is used alone.
    QString folder = kataloog;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    int arv = 0;
    IgaPalgaDokRida(ds, koik, [&](zq::db::DataSet& r) {
        // Only documents SalvestaPdf() reports as written are counted; a failed one does not stop
        // the walk.
        if (data.SalvestaPdf(r.value(idVali).toInt(), folder + nimed.FailiNimi(r)))
            ++arv;
        return true;
    });
    data.Done();
    data.CloseData();
    return arv;
}

QString TPalgaDokSaatmine::kokkuvote() const {
    // The count line is there even for 0 sent; the other parts appear only when they have
    // something to tell.
    QString t = saadetudTekst.arg(saadetud.size());
    if (!aadressita.isEmpty())
        t += QStringLiteral("\r\n") + zq::util::_("E-posti aadressita töötajad:") + QStringLiteral(" ") +
             aadressita.join(QStringLiteral(", "));
    if (!tagasiLykatud.isEmpty())
        t += QStringLiteral("\r\n") + zq::util::_("Saatmata jäid:") + QStringLiteral("\r\n") +
             tagasiLykatud.join(QStringLiteral("\r\n"));
    if (katkestatud)
        t += QStringLiteral("\r\n") + zq::util::_("Saatmine katkestati.");
    return t;
}

QString PalgaKirjaSisu(TdmTooPalkFirma& palk) {
    const zq::maindata::TFirmaInfo& f = palk.MainData().Firma();
    return QStringLiteral("\r\n") + f.FIR_KOGUNIMI.trimmed() + QStringLiteral("\r\n") + f.AADR.trimmed() +
           QStringLiteral("\r\nTel: ") + f.TELEFON.trimmed();
}

TPalgaDokSaatmine SaadaPalgaDokEpostiga(TdmTooPalkFirma& palk, epost::TPalgaEpost& epost, zq::db::DataSet& ds,
                                        bool koik, TfmPalkBaasPrinterData& data,
                                        const TPalgaDokSaatmiseViis& viis, TPalgaDokFailiNimi& nimed) {
    using zq::util::_;
    using zq::util::MessageKind;
    TPalgaDokSaatmine tulemus;
    tulemus.saadetudTekst = viis.saadetudTekst;
    if (!ds.isActive() || ds.isEmpty())
        return tulemus;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const QString sisu = PalgaKirjaSisu(palk);
    if (koik)
        dialogs.ProgressStart(viis.edenemine, ds.recordCount());
    auto saada = [&](zq::db::DataSet& r) {
        const QString nimi = r.value(QStringLiteral("ISIK_KOGUNIMI")).toString().trimmed();
        const QString kirjas = r.value(QStringLiteral("E_POST")).toString();
        const QString aadress =
            viis.aadressideLoend ? zq::util::NormalizeEmailList(kirjas) : kirjas.trimmed();
        // The step is taken before the address is looked at, so rows without one also move the
        // progress. Processing events here lets the window take a cancel, which is asked for at
        // the end of the row.
        if (koik) {
            dialogs.ProgressText(nimi);
            dialogs.progressStep(1);
            QCoreApplication::processEvents();
        }
        if (aadress.isEmpty()) {
            tulemus.aadressita << nimi;
            if (!koik)
                dialogs.ShowMessage(MessageKind::Warning, _("Töötaja e-posti aadress määramata"), QString());
            return true;
        }
        const QString faili = nimed.FailiNimi(r);
        QByteArray pdf;
        {
            zq::report::TMyQrPdfExportFilter filter{QString()};
            if (!data.Ekspordi(r.value(viis.idVali).toInt(), filter))
                return true;
            pdf = filter.takeData();
        }
        try {
            // The person is listed as sent only after this call returns without an exception.
            epost.SaadaEpostiga(aadress, nimi, false, sisu, faili, &pdf, QString(), faili);
            tulemus.saadetud << nimi;
            qCInfo(lcPalgaDokSaatmine) << viis.mis << faili << "sent to" << aadress;
        } catch (const zq::net::SmtpCancelled&) {
            // A cancel ends the whole walk, and the person is not put among the refused.
            tulemus.katkestatud = true;
            return false;
        } catch (const zq::net::SmtpError& e) {
            tulemus.tagasiLykatud << nimi + QStringLiteral(": ") + e.message();
            qCWarning(lcPalgaDokSaatmine)
                << viis.mis << faili << "to" << aadress << "refused:" << e.message();
            dialogs.ShowMessage(MessageKind::Error,
                                nimi + QStringLiteral(" <") + aadress + QStringLiteral(">: ") + e.message(),
                                _("E-kiri jäi saatmata"));
            // Without a connection every further mail would fail the same way.
            if (e.isConnectionError()) {
                tulemus.katkestatud = true;
                return false;
            }
        }
        // A cancel is looked at after the mail has gone, so the current row is finished first and
        // stays in the summary.
        return !(koik && dialogs.progressCancelled());
    };
    try {
        IgaPalgaDokRida(ds, koik, saada);
    } catch (...) {
        if (koik)
            dialogs.ProgressFinish();
        data.Done();
        data.CloseData();
        throw;
    }
    if (koik)
        dialogs.ProgressFinish();
    data.Done();
    data.CloseData();
    return tulemus;
}

} // namespace zq::payroll
