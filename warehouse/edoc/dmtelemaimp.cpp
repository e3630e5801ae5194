/*
 * Fetches the documents the operator offers, stores the new ones in EDI_IMP and lets the user
 * confirm or refuse single ones. ImpordiDokumendid runs an import session: it lists the documents,
 * stores them through SalvestaDokument, which takes the head columns from ReadEdiImpHead, and
 * confirms them afterwards. MargiVastuvoetuks and LykkaTagasi work on the current list row and
 * share markListedByCall. The import commits document by document, so a later failure leaves
 * earlier ones stored. The client's channel is released after each of these operations, so each
 * prepares the client first.
 */
#include "warehouse/edoc/dmtelemaimp.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/net/kasutajasmtp.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "core/util/xml_loader.h"
#include "ui/framework/xml_values.h"
#include "warehouse/edoc/dmedocimpotsija.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/edokument.h"
#include "warehouse/edoc/telemaxml2laodok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zq::edoc {

using zq::util::_;

using zq::util::XmlElement;

namespace {

const QString kCaption = QStringLiteral("E-dokumendid");

// A required element: its absence names the element.
XmlElement required(const XmlElement& parent, const QString& name) {
    // A null parent counts as a missing element, so a document without a root is reported by the
    // name of the element sought in it.
    const XmlElement e = parent.isNull() ? XmlElement() : parent.firstChildElement(name);
    if (e.isNull())
        throw zq::util::EZQError(_("E-dokumendis puudub kohustuslik element \"%1\"").arg(name));
    return e;
}

// One call of the operator's service about the listed document. When the
// service takes it, the list's row records the time in column (markAlso adds
// the rest of the row's change before it is posted); a refusal is shown with
// the service's status and error. The client's channel is released after the
// call, also when it throws.
bool markListedByCall(TdmTelemaClient& client, zq::db::DataSet& list, const QString& column,
                      const std::function<bool()>& call, const std::function<void()>& markAlso) {
    bool result = false;
    try {
        if (call()) {
            if (!list.isEditing())
                list.edit();
            list.setValue(column, QDateTime::currentDateTime());
            markAlso();
            list.post();
            result = true;
        } else {
            // Status and error are read here because ReleaseChannel clears the result they come
            // from. The message is appended after the arguments are filled in, so a percent sign
            // in it is not taken for a placeholder.
            zq::util::getUserDialogs().Error(QStringLiteral("Status %1, Error %2:\n")
                                                 .arg(client.GetResultStatus())
                                                 .arg(client.GetErrorCode()) +
                                             client.GetErrorMessage());
        }
    } catch (...) {
        client.ReleaseChannel();
        throw;
    }
    client.ReleaseChannel();
    return result;
}

// Lets lookups be chained: a null parent gives a null element, so one test at the end covers a gap
// at an earlier level too.
XmlElement optional(const XmlElement& parent, const QString& name) {
    return parent.isNull() ? XmlElement() : parent.firstChildElement(name);
}

// Text that is no date gives null, not an error; required() has only checked that the element is
// there.
QVariant xmlDate(const QString& text) {
    const QDate d = zq::ui::XmlStrToDate(text);
    return d.isValid() ? QVariant(d) : QVariant();
}

// "." is the decimal point, "," a thousands mark.
QVariant xmlSum(const QString& text) {
    // So "1,234.50" becomes 1234.50. An empty element counts as 0, while ReadEdiImpHead leaves the
    // total null when the element is absent.
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return zq::Decimal::fromInt(0).toVariant();
    return zq::Decimal::fromString(t).toVariant();
}

// The party that names the partner, and the date element of TAHTAEG, by type.
struct TypeRule {
    // Null in either field means the type has none: TAHTAEG, or the partner's name and number,
    // then stay null and the document is still stored.
    const char* dateElement;
    const char* party;
};

TypeRule ruleOf(EDokTyyp type) {
    switch (type) {
    case EDokTyyp::Invoice:
        return {"DueDate", "SellerParty"};
    case EDokTyyp::Order:
        return {"DeliveryDateRequested", "BuyerParty"};
    case EDokTyyp::Desadv:
        return {nullptr, "SellerParty"};
    case EDokTyyp::Recadv:
        return {nullptr, "BuyerParty"};
    case EDokTyyp::Retann:
        return {"CollectionDateRequested", "BuyerParty"};
    case EDokTyyp::Desorder:
    case EDokTyyp::Unknown:
        break;
    }
    return {nullptr, nullptr};
}

// LH1 is the stock document the row is linked to; LH2 is one with the same number and type whose
// STATE is 0, 2 or 5. The number and state shown come from LH2, which can be another head than the
// linked one. The left joins keep rows without a stock document, with both columns null. The
// closing blank lets ORDER BY or WHERE be appended.
const QString kListSelect = QStringLiteral(
    "SELECT E.EDI_IMP_ID, E.DOCUMENT_TID, E.DOC_TYPE, E.DOCUMENT_NUMBER, E.DOCUMENT_DATE, E.TAHTAEG, "
    "E.PARTNER_NAME, E.PARTNER_REGNUMBER, E.DOCUMENT_NAME, E.TOTAL_SUM, E.VAL_KOOD, E.DOCUMENT_XML, "
    "E.IMP_SESS_ID, E.IMPORTED, E.TEE_DOK_KANNE, E.REJECTED, E.ERR_TEXT, E.L_DOK_HEAD_ID, "
    "LH2.DOK_NR AS L_DOK_NR, LH2.STATE AS L_DOK_STATE, E.MARKED_RECEIVED FROM EDI_IMP E "
    "LEFT JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = E.L_DOK_HEAD_ID "
    "LEFT JOIN L_DOK_HEAD LH2 ON LH2.DOK_NR = LH1.DOK_NR AND LH2.DOK_TYYP_KOOD = LH1.DOK_TYYP_KOOD "
    "AND LH2.STATE IN (0, 2, 5) ");

} // namespace

