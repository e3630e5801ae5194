/*
 * Turns the journal entries of a period into the VAT return file of one of three schemes. Open
 * works out the period, sums the entries by country, VAT code and registration, keeps the rows
 * that belong to the scheme and stores them in the in-memory table m_quAruanne. BuildXml merges
 * those rows into return lines and writes the XML, and SalvestaFaili puts it into a file. Open has
 * to succeed first: m_open guards BuildXml, which gives no bytes without it. Skeem steers nearly
 * every step, from the length of the period to the trader number.
 */
#include "finance/tax/dmoss_ioss_aru.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/xml_values.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace zq::tax {

using zq::db::FieldKind;
using zq::db::FieldType;
using zq::util::_;
using zq::util::EZQError;

namespace {

// One half of the statement: goods or services by their accounts.
QString half(const QString& teenus, const QString& kontod) {
    // Both halves must keep the same columns in the same order, as Open joins them with UNION ALL.
    // The two arguments go into the SQL text as they stand, so they have to be constants of this
    // code. An entry with no valid registration keeps a null KMREGNR, and a number that changes
    // within the period splits the sum into two rows. Groups whose credit and debit cancel out are
    // dropped; COALESCE is there because SUM over nothing but nulls is null.
    return QStringLiteral(
               "select KANDE_READ.RIIGI_KOOD, KANDE_READ.OMA_RIIGI_KOOD, KANDE_READ.KM_KOOD, "
               "KM_MAARAD.MAAR as KM_MAAR, KM_MAARAD.VAT_CLASS, KM_MAARAD.RIIGI_KOOD AS KM_MAAR_RIIGI_KOOD, "
               "KAUGMYYK_KMREG.KMREGNR as KAUGMYYK_KMREGNR, SUM(KANDE_READ.K_SUM) as K_SUMMA, "
               "SUM(KANDE_READ.D_SUM) as D_SUMMA, ") +
           teenus +
           QStringLiteral(
               " as ON_TEENUS\n"
               "from KANDE_READ\n"
               "left join KM_MAARAD on KM_MAARAD.KOOD = KANDE_READ.KM_KOOD\n"
               "left join KAUGMYYK_KMREG on KAUGMYYK_KMREG.RIIGI_KOOD = KANDE_READ.OMA_RIIGI_KOOD\n"
               "and KAUGMYYK_KMREG.KMREG_KUUP <= KANDE_READ.KANDE_KUUP\n"
               "and (KAUGMYYK_KMREG.KMREG_KUSTUT_KUUP is null or KAUGMYYK_KMREG.KMREG_KUSTUT_KUUP >= "
               "KANDE_READ.KANDE_KUUP)\n"
               // Of two registrations valid on the same day only the latest
               // joins, or the sale would be summed once for each of them.
               "and not exists (select 1 from KAUGMYYK_KMREG UUEM where UUEM.RIIGI_KOOD = "
               "KAUGMYYK_KMREG.RIIGI_KOOD\n"
               "and UUEM.KMREG_KUUP <= KANDE_READ.KANDE_KUUP\n"
               "and (UUEM.KMREG_KUSTUT_KUUP is null or UUEM.KMREG_KUSTUT_KUUP >= KANDE_READ.KANDE_KUUP)\n"
               "and (UUEM.KMREG_KUUP > KAUGMYYK_KMREG.KMREG_KUUP or (UUEM.KMREG_KUUP = "
               "KAUGMYYK_KMREG.KMREG_KUUP\n"
               "and UUEM.KAUGMYYK_KMREG_ID > KAUGMYYK_KMREG.KAUGMYYK_KMREG_ID)))\n"
               "where KANDE_READ.STATE = 0 and KANDE_READ.KANDE_KUUP between :ALATES_KUUP and :KUNI_KUUP "
               "and KANDE_READ.KM_KOOD IS NOT NULL and KANDE_READ.RIIGI_KOOD<>KANDE_READ.OMA_RIIGI_KOOD "
               "and KANDE_READ.KONTO_NR ") +
           kontod +
           QStringLiteral(
               "\ngroup by KANDE_READ.RIIGI_KOOD, KANDE_READ.OMA_RIIGI_KOOD, KANDE_READ.KM_KOOD, "
               "KM_MAARAD.MAAR, KM_MAARAD.VAT_CLASS, KM_MAARAD.RIIGI_KOOD, KAUGMYYK_KMREG.KMREGNR\n"
               "having coalesce(SUM(KANDE_READ.K_SUM), 0) - coalesce(SUM(KANDE_READ.D_SUM), 0)<>0");
}

// A value that gives no decimal counts as zero, so an entry whose VAT code is not in KM_MAARAD
// gets a rate of 0.
zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// taxable x rate / 100 cut to four places, then to cents half away from
// zero: 100.005 at 20 gives 20.001 and so 20.00.
zq::Decimal computedVat(const zq::Decimal& taxable, const zq::Decimal& rate) {
    // The work is done on whole mantissas to stay exact. For 100.0050 at 20.00: 1000050 x 2000 =
    // 2000100000 at scale 6; dividing by 100 means scale 8, so four digits are cut, leaving 200010
    // at scale 4, which is 20.0010 and then 20.00. Negative amounts mirror this: -0.0250 at 20.00
    // gives -0.0050 and then -0.01.
    const zq::Decimal product = taxable.rescaled(4) * rate.rescaled(2); // exact, 6 places
    std::int64_t m = product.mantissa();                                // / 100 -> 8 places
    for (int i = product.scale() + 2; i > 4; --i)
        m /= 10; // toward zero
    return zq::Decimal(m, 4).rescaled(2);
}

QString amount(const zq::Decimal& v) {
    return zq::ui::DecimalToXmlStr(v, 2, true);
}

// One VATReturn of the file: the return has one line per member state of
// consumption, supply type, rate and establishment (the dispatch country and
// the registration there), however many VAT codes of the journal share them.
struct VatLine {
    // Country of consumption, country of dispatch and the registration number in the latter, empty
    // when none was valid.
    QString riik, oma, kmreg;
    bool teenus = false;
    zq::Decimal maar;
    // True only for the class STANDARD, in any letter case; every other class, an empty one too,
    // is written as REDUCED.
    bool standard = false;
    zq::Decimal maksustatav;
};

// Merges the table's rows in the order they first appear. Two VAT codes at 20.00 with 60.00 and
// 40.00, alike in all else, become one line of 100.00.
std::vector<VatLine> vatLines(zq::db::MemDataSet& t) {
    const auto cell = [&t](int row, const char* f) {
        return t.rowValue(row, t.fieldByName(QLatin1String(f)));
    };
    std::vector<VatLine> lines;
    for (int r = 0; r < t.recordCount(); ++r) {
        VatLine l;
        l.riik = cell(r, "RIIGI_KOOD").toString();
        l.oma = cell(r, "OMA_RIIGI_KOOD").toString();
        l.kmreg = cell(r, "KAUGMYYK_KMREGNR").toString();
        l.teenus = cell(r, "ON_TEENUS").toInt() > 0;
        // Rates are compared at the two places they are printed with, so two lines of the file
        // cannot differ only in digits nobody sees.
        l.maar = dec(cell(r, "KM_MAAR")).rescaled(2);
        l.standard = cell(r, "VAT_CLASS").toString().toUpper() == QLatin1String("STANDARD");
        l.maksustatav = dec(cell(r, "MAKSUST_SUMMA"));
        // The six values compared are the ones the file shows for a line besides its amounts. A
        // further value written per line has to be compared here too, or rows that differ in it
        // would be merged.
        const auto same = std::find_if(lines.begin(), lines.end(), [&l](const VatLine& o) {
            return o.riik == l.riik && o.oma == l.oma && o.kmreg == l.kmreg && o.teenus == l.teenus &&
                   o.maar == l.maar && o.standard == l.standard;
        });
        if (same != lines.end())
            same->maksustatav = same->maksustatav + l.maksustatav;
        else
            lines.push_back(l);
    }
    // Codes whose amounts cancel out leave no line, as a single code does not.
    std::erase_if(lines, [](const VatLine& l) { return l.maksustatav.isZero(); });
    return lines;
}

} // namespace

