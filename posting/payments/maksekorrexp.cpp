/*
 * Builds one bank payment file in memory, as an XML tree or as a byte buffer, and hands the
 * finished bytes to a file or device. Starting fixes the day, the name and the identifier, and for
 * XML checks the payer's data and builds the group header. Each payment is then checked, added and
 * counted, and saving writes the final totals before the bytes are taken. Whichever of m_xml and
 * m_voog is set shows the layout; once both are released the file is given up, and adding and
 * saving do nothing.
 */
#include "posting/payments/maksekorrexp.h"

#include "core/maindata/baasmaindata.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "posting/payments/makseformaadid.h"
#include "ui/framework/xml_values.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <vector>

namespace zq::payments {

// The replacement is one for one, so the length stays the same: a carriage return and line feed
// become two blanks. Length limits can therefore be applied after it.
QString makseTekst(const QString& text) {
    QString t = text;
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return t;
}

using zq::util::_;
using zq::util::EZQError;

namespace {

const char* const kNamespace = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03";

// The schema's text lengths.
constexpr int kMax35 = 35;
constexpr int kMax70 = 70;
constexpr int kMax140 = 140;

// The pattern covers the whole text, 5 to 34 characters, and tests the form only, not the check
// digits. Small letters pass after the first four characters, but callers convert to capitals
// first.
const QRegularExpression& ibanMuster() {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{2}[0-9]{2}[a-zA-Z0-9]{1,30}")));
    return re;
}
// Fits codes of 8 or 11 characters; the last three are optional as a group.
const QRegularExpression& bicMuster() {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?")));
    return re;
}
const QRegularExpression& riigiMuster() {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{2}")));
    return re;
}
const QRegularExpression& valuutaMuster() {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{3}")));
    return re;
}

// A negative maxLength means no limit. Longer text is cut without an error, so values that must
// not be shortened have to be checked beforehand.
QString xmlTekst(const QString& text, int maxLength = -1) {
    QString t = makseTekst(text);
    if (maxLength >= 0 && t.size() > maxLength)
        t.truncate(maxLength);
    return t;
}

QString summaTekst(const zq::Decimal& summa) {
    return summa.rescaled(2).toString();
}

// An account typed in groups, such as "ee12 3456", becomes "EE123456", the form that ibanMuster
// expects.
QString iban(const QString& text) {
    return zq::util::RemoveWhitespace(text).toUpper();
}

// Only builds the message; the caller throws it.
QString tingimusViga(const QString& what, const QString& value) {
    return _("Maksefaili ei saa koostada: %1 '%2' ei sobi").arg(what, value);
}

} // namespace

// The XML document and the nodes that later payments and the totals write.
struct TMakseKorrExpBase::Xml {
    // One PmtInf block, which gathers the payments of one execution date. The nodes of its count
    // and sum are kept so that each further payment can rewrite them in place.
    struct Plokk {
        QString kuupaev;
        xmlNodePtr node = nullptr;
        xmlNodePtr nbOfTxs = nullptr;
        xmlNodePtr ctrlSum = nullptr;
        int arv = 0;
        zq::Decimal summa{0, 2};
    };

    // The document owns its nodes; the other pointers here only refer into it and must not be used
    // or freed after xmlFreeDoc.
    xmlDocPtr doc = nullptr;
    xmlNsPtr ns = nullptr;
    xmlNodePtr initn = nullptr;
    xmlNodePtr nbOfTxs = nullptr;
    xmlNodePtr ctrlSum = nullptr;
    std::vector<Plokk> plokid;
    // An index and not a pointer, because adding a block may move the vector's elements. It is -1
    // until the first block exists.
    int jooksev = -1; // the block of the last payment

    ~Xml() {
        if (doc)
            xmlFreeDoc(doc);
    }

