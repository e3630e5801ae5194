#include "ledger/arireg/ariregsoap.h"

#include "core/util/error.h"
#include "core/util/xml_loader.h"

#include <libxml/tree.h>

#include <memory>

namespace zq::arireg {

using zq::util::EZQError;
using zq::util::XmlElement;

namespace {

const char* const kSoapNs = "http://schemas.xmlsoap.org/soap/envelope/";

const xmlChar* X(const QByteArray& text) {
    return reinterpret_cast<const xmlChar*>(text.constData());
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// An unqualified child (xmlNewChild would give it the parent's namespace).
xmlNode* addElement(xmlNode* parent, const char* name) {
    return xmlAddChild(parent, xmlNewDocNode(parent->doc, nullptr, X(name), nullptr));
}

// An unqualified child with its text escaped by libxml2.
void addChild(xmlNode* parent, const char* name, const QString& text) {
    xmlNodeAddContent(addElement(parent, name), X(text.toUtf8()));
}

QString childText(const XmlElement& e, const char* name) {
    const XmlElement c = e.firstChildElement(QLatin1String(name));
    return c ? c.text() : QString();
}

TRekvisiididEttevote readEttevote(const XmlElement& item) {
    TRekvisiididEttevote e;
    e.nimi = childText(item, "nimi");
    e.ariregistri_kood = childText(item, "ariregistri_kood");
    e.kmkr_nr = childText(item, "kmkr_nr");
    e.ettevotja_staatus = childText(item, "ettevotja_staatus");
    e.ettevotja_staatus_tekstina = childText(item, "ettevotja_staatus_tekstina");
    const XmlElement a = item.firstChildElement(QStringLiteral("ettevotja_aadress"));
    // A nil address (xsi:nil, no children) counts as none.
    if (a && a.hasChildElements()) {
        e.hasAadress = true;
        e.asukoht_ettevotja_aadressis = childText(a, "asukoht_ettevotja_aadressis");
        e.asukoha_ehak_kood = childText(a, "asukoha_ehak_kood");
        e.asukoha_ehak_tekstina = childText(a, "asukoha_ehak_tekstina");
        e.indeks_ettevotja_aadressis = childText(a, "indeks_ettevotja_aadressis");
        e.ads_adr_id = childText(a, "ads_adr_id");
        e.ads_normaliseeritud_taisaadress = childText(a, "ads_normaliseeritud_taisaadress");
    }
    return e;
}

XmlElement soapBody(const zq::util::XmlDocument& doc) {
    const XmlElement root = doc.root();
    if (!root || root.localName() != QLatin1String("Envelope"))
        return {};
    return root.firstChildElement(QStringLiteral("Body"));
}

QString faultText(const XmlElement& fault) {
    QString text = childText(fault, "faultstring").trimmed();
    if (text.isEmpty())
        text = childText(fault, "faultcode").trimmed();
    return text.isEmpty() ? QStringLiteral("SOAP fault") : text;
}

} // namespace

QByteArray BuildEttevotjaRekvisiididRequest(const TAriregNamespaces& ns,
                                            const TEttevotjaRekvisiididParing& p) {
    std::unique_ptr<xmlDoc, DocFree> doc(xmlNewDoc(X("1.0")));
    xmlNode* envelope = xmlNewDocNode(doc.get(), nullptr, X("Envelope"), nullptr);
    xmlDocSetRootElement(doc.get(), envelope);
    xmlSetNs(envelope, xmlNewNs(envelope, X(kSoapNs), X("SOAP-ENV")));
    xmlNs* prod = xmlNewNs(envelope, X(ns.producer.toUtf8()), X("prod"));
    if (!ns.xroad.isEmpty())
        xmlNewNs(envelope, X(ns.xroad.toUtf8()), X("xrd"));
    xmlNode* body = xmlNewChild(envelope, envelope->ns, X("Body"), nullptr);
    xmlNode* op = xmlNewChild(body, prod, X("ettevotjaRekvisiidid_v1"), nullptr);
    xmlNode* keha = addElement(op, "keha");
    addChild(keha, "ariregister_kasutajanimi", p.kasutajanimi);
    addChild(keha, "ariregister_parool", p.parool);
    if (p.nimi)
        addChild(keha, "nimi", *p.nimi);
    if (p.ariregistriKood)
        addChild(keha, "ariregistri_kood", QString::number(*p.ariregistriKood));
    if (p.ettevotjateArvValjundis)
        addChild(keha, "ettevotjate_arv_valjundis", QString::number(*p.ettevotjateArvValjundis));
    if (p.otsidaKehtetudNimed)
        addChild(keha, "otsida_kehtetud_nimed",
                 *p.otsidaKehtetudNimed ? QStringLiteral("true") : QStringLiteral("false"));
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    QByteArray bytes(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    return bytes;
}

TEttevotjaRekvisiididVastus ReadEttevotjaRekvisiididReply(const QByteArray& reply) {
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(reply);
    const XmlElement body = soapBody(doc);
    if (!body)
        throw EZQError(QStringLiteral("Äriregistri vastus ei ole SOAP-ümbrik"));
    if (const XmlElement fault = body.firstChildElement(QStringLiteral("Fault")))
        throw EZQError(faultText(fault));
    const XmlElement response = body.firstChildElement(QStringLiteral("ettevotjaRekvisiidid_v1Response"));
    if (!response)
        throw EZQError(QStringLiteral("Äriregistri vastuses puudub ettevotjaRekvisiidid_v1Response"));
    TEttevotjaRekvisiididVastus vastus;
    const XmlElement keha = response.firstChildElement(QStringLiteral("keha"));
    if (!keha)
        return vastus;
    vastus.hasKeha = true;
    // The count is a whole number; one the client cannot read finds nothing.
    bool ok = false;
    const qint64 count = childText(keha, "leitud_ettevotjate_arv").trimmed().toLongLong(&ok);
    vastus.leitudEttevotjateArv = ok ? count : 0;
    if (vastus.leitudEttevotjateArv > 0)
        if (const XmlElement list = keha.firstChildElement(QStringLiteral("ettevotjad")))
            for (const XmlElement& item : list.childElements(QStringLiteral("item")))
                vastus.ettevotjad.append(readEttevote(item));
    return vastus;
}

QString SoapFaultText(const QByteArray& reply) {
    try {
        const zq::util::XmlDocument doc = zq::util::loadXmlDocument(reply);
        const XmlElement body = soapBody(doc);
        if (const XmlElement fault = body ? body.firstChildElement(QStringLiteral("Fault")) : XmlElement())
            return faultText(fault);
    } catch (const zq::util::EXmlLoadError&) {
    }
    return {};
}

} // namespace zq::arireg