// An impossible period does not fail here: CalcPeriod leaves the dates invalid and Open reports
// it.
TdmOSS_iOSS_Aru::TdmOSS_iOSS_Aru(zq::ledger::TdmZQMainData& mainData, int skeem, int aasta, int kvartal,
                                 int kuu)
    : Skeem(skeem)
    , Aasta(aasta)
    , Kvartal(kvartal)
    , Kuu(kuu)
    , m_dm(mainData)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                        zq::db::TransactionOptions::readCommittedReadOnly()))
    , m_quAruanne(std::make_unique<zq::db::MemDataSet>()) {
    createTable();
    CalcPeriod();
}

TdmOSS_iOSS_Aru::~TdmOSS_iOSS_Aru() {
    if (m_trAruanne && m_trAruanne->isActive())
        m_trAruanne->rollback();
}

void TdmOSS_iOSS_Aru::createTable() {
    zq::db::MemDataSet& t = *m_quAruanne;
    t.addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10).setDisplayLabel(_("SihtRiik"));
    zq::db::Field& oma = t.addField(QStringLiteral("OMA_RIIGI_KOOD"), FieldType::VarChar, 10);
    oma.setDisplayLabel(_("OmaRiik"));
    // Hidden from the user but needed: BuildXml compares it with the company's country.
    oma.setVisible(false);
    t.addField(QStringLiteral("KM_KOOD"), FieldType::VarChar, 10).setDisplayLabel(_("KmKood"));
    t.addField(QStringLiteral("KM_MAAR"), FieldType::Numeric, 9).setScale(2);
    t.addField(QStringLiteral("VAT_CLASS"), FieldType::VarChar, 20);
    t.addField(QStringLiteral("KM_MAAR_RIIGI_KOOD"), FieldType::VarChar, 10)
        .setDisplayLabel(_("KmMaaraRiik"));
    t.addField(QStringLiteral("KAUGMYYK_KMREGNR"), FieldType::VarChar, 30);
    // Amounts are held to four places and only displayed with two. The first two come from the
    // query, the last two are calculated in Open.
    for (const char* f : {"K_SUMMA", "D_SUMMA", "MAKSUST_SUMMA", "ARVUTUSLIK_KM_SUMMA"}) {
        zq::db::Field& a = t.addField(QLatin1String(f), FieldType::Numeric, 18);
        a.setScale(4);
        a.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    t.addField(QStringLiteral("ON_TEENUS"), FieldType::Integer);
    t.open();
}