    xmlNodePtr lisa(xmlNodePtr parent, const char* name) {
        return xmlNewChild(parent, ns, BAD_CAST name, nullptr);
    }
    // xmlNewTextChild escapes characters such as & and <, which xmlNewChild would expect to be
    // escaped already. The bytes are held in a variable so that the pointer stays valid during the
    // call.
    xmlNodePtr lisa(xmlNodePtr parent, const char* name, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return xmlNewTextChild(parent, ns, BAD_CAST name, BAD_CAST utf8.constData());
    }
    // xmlNodeSetContent does not escape its text. It is used here for counts and sums only, which
    // contain nothing to escape.
    static void seaTekst(xmlNodePtr node, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        xmlNodeSetContent(node, BAD_CAST utf8.constData());
    }
};

// Alusta called from here reaches this class's own MaaraFailiNimi, which sets no identifier. If it
// throws, the destructor still runs, since the delegated constructor has already finished.
TMakseKorrExpBase::TMakseKorrExpBase(const TMakseFailiPais& pais)
    : TMakseKorrExpBase(pais, AlustaHiljem{}) {
    Alusta();
}

// Only stores the data, so a derived constructor can set its own members before it starts the
// file.
TMakseKorrExpBase::TMakseKorrExpBase(const TMakseFailiPais& pais, AlustaHiljem)
    : m_pais(pais) {
    m_pais.omaKonto = zq::util::RemoveWhitespace(m_pais.omaKonto);
}

TMakseKorrExpBase::~TMakseKorrExpBase() {
    Vabasta();
}

// Runs once; later calls return at once, even after the file is given up. The order matters: the
// name uses the creation day, and the XML header uses the identifier that comes with the name.
void TMakseKorrExpBase::Alusta() {
    if (m_alustatud)
        return;
    m_alustatud = true;
    m_plokkideArv = 0;
    m_maksedeArv = 0;
    m_summa = zq::Decimal(0, 2);
    // Taken once, so the file name and the payments without a value date share one day even when
    // the work runs past midnight.
    m_loomiseKp = QDate::currentDate();
    m_lopetatud = false;
    MaaraFailiNimi();
    // Exactly one of the two buffers is made, and the later methods choose the layout by which one
    // exists.
    if (m_pais.formaat == int(TMakseFormaat::ISO_XML)) {
        m_xml = std::make_unique<Xml>();
        m_xml->doc = xmlNewDoc(BAD_CAST "1.0");
    } else {
        m_voog = std::make_unique<QByteArray>();
    }
    LooXmlPais();
}

void TMakseKorrExpBase::LooXmlPais() {
    if (!m_xml)
        return;
    if (m_makseFailiId.isEmpty())
        throw EZQError(_("VIGA: Maksefaili ID puudub"));
    // The schema wants a debtor, the debtor's IBAN and the debtor's bank in
    // every block: refuse here, before any file exists, rather than write a
    // file the bank throws back.
    if (m_pais.firKoguNimi.trimmed().isEmpty() && m_pais.firRegNr.trimmed().isEmpty())
        throw EZQError(_("Maksefaili ei saa koostada: firma nimi ja registrikood puuduvad"));
    // The cleaned account and BIC are stored back because each block later writes them without
    // another check.
    m_pais.omaKonto = iban(m_pais.omaKonto);
    if (!ibanMuster().match(m_pais.omaKonto).hasMatch())
        throw EZQError(tingimusViga(_("oma konto IBAN"), m_pais.omaKonto));
    m_pais.omaBic = m_pais.omaBic.trimmed().toUpper();
    if (m_pais.omaBic.isEmpty())
        throw EZQError(_("Maksefaili ei saa koostada: oma panga BIC puudub"));
    if (!bicMuster().match(m_pais.omaBic).hasMatch())
        throw EZQError(tingimusViga(_("oma panga BIC"), m_pais.omaBic));

    Xml& x = *m_xml;
    // The namespace can be declared only on an existing node, so the root is made without one and
    // gets it afterwards. From xmlDocSetRootElement on, the document frees it.
    xmlNodePtr document = xmlNewNode(nullptr, BAD_CAST "Document");
    x.ns = xmlNewNs(document, BAD_CAST kNamespace, nullptr);
    xmlSetNs(document, x.ns);
    xmlDocSetRootElement(x.doc, document);
    x.initn = x.lisa(document, "CstmrCdtTrfInitn");
    xmlNodePtr grpHdr = x.lisa(x.initn, "GrpHdr");
    x.lisa(grpHdr, "MsgId", xmlTekst(m_makseFailiId, kMax35));
    x.lisa(grpHdr, "CreDtTm", zq::ui::DateTimeToXmlStr(QDateTime::currentDateTime()));
    // The count and sum start at zero to hold their place in the element order; Lopeta overwrites
    // them through the kept nodes.
    x.nbOfTxs = x.lisa(grpHdr, "NbOfTxs", QStringLiteral("0"));
    x.ctrlSum = x.lisa(grpHdr, "CtrlSum", summaTekst(m_summa));
    xmlNodePtr initgPty = x.lisa(grpHdr, "InitgPty");
    if (!m_pais.firKoguNimi.isEmpty())
        x.lisa(initgPty, "Nm", xmlTekst(m_pais.firKoguNimi, kMax140));
}

void TMakseKorrExpBase::LisaMakse(const TMakseKirje& makse) {
    if (!m_xml && !m_voog)
        return;
    if (makse.summa <= zq::Decimal(0, 2))
        throw EZQError(_("Makse summa peab olema suurem kui null (saaja '%1')").arg(makse.saajaNimi));

    // A payee paid through another holder's account: the bank sees the
    // holder, the explanation names the payee.
    QString saajaNimi = makse.saajaNimi;
    // With payee X, holder Y and the explanation "Arve 5", the bank sees Y and the explanation "X.
    // Arve 5". With equal names the explanation stays as it is.
    QString selgitus = makse.selgitus;
    if (!makse.kontoOmanikEri.isEmpty()) {
        saajaNimi = makse.kontoOmanikEri;
        if (makse.saajaNimi != makse.kontoOmanikEri)
            selgitus =
                selgitus.isEmpty() ? makse.saajaNimi : makse.saajaNimi + QStringLiteral(". ") + selgitus;
    }
    const QString saajaKonto = zq::util::RemoveWhitespace(makse.saajaKonto);
    if (m_xml) {
        lisaXmlMakse(makse, saajaNimi, selgitus, saajaKonto);
    } else {
        // The text layouts count the payment before its record is made, so a
        // refused record still counts: the caller gives the file up.
        ++m_maksedeArv;
        m_summa += makse.summa.rescaled(2);
        lisaTekstMakse(makse, saajaNimi, selgitus, saajaKonto);
        return;
    }
    // Reached only when lisaXmlMakse has returned, so a refused payment changes neither the count
    // nor the sum.
    ++m_maksedeArv;
    m_summa += makse.summa.rescaled(2);
}

// Checks the values, finds or makes the block of the date and then appends the payment. The schema
// fixes the order of elements, so a new one belongs at its own place in the sequence and not
// simply at the end.
void TMakseKorrExpBase::lisaXmlMakse(const TMakseKirje& makse, const QString& saajaNimi,
                                     const QString& selgitus, const QString& saajaKonto) {
    // Everything is checked before the tree changes, so a refused payment
    // leaves the file as it was.
    const QString valuuta = makse.valKood.trimmed().toUpper();
    if (!valuutaMuster().match(valuuta).hasMatch())
        throw EZQError(tingimusViga(_("valuuta"), makse.valKood));
    // Only an IBAN is put in capitals; a domestic number keeps its letters as given.
    const QString konto = makse.saajaKontoOnIban ? saajaKonto.toUpper() : saajaKonto;
    if (makse.saajaKontoOnIban && !ibanMuster().match(konto).hasMatch())
        throw EZQError(tingimusViga(_("saaja konto IBAN"), saajaKonto));
    // An IBAN that passed the pattern has at most 34 characters, so the length limit matters for
    // other account numbers.
    if (konto.isEmpty() || konto.size() > 34)
        throw EZQError(tingimusViga(_("saaja konto"), saajaKonto));
    const QString bic = makse.saajaPangaBic.trimmed().toUpper();
    if (!bic.isEmpty() && !bicMuster().match(bic).hasMatch())
        throw EZQError(tingimusViga(_("saaja panga BIC"), makse.saajaPangaBic));
    const QString pangaRiik = makse.saajaPangaRiik.trimmed().toUpper();
    const QString saajaRiik = makse.saajaRiik.trimmed().toUpper();
    const QString omaRiik = m_pais.pangaRiigiKood.trimmed().toUpper();
    for (const QString& riik : {pangaRiik, saajaRiik})
        if (!riik.isEmpty() && !riigiMuster().match(riik).hasMatch())
            throw EZQError(tingimusViga(_("riigikood"), riik));
    // The own bank's country is needed only with a balance code, where it names the reporting
    // authority; otherwise a missing or malformed one does not stop the payment.
    const QString bilanss = makse.maksebilansiKood.trimmed();
    if (!bilanss.isEmpty() && !riigiMuster().match(omaRiik).hasMatch())
        throw EZQError(tingimusViga(_("oma panga riigikood"), m_pais.pangaRiigiKood));

    Xml& x = *m_xml;
    // A payment without a value date is asked for the file's day.
    const QString kuupaev =
        zq::ui::DateToXmlStr(makse.vaartusPaev.isValid() ? makse.vaartusPaev : m_loomiseKp);
    // The last used block is tried first and then all of them. Payments for the days A, B and A
    // make two blocks, and the third payment joins the first block, so the input needs no sorting
    // by date.
    if (x.jooksev < 0 || x.plokid[size_t(x.jooksev)].kuupaev != kuupaev) {
        x.jooksev = -1;
        for (size_t i = 0; i < x.plokid.size(); ++i)
            if (x.plokid[i].kuupaev == kuupaev)
                x.jooksev = int(i);
    }
    // The same rounded amount goes into the payment and the block's sum, and LisaMakse rounds
    // alike for the file's total, so the control sums agree with the written amounts.
    const zq::Decimal summa = makse.summa.rescaled(2);
    if (x.jooksev >= 0) {
        Xml::Plokk& p = x.plokid[size_t(x.jooksev)];
        ++p.arv;
        p.summa += summa;
        Xml::seaTekst(p.nbOfTxs, QString::number(p.arv));
        Xml::seaTekst(p.ctrlSum, summaTekst(p.summa));
    } else {
        // Numbers the blocks from 1, which makes PmtInfId unique within the file.
        ++m_plokkideArv;
        Xml::Plokk p;
        p.kuupaev = kuupaev;
        p.arv = 1;
        p.summa = summa;
        p.node = x.lisa(x.initn, "PmtInf");
        x.lisa(p.node, "PmtInfId", QString::number(m_plokkideArv));
        x.lisa(p.node, "PmtMtd", QStringLiteral("TRF"));
        p.nbOfTxs = x.lisa(p.node, "NbOfTxs", QStringLiteral("1"));
        p.ctrlSum = x.lisa(p.node, "CtrlSum", summaTekst(summa));
        x.lisa(p.node, "ReqdExctnDt", kuupaev);
        xmlNodePtr dbtr = x.lisa(p.node, "Dbtr");
        if (!m_pais.firKoguNimi.isEmpty())
            x.lisa(dbtr, "Nm", xmlTekst(m_pais.firKoguNimi, kMax140));
        if (!m_pais.firRegNr.trimmed().isEmpty()) {
            xmlNodePtr othr = x.lisa(x.lisa(x.lisa(dbtr, "Id"), "OrgId"), "Othr");
            x.lisa(othr, "Id", xmlTekst(m_pais.firRegNr.trimmed(), kMax35));
            x.lisa(x.lisa(othr, "SchmeNm"), "Cd", QStringLiteral("COID"));
        }
        x.lisa(x.lisa(x.lisa(p.node, "DbtrAcct"), "Id"), "IBAN", m_pais.omaKonto);
        x.lisa(x.lisa(x.lisa(p.node, "DbtrAgt"), "FinInstnId"), "BIC", m_pais.omaBic);
        // The vector gets a copy, but its node pointers lead to the same elements in the tree, so
        // later payments can still extend the block.
        x.plokid.push_back(p);
        x.jooksev = int(x.plokid.size()) - 1;
    }

    xmlNodePtr tx = x.lisa(x.plokid[size_t(x.jooksev)].node, "CdtTrfTxInf");
    xmlNodePtr pmtId = x.lisa(tx, "PmtId");
    x.lisa(pmtId, "InstrId", QString::number(makse.vmDokNr));
    // The schema requires EndToEndId, so an empty one is replaced by a fixed word instead of being
    // left out.
    const QString e2e = xmlTekst(makse.endToEndId.trimmed(), kMax35);
    x.lisa(pmtId, "EndToEndId", e2e.isEmpty() ? QStringLiteral("NOTPROVIDED") : e2e);
    // An ordinary payment gets no PmtTpInf element at all.
    if (makse.makseTyyp == int(TMakseTyyp::Ekspress) || makse.makseTyyp == int(TMakseTyyp::Kiir))
        x.lisa(x.lisa(x.lisa(tx, "PmtTpInf"), "LclInstrm"), "Prtry",
               makse.makseTyyp == int(TMakseTyyp::Ekspress) ? QStringLiteral("EXPR")
                                                            : QStringLiteral("HIGH"));
    xmlNodePtr amt = x.lisa(tx, "Amt");
    xmlNodePtr instd = x.lisa(amt, "InstdAmt", summaTekst(summa));
    // The temporary UTF-8 bytes live until the end of this statement, and libxml2 copies the value
    // during the call.
    xmlNewProp(instd, BAD_CAST "Ccy", BAD_CAST valuuta.toUtf8().constData());
    if (makse.kuludeKandja == int(TKuludeKandja::Maksja))
        x.lisa(tx, "ChrgBr", QStringLiteral("DEBT"));
    else if (makse.kuludeKandja == int(TKuludeKandja::Saaja))
        x.lisa(tx, "ChrgBr", QStringLiteral("CRED"));

    const QString pangaNimi = xmlTekst(makse.saajaPangaNimi.trimmed(), kMax140);
    const QString pangaAadress = xmlTekst(makse.saajaPangaAadress.trimmed(), kMax70);
    // The payee's bank is written when at least one of its details is known, so no empty CdtrAgt
    // appears.
    if (!pangaNimi.isEmpty() || !bic.isEmpty() || !pangaAadress.isEmpty() || !pangaRiik.isEmpty()) {
        xmlNodePtr fin = x.lisa(x.lisa(tx, "CdtrAgt"), "FinInstnId");
        if (!bic.isEmpty())
            x.lisa(fin, "BIC", bic);
        if (!pangaNimi.isEmpty())
            x.lisa(fin, "Nm", pangaNimi);
        if (!pangaAadress.isEmpty() || !pangaRiik.isEmpty()) {
            xmlNodePtr adr = x.lisa(fin, "PstlAdr");
            if (!pangaRiik.isEmpty())
                x.lisa(adr, "Ctry", pangaRiik);
            if (!pangaAadress.isEmpty())
                x.lisa(adr, "AdrLine", pangaAadress);
        }
    }

    const QString nimi = xmlTekst(saajaNimi.trimmed(), kMax140);
    const QString aadress = xmlTekst(makse.saajaAadress.trimmed(), kMax70);
    const QString kood = xmlTekst(makse.saajaRegNrIKood.trimmed(), kMax35);
    if (!nimi.isEmpty() || !aadress.isEmpty() || !saajaRiik.isEmpty() || !kood.isEmpty()) {
        xmlNodePtr cdtr = x.lisa(tx, "Cdtr");
        if (!nimi.isEmpty())
            x.lisa(cdtr, "Nm", nimi);
        if (!aadress.isEmpty() || !saajaRiik.isEmpty()) {
            xmlNodePtr adr = x.lisa(cdtr, "PstlAdr");
            if (!saajaRiik.isEmpty())
                x.lisa(adr, "Ctry", saajaRiik);
            if (!aadress.isEmpty())
                x.lisa(adr, "AdrLine", aadress);
        }
        if (!kood.isEmpty()) {
            xmlNodePtr id = x.lisa(cdtr, "Id");
            // A person's code goes under PrvtId without a scheme name, a company's under OrgId
            // with the scheme COID.
            if (makse.saajaOnIsik) {
                x.lisa(x.lisa(x.lisa(id, "PrvtId"), "Othr"), "Id", kood);
            } else {
                xmlNodePtr othr = x.lisa(x.lisa(id, "OrgId"), "Othr");
                x.lisa(othr, "Id", kood);
                x.lisa(x.lisa(othr, "SchmeNm"), "Cd", QStringLiteral("COID"));
            }
        }
    }

    xmlNodePtr kontoId = x.lisa(x.lisa(tx, "CdtrAcct"), "Id");
    if (makse.saajaKontoOnIban) {
        x.lisa(kontoId, "IBAN", konto);
    } else {
        xmlNodePtr othr = x.lisa(kontoId, "Othr");
        // No length limit is passed because the account was already held to 34 characters above.
        x.lisa(othr, "Id", xmlTekst(konto));
        x.lisa(x.lisa(othr, "SchmeNm"), "Cd", QStringLiteral("BBAN"));
    }

    if (!bilanss.isEmpty()) {
        xmlNodePtr rpt = x.lisa(tx, "RgltryRptg");
        x.lisa(x.lisa(rpt, "Authrty"), "Ctry", omaRiik);
        xmlNodePtr dtls = x.lisa(rpt, "Dtls");
        if (!pangaRiik.isEmpty())
            x.lisa(dtls, "Ctry", pangaRiik);
        x.lisa(dtls, "Cd", xmlTekst(bilanss, 10));
    }

    xmlNodePtr rmt = x.lisa(tx, "RmtInf");
    // A payee name that LisaMakse put in front counts towards the 140 characters, so a long
    // explanation loses its end and the name stays.
    const QString ustrd = xmlTekst(selgitus, kMax140);
    if (!ustrd.isEmpty())
        x.lisa(rmt, "Ustrd", ustrd);
    const QString viide = xmlTekst(makse.viitenumber.trimmed(), kMax35);
    if (!viide.isEmpty()) {
        xmlNodePtr ref = x.lisa(x.lisa(rmt, "Strd"), "CdtrRefInf");
        x.lisa(x.lisa(x.lisa(ref, "Tp"), "CdOrPrtry"), "Cd", QStringLiteral("SCOR"));
        x.lisa(ref, "Ref", viide);
    }
}

// The text layouts have no totals to fill, so for them only the flag changes. The flag does not
// stop LisaMakse from adding more payments.
void TMakseKorrExpBase::Lopeta() {
    if (m_xml && m_xml->doc) {
        Xml::seaTekst(m_xml->nbOfTxs, QString::number(m_maksedeArv));
        Xml::seaTekst(m_xml->ctrlSum, summaTekst(m_summa));
    }
    m_lopetatud = true;
}

QByteArray TMakseKorrExpBase::sisu() {
    if (!m_xml && !m_voog)
        return {};
    // The totals are written at every save, so a payment added after an
    // early Lopeta is never missing from them.
    Lopeta();
    if (m_voog)
        return *m_voog;
    // libxml2 allocates this buffer; its bytes are copied into the QByteArray before xmlFree
    // releases it. The format argument 0 adds no indentation.
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_xml->doc, &buffer, &size, "UTF-8", 0);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return bytes;
}

