/*
 * Builds a stock document straight in the company database through the owner helpers, then runs
 * the e-document writer on it and lets a test query the XML. insertEDokDoc() lays a test's own
 * columns over fixed defaults and returns the new id, which EDokTest::write() and refusal() open
 * through the shared printer data. write() hands back a WrittenEDok, which keeps both the raw
 * bytes and the parsed tree; refusal() hands back the messages instead. Totals and VAT lines are
 * stored as given and not worked out from the rows, so a test that changes one must change the
 * others itself.
 */
#pragma once

// Stock documents of the demo company written into its database, opened in
// the print data switched to e-document use and written as e-documents;
// the results are read back by path and compared with golden files.
#include "core/util/xml_loader.h"
#include "tests/posting/print/ldok_print_fixture.h"
#include "warehouse/edoc/edokprinterdata.h"
#include "warehouse/edoc/laodok2telemaxml.h"

#include <QRegularExpression>

#include <map>
#include <vector>

namespace zq::test {

// One row of a test document: columns of L_DOK_READ by name.
using EDokRow = QVariantMap;

// A test document: columns of L_DOK_HEAD by name over these defaults, a
// sales invoice (MYA) to the demo partner 1 from warehouse 1, and its rows
// and VAT lines (KM_ID, base, tax).
struct EDokDoc {
    // Keys must be spelled in upper case like the defaults: the map compares them by case, so a
    // lower-case key would be added beside the default and name the same column twice.
    QVariantMap head;
    std::vector<EDokRow> rows;
    std::vector<std::tuple<int, QString, QString>> vatLines;
};

// The values travel as bound parameters, while the table and column names go into the statement
// text as they are. Two columns A and B give "INSERT INTO T (A, B) VALUES (:P0, :P1)", with P0 and
// P1 bound to their values. The map needs at least one column.
inline void insertColumns(zq::db::Database& db, const QString& table, const QVariantMap& columns) {
    QStringList names;
    QStringList params;
    QVariantMap bound;
    int i = 0;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it, ++i) {
        names << it.key();
        params << QStringLiteral(":P%1").arg(i);
        bound.insert(QStringLiteral("P%1").arg(i), it.value());
    }
    // The three texts go into one arg() call, so a percent sign in one of them is not taken for a
    // place marker of the next.
    execAsOwner(db,
                {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")))},
                bound);
}

// Inserts the head, then the rows, then the VAT lines, all tied to one generated id, and returns
// that id. L_DOK_HEAD_ID must not be overridden in the head or a row, because the other inserts
// and the last update go by the generated value.
inline int insertEDokDoc(zq::db::Database& firma, const EDokDoc& d) {
    const int id =
        selectAsOwner(firma, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE")).toInt();
    // The sums 100, 20 and 120 fit one row of vihikuRida() at 20 %. A document with two such rows
    // still gets a head of 120 unless it sets its own sums.
    QVariantMap head{{QStringLiteral("L_DOK_HEAD_ID"), id},
                     {QStringLiteral("DOK_NR"), id},
                     {QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MYA")},
                     {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("MYA")},
                     {QStringLiteral("VERSIOON"), 1},
                     {QStringLiteral("STATE"), 5},
                     {QStringLiteral("DOK_TEG_NR"), QStringLiteral("A-100")},
                     {QStringLiteral("DOK_TEG_NIMI"), QStringLiteral("Arve")},
                     {QStringLiteral("DOK_KUUP"), QDate(2026, 3, 5)},
                     {QStringLiteral("MAKSETAHTAEG"), QDate(2026, 3, 19)},
                     {QStringLiteral("MADE"), QDateTime(QDate(2026, 3, 4), QTime(9, 30))},
                     {QStringLiteral("MADE_BY"), QStringLiteral("DEMO")},
                     {QStringLiteral("PART_ID"), 1},
                     {QStringLiteral("LAHTE_LADU"), 1},
                     {QStringLiteral("VAL_KOOD"), QStringLiteral("EUR")},
                     {QStringLiteral("KOKKU_KM_TA_VAL"), QStringLiteral("100")},
                     {QStringLiteral("KAIBEMAKS_VAL"), QStringLiteral("20")},
                     {QStringLiteral("KOIK_KOKKU_VAL"), QStringLiteral("120")},
                     {QStringLiteral("YMARDUS_VAL"), QStringLiteral("0")},
                     {QStringLiteral("VIITENUMBER"), QStringLiteral("1234561")}};
    // insert() replaces the value of a key already there, so the test's columns win over the
    // defaults; a null QVariant can thus blank a default.
    for (auto it = d.head.cbegin(); it != d.head.cend(); ++it)
        head.insert(it.key(), it.value());
    insertColumns(firma, QStringLiteral("L_DOK_HEAD"), head);
    int rowNo = 0;
    for (const EDokRow& r : d.rows) {
        // Rows are numbered from 1 in the order given. The counter moves on even when a row sets
        // its own REA_NR, so a second row without one is still number 2. KM_ID 920 is the rate
        // that EDokTest::SetUp() adds.
        QVariantMap row{{QStringLiteral("L_DOK_HEAD_ID"), id},
                        {QStringLiteral("REA_NR"), ++rowNo},
                        {QStringLiteral("MUUDAB_LADU"), 0},
                        {QStringLiteral("KM_ID"), 920}};
        const int readId =
            selectAsOwner(firma, QStringLiteral("SELECT GEN_ID(L_DOK_READ_ID, 1) FROM RDB$DATABASE")).toInt();
        row.insert(QStringLiteral("L_DOK_READ_ID"), readId);
        // Applied last, so a row may replace any column set above, its number and VAT rate
        // included.
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            row.insert(it.key(), it.value());
        insertColumns(firma, QStringLiteral("L_DOK_READ"), row);
    }
    // A document without vatLines gets no L_DOK_KM rows at all, whatever its head says about VAT.
    for (const auto& [kmId, base, tax] : d.vatLines)
        execAsOwner(firma,
                    {QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, "
                                    "MAKSU_SUMMA) VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :ID, :KM, :A, :M)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("KM"), kmId},
                     {QStringLiteral("A"), base},
                     {QStringLiteral("M"), tax}});
    // The head went in with STATE 5 and is set to 0 only once its rows and VAT lines exist. A
    // STATE given in d.head therefore lasts just until here.
    execAsOwner(firma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    return id;
}

// A row of 10 exercise books at 10, 20 % VAT.
inline EDokRow vihikuRida(const QVariantMap& over = {}) {
    // The sums are fixed texts: overriding KOGUS with 5 leaves KOKKU_VAL and the rest at 100, so a
    // test overrides them together.
    EDokRow r{{QStringLiteral("ART_ID"), QStringLiteral("VIHIK")},
              {QStringLiteral("LISASTR"), QStringLiteral("Ruuduline vihik")},
              {QStringLiteral("KOGUS"), QStringLiteral("10")},
              {QStringLiteral("HIND_VAL"), QStringLiteral("10")},
              {QStringLiteral("KOKKU_VAL"), QStringLiteral("100")},
              {QStringLiteral("KOKKU_SOOD"), QStringLiteral("100")},
              {QStringLiteral("KOKKU_SOOD_VAL"), QStringLiteral("100")},
              {QStringLiteral("KM_MAKSUST_VAL"), QStringLiteral("100")}};
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// A written e-document read by path: "Document/DocumentSumGroup/TotalSum",
// "ItemEntry[2]" for the third of its name, "@attr" for an attribute.
class WrittenEDok {
public:
    explicit WrittenEDok(const QByteArray& xml)
        : m_xml(xml)
        , m_doc(zq::util::loadXmlDocument(xml)) {}
    const QByteArray& xml() const { return m_xml; }
    bool has(const QString& path) const { return find(path).first; }
    // A missing path gives a text naming that path, so a failed comparison shows what was not
    // found. An element that exists but is empty gives an empty string instead.
    QString at(const QString& path) const {
        const auto [found, value] = find(path);
        return found ? value : QStringLiteral("<absent %1>").arg(path);
    }
    // Counts direct children only. An empty path means the root and must bypass walk(), since
    // splitting an empty string still yields one empty step. A missing parent counts as 0.
    int count(const QString& path, const QString& name) const {
        zq::util::XmlElement e = m_doc.root();
        if (!path.isEmpty() && !walk(e, path))
            return 0;
        return int(e.childElements(name).size());
    }
    // The names of the element's children in order.
    QStringList children(const QString& path) const {
        // A missing element and one without children both give an empty list; has() tells them
        // apart.
        zq::util::XmlElement e = m_doc.root();
        if (!path.isEmpty() && !walk(e, path))
            return {};
        QStringList out;
        for (const zq::util::XmlElement& c : e.childElements())
            out << c.localName();
        return out;
    }
    // The text with the moment of writing replaced, for golden files.
    QString stableText() const {
        QString text = QString::fromUtf8(m_xml);
        // The pattern takes only a tag without attributes and stops at the next "<", so two such
        // elements are replaced separately. The rest of the text, spacing included, must match the
        // golden file.
        text.replace(QRegularExpression(QStringLiteral("<DateIssued>[^<]*</DateIssued>")),
                     QStringLiteral("<DateIssued>(now)</DateIssued>"));
        return text;
    }

private:
    // Moves e down one child per step. On failure e stays at the last element reached, so callers
    // use it only after true.
    bool walk(zq::util::XmlElement& e, const QString& path) const {
        for (const QString& step : path.split(u'/')) {
            QString name = step;
            int index = 0;
            // For "ItemEntry[2]" the bracket is at 9: the name is the first 9 characters, and "2]"
            // without its last character gives index 2. A step without a bracket means index 0,
            // the first of its name.
            if (const qsizetype b = step.indexOf(u'['); b > 0) {
                name = step.left(b);
                index = step.mid(b + 1).chopped(1).toInt();
            }
            const QList<zq::util::XmlElement> found = e.childElements(name);
            if (index >= found.size())
                return false;
            e = found.at(index);
        }
        return true;
    }
    std::pair<bool, QString> find(const QString& path) const {
        zq::util::XmlElement e = m_doc.root();
        QString rest = path;
        QString attribute;
        // "Document/@type" splits into the element path "Document" and the attribute "type". The
        // slash is required: a bare "@type" would be looked up as an element name.
        if (const qsizetype at = path.indexOf(QStringLiteral("/@")); at >= 0) {
            attribute = path.mid(at + 2);
            rest = path.left(at);
        }
        if (!walk(e, rest))
            return {false, {}};
        // The flag tells a missing attribute from an empty one, so has() is true for an attribute
        // with an empty value.
        if (!attribute.isEmpty())
            return {e.hasAttribute(attribute), e.attribute(attribute)};
        return {true, e.text()};
    }
    QByteArray m_xml;
    zq::util::XmlDocument m_doc;
};

// Keeps one printer data for the whole test; write() and refusal() each open a document in it and
// close it again, so they can be called in turn.
class EDokTest : public LDokPrintTest {
protected:
    void SetUp() override {
        LDokPrintTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, "
                                    "MAAR, KASUTUSEL_ALATES) VALUES (920, '20', 'Käibemaks 20%', 'EE', "
                                    "0, 20, '2009-01-01')")});
        // Made after the base set-up because it is built on dm, and released before the base
        // tear-down for the same reason.
        data = std::make_unique<zq::edoc::EDokPrinterData>(*dm);
    }
    void TearDown() override {
        data.reset();
        LDokPrintTest::TearDown();
    }

    // Changes the setting for every document of that kind, so set it before write() or refusal().
    // A code absent from TEH_LIIK matches no row.
    void setTellOpt(const QString& tehLiik, int tellOpt) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = :O WHERE TEH_LIIK_KOOD = :T")},
                    {{QStringLiteral("O"), tellOpt}, {QStringLiteral("T"), tehLiik}});
    }