// An unknown scheme gives an empty text, not an error.
QString TdmOSS_iOSS_Aru::GetSchemaType() const {
    switch (Skeem) {
    case 1:
        return QStringLiteral("MOSS");
    case 2:
        return QStringLiteral("VOES");
    case 3:
        return QStringLiteral("IMPORT");
    default:
        return {};
    }
}

// These names differ from the schema types for schemes 1 and 3, so the two lists cannot be merged.
QString TdmOSS_iOSS_Aru::GetFileNamePrefix() const {
    switch (Skeem) {
    case 1:
        return QStringLiteral("OSS");
    case 2:
        return QStringLiteral("VOES");
    case 3:
        return QStringLiteral("IOSS");
    default:
        return {};
    }
}

// Schemes 1 and 2 cover a quarter, the others a month. Quarter 2 gives month 6, a start in month
// (2 - 1) * 3 + 1 = 4 and an end on 30 June: the first of the last month, plus a month, less a
// day. That way month lengths and leap years need no table. A quarter outside 1 to 4 or an
// impossible month leaves both dates invalid.
void TdmOSS_iOSS_Aru::CalcPeriod() {
    const bool quarterly = Skeem == 1 || Skeem == 2;
    const int month = quarterly ? Kvartal * 3 : Kuu;
    const QDate day(Aasta, month, 1);
    if ((quarterly && (Kvartal < 1 || Kvartal > 4)) || !day.isValid()) {
        AlgusKuup = LoppKuup = QDateTime();
        return;
    }
    const QDate start = quarterly ? QDate(Aasta, (Kvartal - 1) * 3 + 1, 1) : day;
    const QDate end =
        quarterly ? QDate(Aasta, month, 1).addMonths(1).addDays(-1) : day.addMonths(1).addDays(-1);
    AlgusKuup = QDateTime(start, QTime(0, 0));
    LoppKuup = QDateTime(end, QTime(23, 59, 59, 999));
}