// Also returns true when the file was given up and nothing was written, so a caller that needs to
// tell the difference asks onTyhistatud.
bool TMakseKorrExpBase::SalvestaFaili(const QString& failiNimi) {
    if (!m_xml && !m_voog)
        return true;
    const QByteArray bytes = sisu();
    zq::util::writeFileAtomically(failiNimi, bytes);
    return true;
}

bool TMakseKorrExpBase::SalvestaVoogu(QIODevice& voog) {
    if (!m_xml && !m_voog)
        return true;
    const QByteArray bytes = sisu();
    // The device must already be open for writing. A short write counts as a failure too, not only
    // an error result.
    if (voog.write(bytes) != bytes.size())
        throw EZQError(_("Maksefaili ei saa kirjutada: %1").arg(voog.errorString()));
    return true;
}

// The counts, the sum and the identifier keep their values; only the content goes.
void TMakseKorrExpBase::Tyhista() {
    Vabasta();
}

bool TMakseKorrExpBase::onTyhistatud() const {
    // Without m_alustatud, a writer that has not started yet would look like one given up, since
    // both buffers are empty then too.
    return m_alustatud && !m_xml && !m_voog;
}

void TMakseKorrExpBase::Vabasta() {
    m_xml.reset();
    m_voog.reset();
}

