// The save step of the VAT return: the choice of parts, the file name and
// the tax board's "vatDeclaration" XML (UTF-8, no namespace, no attributes,
// numbers with "." whatever the locale).
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/kmdinf.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/xml_values.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace zq::tax {

using zq::util::_;

namespace {

// The forms of the return by their first period, each with its rate lines
// in the order of the tax board's schema: the 20 % and 9 % lines (and the
// self-supply lines between them) of the earlier returns, the 5 % line from
// 08.2022, the version "KMD4" with the 22 % line from 01.2024, "KMD5" with
// the 13 % line from 01.2025 and "KMD6" with the 24 % line from 07.2025.
const std::vector<KmdVorm>& vormid() {
    // Rows must stay in ascending order of first period, because kmdVorm keeps the last row that
    // fits. The first row has an invalid date and fits every period, so a search always finds a
    // form. The names serve both as XML element names and as the ROW_SYMBOL values looked up in
    // the main part, so a changed spelling loses the value without an error.
    static const std::vector<KmdVorm> table{
        {QDate(),
         "",
         {"transactions20", "selfSupply20", "transactions9", "selfSupply9", "transactionsZeroVat"}},
        {QDate(2022, 8, 1),
         "",
         {"transactions20", "selfSupply20", "transactions9", "selfSupply9", "transactions5",
          "transactionsZeroVat"}},
        {QDate(2024, 1, 1),
         "KMD4",
         {"transactions22", "transactions20", "selfSupply20", "transactions9", "selfSupply9", "transactions5",
          "transactionsZeroVat"}},
        {QDate(2025, 1, 1),
         "KMD5",
         {"transactions22", "transactions20", "selfSupply20", "transactions9", "selfSupply9", "transactions5",
          "transactions13", "transactionsZeroVat"}},
        {QDate(2025, 7, 1),
         "KMD6",
         {"transactions24", "transactions22", "transactions20", "selfSupply20", "transactions9",
          "selfSupply9", "transactions5", "transactions13", "transactionsZeroVat"}},
    };
    return table;
}

// The value elements after the rate lines, in the order of the file.
const char* const kBodyValues[] = {"euSupplyInclGoodsAndServicesZeroVat",
                                   "euSupplyGoodsZeroVat",
                                   "exportZeroVat",
                                   "salePassengersWithReturnVat",
                                   "inputVatTotal",
                                   "importVat",
                                   "fixedAssetsVat",
                                   "carsVat",
                                   "numberOfCars",
                                   "carsPartialVat",
                                   "numberOfCarsPartial",
                                   "euAcquisitionsGoodsAndServicesTotal",
                                   "euAcquisitionsGoods",
                                   "acquisitionOtherGoodsAndServicesTotal",
                                   "acquisitionImmovablesAndScrapMetalAndGold",
                                   "supplyExemptFromTax",
                                   "supplySpecialArrangements",
                                   "adjustmentsPlus",
                                   "adjustmentsMinus"};

QString amount(const zq::Decimal& value) {
    return zq::ui::DecimalToXmlStr(value, 2, false);
}

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes the parts of the document into a writer owned by the caller, which must outlive this
// object. Each method closes the elements it opens, so the caller alone decides the nesting, and
// calls must come in the order of the file because nothing is buffered or sorted here.
class KmdXml {
public:
    explicit KmdXml(QXmlStreamWriter& w)
        : m_w(w) {}

    // Writes the first row whose symbol equals the name exactly and whose sum is present and not
    // zero, then stops, so an element appears at most once. With rows of 0 and 150 under one
    // symbol the 150 is written; if no row qualifies, the element is left out altogether.
    void WriteBodyValue(const char* name, const std::vector<KmdPohiRida>& rows, int places) {
        for (const KmdPohiRida& r : rows) {
            if (r.ROW_SYMBOL != QLatin1String(name) || !r.SUMMA || *r.SUMMA == 0.0)
                continue;
            m_w.writeTextElement(QLatin1String(name), zq::ui::FloatToXmlStr(*r.SUMMA, places, false));
            return;
        }
    }

    // The main part: the four flags, the rate lines of the period's form
    // and the other values.
    void WriteBody(const KmdVorm& vorm, const std::vector<KmdPohiRida>& rows, bool myygidOn, bool ostudOn) {
        m_w.writeStartElement(QStringLiteral("declarationBody"));
        // The flags are the negation of what the month holds: myygidOn true gives noSales "false".
        // They depend on the existing sales and purchases, not on which annexes the user ticked.
        m_w.writeTextElement(QStringLiteral("noSales"), flag(!myygidOn));
        m_w.writeTextElement(QStringLiteral("noPurchases"), flag(!ostudOn));
        m_w.writeTextElement(QStringLiteral("sumPerPartnerSales"), flag(false));
        m_w.writeTextElement(QStringLiteral("sumPerPartnerPurchases"), flag(false));
        // Only the rate lines of this form are looked up. A transactions24 row in a return for
        // 06.2025 is therefore not written, since the form that began in 01.2025 has no such line.
        for (const char* name : vorm.maaraRead)
            WriteBodyValue(name, rows, 2);
        for (const char* name : kBodyValues) {
            // Car counts are whole numbers and get no decimals, while the other values get two.
            // The names are C strings, so they need qstrcmp; == would compare pointers.
            const bool count =
                qstrcmp(name, "numberOfCars") == 0 || qstrcmp(name, "numberOfCarsPartial") == 0;
            WriteBodyValue(name, rows, count ? 0 : 2);
        }
        m_w.writeEndElement();
    }

    // One annex line for one rate. invoiceSum is the total of the whole invoice or credit-note
    // part and repeats on each line of it, while rateAmount is only the share at this rate.
    void WriteSaleLine(const KmdPartnerRida& partner, const KmdMyygiRida& r, const QString& rate,
                       const QString& comment, const zq::Decimal& rateAmount, const zq::Decimal& invoiceSum) {
        m_w.writeStartElement(QStringLiteral("saleLine"));
        m_w.writeTextElement(QStringLiteral("buyerRegCode"), partner.REGNR.value_or(QString()));
        m_w.writeTextElement(QStringLiteral("invoiceNumber"), r.DOK_TEG_NR);
        m_w.writeTextElement(QStringLiteral("invoiceDate"), zq::ui::DateToXmlStr(r.DOK_KUUP));
        m_w.writeTextElement(QStringLiteral("invoiceSum"), amount(invoiceSum));
        m_w.writeTextElement(QStringLiteral("taxRate"), rate);
        // A zero amount marks a line for special rows, which has a rate and a comment but no sum
        // for the period.
        if (!rateAmount.isZero())
            m_w.writeTextElement(QStringLiteral("sumForRateInPeriod"), amount(rateAmount));
        if (!comment.isEmpty())
            m_w.writeTextElement(QStringLiteral("comments"), comment);
        m_w.writeEndElement();
    }

    // The lines of one sales entry: its invoice part, then its credit-note
    // part, each with a line per rate that has an amount, then a line per
    // rate that has special rows, then one for special rows at other codes.
    void WriteSaleLines(const KmdPartnerRida& partner, const KmdMyygiRida& r,
                        const std::vector<QString>& rates) {
        // Code "03" goes on the lines with an amount; the lines for special rows carry "02"
        // instead, even when ERISUS_3 is also set.
        const QString comment = r.ERISUS_3 > 0 ? QStringLiteral("03") : QString();
        const QString special = QStringLiteral("02");
        const zq::Decimal none;
        // Example: ARVED_SUM 300 with 200 at 24 % and 100 at 9 %, one special row at 24 % and
        // KREEDIT_SUM 0. The first pass writes 24 with 200, 9 with 100, then 24 with comment "02"
        // and no rate sum, all three with invoiceSum 300. The second pass writes nothing because
        // its total is zero.
        for (const bool credit : {false, true}) {
            const zq::Decimal& sum = credit ? r.KREEDIT_SUM : r.ARVED_SUM;
            if (sum.isZero())
                continue;
            // The index ties r.maarad to rates, so both must come from the same Maarad list in the
            // same order, and rates must be at least as long. Reading the rates anew without
            // reading the sales lines again would break this.
            for (size_t i = 0; i < r.maarad.size(); ++i) {
                const zq::Decimal& atRate = credit ? r.maarad[i].kreedit : r.maarad[i].arved;
                if (!atRate.isZero())
                    WriteSaleLine(partner, r, rates[i], comment, atRate, sum);
            }
            for (size_t i = 0; i < r.maarad.size(); ++i)
                if (r.maarad[i].erisus > 0)
                    WriteSaleLine(partner, r, rates[i], special, none, sum);
            // These rows belong to no reportable rate, so the line has an empty taxRate.
            if (r.ERISUS_2_MUUD > 0)
                WriteSaleLine(partner, r, QString(), special, none, sum);
        }
    }

    // Unlike the sum on a sales line, vatInPeriod is written even when it is zero.
    void WritePurchaseLine(const KmdPartnerRida& partner, const KmdOstuRida& r, const QString& comment,
                           const zq::Decimal& vat, const zq::Decimal& total) {
        m_w.writeStartElement(QStringLiteral("purchaseLine"));
        m_w.writeTextElement(QStringLiteral("sellerRegCode"), partner.REGNR.value_or(QString()));
        m_w.writeTextElement(QStringLiteral("invoiceNumber"), r.DOK_TEG_NR);
        m_w.writeTextElement(QStringLiteral("invoiceDate"), zq::ui::DateToXmlStr(r.DOK_KUUP));
        m_w.writeTextElement(QStringLiteral("invoiceSumVat"), amount(total));
        m_w.writeTextElement(QStringLiteral("vatInPeriod"), amount(vat));
        if (!comment.isEmpty())
            m_w.writeTextElement(QStringLiteral("comments"), comment);
        m_w.writeEndElement();
    }

    void WritePurchaseLines(const KmdPartnerRida& partner, const KmdOstuRida& r) {
        // One comment code fits on a line and "11" wins: an entry with both ERISUS_1 and ERISUS_2
        // set gets "11". The same code goes on the invoice line and on the credit-note line.
        const QString comment = r.ERISUS_1 >= 1  ? QStringLiteral("11")
                                : r.ERISUS_2 > 0 ? QStringLiteral("12")
                                                 : QString();
        // An entry gives at most two lines, as the input VAT is not split by rate here; arvedKm
        // and kreeditKm supply one VAT figure for each part. The total with VAT decides whether a
        // part is written, not its VAT.
        if (!r.ARVED_KOKKU_KMGA.isZero())
            WritePurchaseLine(partner, r, comment, r.arvedKm(), r.ARVED_KOKKU_KMGA);
        if (!r.KREEDIT_KOKKU_KMGA.isZero())
            WritePurchaseLine(partner, r, comment, r.kreeditKm(), r.KREEDIT_KOKKU_KMGA);
    }

private:
    QXmlStreamWriter& m_w;
};

// Both annexes use this test, so a partner without a registry code is missing from the file even
// when the partner check let the save go on.
bool annexRow(const KmdPartnerRida& r) {
    return r.IsAnnexPartner() && r.onRegNr();
}

} // namespace

// Goes through the whole table without stopping, so the latest form not after the period wins:
// 01.06.2025 gives "KMD5" and 01.07.2025 gives "KMD6". An invalid period falls back to the first
// form. The reference points into a static table and stays valid for the life of the program.
const KmdVorm& kmdVorm(const QDate& periood) {
    const std::vector<KmdVorm>& table = vormid();
    const KmdVorm* found = &table.front();
    for (const KmdVorm& v : table)
        if (!v.alates.isValid() || v.alates <= periood)
            found = &v;
    return *found;
}

// The month is padded to two digits so that names sort by period. Company code "ABC", year 2025,
// month 7 and all parts give "KMD-ABC-2025-07_D_A_B.xml". The flags come here as A then B, but
// SalvestaFaili and BuildXml take B before A; all are bool, so the compiler does not notice a
// swap.
QString TdmKmdInf::pakutudNimi(bool pohiOsa, bool osaA, bool osaB) const {
    QString name = QStringLiteral("KMD-") + m_dm.GetFirKood().trimmed() + u'-' + QString::number(AruAasta) +
                   u'-' + QStringLiteral("%1").arg(AruKuu, 2, 10, QLatin1Char('0'));
    if (pohiOsa)
        name += QStringLiteral("_D");
    if (osaA)
        name += QStringLiteral("_A");
    if (osaB)
        name += QStringLiteral("_B");
    return name + QStringLiteral(".xml");
}

bool TdmKmdInf::SalvestaFaili(const QString& failiNimi, bool pohiOsa, bool osaB, bool osaA) {
    // The partner check runs before any dialog, so a refused check ends the save without further
    // questions.
    if (!KontrolliPartnerid())
        return false;
    const bool myygidOn = myygidOlemas();
    const bool ostudOn = ostudOlemas();
    // The order of the ticks must match the items shown below and the indexes read back after the
    // dialog: main part, A, B. Without dialogs the values passed in stand.
    std::vector<bool> ticks{pohiOsa, osaA, osaB};
    if (m_dialogs) {
        const QStringList items{_("Põhiosa"), _("INF A (müügid)"), _("INF B (ostud)")};
        if (!m_dialogs->chooseParts(Pealkiri + QStringLiteral(": ") + _("salvesta faili"), items, ticks))
            return false;
    }
    pohiOsa = ticks[0];
    osaA = ticks[1];
    osaB = ticks[2];
    if (!pohiOsa && !osaA && !osaB) {
        zq::util::getUserDialogs().Error(_("Tühja aruannet ei saa salvestada"));
        return false;
    }
    QString nimi = failiNimi;
    // The name is asked for only after the parts are settled, because the proposed name shows the
    // chosen parts. With no dialogs and no name given, nimi stays empty and nothing is written.
    if (nimi.isEmpty()) {
        KmdSaveRequest request;
        request.title = _("Aruande salvestamine");
        QString folder;
        if (m_dm.GetFirmaDokPath(QStringLiteral("KMD"), 0, folder))
            request.folder = folder;
        request.defaultExt = QStringLiteral("xml");
        request.filter = QStringLiteral("*.xml|*.xml|*.*|*.*");
        request.proposedName = pakutudNimi(pohiOsa, osaA, osaB);
        if (m_dialogs)
            nimi = m_dialogs->saveFileName(request);
    }
    if (nimi.isEmpty())
        return false;
    return BuildXml(nimi, pohiOsa, ostudOn, myygidOn, osaB, osaA);
}

bool TdmKmdInf::BuildXml(const QString& failiNimi, bool pohiOsa, bool ostudOn, bool myygidOn, bool osaB,
                         bool osaA) {
    // The whole document is built in memory first, so an exception while building it leaves the
    // target file untouched and m_failiNimi at the previous name.
    const QByteArray bytes = xmlDokument(pohiOsa, ostudOn, myygidOn, osaB, osaA);
    zq::util::writeFileAtomically(failiNimi, bytes);
    m_failiNimi = failiNimi;
    return true;
}

QByteArray TdmKmdInf::xmlDokument(bool pohiOsa, bool ostudOn, bool myygidOn, bool osaB, bool osaA) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("vatDeclaration"));
    w.writeTextElement(QStringLiteral("taxPayerRegCode"), m_dm.GetFirRegNr());
    w.writeTextElement(QStringLiteral("year"), QString::number(AruAasta));
    w.writeTextElement(QStringLiteral("month"), QString::number(AruKuu));
    w.writeTextElement(QStringLiteral("declarationType"), QStringLiteral("1"));
    const KmdVorm& vorm = kmdVorm(perAlgus());
    // versioon must never be null: the test reads its first character, and an empty string means
    // that the form has no version element.
    if (*vorm.versioon)
        w.writeTextElement(QStringLiteral("version"), QLatin1String(vorm.versioon));
    KmdXml xml(w);
    if (pohiOsa)
        xml.WriteBody(vorm, tamPohiOsa, myygidOn, ostudOn);
    // The annex element needs both the tick and sales in the month, so a ticked part A without
    // sales leaves no empty salesAnnex behind.
    if (osaA && myygidOn) {
        std::vector<QString> rates;
        for (const zq::Decimal& maar : Maarad)
            rates.push_back(kmdMaaraTekst(maar));
        w.writeStartElement(QStringLiteral("salesAnnex"));
        // The summary drives the order and the selection: lines come grouped by partner, and a
        // sales entry whose partner is not in quAruanne, for instance one left out by the
        // threshold, is not written.
        for (const KmdPartnerRida& p : quAruanne) {
            if (!annexRow(p))
                continue;
            for (const KmdMyygiRida& r : quMyygid)
                if (p.omab(r))
                    xml.WriteSaleLines(p, r, rates);
        }
        w.writeEndElement();
    }
    if (osaB && ostudOn) {
        w.writeStartElement(QStringLiteral("purchasesAnnex"));
        for (const KmdPartnerRida& p : quAruanne) {
            if (!annexRow(p))
                continue;
            for (const KmdOstuRida& r : quOstud)
                if (p.omab(r))
                    xml.WritePurchaseLines(p, r);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The writer keeps its error state once a write has failed, so this single test covers all the
    // elements above and no partial document reaches the caller.
    if (w.hasError())
        throw zq::util::EZQError(_("Käibedeklaratsiooni faili ei saa koostada"));
    return bytes;
}

} // namespace zq::tax
