// The bulk output of the stock-document search over the documents it
// shows: PDF files into a folder, the PDFs mailed to the partners that take
// invoices by e-mail, prints of the postal or fax partners' documents, and
// e-invoices written into a file or sent. Every saved file and every sent
// mail is in the document's action log at once, so a run that stops keeps
// what it did; the summary says what that was.

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/sales_ui/fmotsildoklist.h"

#include <QBoxLayout>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

using namespace zq::util;

namespace zq::sales {

namespace {

// The log's document class of stock documents and its actions.
constexpr int kLDokKlass = 2;
// Logged with the recipient addresses, and only after the send has succeeded.
constexpr int kLogEpost = 1;
// Logged with the file's path, and only for a PDF the user keeps; the temporary file behind a mail
// gets no such entry.
constexpr int kLogFail = 5;

QString field(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QLatin1String(name)).toString();
}

// The invoice address, else the general one, as a distinct list.
QString saajaAadress(const zq::db::DataSet& ds) {
    // Trimmed before the test, so an invoice address of blanks counts as missing and the general
    // address is used. An empty result means the document cannot be mailed: SalvestaSaadaPdf
    // counts it in its warning and then passes over it.
    QString a = field(ds, "ARVE_EPOST").trimmed();
    if (a.isEmpty())
        a = field(ds, "PART_EPOST").trimmed();
    return NormalizeEmailList(a);
}

// The fallback question when there is no host, and the host's own default. Closing the box without
// an answer ends in the default branch, so it stops the run instead of skipping or mailing the
// document.
TKordusVastus askRepeatBox(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::NoToAll |
                        QMessageBox::YesToAll);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TKordusVastus::Yes;
    case QMessageBox::No:
        return TKordusVastus::No;
    case QMessageBox::YesToAll:
        return TKordusVastus::YesToAll;
    case QMessageBox::NoToAll:
        return TKordusVastus::NoToAll;
    default:
        return TKordusVastus::Cancel;
    }
}

} // namespace