// The period is worked out again so that the dates match the scheme, year, quarter and month as
// they are now.
void TdmOSS_iOSS_Aru::Open() {
    CalcPeriod();
    if (!AlgusKuup.isValid())
        throw EZQError(_("Vigane periood: %1/%2").arg(Skeem == 1 || Skeem == 2 ? Kvartal : Kuu).arg(Aasta));
    // Stays false until every row is in, so that a query that fails halfway cannot lead to a file
    // made from part of the rows.
    m_open = false;
    zq::db::MemDataSet& t = *m_quAruanne;
    t.emptyTable();
    // UNION ALL loses nothing and doubles nothing, since ON_TEENUS is 0 in every row of the first
    // half and 1 in the second.
    const QString sql = half(QStringLiteral("0"), QStringLiteral("IN ('3131', '3132')")) +
                        QStringLiteral("\nunion all\n") +
                        half(QStringLiteral("1"), QStringLiteral("in ('3141')"));
    zq::db::TransactionScope scope(*m_trAruanne);
    zq::db::Query q(*m_trAruanne, sql);
    q.setParam(QStringLiteral("ALATES_KUUP"), AlgusKuup.date());
    q.setParam(QStringLiteral("KUNI_KUUP"), LoppKuup.date());
    q.open();
    while (q.next()) {
        // The scheme is decided row by row here because the country register is asked through
        // m_dm, not in the SQL.
        if (!OfScheme(q.value(QStringLiteral("OMA_RIIGI_KOOD")).toString(),
                      q.value(QStringLiteral("ON_TEENUS")).toInt() > 0))
            continue;
        t.append();
        // The names serve both as query columns and as table fields, so a column added to the SQL
        // has to be added here and in createTable as well.
        for (const char* f : {"RIIGI_KOOD", "OMA_RIIGI_KOOD", "KM_KOOD", "KM_MAAR", "VAT_CLASS",
                              "KM_MAAR_RIIGI_KOOD", "KAUGMYYK_KMREGNR", "K_SUMMA", "D_SUMMA", "ON_TEENUS"})
            t.setValue(QLatin1String(f), q.value(QLatin1String(f)));
        // Sales stand on the credit side and reversals on the debit side: credit 120.00 and debit
        // 20.00 leave 100.00 taxable, and at 20 a VAT of 20.00. The result is negative when
        // reversals outweigh sales.
        const zq::Decimal taxable =
            (dec(q.value(QStringLiteral("K_SUMMA"))) - dec(q.value(QStringLiteral("D_SUMMA")))).rescaled(4);
        t.setValue(QStringLiteral("MAKSUST_SUMMA"), taxable.toVariant());
        t.setValue(QStringLiteral("ARVUTUSLIK_KM_SUMMA"),
                   computedVat(taxable, dec(q.value(QStringLiteral("KM_MAAR")))).rescaled(4).toVariant());
        t.post();
    }
    q.close();
    scope.commit();
    t.first();
    m_open = true;
}