// The base is initialised before the members, so userName is read before services is moved into
// m_services.
TdmTelemaImp::TdmTelemaImp(zq::db::Database& firmaBaas, TTelemaClientBinding& telema,
                           TTelemaImpServices services)
    : TdmEDocImpBase(firmaBaas, services.userName)
    , m_telema(telema)
    , m_services(std::move(services)) {}

// The list is dropped while the rest of the object still exists: it is built on trImport() and its
// afterPost calls commitImport().
TdmTelemaImp::~TdmTelemaImp() {
    m_quTelemaImpList.reset();
}

QString TdmTelemaImp::failText(const char* member, int status, int code, const QString& message) {
    return QLatin1String(member) + QStringLiteral(": Status %1, Error %2:\n").arg(status).arg(code) + message;
}

zq::db::QueryDataSet& TdmTelemaImp::quTelemaImpList() {
    if (!m_quTelemaImpList) {
        m_quTelemaImpList = std::make_unique<zq::db::QueryDataSet>(
            trImport(), kListSelect + QStringLiteral("ORDER BY E.IMPORTED"));
        zq::db::UpdateSql u;
        u.refreshSql = kListSelect + QStringLiteral("WHERE E.EDI_IMP_ID = :EDI_IMP_ID");
        // Only these five columns can be changed through the list; an edit to another column of
        // the row would not reach the table.
        u.modifySql = QStringLiteral(
            "UPDATE EDI_IMP SET TEE_DOK_KANNE = :TEE_DOK_KANNE, REJECTED = :REJECTED, ERR_TEXT = :ERR_TEXT, "
            "L_DOK_HEAD_ID = :L_DOK_HEAD_ID, MARKED_RECEIVED = :MARKED_RECEIVED WHERE EDI_IMP_ID = "
            ":OLD_EDI_IMP_ID");
        m_quTelemaImpList->setUpdateSql(u);
        // A posted row is committed at once, so the mark set by markListedByCall lasts even if a
        // later step fails.
        m_quTelemaImpList->afterPost = [this](zq::db::DataSet&) { commitImport(); };
        // One line per error text: line breaks become blanks.
        m_quTelemaImpList->afterOpen = [](zq::db::DataSet& ds) {
            ds.fieldByName(QStringLiteral("ERR_TEXT")).onGetText = [](zq::db::Field& f, QString& text, bool) {
                text = f.asString();
                text.replace(u'\r', u' ').replace(u'\n', u' ');
                if (text.trimmed().isEmpty())
                    text.clear();
            };
        };
    }
    return *m_quTelemaImpList;
}