// Builds the button and its menu once. The button starts disabled, and the e-invoice sending item
// has no caption or channel until popPDFActionsPopup fills them.
void TfmOtsiLDokList::buildPdfMenu() {
    btPDF = new QPushButton(_("Saada"), Panel2);
    btPDF->setObjectName(QStringLiteral("btPDF"));
    btPDF->setToolTip(_("Saada arved e-postiga / salvesta PDF"));
    btPDF->setAutoDefault(false);
    btPDF->setEnabled(false);
    // Index 2 makes it the third item of the row. If Panel2 has no box layout, the button is still
    // its child but no layout places it.
    if (auto* buttons = qobject_cast<QBoxLayout*>(Panel2->layout()))
        buttons->insertWidget(2, btPDF);
    popPDFActions = new QMenu(this);
    popPDFActions->setObjectName(QStringLiteral("popPDFActions"));
    // Adds one named action whose handler runs through connectGuarded. The handlers capture only
    // this, so they stay valid after this function returns.
    const auto item = [this](const char* name, const QString& caption, auto&& run) {
        QAction* a = popPDFActions->addAction(caption);
        a->setObjectName(QLatin1String(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, run);
        return a;
    };
    // The two flags are save and mail: this item only saves, the next only mails, the third does
    // both from a single PDF per document.
    item("mnuSalvestaPDF", _("Salvesta PDF-failidena"), [this] { SalvestaSaadaPdf(true, false); });
    popPDFActions->addSeparator();
    item("mnuSaadaEMailPDF", _("Saada PDF e-postiga"), [this] { SalvestaSaadaPdf(false, true); });
    item("mnuSalvestaPDFSaadaEMail", _("Salvesta PDF ja saada e-postiga"),
         [this] { SalvestaSaadaPdf(true, true); });
    popPDFActions->addSeparator();
    // The first flag picks fax partners instead of postal ones, the second adds PDF files to the
    // print.
    item("mnuPrindiPostitatavad", _("Prindi postitatavad"), [this] { PrindiPostitatavad(false, false); });
    item("SalvestaPDFjaprindipostitatavad1", _("Salvesta PDF ja prindi postitatavad"),
         [this] { PrindiPostitatavad(false, true); });
    popPDFActions->addSeparator();
    item("mnuPrindiFaksitavad", _("Prindi faksitavad"), [this] { PrindiPostitatavad(true, false); });
    item("SalvestaPDFjaprindifaksitavad1", _("Salvesta PDF ja prindi faksitavad"),
         [this] { PrindiPostitatavad(true, true); });
    popPDFActions->addSeparator();
    QMenu* mnuEArved = popPDFActions->addMenu(_("E-arved"));
    mnuEArved->setObjectName(QStringLiteral("mnuEArved"));
    mnuEArvedSalvesta = mnuEArved->addAction(_("Koosta e-arvete xml fail"));
    mnuEArvedSalvesta->setObjectName(QStringLiteral("mnuEArvedSalvesta"));
    zq::ui::connectGuarded(mnuEArvedSalvesta, &QAction::triggered, this,
                           [this] { mnuEArvedSalvestaClick(); });
    mnuEArvedSaada = mnuEArved->addAction(QString());
    mnuEArvedSaada->setObjectName(QStringLiteral("mnuEArvedSaada"));
    zq::ui::connectGuarded(mnuEArvedSaada, &QAction::triggered, this, [this] { mnuEArvedSaadaClick(); });
    // The channel settings may change while the window is open, so the e-invoice item is worked
    // out again at each opening. A click on btPDF runs this twice, which is harmless because it
    // only overwrites the same action's state.
    zq::ui::connectGuarded(popPDFActions, &QMenu::aboutToShow, this, [this] { popPDFActionsPopup(); });
    zq::ui::connectGuarded(btPDF, &QPushButton::clicked, this, [this] {
        popPDFActionsPopup();
        popPDFActions->popup(btPDF->mapToGlobal(QPoint(0, btPDF->height())));
    });
}

// Keeps the channel in the action's data, where mnuEArvedSaadaClick reads it, so the sending uses
// the channel whose caption the user saw.
void TfmOtsiLDokList::popPDFActionsPopup() {
    QString caption;
    const int mode =
        zq::einvoice::GetEArveSaatmisViis(m_services.dmZQMainData, caption, false, m_ldok.eInvoiceChannels);
    mnuEArvedSaada->setText(caption);
    mnuEArvedSaada->setData(mode);
    // A mode above 0 shows the item enabled. Mode 0 with a caption shows it greyed out, so the
    // user can read the text; mode 0 without a caption hides it.
    mnuEArvedSaada->setVisible(mode > 0 || !caption.isEmpty());
    mnuEArvedSaada->setEnabled(mode > 0);
}

std::unique_ptr<zq::orders::TArveValjund> TOtsiLDokHost::MakeValjund() {
    return nullptr;
}

TKordusVastus TOtsiLDokHost::AskRepeat(const QString& text, const QString& caption) {
    return askRepeatBox(text, caption);
}

// Gives the caller a fresh output layer that it owns, or throws, so callers need no null check.
// What Print() and Epost() return by reference must not be used after this object is gone.
std::unique_ptr<zq::orders::TArveValjund> TfmOtsiLDokList::valjund() {
    std::unique_ptr<zq::orders::TArveValjund> v = m_ldok.host ? m_ldok.host->MakeValjund() : nullptr;
    if (!v)
        throw EZQError(_("Dokumentide väljastust selles programmis ei ole"));
    return v;
}

int TfmOtsiLDokList::KysiKoopiad() {
    return zq::ui::AskPrintCount(m_services.window, _("Kinnita"), _("Kas soovid trükkida dokumente"));
}

// Works on the live search result, not on a copy of it. With both filters false, no partner group
// is singled out, which is how PrintFound calls it.
int TfmOtsiLDokList::TrykiKoik(int copies, bool onlyPostal, bool onlyFax) {
    std::unique_ptr<zq::orders::TArveValjund> v = valjund();
    TMyHourGlass cursor;
    return v->Print().TrykiLDokudKoik(*m_query, copies, onlyPostal, onlyFax);
}

void TfmOtsiLDokList::PrintFound(int copies) {
    TrykiKoik(copies, false, false);
}

// Exactly one partner filter is set: onlyFax false gives TrykiKoik(copies, true, false), onlyFax
// true gives (copies, false, true). A copy count of 0 or less ends it before any output is made.
void TfmOtsiLDokList::PrindiPostitatavad(bool onlyFax, bool pdf) {
    const int copies = KysiKoopiad();
    if (copies <= 0)
        return;
    if (!pdf) {
        TrykiKoik(copies, !onlyFax, onlyFax);
        return;
    }
    std::unique_ptr<zq::orders::TArveValjund> v = valjund();
    TMyHourGlass cursor;
    v->Print().PrintLDokud(*m_query, true, zq::posting::print::LDokActions::PrintAndPdf, false, onlyFax,
                           !onlyFax, QString(), copies);
}

// Runs in three stages: the questions and checks, one pass over the rows, then the summary. Every
// early return comes before the pass, so a refusal there leaves no file, mail or log entry. Inside
// the pass a stop leaves the loop instead of returning, so the summary still appears.
void TfmOtsiLDokList::SalvestaSaadaPdf(bool salvesta, bool saadaEpostiga) {
    UserDialogs& ask = getUserDialogs();
    const QString kinnita = _("Kinnita");
    // Taken first, so a program without output reports that before it asks the user anything. It
    // must outlive print and epost, which refer into it.
    std::unique_ptr<zq::orders::TArveValjund> v = valjund();
    zq::posting::print::TLDokPrint& print = v->Print();
    zq::posting::print::TLDokEpost& epost = v->Epost();
    zq::db::QueryDataSet& ds = *m_query;
    if (!ds.isActive() || ds.isEmpty())
        return;
    // Loads the whole result, so the address check and the pass below cover rows the grid has not
    // fetched yet.
    ds.fetchAll();
    if (saadaEpostiga) {
        if (!ask.askOkCancel(_("Saadame kõik nimekirjas nähtavad dokumendid/arved e-postiga klientidele") +
                                 _(", kellel on märgitud ") + u'"' + _("arve e-postiga") + u'"' + u'?',
                             kinnita))
            return;
        QString teade;
        if (!epost.KontrolliKasutajaSmtp(&teade, true, false))
            return;
        // The partners marked for mail without an address; the grid stands
        // on the first of them.
        int puudu = 0, esimene = 0;
        // With addresses missing on rows 3 and 7, puudu ends as 2 and esimene as 3. Rows not
        // marked for mail are not counted.
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.value(QStringLiteral("ARVE_EPOSTIGA")).toInt() > 0 && saajaAadress(ds).isEmpty())
                if (++puudu == 1)
                    esimene = ds.recNo();
        // The count left the dataset past its last row. If the user refuses the warning below, the
        // grid already stands on a row that needs an address; with none missing it returns to row
        // 1.
        ds.setRecNo(esimene > 0 ? esimene : 1);
        if (puudu > 0 &&
            !ask.askOkCancel(_("HOIATUS: Osadel partneritel puudub e-posti aadress (kokku ") +
                                 QString::number(puudu) +
                                 _(" dokumenti/arvet)!\r\n\r\nJätame sellised partnerid ja dokumendid/arved "
                                   "vahele ?"),
                             kinnita, DialogAnswer::Cancel, MessageKind::Warning))
            return;
    }
    QString kataloog;
    // The folder is needed even when nothing is kept, because the temporary PDFs are made in it.
    if (!print.ValiArveteKataloog(kataloog, !salvesta))
        return;
    TCursorScope cursor(CursorShape::SqlWait);
    int salvestatud = 0, saadetud = 0;
    // Empty until a "to all" answer is given, and local to this call, so the next run asks again.
    std::optional<TKordusVastus> koigile;
    const auto repeat = [this](const QString& text, const QString& caption) {
        return m_ldok.host ? m_ldok.host->AskRepeat(text, caption) : askRepeatBox(text, caption);
    };
    zq::posting::print::TLDokFailiNimeSeaded failiNimed(m_services.dmZQMainData);
    bool peatatud = false;
    // The pass moves the dataset itself, so whatever the body calls must leave it on the same row.
    // Setting peatatud lets the current row finish its cleanup first; a break skips that cleanup.
    for (ds.first(); !ds.eof() && !peatatud; ds.next()) {
        const int reaNr = ds.recNo();
        const int headId = ds.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
        const QString aadress = saajaAadress(ds);
        const bool saada =
            saadaEpostiga && ds.value(QStringLiteral("ARVE_EPOSTIGA")).toInt() >= 1 && !aadress.isEmpty();
        // Names the saved file and is also handed to the mail, so a mailed document need not carry
        // its temporary file's name.
        const QString naidatavNimi = failiNimed.GetLDokFailiNimi(ds, QStringLiteral(".pdf"), QString());
        QString path;
        // Joined without a separator, so kataloog has to end with one. Without saving, each row
        // gets a temporary name, even a row that will not be mailed; if none can be made, the run
        // ends with the summary of what was done so far.
        if (salvesta)
            path = kataloog + naidatavNimi;
        else if (!MakeTempFileName(kataloog, path))
            break;
        bool vahele = false;
        QString varem;
        QDateTime aeg;
        // Asked only for a document that is about to be mailed. A run that only saves never raises
        // the question.
        if (saada && m_ldok.otsijaLadu.GetViimaneEmail(headId, &m_ldok.ladu.trOtsiLDok(), &varem, &aeg)) {
            TKordusVastus vastus;
            if (koigile) {
                vastus = *koigile;
            } else {
                cursor.Set(CursorShape::Default);
                vastus =
                    repeat(_("Arve/dokumendi nr ") + field(ds, "DOK_NR") + QStringLiteral(": ") +
                               _("E-kiri on juba saadetud (") +
                               aeg.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(", ") +
                               varem + QStringLiteral(")!") + _("\r\n\r\nJätame sellised dokumendid vahele?"),
                           kinnita);
                cursor.Set(CursorShape::SqlWait);
                // Only these two answers are kept. After NoToAll, later documents mailed before go
                // out again without a question; a plain Yes or No holds for this document alone.
                if (vastus == TKordusVastus::YesToAll || vastus == TKordusVastus::NoToAll)
                    koigile = vastus;
            }
            if (vastus == TKordusVastus::Cancel) {
                // The break passes over the cleanup at the end of the body, so the temporary file
                // is removed here.
                if (!salvesta)
                    QFile::remove(path);
                break;
            }
            vahele = vastus == TKordusVastus::Yes || vastus == TKordusVastus::YesToAll;
        }
        // A run that only saves takes every row. Once mailing is on, only rows to be mailed are
        // handled: when saving and mailing together, a partner not marked for mail gets no saved
        // PDF, and a document skipped as already mailed gets none either.
        const bool tootle = !vahele && ((salvesta && !saadaEpostiga) || saada);
        bool fail = false;
        if (tootle) {
            // Here fail is true on success: the call reported more than 0 and the file is really
            // on disk. Otherwise the row is neither logged nor mailed.
            fail = print.SalvestaLDokPdf(ds, path) > 0 && QFile::exists(path);
            if (fail && salvesta) {
                m_ldok.dokKirjad.AddDokLog(kLDokKlass, headId, true, 0, 0, path, kLogFail);
                ++salvestatud;
            }
            // The PDF step gets the same dataset and could move it. Without going back, the mail
            // below would take its partner name from another document and the pass would continue
            // from the wrong row.
            if (ds.recNo() != reaNr) {
                ds.setRecNo(reaNr);
                ask.ShowMessage(MessageKind::Warning, _("Ootamatu reanumbri muutus"), windowTitle());
            }
        }
        if (fail && saada) {
            bool saadeti = false;
            QString veaTekst;
            // Repeats only when the user answers Yes after a connection error; every other outcome
            // leaves the loop.
            for (;;) {
                // Reset for each attempt, so an earlier connection error cannot bring up the retry
                // question for a different failure.
                bool uhenduseViga = false;
                try {
                    saadeti = epost.ProoviSaadaLDokEpostiga(aadress, field(ds, "PART_NIMI"), path,
                                                            uhenduseViga, veaTekst, ds, naidatavNimi);
                } catch (const zq::net::SmtpCancelled&) {
                    // A cancelled send stops the whole run. With peatatud set, the question about
                    // skipping to the next document is not asked.
                    peatatud = true;
                    break;
                } catch (const EZQError& e) {
                    // An error thrown here is not retried; its text goes into the skip question
                    // below.
                    veaTekst = e.message();
                    break;
                }
                if (saadeti) {
                    // Written only now, so a failed send does not make the document look already
                    // mailed in a later run.
                    m_ldok.dokKirjad.AddDokLog(kLDokKlass, headId, true, 0, 0, aadress, kLogEpost);
                    ++saadetud;
                    break;
                }
                if (!uhenduseViga)
                    break;
                cursor.Set(CursorShape::Default);
                const DialogAnswer a = ask.Ask({DialogButtons::YesNoCancel,
                                                _("VIGA dokumendi/arve saatmisel e-postiga: ") + veaTekst +
                                                    _("\r\n\r\nProovime uuesti saata?"),
                                                kinnita, MessageKind::Error, DialogAnswer::Yes});
                cursor.Set(CursorShape::SqlWait);
                // No gives up on this document and leads to the skip question below; Cancel ends
                // the run without it.
                if (a == DialogAnswer::Yes)
                    continue;
                if (a == DialogAnswer::Cancel)
                    peatatud = true;
                break;
            }
            if (!saadeti && !peatatud) {
                cursor.Set(CursorShape::Default);
                // OK goes on with the next document, anything else stops the run.
                peatatud =
                    !ask.askOkCancel(_("VIGA dokumendi/arve saatmisel e-postiga: ") + veaTekst +
                                         _("\r\n\r\nJätame dokumendi/arve vahele ja proovime järgmist?"),
                                     kinnita, DialogAnswer::Ok, MessageKind::Error);
                cursor.Set(CursorShape::SqlWait);
            }
        }
        // Also clears the temporary file of a row that was skipped or failed. In a saving run the
        // file is the result and stays, even if its mail failed.
        if (!salvesta && !path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
    QString kokkuvote;
    if (salvestatud > 0)
        kokkuvote += _("Salvestatud PDF-failina ") + QString::number(salvestatud) + _(" dokumenti.\r\n");
    // A mailing run always reports its count, even 0. A run that only saves and saved nothing
    // shows no message.
    if (saadaEpostiga)
        kokkuvote += _("Saadetud e-postiga ") + QString::number(saadetud) + _(" dokumenti.\r\n");
    cursor.Set(CursorShape::Default);
    if (!kokkuvote.isEmpty())
        ask.Info(kokkuvote, windowTitle());
}

// Shared by both e-invoice items. The callers read the result as a count: above 0 is done, 0 means
// no suitable invoice, and below 0 they show nothing. The local v has to live until the sending
// returns, because services uses its Print().
int TfmOtsiLDokList::sendEInvoices(int mode, QString& fileName) {
    std::unique_ptr<zq::orders::TArveValjund> v = valjund();
    // The callback lets the user pick the main account from the given rows and returns its
    // PKONTO_ID, or 0 when the list is closed without a choice.
    zq::einvoice::EInvoiceSendServices services{
        m_services.dmZQMainData, m_ldok.ladu, v->Print(), [this](zq::db::DataSet& accounts) {
            zq::ui::TfmLihtValikuList list(m_services.window, this, &accounts,
                                           _("E-arvele oma eelispangakonto (põhikonto) valik"),
                                           QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QString(),
                                           false, QStringLiteral("EArveOmaPangakonto"));
            return list.exec() == QDialog::Accepted ? list.ResultKey.trimmed().toInt() : 0;
        }};
    services.channels = m_ldok.eInvoiceChannels;
    services.useRelay =
        m_services.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("UseEArveldajaOrvAPI"), false);
    // The channel is normalised before the cast, so a mode of 6 is sent as 5.
    return zq::einvoice::SaadaEArved(services, *m_query, zq::einvoice::EInvoiceSendMode(NormEArveKanal(mode)),
                                     fileName, true);
}

void TfmOtsiLDokList::mnuEArvedSalvestaClick() {
    if (!m_query->isActive())
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    // Fetches the rest of the result first, so the file is built from all found documents and not
    // just those the grid has loaded.
    m_query->fetchAll();
    QString fileName;
    const int result = sendEInvoices(int(zq::einvoice::EInvoiceSendMode::File), fileName);
    ProgressBar1->hide();
    cursor.Set(CursorShape::Default);
    if (result > 0)
        getUserDialogs().Info(_("Koostatud ") + QString::number(result) +
                                  _(" e-arvet.\r\nTulemus salvestatud faili '") + fileName + u'\'',
                              _("E-arvete koostamine"));
    else if (result == 0)
        getUserDialogs().Info(_("Ei leidnud ühtegi sobivat arvet"), _("E-arvete koostamine"));
}

void TfmOtsiLDokList::mnuEArvedSaadaClick() {
    // Set by popPDFActionsPopup; 0 or less means there is no channel to send through.
    const int mode = mnuEArvedSaada->data().toInt();
    if (mode <= 0 || !m_query->isActive())
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    // The menu text doubles as the dialog title, where a shortcut mark would show as a plain
    // ampersand.
    const QString caption = mnuEArvedSaada->text().remove(u'&');
    // Needed before the question, since recordCount should cover the whole list. That number is
    // the rows found; the closing message gives the count the sending returned, which can differ.
    m_query->fetchAll();
    cursor.Set(CursorShape::Default);
    if (!getUserDialogs().askOkCancel(_("Saatmisnimekirjas on kokku ") +
                                          QString::number(m_query->recordCount()) + _(" arvet. Kas jätkame?"),
                                      caption))
        return;
    cursor.Set(CursorShape::HourGlass);
    QString text;
    // The text filled here is not shown; only the count decides the message.
    const int result = sendEInvoices(mode, text);
    ProgressBar1->hide();
    cursor.Set(CursorShape::Default);
    if (result > 0)
        getUserDialogs().Info(_("Saadetud ") + QString::number(result) + _(" e-arvet."), caption);
    else if (result == 0)
        getUserDialogs().Info(_("Ei leidnud ühtegi sobivat arvet"), caption);
}

} // namespace zq::sales
