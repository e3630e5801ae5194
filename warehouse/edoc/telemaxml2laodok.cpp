/*
 * Turns a received e-document into a new stock document. Convert parses the XML, finds the stock
 * transaction kind for its type, starts the document through the target and then fills the head
 * before the rows, because the partner and the preferences found for the head are kept in the
 * Context. References to earlier documents go through one scan, findAlus, which takes its rules
 * from viiteReegel and looks the documents up by kind and number. Findings such as an unknown
 * partner are collected as errors while the reading goes on; failures that stop it are thrown.
 */
#include "warehouse/edoc/telemaxml2laodok.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "warehouse/edoc/telemaxml2laodok_context.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

namespace zq::edoc {

namespace {

// A rule of the reference scan: the referenced type's exact text matched,
// and whether a match ends the scan. Lines of a receiving advice do not
// follow a reference to an order; its head does.
struct ViiteReegel {
    // Says the reference may serve as the basis; otherwise the scan passes over it without an
    // error.
    bool matches = false;
    // Set for the preferred type. A match without it may still be replaced by a later reference.
    bool stop = false;
};

// The preferred basis of each type ends the scan and a weaker one lets it go on. For an invoice
// with the references order, recadv, order, the first order is taken, the recadv replaces it if it
// is found, and the last order is not looked at. The comparison is case-sensitive.
ViiteReegel viiteReegel(EDokTyyp t, const QString& type, bool lineLevel) {
    auto is = [&](const char* text) { return type == QLatin1String(text); };
    switch (t) {
    case EDokTyyp::Invoice:
        if (is("recadv") || is("retann"))
            return {true, true};
        if (is("order"))
            return {true, false};
        break;
    case EDokTyyp::Desadv:
        if (is("order"))
            return {true, true};
        break;
    case EDokTyyp::Recadv:
        if (is("desadv"))
            return {true, true};
        if (is("order") && !lineLevel)
            return {true, false};
        break;
    case EDokTyyp::Retann:
        if (is("desadv"))
            return {true, true};
        if (is("invoice"))
            return {true, false};
        break;
    default:
        break;
    }
    return {};
}

} // namespace

// The document is seen from our side: the partner's invoice is a purchase for us and the partner's
// order a sale. Credit matters only for invoices and orders, and types that cannot be received
// give 0.
int TTelemaXML2LaoDok::TellOptOf(EDokTyyp t, bool kreedit) {
    switch (t) {
    case EDokTyyp::Invoice:
        return kreedit ? int(TellOpt::OKreeditArveStl) : int(TellOpt::OstuTellTarneArve);
    case EDokTyyp::Order:
        return kreedit ? int(TellOpt::MTellTagastus) : int(TellOpt::MyygiTellimus);
    case EDokTyyp::Desadv:
        return int(TellOpt::OstuTellTarneStl);
    case EDokTyyp::Recadv:
        return int(TellOpt::MStlVastuvKinnitus);
    case EDokTyyp::Retann:
        return int(TellOpt::MTagastusTeade);
    default:
        return 0;
    }
}

// Gives the kind of our own document that a reference points to, or 0 when the pair has no
// meaning. For example, a received invoice that names an order refers to our purchase order.
int TTelemaXML2LaoDok::AlusTellOptOf(EDokTyyp alus, EDokTyyp t, bool kreedit, bool teineValik) {
    using E = EDokTyyp;
    // Only this pair has a second choice, so it has to be handled before the test of teineValik
    // below, which returns 0 for all other pairs.
    if (t == E::Retann && alus == E::Invoice)
        return teineValik ? int(TellOpt::MStlVvKinnitArve) : int(TellOpt::MyygiTellTarneArve);
    if (teineValik)
        return 0;
    if (t == E::Invoice && !kreedit && alus == E::Recadv)
        return int(TellOpt::OStlVastuvKinnitus);
    if (t == E::Invoice && alus == E::Order)
        return int(TellOpt::OstuTellimus);
    if (t == E::Invoice && kreedit && alus == E::Retann)
        return int(TellOpt::OTagastusTeade);
    if (t == E::Desadv && alus == E::Order)
        return int(TellOpt::OstuTellimus);
    if ((t == E::Recadv || t == E::Retann) && alus == E::Desadv)
        return int(TellOpt::MyygiTellTarneStl);
    if (t == E::Recadv && alus == E::Order)
        return int(TellOpt::MyygiTellimus);
    return 0;
}

// The lookup is not made for a kind of 0, and the two codes are then left as they were.
bool TTelemaXML2LaoDok::AlusDokTyypToTehLiik(EDokTyyp alus, EDokTyyp t, bool kreedit, bool teineValik,
                                             QString& dokTyypKood, QString& tehLiikKood) {
    const int tellOpt = AlusTellOptOf(alus, t, kreedit, teineValik);
    return tellOpt != 0 && m_otsija.OtsiTellTehLiik(tellOpt, dokTyypKood, tehLiikKood);
}

// Throws when the type has no transaction kind, since no document can be started without one. The
// sub-type is named in the message only for a credit document.
QString TTelemaXML2LaoDok::EDokTyypToTehLiik(const TEDokSisend& s) {
    QString dokTyyp;
    QString tehLiik;
    if (!m_otsija.OtsiTellTehLiik(TellOptOf(s.type, s.kreedit), dokTyyp, tehLiik))
        throw zq::util::EZQError(QStringLiteral("Dokumenditüüp ") + s.typeText +
                                 (s.kreedit ? u' ' + s.subType : QString()) +
                                 QStringLiteral(": ei leidnud lao tehinguliigi vastet"));
    return tehLiik;
}

// Wraps the engine in a target and passes on to the overload below, so both ways of converting
// share one course. The wrapper lives only as long as this call and keeps a reference to the
// engine.
bool TTelemaXML2LaoDok::Convert(const QByteArray& xml, QStringList* errors,
                                zq::stockdocs::TdmLDokDesktop& engine, QStringList* warnings,
                                std::vector<TEDokManus>* manused) {
    // The engine's own datasets and its new document.
    class TEngineSiht : public TLaoDokSiht {
    public:
        explicit TEngineSiht(zq::stockdocs::TdmLDokDesktop& engine)
            : TLaoDokSiht(engine.quLDokHead(), engine.quLDokRead(), &engine.quLDokKM())
            , m_engine(engine) {}
        void newDok(const QString& tehLiik) const override { m_engine.NewDok(tehLiik, QString()); }

    private:
        zq::stockdocs::TdmLDokDesktop& m_engine;
    } siht(engine);
    return Convert(xml, errors, siht, warnings, manused);
}

// Returns false when the error list is not empty at the end, so the caller should pass an empty
// one: an older entry would also give false. Without a list the result is true whenever nothing is
// thrown. An exception is both added to the list and thrown on.
bool TTelemaXML2LaoDok::Convert(const QByteArray& xml, QStringList* errors, const TLaoDokSiht& siht,
                                QStringList* warnings, std::vector<TEDokManus>* manused) {
    try {
        const TEDokSisend s = ParseEDokSisend(xml);
        const QString tehLiik = EDokTyypToTehLiik(s);
        // Parsing and the search for the kind come first, so an unreadable file or an unknown type
        // throws before a new document is started.
        siht.newDok(tehLiik);
        Context c{siht, s, errors, warnings};
        readHead(s, c);
        readRows(s, c);
        // Attachments are handed over only after the head and the rows have been read without an
        // exception.
        if (manused)
            *manused = s.manused;
    } catch (const zq::util::EZQError& e) {
        if (errors)
            errors->append(e.message());
        throw;
    } catch (const std::exception& e) {
        if (errors)
            errors->append(QString::fromUtf8(e.what()));
        throw;
    }
    return !errors || errors->isEmpty();
}

// The partner is found first, as its id is needed to search for the delivery place. An unknown
// partner is reported but does not stop the reading, so one run can list several errors.
void TTelemaXML2LaoDok::readHead(const TEDokSisend& s, Context& c) {
    if (!s.dateIssued.isNull())
        c.setHead("DOK_KUUP_2", s.dateIssued);

    QString description;
    TdmEDocImpOtsija::PartnerFlags flags;
    c.partId = FindPartner(s.partner, s.type, flags, description);
    if (c.partId == 0)
        c.error(QStringLiteral("partnerit ei leitud (") + description + u')');
    c.hindEelista = flags.hindEelista > 0;
    c.hindKontrolli = flags.hindKontrolli > 0;
    c.nimiEelista = flags.artNimiEelista > 0;

    int kohtId = 0;
    int omaLaduId = 0;
    if (s.hasDelivery && IsOmaTarnePool(s.delivery, s.buyer)) {
        // When the partner sells, the goods come to one of our warehouses; otherwise the delivery
        // place is the partner's. Only a partner's place that is not found is reported, while an
        // unknown warehouse just leaves the field unset.
        if (PartnerMyyb(s.type)) {
            omaLaduId = FindOmaLadu(s.delivery);
        } else {
            QString kohtDescription;
            kohtId = FindPartneriKoht(s.delivery, c.partId, s.type, kohtDescription);
            if (kohtId == 0)
                c.error(QStringLiteral("partneri tegevuskohta ei leitud (") + kohtDescription + u')');
        }
    }
    if (c.partId > 0)
        c.setHead("PART_ID", c.partId);
    if (kohtId > 0)
        c.setHead("PART_KOHT_ID", kohtId);
    // A credit invoice has the warehouse in LAHTE_LADU instead, as its goods move the other way.
    if (omaLaduId > 0)
        c.setHead(s.type == EDokTyyp::Invoice && s.kreedit ? "LAHTE_LADU" : "SIHT_LADU", omaLaduId);

    ReadDocumentInfo(s, c);
    if (!s.valuuta.isEmpty())
        c.setHead("VAL_KOOD", s.valuuta);
}

// Sets only the values that the document carries; for a missing one the head field is left as it
// is.
void TTelemaXML2LaoDok::ReadDocumentInfo(const TEDokSisend& s, Context& c) {
    if (!s.documentName.isEmpty())
        c.setHead("DOK_TEG_NIMI", s.documentName);
    if (!s.documentNum.isEmpty())
        c.setHead("DOK_TEG_NR", s.documentNum);
    if (!s.dokKuup.isNull())
        c.setHead("DOK_KUUP", s.dokKuup);
    if (!s.tarnetahtaeg.isNull())
        c.setHead("TARNETAHTAEG", s.tarnetahtaeg);
    if (!s.maksetahtaeg.isNull())
        c.setHead("MAKSETAHTAEG", s.maksetahtaeg);
    if (!s.viitenumber.isEmpty())
        c.setHead("VIITENUMBER", s.viitenumber);

    // This is the head-level scan, so no line label is needed. When nothing is found, headId is
    // not above 0 and the basis fields stay unset.
    const Alus alus = findAlus(s.viited, s, false, QString(), c.errors);
    if (alus.headId > 0) {
        c.setHead("ALUSDOK_ID", alus.headId);
        c.setHead("ALUSDOK_KLASS", 2);
        if (alus.tehingId > 0)
            c.setHead("TEHING_ID", alus.tehingId);
        c.alusDescription = alus.description;
    }
}

// Tries the first choice of kind and then the second, and returns the first document found, or 0.
// In practice the second round matters only for a return announcement that names an invoice, where
// two kinds of our invoices are possible.
int TTelemaXML2LaoDok::resolveAlus(const TEDokViide& viide, const TEDokSisend& s, int* tehingId) {
    const EDokTyyp alus = EDokTyypFromText(viide.type);
    for (const bool teine : {false, true}) {
        QString dokTyyp;
        QString tehLiik;
        if (!AlusDokTyypToTehLiik(alus, s.type, s.kreedit, teine, dokTyyp, tehLiik))
            continue;
        if (const int id = m_otsija.OtsiHeadID(tehLiik, viide.number, tehingId); id > 0)
            return id;
    }
    return 0;
}

// The last matching reference that is found wins, unless a rule ends the scan earlier. An unfound
// one keeps the earlier result but is still reported; with label 3 at line level the message
// begins "#3 ". Passing null for errors makes the search silent.
TTelemaXML2LaoDok::Alus TTelemaXML2LaoDok::findAlus(const std::vector<TEDokViide>& viited,
                                                    const TEDokSisend& s, bool lineLevel,
                                                    const QString& label, QStringList* errors) {
    Alus found;
    for (const TEDokViide& viide : viited) {
        const ViiteReegel rule = viiteReegel(s.type, viide.type, lineLevel);
        if (!rule.matches)
            continue;
        int tehingId = 0;
        if (const int id = resolveAlus(viide, s, &tehingId); id > 0) {
            found = {id, tehingId, viide.type + u' ' + viide.number};
        } else if (errors) {
            errors->append((lineLevel ? u'#' + label + u' ' : QString()) +
                           QStringLiteral("alus dok ei leitud: ") + viide.type + u' ' + viide.number);
        }
        // The scan ends here even if the preferred document was not found, so later references are
        // not tried in its place.
        if (rule.stop)
            break;
    }
    return found;
}

} // namespace zq::edoc