    // The document written; fails the test when the writer refuses it.
    WrittenEDok write(int id, const QByteArray* pdf = nullptr, const QString& pdfName = {}) {
        // EXPECT lets the function run on and return a value after a failure, which ASSERT would
        // not allow in a function that returns one.
        EXPECT_TRUE(data->Open(id));
        std::unique_ptr<zq::edoc::TEDokDocument> doc;
        QStringList messages;
        const bool ok = zq::edoc::TLaoDok2TelemaXML::Convert(doc, &messages, data->andmed(), pdf, pdfName);
        data->CloseData();
        EXPECT_TRUE(ok) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(doc);
        // Without a document a bare root stands in, so later path checks report absent values
        // instead of reaching through a null pointer.
        return WrittenEDok(doc ? doc->toXml() : QByteArray("<E-Document/>"));
    }
    // The messages of a refused or failed document; the document left empty.
    QStringList refusal(int id) {
        EXPECT_TRUE(data->Open(id));
        std::unique_ptr<zq::edoc::TEDokDocument> doc;
        // The list starts with an entry of its own, so the returned messages show whether Convert
        // kept or dropped what was there before.
        QStringList messages{QStringLiteral("varasem")};
        EXPECT_FALSE(zq::edoc::TLaoDok2TelemaXML::Convert(doc, &messages, data->andmed()));
        data->CloseData();
        EXPECT_FALSE(doc);
        return messages;
    }

    std::unique_ptr<zq::edoc::EDokPrinterData> data;
};

} // namespace zq::test