// --- the programs' writer -----------------------------------------------------

TMakseKorrExp::TMakseKorrExp(zq::maindata::TdmBaasMainData& mainData, const TMakseFailiPais& pais)
    : TMakseKorrExpBase(pais, AlustaHiljem{})
    , m_dm(mainData) {
    // By now m_dm is set and the virtual calls reach this class's naming methods. Overrides in a
    // class derived from this one are not reached from here, as that part is not yet constructed.
    Alusta();
}

void TMakseKorrExp::MaaraFailiNimi() {
    QString id;
    KoostaFailiNimi(pais().formaat, pais().omaPangaKood, pais().valismaksed, loomiseKuupaev(),
                    zq::util::RemoveWhitespace(pais().omaKonto), m_failiNimi, id);
    setMakseFailiId(id);
}

QString TMakseKorrExp::GetKaust() {
    QString kaust;
    m_dm.GetFirmaDokPath(QStringLiteral("Maksekorr"), 1, kaust, {}, true, true);
    return kaust;
}

QString TMakseKorrExp::GetFailiPrefiks() {
    return pais().firKood.trimmed();
}

// Gives both the file name and the message identifier, so the two share the day and the counter.
// The identifier leaves out the company, the bank and the foreign-payment suffix.
void TMakseKorrExp::KoostaFailiNimi(int formaat, int omaPangaKood, bool valismaksed, const QDate& kuupaev,
                                    const QString& omaKonto, QString& failiNimi, QString& makseFailiId) {
    const QString kaust = GetKaust();
    const int positsioon = PangaKoodIndeks(omaPangaKood);
    const QString baas =
        zq::util::AppendWithSeparator(GetFailiPrefiks(), pangaVoti(positsioon), QStringLiteral("-"));
    const QString sufiks = valismaksed ? QStringLiteral("-v") : QString();
    const QString laiend =
        formaat == int(TMakseFormaat::ISO_XML) ? QStringLiteral(".xml") : QStringLiteral(".txt");
    const QString kuupaevOsa = QLatin1Char('-') + kuupaev.toString(QStringLiteral("yyyyMMdd"));
    QString konto = omaKonto;
    // This bank takes names of at most 40 characters, a three-digit counter
    // included: the account gives up its first characters.
    if (positsioon == 4) {
        // The 5 covers the dash before the account and a counter such as "-001". With a base of 10
        // characters, a date part of 9, no suffix and ".xml", the room is 40 - 28 = 12, so the
        // last 12 characters of the account stay.
        const int ruum = 40 - int(baas.size() + kuupaevOsa.size() + sufiks.size() + laiend.size() + 5);
        if (konto.size() > ruum)
            konto = konto.right(qMax(0, ruum));
    }
    const QString nimi =
        zq::util::AppendWithSeparator(baas, konto + kuupaevOsa, QStringLiteral("-")) + sufiks;
    QString lopp;
    if (!kaust.isEmpty()) {
        // Takes the first free number from 1 up. The file itself is not created here, only at
        // saving.
        for (int n = 1;; ++n) {
            failiNimi =
                QDir(kaust).filePath(nimi + QStringLiteral("-%1").arg(n, 3, 10, QLatin1Char('0')) + laiend);
            if (!QFileInfo::exists(failiNimi)) {
                // The identifier carries the number without leading zeros: "-001" in the file name
                // is "-1" here.
                lopp = QStringLiteral("-%1").arg(n);
                break;
            }
        }
    } else {
        // Without a folder no existing files can be looked up, so the time of day replaces the
        // counter and the name has no path.
        lopp = QLatin1Char('-') + QTime::currentTime().toString(QStringLiteral("HHmmss"));
        failiNimi = nimi + lopp + laiend;
    }
    // The identifier is the message id of the file, which the schema holds
    // to 35 characters: a long account gives up its first characters here
    // too, so the day and the counter always stay.
    const int idRuum = 35 - int(kuupaevOsa.size() + lopp.size());
    // With a one-digit counter the account has 35 - 9 - 2 = 24 characters of room, so one of 20
    // stays whole. With the time of day the room is 35 - 9 - 7 = 19, and the same account loses
    // its first character.
    makseFailiId = (konto.size() > idRuum ? konto.right(qMax(0, idRuum)) : konto) + kuupaevOsa + lopp;
}

} // namespace zq::payments