// Entries may be separated by semicolons, commas or blanks and are compared whole: "100; 200"
// refuses 100 and 200 but not 10. An empty list or a company without a registry code refuses
// nothing.
bool TdmTelemaImp::refusedCompany() const {
    const QString list = m_services.firma ? m_services.firma->setupParam(kKeelatudParam) : QString();
    if (list.trimmed().isEmpty())
        return false;
    static const QRegularExpression sep(QStringLiteral("[;,\\s]+"));
    const QString regNr = m_services.firma ? m_services.firma->firRegNr().trimmed() : QString();
    return !regNr.isEmpty() && list.split(sep, Qt::SkipEmptyParts).contains(regNr);
}

void TdmTelemaImp::TelemaImport() {
    QString errors;
    if (!ImpordiDokumendid(kImpTyyp, QStringLiteral("Telema import"), &errors))
        zq::util::getUserDialogs().Error(_("Tekkisid vead:") + u'\n' + errors);
}

bool TdmTelemaImp::ImpordiDokumendid(int kind, const QString& sessName, QString* errors) {
    auto addError = [&](const QString& text) {
        if (errors)
            *errors += u'\n' + text;
    };
    if (refusedCompany()) {
        zq::util::getUserDialogs().Info(_("Toiming on ajutiselt keelatud"));
        return false;
    }
    // With a null errors this throws. It comes before the session is started, so a missing account
    // leaves no session behind.
    if (!m_telema.PrepareTelemaClient(errors))
        return false;
    TdmTelemaClient& client = *m_telema.dmTelemaClient();
    const int sessId = AlustaImpSessioon(sessName, kind);
    QStringList ids;
    bool changed = false;
    int added = 0;
    int existing = 0;
    bool ok = true;
    try {
        int count = 0;
        if (!client.GetDocuments(QString(), &count)) {
            const QString text = failText("GetDocuments", client.GetResultStatus(), client.GetErrorCode(),
                                          client.GetErrorMessage());
            addError(text);
            LisaImpViga(text);
            // This return skips the release at the end, so the channel is released here.
            client.ReleaseChannel();
            return false;
        }
        // The documents are fetched before the first one is confirmed: GetDocument reads from the
        // list result, which MarkDocumentReceived replaces.
        for (int i = 0; i < count; ++i) {
            QString tid, type, xmlText, fileName;
            if (!client.GetDocument(i, tid, type, xmlText, fileName)) {
                const QString text = failText("GetDocument", client.GetResultStatus(), client.GetErrorCode(),
                                              client.GetErrorMessage());
                addError(text);
                LisaImpViga(text);
                // One entry that cannot be fetched makes the result false, but the loop goes on
                // with the rest.
                ok = false;
                continue;
            }
            const QByteArray bytes = xmlText.toUtf8();
            const zq::util::XmlDocument doc = zq::util::loadXmlDocument(bytes);
            bool rowChanged = false;
            if (SalvestaDokument(sessId, tid, doc, bytes, ids, rowChanged) == 1)
                ++added;
            else
                ++existing;
            changed = changed || rowChanged;
        }
        for (const QString& tid : std::as_const(ids)) {
            if (client.MarkDocumentReceived(tid)) {
                // The IS NULL test keeps the first time of a document confirmed before; no row is
                // then affected, and the list need not be reopened for it.
                zq::db::Query q(trImport(),
                                QStringLiteral("UPDATE EDI_IMP SET MARKED_RECEIVED = CURRENT_TIMESTAMP "
                                               "WHERE DOCUMENT_TID = :TID AND MARKED_RECEIVED IS NULL"));
                q.setParam(QStringLiteral("TID"), tid);
                q.execute();
                changed = changed || q.rowsAffected() > 0;
                commitImport();
            } else {
                // The result is not turned false here: the document is stored, and if it is
                // offered again SalvestaDokument puts it back among those to confirm.
                const QString text = failText("MarkDocumentReceived", client.GetResultStatus(),
                                              client.GetErrorCode(), client.GetErrorMessage());
                addError(text);
                LisaImpViga(text);
            }
        }
        QString comments = QStringLiteral("lisatud dokumente: %1").arg(added);
        if (existing > 0)
            comments += QStringLiteral(", olemas dokumente: %1").arg(existing);
        LopetaImpSessioon(true, QString(), comments);
        // Tests the member instead of calling quTelemaImpList(), which would build the list if it
        // did not exist yet. Reopening shows the new rows and marks.
        if (changed && m_quTelemaImpList && m_quTelemaImpList->isActive()) {
            m_quTelemaImpList->close();
            m_quTelemaImpList->open();
        }
    } catch (const zq::util::EZQError& e) {
        // A document with a missing required element ends the whole run, and the confirming loop
        // is skipped; what was stored before it is already committed.
        ok = false;
        // Recording the error can fail as well; that failure is only reported, so the first error
        // still reaches the caller and the channel is still released.
        try {
            LisaImpViga(e.message());
        } catch (...) {
            zq::util::reportCurrentException();
        }
        if (errors)
            addError(e.message());
        else
            zq::util::reportCurrentException();
    }
    client.ReleaseChannel();
    return ok;
}