// Membership is judged on the last day of the period, for all entries of that period alike, so
// CalcPeriod must have run. A country that is not in the register passes for scheme 1 and fails
// for 2 and 3. A scheme outside 1 to 3 keeps every row.
bool TdmOSS_iOSS_Aru::OfScheme(const QString& omaRiik, bool teenus) const {
    // Where the goods leave from, or the service is supplied from, decides
    // the scheme: from a member state the union scheme; from outside the
    // union services the non-union scheme and goods the import scheme. A
    // country the register does not know stays with the union scheme, which
    // is the one the program's menu runs.
    const bool outside =
        m_dm.GetRiikInfo(omaRiik.trimmed().toUpper()) != nullptr && !m_dm.IsEuRiik(omaRiik, LoppKuup.date());
    const bool eu = !outside;
    switch (Skeem) {
    case 1:
        return eu;
    case 2:
        return !eu && teenus;
    case 3:
        return !eu && !teenus;
    default:
        return true;
    }
}

// Callers must check that Skeem is 1 to 3 first, as any value other than 1 and 2 is treated as 3
// here. A number of spaces only counts as missing, in line with BuildXml, which trims it before
// writing.
void TdmOSS_iOSS_Aru::RequireTraderNumber() const {
    // The tax board rejects a return whose trader has no number, and the
    // number comes from the company card alone: name the field there, by
    // its caption, so the user knows what to fill in.
    const zq::maindata::TFirmaInfo& firma = m_dm.Firma();
    const QString number = Skeem == 1 ? firma.KMREGNR : (Skeem == 2 ? firma.VOES_NR : firma.IOSS_NR);
    if (!number.trimmed().isEmpty())
        return;
    const QString caption =
        Skeem == 1 ? _("KM reg.nr") : (Skeem == 2 ? _("VOES erikorra number") : _("IOSS erikorra number"));
    throw EZQError(_("%1 faili ei saa koostada: firma andmete kaardil on täitmata \"%2\"")
                       .arg(GetFileNamePrefix(), caption));
}

