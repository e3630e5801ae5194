/*
 * Sends one invoice or a list of them as e-invoices in a single pass over a dataset. SendRun holds
 * the state of the pass: run() reads the parameters, then sendCurrent() opens a document, checks
 * it, chooses the own bank account and has KoostaEArve build the invoice into m_root. In the file
 * and e-invoice centre modes the invoices gather in m_root and go out together after the loop; in
 * the other modes each is delivered inside the loop and the next one gets a new root. A run over
 * all rows can skip a refused document after a question, where a single-row run raises an error.
 */
#include "posting/einvoice/earvesaatmine.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/docdescset.h"
#include "posting/einvoice/earvefail.h"
#include "posting/einvoice/earvelugeja.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/formdesc_ldok.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

#include <QDir>

namespace zq::einvoice {

using zq::db::DataSet;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

const QString kTwoLines = QStringLiteral("\r\n\r\n");

// An inactive or empty dataset and a missing field all end at RequireSelected; when that returns,
// the caller gets empty text, which the checks below treat as "not set".
QString text(DataSet& ds, const char* field) {
    const QString name = QLatin1String(field);
    if (ds.isActive() && !ds.isEmpty())
        if (const zq::db::Field* f = ds.findField(name))
            return f->value().toString();
    RequireSelected(ds, field);
    return {};
}

// Goes through the text, so an empty value becomes 0, and so does a text that is not a plain whole
// number: "15" gives 15, "15.00" gives 0. Use it for ids, flags and numbers without decimals only.
qint64 number(DataSet& ds, const char* field) {
    return text(ds, field).toLongLong();
}

// OK or Cancel; Cancel ends the run silently.
void askOrStop(const QString& question, const QString& caption, MessageKind icon) {
    DialogQuestion q;
    q.buttons = DialogButtons::OkCancel;
    q.text = question;
    q.caption = caption;
    q.icon = icon;
    q.defaultAnswer = DialogAnswer::Ok;
    // Returning from here means the user chose OK, so callers may go on to skip the document
    // without testing an answer.
    if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
        zq::db::abortAction();
}

// One run: the state that goes from document to document.
class SendRun {
public:
    SendRun(EInvoiceSendServices& s, DataSet& ds, EInvoiceSendMode mode, bool allRows)
        : m_s(s)
        , m_ds(ds)
        , m_mode(mode)
        , m_allRows(allRows)
        , m_data(s.mainData)
        , m_fileNames(s.mainData)
        , m_printSource(EInvoiceSourceOf(m_data)) {}

    int run(QString& fileName);

private:
    bool prepareTarget(QString& fileName);
    void sendCurrent();
    QString firstCheckFailure();
    bool documentChecks(zq::Decimal& toPay);
    bool partnerSkipped(const QString& failure, bool& asked);
    void chooseOwnAccount();
    // Modes 3 to 6: the invoices are rendered with their PDF and checked
    // against the log of invoices sent.
    bool operatorMode() const { return m_mode != EInvoiceSendMode::File; }
    // Modes 4 to 6: each invoice is delivered on its own.
    bool perInvoice() const { return operatorMode() && m_mode != EInvoiceSendMode::InvoiceCentre; }
    void readCentreSettings();
    void deliverBatch(QString& name);
    void newDocument();
    bool alreadySentSkipped(const QString& docNr);
    void renderPdf(QByteArray& pdf, QString& pdfName);
    void deliver(const zq::Decimal& toPay, const QByteArray& pdf, const QString& pdfName, int id);
    void startReader();
    // The document's datasets: the run-wide reader's in the file mode, else
    // the print data's (the operator modes print each invoice's PDF).
    const EInvoiceSource& src() const { return m_reader ? m_reader->source() : m_printSource; }