// Takes the list's columns from the document and writes nothing. SalvestaDokument calls it before
// its insert, so a document that lacks a required element leaves no row.
TEdiImpHead TdmTelemaImp::ReadEdiImpHead(const zq::util::XmlDocument& xml) {
    const XmlElement root = xml.root();
    if (root.isNull() || root.localName() != QLatin1String("E-Document"))
        throw zq::util::EZQError(_("E-dokumendi juurelement ei ole \"E-Document\""));
    const XmlElement document = required(root, QStringLiteral("Document"));
    TEdiImpHead h;
    QString docType = required(document, QStringLiteral("DocumentType")).text();
    // Looked up from the text as it stands, before an empty one is replaced.
    const EDokTyyp type = EDokTyypFromText(docType);
    if (docType.isEmpty())
        docType = QStringLiteral("(empty)");
    const XmlElement info = required(document, QStringLiteral("DocumentInfo"));
    const QString number = required(info, QStringLiteral("DocumentNum")).text();
    const XmlElement nameEl = optional(info, QStringLiteral("DocumentName"));
    const QString name = nameEl.isNull() ? docType : nameEl.text();
    const XmlElement header = required(root, QStringLiteral("Header"));
    const QVariant date = xmlDate(required(header, QStringLiteral("DateIssued")).text());
    // Required for every type, even those whose rule names no date in it.
    const XmlElement dateInfo = required(info, QStringLiteral("DateInfo"));
    const TypeRule rule = ruleOf(type);
    QVariant tahtaeg;
    if (rule.dateElement) {
        const XmlElement d = optional(dateInfo, QLatin1String(rule.dateElement));
        if (!d.isNull())
            tahtaeg = xmlDate(d.text());
    }
    QVariant total;
    QVariant valKood;
    const XmlElement sumGroup = optional(document, QStringLiteral("DocumentSumGroup"));
    const XmlElement sum = optional(sumGroup, QStringLiteral("DocumentSum"));
    if (!sum.isNull()) {
        total = xmlSum(sum.text());
        // The currency is demanded only together with a sum; without a sum both columns stay null.
        valKood = required(sumGroup, QStringLiteral("Currency")).text();
    }
    const XmlElement parties = required(document, QStringLiteral("DocumentParties"));
    QVariant partnerName;
    QVariant partnerRegNr;
    if (rule.party) {
        const XmlElement party = required(parties, QLatin1String(rule.party));
        partnerName = required(party, QStringLiteral("Name")).text();
        partnerRegNr = required(party, QStringLiteral("RegNum")).text();
    }
    h.type = type;
    h.docType = docType;
    h.number = number;
    h.name = name;
    h.date = date;
    h.tahtaeg = tahtaeg;
    h.total = total;
    h.valKood = valKood;
    h.partnerName = partnerName;
    h.partnerRegNr = partnerRegNr;
    return h;
}