// Works from the table alone and runs no query, so the file matches the rows that Open last
// loaded.
QByteArray TdmOSS_iOSS_Aru::BuildXml() const {
    if (!m_open)
        return {};
    if (Skeem >= 1 && Skeem <= 3)
        RequireTraderNumber();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("ReturnsInformations"));
    w.writeStartElement(QStringLiteral("ReturnsInformation"));
    w.writeTextElement(QStringLiteral("SchemaType"), GetSchemaType());
    const QString firRiik = m_dm.GetFirRiigiKood();
    w.writeStartElement(QStringLiteral("TraderID"));
    // For a scheme outside 1 to 3 the TraderID element stays empty.
    if (Skeem >= 1 && Skeem <= 3) {
        w.writeStartElement(Skeem == 1
                                ? QStringLiteral("VATNumber")
                                : (Skeem == 2 ? QStringLiteral("VoesNumber") : QStringLiteral("IOSSNumber")));
        w.writeAttribute(QStringLiteral("issuedBy"), firRiik);
        // Each scheme names the trader by its own number.
        const zq::maindata::TFirmaInfo& firma = m_dm.Firma();
        w.writeCharacters(
            (Skeem == 1 ? firma.KMREGNR : (Skeem == 2 ? firma.VOES_NR : firma.IOSS_NR)).trimmed());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Period"));
    w.writeTextElement(QStringLiteral("Year"), QString::number(Aasta));
    // The period element follows the same split as CalcPeriod: a quarter for schemes 1 and 2, a
    // month for 3.
    if ((Skeem == 1 || Skeem == 2) && Kvartal >= 1)
        w.writeTextElement(QStringLiteral("Quarter"), QString::number(Kvartal));
    else if (Skeem == 3 && Kuu >= 1)
        w.writeTextElement(QStringLiteral("Month"), QString::number(Kuu));
    w.writeEndElement();

    for (const VatLine& l : vatLines(*m_quAruanne)) {
        w.writeStartElement(QStringLiteral("VATReturn"));
        w.writeTextElement(QStringLiteral("MSCONCountryCode"), l.riik);
        w.writeTextElement(QStringLiteral("SupplyType"),
                           l.teenus ? QStringLiteral("SERVICES") : QStringLiteral("GOODS"));
        w.writeStartElement(QStringLiteral("VATRate"));
        w.writeAttribute(QStringLiteral("type"),
                         l.standard ? QStringLiteral("STANDARD") : QStringLiteral("REDUCED"));
        w.writeCharacters(amount(l.maar));
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("TaxableAmount"), amount(l.maksustatav));
        // VAT is calculated from the merged amount, not added up from the table's rows. Three
        // codes of 0.02 at 20 would each round to 0.00, while their sum 0.06 gives 0.012 and so
        // 0.01. The file can therefore differ by cents from the total of ARVUTUSLIK_KM_SUMMA.
        w.writeTextElement(QStringLiteral("VATAmount"), amount(computedVat(l.maksustatav, l.maar)));
        // Written only when the supply came from a country other than the company's own. The
        // registration number there identifies the establishment; without one the bare country
        // code stands in its place.
        if (l.oma != firRiik) {
            w.writeStartElement(QStringLiteral("MSEST_TraderID"));
            if (!l.kmreg.isEmpty()) {
                w.writeStartElement(QStringLiteral("VATIdentificationNumber"));
                w.writeAttribute(QStringLiteral("issuedBy"), l.oma);
                w.writeCharacters(l.kmreg);
                w.writeEndElement();
            } else {
                w.writeTextElement(QStringLiteral("DispatchCountryCode"), l.oma);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The writer remembers an earlier failure, such as a character XML does not allow, so one
    // check at the end covers the whole document.
    if (w.hasError())
        throw EZQError(_("OSS faili ei saa koostada"));
    return bytes;
}

QString TdmOSS_iOSS_Aru::ProposedFileName() const {
    return GetFileNamePrefix() + u'-' + m_dm.GetFirKood().trimmed() + u'-' + QString::number(Aasta) + u'-' +
           QString::number(Kvartal) + QStringLiteral(".xml");
}

// m_slot refers to the module's own pointer, and m_before takes its old value before the body
// overwrites it. The module has to outlive the scope, and nested scopes must end in reverse order
// to restore the right chooser.
TAruandeFailiValikScope::TAruandeFailiValikScope(TdmOSS_iOSS_Aru& aruanne, TAruandeFailiValik& valik)
    : m_slot(aruanne.m_failiValik)
    , m_before(aruanne.m_failiValik) {
    m_slot = &valik;
}

// Answers 1 when the file was written and 0 when no name came back; errors are thrown.
int TdmOSS_iOSS_Aru::SalvestaFaili(const QString& fileName) {
    // Refused before the file is asked for, so nobody picks a name in vain.
    if (m_open && Skeem >= 1 && Skeem <= 3)
        RequireTraderNumber();
    QString name = fileName;
    if (name.isEmpty()) {
        QString folder;
        m_dm.GetFirmaDokPath(QStringLiteral("OSS"), 0, folder, QString(), false, true);
        // The chooser is asked only when the caller gave no name. With no chooser lent the name
        // stays empty and the method ends with 0.
        name = m_failiValik ? m_failiValik->FileChooser(folder, ProposedFileName()) : QString();
    }
    if (name.isEmpty())
        return 0;
    // The XML is complete before the writing starts, so an error in BuildXml leaves an existing
    // file of that name as it was.
    zq::util::writeFileAtomically(name, BuildXml());
    return 1;
}

} // namespace zq::tax