    EInvoiceSendServices& m_s;
    DataSet& m_ds;
    EInvoiceSendMode m_mode;
    bool m_allRows;
    // Must stay declared before m_printSource and m_reader: members are initialised in this order,
    // and both of those are built from m_data. It also makes the reader go before the data it
    // reads through.
    zq::posting::print::TfmLDokPrinterData m_data;
    zq::posting::print::TLDokFailiNimeSeaded m_fileNames;
    EInvoiceSource m_printSource;
    // Set in the file mode only and null in the others. Opening, closing and src() all switch on
    // this pointer, so a document opened through the reader must also be read and closed through
    // it.
    std::unique_ptr<EInvoiceRunReader> m_reader;
    // Not owned: it points at the description that LeiaLDokKirjeldus returned. Null when none was
    // found, which renderPdf() checks for.
    zq::posting::LDokFullDesc* m_desc = nullptr;
    EInvoiceRelay m_relay;
    QString m_centreKey;
    QString m_centreUrl;
    bool m_centreOperatorKey = false;
    bool m_statusSent = false;
    QString m_deliveryChannels;
    // Read from its parameter only for the per-invoice modes; the file and the e-invoice centre
    // keep this default, so a partner without a registration number is refused there whatever the
    // parameter says.
    bool m_regNrRequired = true;
    bool m_skipSent = false;
    std::unique_ptr<EInvoiceRunLog> m_log;
    // The document being built. Null means that the next invoice has to start a new one, which
    // sendCurrent() does through newDocument().
    IXMLE_Invoice m_root;
    bool m_test = false;
    bool m_bankRequired = false;
    bool m_addressRequired = true;
    bool m_addressPartsRequired = true;
    bool m_formedName = false;
    QString m_logText;
    QString m_lastType;
    bool m_credit = false;
    int m_ownAccount = 0;
    // This flag, m_skipSent and the two m_asked flags each remember that the user agreed to skip
    // one kind of refusal, so that the question comes once per run.
    bool m_skipFailing = false;
    bool m_askedBank = false;
    bool m_askedRegNr = false;
    int m_count = 0;
    zq::Decimal m_sum;
    qint64 m_lowest = 0;
    qint64 m_highest = 0;
};

// Settles the folder and the name before any document is read. A name with a folder is kept as
// given, a bare name goes into the e-invoice folder, and an empty one is formed here from the
// company code, the date and a new file id. False means that the user refused to have the folder
// made, which run() hands on as -1.
bool SendRun::prepareTarget(QString& fileName) {
    QString folder;
    const bool hasFolder = fileName.contains(u'/') || fileName.contains(u'\\');
    if (!fileName.isEmpty() && hasFolder) {
        folder = QFileInfo(fileName).absolutePath();
    } else {
        folder = EInvoiceFolder(m_s.mainData.GetFirmaDokKataloog(true));
        if (fileName.isEmpty()) {
            // One id serves both the document's root and the file name, so the two agree. That is
            // why the root is made here and not by newDocument() below, which would take another
            // id.
            const qint64 fileId = NewEInvoiceFileId(m_s.mainData.GetFirmaBaas());
            m_root = UusEArveFail(m_s.mainData.GetFirKood().trimmed() + QString::number(fileId), m_s.today,
                                  m_test);
            fileName = EInvoiceFileName(folder, m_s.mainData.GetFirKood(), m_s.today, QString::number(fileId),
                                        m_test);
            // The lowest and highest invoice numbers are not known yet; the flag tells
            // deliverBatch() to append them after the loop.
            m_formedName = true;
        } else {
            fileName = folder + fileName;
        }
    }
    if (!QDir(folder).exists()) {
        DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.text =
            QStringLiteral("Ei leia sihtkataloogi '") + folder + QStringLiteral("'. Kas soovite selle luua?");
        q.caption = QStringLiteral("Kinnita");
        q.defaultAnswer = DialogAnswer::Ok;
        if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
            return false;
        if (!QDir().mkpath(folder))
            throw EZQError(QStringLiteral("Kataloogi ei saa luua: ") + folder);
    }
    if (!m_root)
        newDocument();
    m_logText = fileName;
    return true;
}

void SendRun::newDocument() {
    const qint64 fileId = NewEInvoiceFileId(m_s.mainData.GetFirmaBaas());
    m_root = UusEArveFail(m_s.mainData.GetFirKood().trimmed() + QString::number(fileId), m_s.today, m_test);
}

int SendRun::run(QString& fileName) {
    if (!m_ds.isActive() || m_ds.isEmpty())
        return 0;
    zq::ledger::TdmZQMainData& dm = m_s.mainData;
    m_test = dm.settings().GetSetupParamInt(QStringLiteral("E_ARVE_XML_ON_TEST"), 0) != 0;
    m_bankRequired =
        dm.settings().GetSetupParamInt(QStringLiteral("E_ARVE_XML_PART_PANGAKONTO_NOUTAV"), 0) != 0;
    m_addressRequired = dm.settings().GetSetupParamInt(QStringLiteral("E_ARVE_XML_PART_AADR_NOUTAV"), 1) != 0;
    m_addressPartsRequired =
        dm.settings().GetSetupParamInt(QStringLiteral("E_ARVE_XML_AADR_OSAD_NOUTAVAD"), 1) != 0;
    if (m_test)
        getUserDialogs().Info(QStringLiteral("E_ARVE_XML_ON_TEST=1"));
    if (perInvoice()) {
        m_regNrRequired =
            dm.settings().GetSetupParamInt(QStringLiteral("E_ARVE_XML_PART_REGNR_NOUTAV"), 1) != 0;
        m_relay = relaySettings(dm);
        m_relay.caFile = m_s.relayCaFile;
    }
    if (m_mode == EInvoiceSendMode::InvoiceCentre)
        readCentreSettings();
    // The payment methods as they are now: a card or cash term refuses the
    // document.
    m_s.ladu.ReloadMakTInfo();
    // A file needs only what the invoice reads, and reads it for all its
    // documents at once; the operator modes print each invoice's PDF, which
    // may use any of the print data.
    if (!operatorMode()) {
        m_data.SetOpenOnly(EInvoiceDataSets());
        startReader();
    }
    // Work goes on in a copy, so the caller's fileName changes only after the file is written and
    // the log committed; a run that stops earlier leaves it as it was.
    QString name = fileName;
    if (!operatorMode() && !prepareTarget(name))
        return -1;
    // The per-invoice modes have no run log here, and sendCurrent() must therefore leave before it
    // reaches m_log->add().
    if (!perInvoice())
        m_log = std::make_unique<EInvoiceRunLog>(dm.GetFirmaBaas());
    // Needed even when the caller stands on the first row: in the file mode startReader() has
    // walked the dataset to its end to collect the ids, and the loop below would find nothing.
    if (m_allRows)
        m_ds.first();
    while (!m_ds.eof()) {
        sendCurrent();
        if (!m_allRows)
            break;
        m_ds.next();
    }
    // The documents' rows are read: their memory goes before the file is
    // written rather than after.
    m_reader.reset();
    // Nothing is left to hand over: either no document qualified, or each was already delivered in
    // the loop.
    if (m_count == 0 || perInvoice())
        return m_count;
    deliverBatch(name);
    // Has to follow the delivery. When deliverBatch() raises, this line is not reached and the
    // rows added during the loop are not committed as sent invoices.
    m_log->commit();
    if (!operatorMode())
        fileName = name;
    return m_count;
}

void SendRun::startReader() {
    std::vector<int> ids;
    if (!m_allRows) {
        ids.push_back(int(number(m_ds, "L_DOK_HEAD_ID")));
    } else {
        // Leaves the dataset at its end; run() goes back to the first row afterwards. The
        // single-row case above does not move it, since the current row is the one to send.
        for (m_ds.first(); !m_ds.eof(); m_ds.next())
            ids.push_back(int(number(m_ds, "L_DOK_HEAD_ID")));
    }
    m_reader = std::make_unique<EInvoiceRunReader>(m_data, std::move(ids));
}

void SendRun::readCentreSettings() {
    zq::ledger::TdmZQMainData& dm = m_s.mainData;
    if (!GetEakErpSeaded(dm, m_centreKey, m_centreUrl, m_centreOperatorKey))
        throw EZQError(
            QStringLiteral("E-Arvekeskuse ERP liidese seaded (EAK_ERP_AUTH, EAK_ERP_URL) puuduvad"));
    // An operator key sets this on its own; EAK_STATUS_AFTER_IMPORT_SENT matters only when the
    // company has its own key.
    m_statusSent = m_centreOperatorKey ||
                   dm.settings().GetSetupParamInt(QStringLiteral("EAK_STATUS_AFTER_IMPORT_SENT"), 0) != 0;
    m_deliveryChannels = dm.settings().GetSetupParamStr(QStringLiteral("EAK_ALLOWED_DELIVERY_CHANNELS"));
    if (m_deliveryChannels.isEmpty())
        m_deliveryChannels = dm.settings().GetYldParamStr(QStringLiteral("EAK_ALLOWED_DELIVERY_CHANNELS"));
    m_logText = m_centreUrl;
}

// The file or the e-invoice centre's request with all invoices of the run.
void SendRun::deliverBatch(QString& name) {
    if (!operatorMode()) {
        // Only a name formed by prepareTarget() gets the tail; a name chosen by the caller is used
        // unchanged.
        if (m_formedName)
            name += EInvoiceFileNameTail(m_lowest, m_highest);
        SaadaEArveFail(m_root, m_count, m_sum, EInvoiceSendMode::File, name);
        return;
    }
    EInvoiceDelivery d;
    d.mode = m_mode;
    d.channels = m_s.channels;
    d.centreKey = m_centreKey;
    d.centreUrl = m_centreUrl;
    d.centreOperatorKey = m_centreOperatorKey;
    SaadaEArveFail(m_root, m_count, m_sum, d);
}

// Gives the first reason why the document cannot be an e-invoice, or empty text when it can. It
// raises and asks nothing itself: sendCurrent() decides whether the text becomes an error or a
// question.
QString SendRun::firstCheckFailure() {
    DataSet& head = src().head;
    if (number(head, "STATE") != 0)
        return QStringLiteral("Dokument peab olema kinnitatud");
    if (number(head, "PART_ID") == 0)
        return QStringLiteral("Partner määramata");
    if (text(head, "DOK_TYYP_KOOD").trimmed() != QLatin1String("MYA"))
        return QStringLiteral("Sobimatu dokumendiliik (e-arvena saab saata ainult müügiarveid)");
    // A document without a payment term passes. For one with a term the answer comes from the
    // table that run() reloaded at the start.
    if (!text(head, "MAKSE_T_ID").isEmpty() && m_s.ladu.GetMakseViis(int(number(head, "MAKSE_T_ID"))) > 0)
        return QStringLiteral("Sobimatu maksetingimus (dokument ei tekita võlga)");
    const QString type = text(head, "TEH_LIIK_KOOD");
    if (type != m_lastType) {
        // The description is read once per transaction type of the run.
        auto* desc = m_s.print.LeiaLDokKirjeldus(head, &m_data);
        if (m_reader)
            m_reader->UseKmSql();
        m_desc = desc;
        if (!desc)
            return QStringLiteral("Ei leia dokumendikirjeldust");
        if (!desc->screenForm().expectsReceipt)
            return QStringLiteral("Sobimatu dokumendiliik (dokument ei tekita võlga)");
        // A credit invoice is told by the direction of the stock movement: LAHTE_LADU 0 with
        // SIHT_LADU 3 gives true, while LAHTE_LADU 3 with SIHT_LADU 0, or both set, gives false.
        m_credit = number(head, "LAHTE_LADU") <= 0 && number(head, "SIHT_LADU") > 0;
    }
    return {};
}

// Has one normal result, true: a single-row run raises instead, and Cancel ends the run in
// askOrStop(). The callers return its negation, so a skipped partner makes documentChecks() false.
bool SendRun::partnerSkipped(const QString& failure, bool& asked) {
    if (!m_allRows)
        throw EZQError(QStringLiteral("Viga: ") + failure);
    if (!asked)
        askOrStop(failure + kTwoLines + QStringLiteral("Jätame sellised partnerid vahele?"),
                  QStringLiteral("Viga"), MessageKind::Error);
    asked = true;
    return true;
}

// Leaves the chosen account in m_ownAccount, where it stays for the next documents, so the user is
// not asked again while it still fits. The order is: the only account, the earlier choice, an
// account in the bank named by OK_PANK_BIC, the main account, the user's pick. Ends with a
// non-zero id or raises.
void SendRun::chooseOwnAccount() {
    DataSet& accounts = src().ownAccounts;
    if (!accounts.isActive() || accounts.isEmpty())
        throw EZQError(QStringLiteral("Viga: oma pangakonto määramata!"));
    if (accounts.recordCount() == 1) {
        accounts.first();
        m_ownAccount = int(number(accounts, "PKONTO_ID"));
        return;
    }
    const QString bic = text(m_ds, "OK_PANK_BIC").trimmed();
    // locate() must come first, as it moves to the account whose BIC is then compared. An earlier
    // choice is dropped when the current document does not offer it or when it belongs to another
    // bank than the one asked for.
    if (m_ownAccount != 0 && !(accounts.locate(QStringLiteral("PKONTO_ID"), m_ownAccount) &&
                               (bic.isEmpty() || text(accounts, "BIC") == bic)))
        m_ownAccount = 0;
    if (m_ownAccount == 0 && !bic.isEmpty())
        for (accounts.first(); !accounts.eof(); accounts.next()) {
            if (text(accounts, "BIC") != bic)
                continue;
            const bool main = number(accounts, "POHIKONTO") > 0;
            // The first account in the bank is taken and a main one replaces it. With account 11
            // (POHIKONTO 0) and then 12 (POHIKONTO 1) of the same BIC, 11 is set first, then 12,
            // and the loop stops; without a main account 11 remains.
            if (m_ownAccount == 0 || main)
                m_ownAccount = int(number(accounts, "PKONTO_ID"));
            if (main)
                break;
        }
    if (m_ownAccount == 0 && accounts.locate(QStringLiteral("POHIKONTO"), 1))
        m_ownAccount = int(number(accounts, "PKONTO_ID"));
    if (m_ownAccount == 0 && m_s.chooseOwnAccount) {
        accounts.first();
        m_ownAccount = m_s.chooseOwnAccount(accounts);
    }
    if (m_ownAccount == 0)
        throw EZQError(QStringLiteral("Viga: oma eelispangakonto (põhikonto) määramata!"));
}

// False means that the document is skipped and the run goes on; toPay is meant for use only after
// true. The partner is checked before the own account, so the user is not asked to pick an account
// for an invoice that would be skipped for its partner.
bool SendRun::documentChecks(zq::Decimal& toPay) {
    DataSet& partner = src().partner;
    const QString partnerName = text(partner, "FULL_NAME");
    DataSet& partnerAccounts = src().partnerAccounts;
    if (m_bankRequired && (!partnerAccounts.isActive() || partnerAccounts.isEmpty()))
        return !partnerSkipped(partnerName + QStringLiteral(": partneri pangakonto määramata!"), m_askedBank);
    const QString regNr = text(partner, "REGNR").trimmed();
    if (m_regNrRequired && regNr.isEmpty())
        return !partnerSkipped(partnerName + QStringLiteral(": partneri reg.nr määramata!"), m_askedRegNr);
    // Without a channel registry there is nobody to ask and the check is left out. No answer is
    // remembered here, so a run over all rows asks again at the next such partner.
    if (perInvoice() && m_s.channels && !m_s.channels->HasReceiverMailbox(regNr)) {
        QString quoted = partnerName;
        quoted.replace(u'\'', QStringLiteral("''"));
        const QString failure =
            QStringLiteral("Partner '") + quoted + QStringLiteral("' ei võta vastu e-arveid!");
        if (!m_allRows)
            throw EZQError(failure);
        askOrStop(failure + kTwoLines + QStringLiteral("Jätame sellised partnerid vahele?"),
                  QStringLiteral("Viga"), MessageKind::Error);
        return false;
    }
    chooseOwnAccount();
    DataSet& head = src().head;
    // Exactly 100 characters pass and 101 raise. Unlike the partner checks this one has no
    // skipping: it ends a run over all rows too.
    if (text(head, "SELGITUS").size() > 100)
        throw EZQError(QStringLiteral(
            "Arve selgitus on liiga pikk. E-arve lubab selgituses maksimaalselt 100 tähemärki."));
    QString numberText = text(head, "DOK_TEG_NR").trimmed();
    if (numberText.isEmpty())
        numberText = text(head, "DOK_NR").trimmed();
    zq::Decimal total;
    return GetArveSummad(head, m_credit, total, toPay, m_allRows, true, numberText);
}

void SendRun::sendCurrent() {
    const int id = int(number(m_ds, "L_DOK_HEAD_ID"));
    const QString docNr = text(m_ds, "DOK_NR");
    // A document that does not open is reported and passed over, even in a single-row run, which
    // then gives 0.
    if (m_reader ? !m_reader->Open(id) : !m_data.Open(id)) {
        getUserDialogs().Error(QStringLiteral("Ei saanud dokumenti nr ") + docNr + QStringLiteral(" avada"),
                               QStringLiteral("Viga"));
        return;
    }
    // Closes the document on every way out of this method, also when a check raises or the user
    // cancels. It lives to the end of the method because the PDF, the invoice and the delivery
    // below are all made while the document is open.
    struct Close {
        zq::posting::print::TfmLDokPrinterData& data;
        EInvoiceRunReader* reader;
        ~Close() {
            if (reader)
                reader->Close();
            else
                data.CloseData();
        }
    } close{m_data, m_reader.get()};
    if (const QString failure = firstCheckFailure(); !failure.isEmpty()) {
        if (!m_allRows)
            throw EZQError(QStringLiteral("Viga: ") + failure);
        if (!m_skipFailing)
            askOrStop(QStringLiteral("Dokument nr ") + docNr + QStringLiteral(": ") + failure + kTwoLines +
                          QStringLiteral("Jätame sellised dokumendid vahele?"),
                      QStringLiteral("Viga"), MessageKind::Error);
        m_skipFailing = true;
        return;
    }
    if (operatorMode() && alreadySentSkipped(docNr))
        return;
    m_lastType = text(src().head, "TEH_LIIK_KOOD");
    // In the file mode the root exists already from prepareTarget(). A document skipped by the
    // checks below leaves its root unused, and the next one takes it over without a new file id.
    if (!m_root)
        newDocument();
    zq::Decimal toPay;
    if (!documentChecks(toPay))
        return;
    QByteArray pdf;
    QString pdfName;
    if (operatorMode())
        renderPdf(pdf, pdfName);
    EInvoiceOptions options;
    options.ownAccountId = m_ownAccount;
    options.mode = m_mode;
    // The state service takes the PDF beside the invoice, Billberry inside it.
    if (m_mode != EInvoiceSendMode::StateService && !pdf.isEmpty()) {
        // The e-invoice centre depends on this copy: deliverBatch() hands over no PDF beside the
        // invoices.
        options.pdf = pdf;
        options.pdfName = pdfName;
    }
    options.credit = m_credit;
    options.statusSent = m_statusSent;
    options.deliveryChannels = m_deliveryChannels;
    options.buyerBankBic = text(m_ds, "OK_PANK_BIC").trimmed();
    // Both columns are optional in the dataset. With no BIC and no account column the account is
    // not read at all, so text() does not come to RequireSelected over a column the list never
    // had.
    if (!options.buyerBankBic.isEmpty() || m_ds.findField(QStringLiteral("OK_PART_PKONTO_NR")))
        options.buyerBankAccount = text(m_ds, "OK_PART_PKONTO_NR").trimmed();
    options.partnerAddressRequired = m_addressRequired;
    options.addressPartsRequired = m_addressPartsRequired;
    KoostaEArve(src(), m_s.ladu, m_root, toPay, options);
    const qint64 nr = number(src().head, "DOK_NR");
    // The first invoice sets both ends, since the initial 0 would otherwise stay the lowest.
    // Numbers 12, 7 and 9 give 7 and 12, which deliverBatch() puts into a formed file name.
    m_lowest = m_count == 0 ? nr : std::min(m_lowest, nr);
    m_highest = m_count == 0 ? nr : std::max(m_highest, nr);
    m_sum += toPay;
    if (perInvoice()) {
        deliver(toPay, pdf, pdfName, id);
        return;
    }
    ++m_count;
    m_log->add(id,
               m_mode == EInvoiceSendMode::InvoiceCentre ? GetLogAction(int(m_mode)) : EInvoiceFileLogAction,
               m_logText);
}

bool SendRun::alreadySentSkipped(const QString& docNr) {
    zq::db::Transaction tr(m_s.mainData.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    const std::optional<QDateTime> sent = GetEArveSaadetud(tr, int(number(m_ds, "L_DOK_HEAD_ID")));
    // The transaction ends before any question is shown, so none stays open while the user thinks.
    tr.rollback();
    if (!sent)
        return false;
    const QString when = zq::util::DateTimeText(*sent);
    const QString already = QStringLiteral("E-arve on juba saadetud (") + when + QStringLiteral(")!");
    if (!m_allRows) {
        DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.text = already + kTwoLines + QStringLiteral("Kas soovite sellegipoolest saatmist korrata?");
        q.caption = QStringLiteral("Hoiatus");
        q.icon = MessageKind::Warning;
        q.defaultAnswer = DialogAnswer::Cancel;
        // A single invoice may be sent again, but only by an explicit OK, as Cancel is the default
        // answer. A run over all rows offers no repeat: it skips invoices already sent.
        if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
            zq::db::abortAction();
        return false;
    }
    if (!m_skipSent)
        askOrStop(QStringLiteral("Arve nr ") + docNr + QStringLiteral(": ") + already + kTwoLines +
                      QStringLiteral("Jätame sellised arved vahele?"),
                  QStringLiteral("Hoiatus"), MessageKind::Warning);
    m_skipSent = true;
    return true;
}

// The document's PDF through its print form, in memory; none when the type
// has no form.
void SendRun::renderPdf(QByteArray& pdf, QString& pdfName) {
    // Each early return leaves pdf empty, and the invoice is then sent without one; a missing form
    // is not an error.
    if (!m_desc)
        return;
    const std::optional<QByteArray> stream = m_s.print.GetLDokTrykiVorm(m_data.DOKUMENDI_PAIS(), *m_desc);
    if (!stream)
        return;
    std::unique_ptr<zq::report::Report> report = m_s.print.loadForm(*stream, m_data);
    zq::report::TMyQrPdfExportFilter filter;
    filter.Export(*report);
    pdf = filter.takeData();
    pdfName = m_fileNames.GetLDokFailiNimi(m_ds, QStringLiteral(".pdf"), QString());
}

// One invoice on its own: delivered and logged at once, then the next one
// starts a new document.
void SendRun::deliver(const zq::Decimal& toPay, const QByteArray& pdf, const QString& pdfName, int id) {
    EInvoiceDelivery d;
    d.mode = m_mode;
    d.pdf = pdf;
    d.pdfName = pdfName;
    d.documentId = id;
    d.useRelay = m_s.useRelay;
    d.relay = m_relay;
    d.channels = m_s.channels;
    d.company = &m_s.mainData.GetFirmaBaas();
    // The root is taken out of m_root before sending, so this invoice cannot end up in the next
    // one's document. The explicit reset below is what makes sendCurrent() start a new root,
    // whatever state the move leaves behind.
    const IXMLE_Invoice document = std::move(m_root);
    m_root = {};
    if (SaadaEArveFail(document, 1, toPay, d))
        ++m_count;
}

} // namespace

// The run object lives for this call only, so remembered answers, the chosen account and the
// totals do not pass from one call to the next.
int SaadaEArved(EInvoiceSendServices& services, zq::db::DataSet& ds, EInvoiceSendMode mode, QString& fileName,
                bool allRows) {
    SendRun run(services, ds, mode, allRows);
    return run.run(fileName);
}

int SaadaEArveDokument(EInvoiceSendServices& services, int headId, EInvoiceSendMode mode, QString& fileName) {
    // Declared before the row so that it outlives it: the run reads from the row until its end.
    // Nothing is written through this read-only transaction. An unknown headId gives an empty row,
    // and the result is 0.
    zq::db::Transaction tr(services.mainData.GetFirmaBaas(),
                           zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::QueryDataSet row(
        tr, zq::posting::print::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = :ID")));
    row.setParam(QStringLiteral("ID"), headId);
    row.open();
    return SaadaEArved(services, row, mode, fileName, false);
}

} // namespace zq::einvoice