// Stores a document once, by its transfer id: 1 when a row was inserted, 0 when the id was known,
// in which case the stored row is left as it is. Either way the id is queued in ids for
// confirmation.
int TdmTelemaImp::SalvestaDokument(int sessId, const QString& transferId, const zq::util::XmlDocument& xml,
                                   const QByteArray& xmlText, QStringList& ids, bool& changed) {
    changed = false;
    zq::db::Transaction& tr = trImport();
    const bool known =
        !zq::db::selectValue(tr, QStringLiteral("SELECT 1 FROM EDI_IMP WHERE DOCUMENT_TID = :TID"),
                             {{QStringLiteral("TID"), transferId}})
             .isNull();
    int result = 0;
    if (!known) {
        const TEdiImpHead h = ReadEdiImpHead(xml);
        const int id = int(zq::db::generatorValue(tr, QStringLiteral("GEN_EDI_IMP_ID")));
        zq::db::Query q(
            tr, QStringLiteral(
                    "INSERT INTO EDI_IMP (EDI_IMP_ID, DOCUMENT_TID, DOC_TYPE, DOCUMENT_NUMBER, "
                    "DOCUMENT_DATE, TAHTAEG, PARTNER_NAME, PARTNER_REGNUMBER, DOCUMENT_NAME, TOTAL_SUM, "
                    "VAL_KOOD, DOCUMENT_XML, IMP_SESS_ID) VALUES (:ID, :TID, :DOC_TYPE, :NUM, :DATE, "
                    ":TAHTAEG, :PNAME, :PREG, :DNAME, :TOTAL, :VAL, :XML, :SESS)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("TID"), transferId);
        q.setParam(QStringLiteral("DOC_TYPE"), h.docType);
        q.setParam(QStringLiteral("NUM"), h.number);
        q.setParam(QStringLiteral("DATE"), h.date);
        q.setParam(QStringLiteral("TAHTAEG"), h.tahtaeg);
        q.setParam(QStringLiteral("PNAME"), h.partnerName);
        q.setParam(QStringLiteral("PREG"), h.partnerRegNr);
        q.setParam(QStringLiteral("DNAME"), h.name);
        q.setParam(QStringLiteral("TOTAL"), h.total);
        q.setParam(QStringLiteral("VAL"), h.valKood);
        q.setParam(QStringLiteral("XML"), QString::fromUtf8(xmlText));
        q.setParam(QStringLiteral("SESS"), sessId);
        q.execute();
        // Committed before the id is queued, so the operator is not told of a receipt that could
        // still be rolled back.
        commitImport();
        changed = true;
        result = 1;
    }
    // Offered again means the confirmation did not arrive: confirm again.
    ids.append(transferId);
    return result;
}

bool TdmTelemaImp::MargiVastuvoetuks(zq::db::DataSet& list) {
    const QString tid = list.value(QStringLiteral("DOCUMENT_TID")).toString();
    if (tid.isEmpty())
        return false;
    zq::util::UserDialogs& ui = zq::util::getUserDialogs();
    // A document both confirmed and rejected raises both questions, and a no to either ends it
    // before the service is called.
    if (!list.fieldByName(QStringLiteral("MARKED_RECEIVED")).isNull() &&
        !ui.askYesNo(_("Dokument on juba märgitud vastuvõetuks. Kas soovite uuesti märkida?"), kCaption))
        return false;
    if (!list.fieldByName(QStringLiteral("REJECTED")).isNull() &&
        !ui.askYesNo(_("Dokument on juba tagasi lükatud. Kas soovite sellegipoolest vastuvõetuks märkida ?"),
                     kCaption))
        return false;
    // Raises the message when the client is not ready, so the pointer below is set.
    m_telema.PrepareTelemaClient();
    TdmTelemaClient& client = *m_telema.dmTelemaClient();
    return markListedByCall(
        client, list, QStringLiteral("MARKED_RECEIVED"), [&] { return client.MarkDocumentReceived(tid); },
        [] {});
}

// Document and DocumentInfo must be there; a missing contact or address gives an empty text
// instead of an error.
QString TdmTelemaImp::LeiaSaatjaEpost(zq::db::DataSet& list) {
    const zq::util::XmlDocument doc = LoeXml(list);
    const XmlElement document = required(doc.root(), QStringLiteral("Document"));
    const XmlElement info = required(document, QStringLiteral("DocumentInfo"));
    const XmlElement contact = optional(info, QStringLiteral("CreatedByContact"));
    const XmlElement mail = optional(contact, QStringLiteral("EmailAddress"));
    return mail.isNull() ? QString() : mail.text();
}

zq::util::XmlDocument TdmTelemaImp::LoeXml(zq::db::DataSet& list) {
    return zq::util::loadXmlDocument(list.value(QStringLiteral("DOCUMENT_XML")).toString().toUtf8());
}

void TdmTelemaImp::LisaVeaTekst(zq::db::DataSet& ds, const QString& text, bool append) {
    // A row already in edit, as in markListedByCall, is left for the caller to post; posting here
    // would end the edit the caller is still filling.
    const bool browsing = !ds.isEditing();
    if (browsing)
        ds.edit();
    zq::db::Field& f = ds.fieldByName(QStringLiteral("ERR_TEXT"));
    f.setValue(append && !f.isNull() ? f.asString() + u'\n' + text : text);
    if (browsing)
        ds.post();
}

void TdmTelemaImp::senderSmtp(QString& host, QString& port) const {
    host = m_services.smtpServer.trimmed();
    port.clear();
    const qsizetype colon = host.indexOf(u':');
    if (colon >= 0) {
        // For "mail:2525" the port is "2525" and the host "mail"; the port is cut out first
        // because the next line shortens host. Without a colon the port is empty, and
        // RejectDocument then does not set SmtpPort.
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
}

bool TdmTelemaImp::LykkaTagasi(zq::db::DataSet& list) {
    const QString tid = list.value(QStringLiteral("DOCUMENT_TID")).toString();
    if (tid.isEmpty())
        return false;
    zq::util::UserDialogs& ui = zq::util::getUserDialogs();
    const int headId = list.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    const QVariant state = list.value(QStringLiteral("L_DOK_STATE"));
    // A row with a linked stock document can be refused only when its state is 2 or the list's
    // query found no state; 0 or 5, for example, stops here.
    if (headId != 0 && !state.isNull() && state.toInt() != 2) {
        ui.Error(_("Laodokument on juba tehtud! Enne tagasilükkamist tuleb laodokument tühistada"));
        return false;
    }
    if (!list.fieldByName(QStringLiteral("REJECTED")).isNull() &&
        !ui.askYesNo(_("Dokument on juba tagasi lükatud. Kas soovite tagasilükkamist korrata?"), kCaption))
        return false;
    QString sender =
        m_services.firma
            ? m_services.firma->setupParam(QStringLiteral("ARVED_E_POSTIGA_SAATJA_E_MAIL")).trimmed()
            : QString();
    // The user's own address serves only when the company's setup gives no sender.
    if (sender.isEmpty())
        sender = m_services.userEmail.trimmed();
    if (!zq::net::KontrolliKasutajaSmtp(m_services.smtpServer.trimmed(), sender, nullptr, true))
        return false;
    const QString notify = LeiaSaatjaEpost(list);
    QString reason;
    // Only cancelling or a reason that is not blank ends the loop; cancelling changes nothing.
    for (;;) {
        zq::util::InputRequest request;
        request.caption = _("Lükkame e-dokumendi tagasi?");
        request.prompt = _("E-kirja saab ") + notify + QStringLiteral("\n\n") +
                         _("Sisestage tagasilükkamise põhjendus / selgitus");
        if (!ui.inputQuery(request, reason))
            return false;
        if (!reason.trimmed().isEmpty())
            break;
    }
    m_telema.PrepareTelemaClient();
    QString host, port;
    senderSmtp(host, port);
    TdmTelemaClient& client = *m_telema.dmTelemaClient();
    // Once the service takes the refusal, the row gets the time in REJECTED and the reason added
    // to ERR_TEXT, saved by one post. If the service declines, the row stays as it was.
    return markListedByCall(
        client, list, QStringLiteral("REJECTED"),
        [&] { return client.RejectDocument(tid, reason, notify, sender, host, port); },
        [&] { LisaVeaTekst(list, QStringLiteral("Tagasi lükatud: ") + reason, true); });
}

} // namespace zq::edoc
