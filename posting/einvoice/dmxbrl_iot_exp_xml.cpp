// The XBRL GL instance document of the open entries. Elements named with a
// prefix are in that prefix's namespace; the others are in no namespace (the
// document declares no default namespace).
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/text_tools.h"
#include "posting/einvoice/dmxbrl_iot_exp.h"
#include "ui/framework/xml_values.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace zq::einvoice {

namespace {

// This URI is kept out of the table below because the constructor binds it by hand: the root must
// take the xbrli prefix itself. GlWriter's prefix map therefore has no "xbrli" entry, and a name
// written as "xbrli:..." would make element() throw.
const char* const kXbrli = "http://www.xbrl.org/2003/instance";
// Prefix first, URI second. Each pair is declared on the root, and its prefix becomes a key that
// element() and attribute() look up, so a new prefix must be added here before a name can use it.
// No element carries iso4217, but the text "iso4217:EUR" does, and its prefix needs a declaration
// in scope.
const char* const kNamespaces[][2] = {
    {"gl-bus", "http://www.xbrl.org/int/gl/bus/2015-03-25"},
    {"gl-cor", "http://www.xbrl.org/int/gl/cor/2015-03-25"},
    {"gl-muc", "http://www.xbrl.org/int/gl/muc/2015-03-25"},
    {"gl-taf", "http://www.xbrl.org/int/gl/taf/2015-03-25"},
    {"iso4217", "http://www.xbrl.org/2003/iso4217"},
    {"xbrll", "http://www.xbrl.org/2003/linkbase"},
    {"xlink", "http://www.w3.org/1999/xlink"},
};

// Only borrows the bytes. The callers pass X(s.toUtf8()) straight into a libxml2 call, where the
// temporary array lives until the call ends; storing the returned pointer from such a temporary
// would leave it dangling.
const xmlChar* X(const QByteArray& b) {
    return reinterpret_cast<const xmlChar*>(b.constData());
}

// A NULL and a column absent from the row both come back as an empty string, so callers can test
// isEmpty() for either. Names must be in upper case, as McdsRow keys are.
QString text(const McdsRow& r, const char* name) {
    return r.value(QString::fromLatin1(name)).toString();
}

// Needed wherever NULL must differ from zero or empty, since toInt() on a NULL gives 0. A column
// the statement did not select counts as null too.
bool isNull(const McdsRow& r, const char* name) {
    const QVariant v = r.value(QString::fromLatin1(name));
    return !v.isValid() || v.isNull();
}

// Keeps NULL (no value) apart from a stored 0; rowAmount and the tax code rely on that difference.
std::optional<zq::Decimal> decimal(const McdsRow& r, const char* name) {
    if (isNull(r, name))
        return std::nullopt;
    return zq::Decimal::fromVariant(r.value(QString::fromLatin1(name)));
}

// "###0.##": at most two decimals, no trailing zeros, no grouping.
QString amountText(const zq::Decimal& v) {
    // Examples: 100.00 becomes "100" and 12.50 becomes "12.5".
    return zq::ui::DecimalToXmlStr(v, 2, false);
}

// xmlFreeDoc releases the whole tree with its nodes, attributes and namespace declarations, so no
// xmlNode pointer handed out by the writer may be used after the writer is gone.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A small writer over a libxml2 tree: names carry their prefix.
class GlWriter {
public:
    // Builds the root and all namespace declarations up front, because element() can only attach a
    // namespace that is already in m_ns.
    GlWriter()
        : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {
        // The root is created without a namespace, since its xmlNs can only be declared on a node
        // that exists; xmlSetNs then puts the root itself into xbrli.
        xmlNode* root =
            xmlNewDocNode(m_doc.get(), nullptr, reinterpret_cast<const xmlChar*>("xbrl"), nullptr);
        xmlDocSetRootElement(m_doc.get(), root);
        xmlNs* xbrli = xmlNewNs(root, reinterpret_cast<const xmlChar*>(kXbrli),
                                reinterpret_cast<const xmlChar*>("xbrli"));
        xmlSetNs(root, xbrli);
        // The xmlNs objects belong to the root node; the map holds plain pointers that stay valid
        // as long as the document does.
        for (const auto& ns : kNamespaces)
            m_ns[QString::fromLatin1(ns[0])] = xmlNewNs(root, reinterpret_cast<const xmlChar*>(ns[1]),
                                                        reinterpret_cast<const xmlChar*>(ns[0]));
        m_root = root;
    }
    // The returned node is owned by the document and must not be freed by the caller.
    xmlNode* root() const { return m_root; }

    // Appends a child at the end of parent, so the order of calls is the order of elements in the
    // document. Without a value the element is a bare container to be filled by later calls; with
    // one, the text is added even if it is empty.
    xmlNode* element(xmlNode* parent, const QString& name, const QString* value = nullptr) {
        xmlNs* ns = nullptr;
        QString local = name;
        if (const int colon = name.indexOf(u':'); colon > 0) {
            // at() throws std::out_of_range for an undeclared prefix, so a mistyped prefix stops
            // the export instead of producing an unbound name.
            ns = m_ns.at(name.left(colon));
            local = name.mid(colon + 1);
        }
        // The node is made on its own and then attached because xmlNewChild with a null namespace
        // would inherit the parent's. That would pull unprefixed elements into gl-bus or gl-cor
        // whenever their parent is prefixed.
        xmlNode* n = xmlNewDocNode(m_doc.get(), nullptr, X(local.toUtf8()), nullptr);
        if (ns)
            xmlSetNs(n, ns);
        xmlAddChild(parent, n);
        // xmlNodeAddContent takes raw text, so a name such as "A & B" needs no escaping by the
        // caller; the serializer escapes it. The content argument of xmlNewDocNode would instead
        // parse the ampersand as the start of an entity.
        if (value)
            xmlNodeAddContent(n, X(value->toUtf8()));
        return n;
    }
    // Follows the same prefix rule as element(): "xlink:href" becomes a namespaced attribute, "id"
    // a plain one. An undeclared prefix throws.
    void attribute(xmlNode* node, const QString& name, const QString& value) {
        if (const int colon = name.indexOf(u':'); colon > 0)
            xmlNewNsProp(node, m_ns.at(name.left(colon)), X(name.mid(colon + 1).toUtf8()), X(value.toUtf8()));
        else
            xmlNewProp(node, X(name.toUtf8()), X(value.toUtf8()));
    }
    // AddFact: the element with contextRef "now", the unit when named.
    xmlNode* AddFact(xmlNode* parent, const QString& name, const QString& unitId, const QString& value) {
        // The value is passed on even when empty, which yields an empty element. Callers that want
        // an optional fact left out have to test the value first.
        xmlNode* n = element(parent, name, &value);
        attribute(n, QStringLiteral("contextRef"), QStringLiteral("now"));
        // A unitId has to be one of the ids declared in MakeJournalXml, "eur" or "NotUsed"; text
        // and date facts pass {} and get no unitRef.
        if (!unitId.isEmpty())
            attribute(n, QStringLiteral("unitRef"), unitId);
        return n;
    }
    // An empty code writes nothing, not even the accountSub container, so callers can pass each
    // classification they know of without testing it.
    void AddAccountSub(xmlNode* parent, const QString& type, const QString& code) {
        if (code.isEmpty())
            return;
        xmlNode* sub = element(parent, QStringLiteral("accountSub"));
        AddFact(sub, QStringLiteral("accountSubID"), {}, code);
        AddFact(sub, QStringLiteral("accountSubType"), {}, type);
    }
    QByteArray dump() {
        xmlChar* buf = nullptr;
        int size = 0;
        // The last argument asks for indented output. libxml2 allocates the buffer, hence the copy
        // into a QByteArray and the release through xmlFree rather than delete or free.
        xmlDocDumpFormatMemoryEnc(m_doc.get(), &buf, &size, "UTF-8", 1);
        QByteArray out(reinterpret_cast<const char*>(buf), size);
        xmlFree(buf);
        return out;
    }

private:
    std::unique_ptr<xmlDoc, DocFree> m_doc;
    xmlNode* m_root = nullptr;
    std::map<QString, xmlNs*> m_ns;
};

// An unlisted type gives an empty string, and writeEntry then leaves sourceJournalID out. The
// comparison is exact, so the caller trims the type first.
QString sourceJournal(const QString& dokTyyp) {
    if (dokTyyp == QLatin1String("MYA"))
        return QStringLiteral("sj");
    if (dokTyyp == QLatin1String("OAR"))
        return QStringLiteral("pj");
    if (dokTyyp == QLatin1String("PAL") || dokTyyp == QLatin1String("PAK"))
        return QStringLiteral("pl");
    return {};
}

// Turns the kind and rate of the row's VAT code into the document's tax code. An unknown kind or a
// row without a matching code gives an empty text.
QString taxCode(const McdsRow& row) {
    const int kind = row.value(QStringLiteral("KM_LIIK")).toInt();
    // Without this test a NULL kind would read as 0 and be reported as a rated or zero-rated
    // supply.
    if (isNull(row, "KM_LIIK"))
        return {};
    switch (kind) {
    case 0: {
        // Kind 0 covers two codes, told apart by the rate: 24 gives "S", while 0 or a NULL rate
        // gives "Z".
        const auto rate = decimal(row, "KM_MAAR");
        return rate && *rate > zq::Decimal() ? QStringLiteral("S") : QStringLiteral("Z");
    }
    case 1:
        return QStringLiteral("E");
    case 2:
        return QStringLiteral("O");
    default:
        return {};
    }
}

} // namespace

// The rows of one entry with each row's partner, person and classification.
struct TdmXBRL_IoT_Exp::EntryRows {
    // read is the journal row and klassif the central classification of its account, an empty map
    // when none was found. loadEntry sets at most one of the two flags, and partner or person has
    // content only when its flag is set.
    struct Row {
        McdsRow read, partner, person, klassif;
        bool hasPartner = false, hasPerson = false;
    };
    // In REA_ID order. taxRoles returns one role per position of this vector, and writeDetail's
    // line counter is the position plus one.
    std::vector<Row> rows;
    // Ordered by L_DOK_HEAD_ID; writeDetail looks at the first one alone, so this order decides
    // which stock document is named as the origin.
    std::vector<McdsRow> lDokHead;
};

namespace {

// The parts of an entryHeader id that are the same for each entry of a document.
struct EntryIds {
    QString regnr, riik, sourceApp;
};

using Row = TdmXBRL_IoT_Exp::EntryRows::Row;

// Writes the identifierReference of the row's partner or, failing that, its person; a row with
// neither gets none. The account node is passed in because a person's worker type and occupation
// codes belong under the account, which was created earlier in the same detail.
void writeCounterparty(GlWriter& w, xmlNode* detail, xmlNode* account, const Row& row,
                       const QString& dokTyyp) {
    if (row.hasPartner) {
        const McdsRow& p = row.partner;
        xmlNode* ref = w.element(detail, QStringLiteral("identifierReference"));
        w.AddFact(ref, QStringLiteral("identifierCode"), {}, text(p, "REGNR"));
        // The authority is written only together with a VAT number; a partner without one gets no
        // external reference.
        if (const QString km = text(p, "KMREGNR"); !km.isEmpty()) {
            xmlNode* ext = w.element(ref, QStringLiteral("identifierExternalReference"));
            w.AddFact(ext, QStringLiteral("identifierAuthorityCode"), {}, km);
            w.AddFact(ext, QStringLiteral("identifierAuthority"), {}, QStringLiteral("Maksu- ja Tolliamet"));
        }
        // toInt() makes a NULL type 0, which would read as an organization, so NULL is tested
        // separately. Thus 0 gives organization, 1 individual, and NULL, 2 or -1 give other.
        const int type = p.value(QStringLiteral("ISIKU_TYYP")).toInt();
        w.AddFact(ref, QStringLiteral("identifierOrganizationType"), {},
                  isNull(p, "ISIKU_TYYP") || type > 1 || type < 0
                      ? QStringLiteral("other")
                      : (type == 0 ? QStringLiteral("organization") : QStringLiteral("individual")));
        w.AddFact(ref, QStringLiteral("identifierDescription"), {}, text(p, "FULL_NAME"));
        // The category is the partner's role in the document: on a sale (MYA) the partner buys, on
        // a purchase (OAR) it sells. For other types no role is stated.
        if (dokTyyp == QLatin1String("MYA"))
            w.AddFact(ref, QStringLiteral("identifierCategory"), {}, QStringLiteral("Buyer"));
        else if (dokTyyp == QLatin1String("OAR"))
            w.AddFact(ref, QStringLiteral("identifierCategory"), {}, QStringLiteral("Seller"));
        QString street, street2, city, county, zip;
        if (const QString aadr = text(p, "AADR"); !aadr.isEmpty()) {
            // Address parts stored as successfully parsed are preferred; otherwise, NULL flag
            // included, the single address text is split here. The second street line can only
            // come from the stored parts.
            if (p.value(QStringLiteral("AADR_PARSED_OK")).toInt() > 0) {
                street = text(p, "AADR_1");
                street2 = text(p, "AADR_2");
                city = text(p, "AADR_CITY");
                county = text(p, "AADR_COUNTY");
                zip = text(p, "AADR_POSTALCODE");
            } else {
                street = zq::util::SplitAddressText(aadr, &city, &county, &zip);
            }
        }
        xmlNode* addr = w.element(ref, QStringLiteral("gl-bus:identifierAddress"));
        // Pointers into the locals above, so one loop can write the non-empty parts in a fixed
        // order. The address container and the country follow in any case, even if the address
        // text is empty.
        const std::pair<const char*, QString*> parts[] = {{"identifierStreet", &street},
                                                          {"identifierAddressStreet2", &street2},
                                                          {"identifierCity", &city},
                                                          {"identifierStateOrProvince", &county}};
        for (const auto& [name, value] : parts)
            if (!value->isEmpty())
                w.AddFact(addr, QString::fromLatin1(name), {}, *value);
        w.AddFact(addr, QStringLiteral("identifierCountry"), {}, text(p, "RIIGI_KOOD"));
        if (!zip.isEmpty())
            w.AddFact(addr, QStringLiteral("identifierZipOrPostalCode"), {}, zip);
    } else if (row.hasPerson) {
        const McdsRow& p = row.person;
        xmlNode* ref = w.element(detail, QStringLiteral("identifierReference"));
        w.AddFact(ref, QStringLiteral("identifierCode"), {}, text(p, "ISIKUKOOD"));
        w.AddFact(ref, QStringLiteral("identifierOrganizationType"), {}, QStringLiteral("individual"));
        w.AddFact(ref, QStringLiteral("identifierDescription"), {}, text(p, "ISIK_KOGUNIMI"));
        w.AddFact(ref, QStringLiteral("identifierCategory"), {}, QStringLiteral("TaxablePerson"));
        xmlNode* addr = w.element(ref, QStringLiteral("gl-bus:identifierAddress"));
        w.AddFact(addr, QStringLiteral("identifierStreet"), {}, text(p, "AADRESS"));
        w.AddFact(addr, QStringLiteral("identifierCountry"), {}, text(p, "RIIGI_KOOD"));
        // These codes go to the account element although the rest of this branch fills the
        // reference; empty codes are dropped by AddAccountSub.
        w.AddAccountSub(account, QStringLiteral("TOOTLIIK2017ap"), text(p, "TOR_TOOT_LIIK_ID"));
        w.AddAccountSub(account, QStringLiteral("AK2008ap"), text(p, "AK2008AP_AMET_ID"));
    }
}

// The journal keeps 0, not NULL, in the unused side of a row: a debit of
// 0 beside a credit amount is a credit row, else every credit line of a
// posted invoice would go out as a debit of 0.
struct RowAmount {
    bool credit = false;
    zq::Decimal amount;
};

RowAmount rowAmount(const McdsRow& r) {
    // Examples: debit 0 with credit 50 is a credit of 50; debit 50 with credit 0 is a debit of 50;
    // debit 0 with credit 0 stays a debit of 0. With both sides NULL the row counts as a credit
    // and value_or supplies 0.
    const auto debit = decimal(r, "D_SUM"), creditSum = decimal(r, "K_SUM");
    const bool credit = !debit || (debit->isZero() && creditSum && !creditSum->isZero());
    return {credit, decimal(r, credit ? "K_SUM" : "D_SUM").value_or(zq::Decimal())};
}

zq::Decimal taxRate(const McdsRow& r) {
    // Converts the stored percentage to a factor, 24 to 0.24. A row without a rate gives 0, which
    // keeps it out of the grouping in taxRoles.
    return decimal(r, "KM_MAAR").value_or(zq::Decimal()) * zq::Decimal::fromString(u"0.01");
}

// What a row with a VAT code declares as its tax.
enum class TaxRole {
    // Also the default for rows that taxRoles never examines: those with no VAT code or a zero
    // rate.
    Taxable,       // its amount x rate: the entry has no VAT row for its code
    TaxedByVatRow, // nothing: the entry's VAT row declares the tax
    VatRow,        // its own amount: it is the VAT itself
};

// Whether row i of the code's rows is the VAT of the others on one side: a
// sale posts its revenue and output VAT on the credit side, a purchase its
// cost and input VAT on the debit side, a reverse charge one VAT row on each
// side of the taxed cost. The VAT is the side's base x rate to a cent per
// taxed row, as invoice lines round their VAT one by one. Partner rows (the
// invoice total) are neither base nor VAT.
bool isVatOfItsCode(const std::vector<Row>& rows, const std::vector<std::size_t>& code, std::size_t i,
                    const std::vector<bool>& vat) {
    // vat marks the rows already recognized as VAT; code holds the indexes of the rows that share
    // the VAT code, i among them.
    const RowAmount own = rowAmount(rows[i].read);
    // A zero row could pass as the VAT of a tiny base: 0.04 x 0.24 rounds to 0.01, which is within
    // the one cent allowed for one row.
    if (own.amount.isZero() || rows[i].hasPartner)
        return false;
    // Both sides are tried whatever side row i is on, since the VAT row may stand opposite the
    // cost it was computed from.
    for (const bool credit : {false, true}) {
        zq::Decimal base;
        int count = 0;
        for (const std::size_t j : code) {
            const RowAmount a = rowAmount(rows[j].read);
            // Leaves out the row under test, the VAT rows found so far, the partner's total and
            // the rows of the other side; what remains is the base.
            if (j == i || vat[j] || rows[j].hasPartner || a.credit != credit)
                continue;
            base = base + a.amount;
            ++count;
        }
        if (count == 0)
            continue;
        // Example: three rows of 0.99 at 24% carry 0.24 each, so the VAT row holds 0.72, while the
        // base 2.97 x 0.24 rounds to 0.71. The difference of -0.01 is within the three cents
        // allowed for three rows.
        const zq::Decimal diff = (base * taxRate(rows[i].read)).rescaled(2) - own.amount;
        const zq::Decimal tolerance = zq::Decimal(count, 2);
        // Tests both signs because rounding line by line can end above or below the VAT of the
        // summed base.
        if (diff <= tolerance && -diff <= tolerance)
            return true;
    }
    return false;
}

// Each VAT amount of an entry is declared once: where the entry posts the
// VAT of a code on a row of its own (the VAT account, which usually carries
// the code too), that row declares its amount and the taxed rows nothing;
// where it does not, each taxed row declares its amount x rate. Smaller
// amounts are tried first, so a VAT row found leaves the base of the next.
std::vector<TaxRole> taxRoles(const std::vector<Row>& rows) {
    // Every row starts as Taxable, and a role changes only in a code group where a VAT row was
    // found.
    std::vector<TaxRole> roles(rows.size(), TaxRole::Taxable);
    std::map<QString, std::vector<std::size_t>> codes;
    // Groups row indexes by trimmed VAT code, so padded and unpadded spellings of a code fall
    // together. Rows with a rate of zero are left out: there is no VAT amount to look for.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!isNull(rows[i].read, "KM_KOOD") && taxRate(rows[i].read) > zq::Decimal())
            codes[text(rows[i].read, "KM_KOOD").trimmed()].push_back(i);
    for (auto& [code, members] : codes) {
        // Example for a sale at 24%: credits of 100 and 24 are tried as 24, then 100. The 24
        // matches 100 x 0.24 and is marked; when 100 is tried, no base is left on its side and it
        // stays a taxed row. The stable sort keeps journal order between equal amounts.
        std::stable_sort(members.begin(), members.end(), [&rows](std::size_t a, std::size_t b) {
            return rowAmount(rows[a].read).amount < rowAmount(rows[b].read).amount;
        });
        std::vector<bool> vat(rows.size(), false);
        bool any = false;
        // vat is read by the test and updated in the same loop, so each result affects the rows
        // tried after it; the loop cannot be reordered or split freely.
        for (const std::size_t i : members)
            if (isVatOfItsCode(rows, members, i, vat))
                vat[i] = any = true;
        // One VAT row settles the whole group: the other rows declare no tax amount, or the same
        // VAT would be counted twice.
        if (any)
            for (const std::size_t i : members)
                roles[i] = vat[i] ? TaxRole::VatRow : TaxRole::TaxedByVatRow;
    }
    return roles;
}

// Writes one journal row as an entryDetail. Document-level values (type, number, dates) come from
// head and repeat on each row; accounts, amounts and quantities come from the row. taxRole must be
// the one taxRoles gave for this very row.
void writeDetail(GlWriter& w, xmlNode* header, const McdsRow& head, const Row& row, TaxRole taxRole,
                 int counter, const std::vector<McdsRow>& lDokHead, bool eInvoice) {
    const McdsRow& r = row.read;
    const McdsRow& k = row.klassif;
    const QString dokTyyp = text(head, "DOK_TYYP").trimmed();
    xmlNode* detail = w.element(header, QStringLiteral("entryDetail"));
    w.AddFact(detail, QStringLiteral("lineNumber"), {}, text(r, "REA_ID"));
    // REA_ID above is the stored row id, which may have gaps; the counter runs 1, 2, 3 within the
    // entry. "NotUsed" is the id of the unit for pure numbers.
    w.AddFact(detail, QStringLiteral("lineNumberCounter"), QStringLiteral("NotUsed"),
              QString::number(counter));
    xmlNode* account = w.element(detail, QStringLiteral("account"));
    // Absent when the account has no classification in the central chart of accounts, or when no
    // chart is set.
    if (const QString name = text(k, "XBRL_NAME"); !name.isEmpty())
        w.AddFact(account, QStringLiteral("accountMainID"), {}, name);
    w.AddFact(account, QStringLiteral("accountMainDescription"), {}, text(r, "KONTO_NIMI"));
    // The first four codes come from the central classification of the account (k), the rest from
    // the journal row itself (r). The names must match the columns selected in loadEntry, since a
    // misspelt one reads as empty and vanishes silently.
    const std::pair<const char*, QString> subs[] = {
        {"SUMMALIIK2017ap", text(k, "SUMMALIIK2017AP_DEK_SUM_LIIK_ID")},
        {"TKL2017ap", text(k, "TKL2017AP_TOOJOU_KULU_L_ID")},
        {"VALJAMLIIK2017ap", text(k, "VALJAMLIIK2017AP_VALJAM_ID")},
        {"Omatoodang2020ap", text(k, "OMATOODANG2020AP_ID")},
        {"KARVL2020ap", text(r, "KARVL2020AP_ID")},
        {"TEENOV2020ap", text(r, "TEENOV2020AP_ID")},
        {"EMTAK", text(r, "EMTAK_KOOD")},
        {"TLK2010ap", text(r, "ISTAT_TEH_LIIK_KOOD")},
        {"KTTY2020ap", text(r, "CN8")}};
    for (const auto& [type, code] : subs)
        w.AddAccountSub(account, QString::fromLatin1(type), code);

    // Side, amount, original amount and debitCreditCode all follow from this one decision, so they
    // cannot disagree about which side the row is on.
    const RowAmount side = rowAmount(r);
    const bool credit = side.credit;
    const zq::Decimal amount = side.amount;
    w.AddFact(detail, QStringLiteral("amount"), QStringLiteral("eur"), amountText(amount));
    w.AddFact(detail, QStringLiteral("gl-muc:amountCurrency"), {}, text(r, "PVAL_KOOD"));
    // The original amount is written only for a row whose currency differs from the base currency,
    // and is taken from the same side as the main amount.
    if (text(r, "VAL_KOOD") != text(r, "PVAL_KOOD")) {
        const auto original = decimal(r, credit ? "K_SUM_VAL" : "D_SUM_VAL");
        w.AddFact(detail, QStringLiteral("amountOriginalAmount"), {},
                  original ? amountText(*original) : QString());
        w.AddFact(detail, QStringLiteral("gl-muc:amountOriginalCurrency"), {}, text(r, "VAL_KOOD"));
    }
    w.AddFact(detail, QStringLiteral("debitCreditCode"), {},
              credit ? QStringLiteral("C") : QStringLiteral("D"));
    const QDate kuup = head.value(QStringLiteral("KANDE_KUUP")).toDate();
    w.AddFact(detail, QStringLiteral("postingDate"), {}, zq::ui::DateToXmlStr(kuup));
    if (text(r, "KT_KOOD").trimmed() == QLatin1String("BVAL"))
        w.AddFact(detail, QStringLiteral("gl-bus:amountMemo"), {}, QStringLiteral("true"));
    writeCounterparty(w, detail, account, row, dokTyyp);
    if (eInvoice)
        w.AddFact(detail, QStringLiteral("documentType"), {}, QStringLiteral("invoice"));
    // QDate::toString gives an empty text for an invalid date, so the description is left out
    // then.
    if (kuup.isValid())
        w.AddFact(detail, QStringLiteral("documentTypeDescription"), {},
                  kuup.toString(QStringLiteral("dd.MM.yyyy")));
    if (const QString nr = text(head, "DOK_TEG_NR"); !nr.isEmpty())
        w.AddFact(detail, QStringLiteral("documentNumber"), {}, nr);
    w.AddFact(detail, QStringLiteral("documentDate"), {}, zq::ui::DateToXmlStr(kuup));
    if (!isNull(head, "MAKSE_KUUP"))
        w.AddFact(detail, QStringLiteral("maturityDate"), {},
                  zq::ui::DateToXmlStr(head.value(QStringLiteral("MAKSE_KUUP")).toDate()));

    std::optional<zq::Decimal> quantity = decimal(r, "D_KOGUS");
    if (!quantity)
        quantity = decimal(r, "K_KOGUS");
    if (quantity) {
        xmlNode* m = w.element(detail, QStringLiteral("gl-bus:measurable"));
        const QString joon = text(r, "ART_JOON_KOOD");
        w.AddFact(m, QStringLiteral("measurableCodeDescription"), {}, text(r, "ART_NIMI"));
        // The article's JOON_KOOD is preferred as its id and marked "EN"; without one the internal
        // ART_ID is used and marked "VN". Both facts test the same value so that id and schema
        // stay in step.
        w.AddFact(m, QStringLiteral("measurableID"), {}, joon.isEmpty() ? text(r, "ART_ID") : joon);
        w.AddFact(m, QStringLiteral("measurableIDSchema"), {},
                  joon.isEmpty() ? QStringLiteral("VN") : QStringLiteral("EN"));
        w.AddFact(m, QStringLiteral("measurableQuantity"), QStringLiteral("NotUsed"), amountText(*quantity));
        w.AddFact(m, QStringLiteral("measurableUnitOfMeasure"), {}, text(r, "ART_YHIK"));
        // Guards the division. The price is derived from the row amount: 10 for a quantity of 3
        // gives 3.333333 at six places and is written as "3.33".
        if (!quantity->isZero())
            w.AddFact(m, QStringLiteral("measurableCostPerUnit"), QStringLiteral("eur"),
                      amountText(amount.divided(*quantity, 6)));
    }
    // Rate and code are written for each row with a VAT code, even when the tax amount is left
    // out.
    if (!isNull(r, "KM_KOOD")) {
        xmlNode* taxes = w.element(detail, QStringLiteral("taxes"));
        const zq::Decimal rate = taxRate(r);
        // A VAT row declares its own amount; a taxed row the tax its amount
        // bears at its rate, in cents, unless the entry's VAT row declares it.
        if (!quantity && !row.hasPartner && taxRole != TaxRole::TaxedByVatRow)
            w.AddFact(taxes, QStringLiteral("taxAmount"), QStringLiteral("eur"),
                      amountText(taxRole == TaxRole::VatRow ? amount : (amount * rate).rescaled(2)));
        // Written as a factor with up to three decimals, because a rate such as 5.5% becomes 0.055
        // and would lose a digit at two.
        w.AddFact(taxes, QStringLiteral("taxPercentageRate"), QStringLiteral("NotUsed"),
                  zq::ui::DecimalToXmlStr(rate, 3, false));
        w.AddFact(taxes, QStringLiteral("taxCode"), {}, taxCode(r));
    }
    // The origin is named only in an e-invoice and only if the first stock document has a target
    // but no source warehouse and is based on an MYA document. A missing base document leaves the
    // A_ columns NULL, so number stays empty and the structure is skipped.
    if (eInvoice) {
        QString number, type;
        if (!lDokHead.empty()) {
            const McdsRow& l = lDokHead.front();
            if (isNull(l, "LAHTE_LADU") && !isNull(l, "SIHT_LADU")) {
                number = text(l, "A_DOK_TEG_NR");
                if (text(l, "A_DOK_TYYP_KOOD").trimmed() == QLatin1String("MYA"))
                    type = QStringLiteral("invoice");
            }
        }
        if (!number.isEmpty() && !type.isEmpty()) {
            xmlNode* o = w.element(detail, QStringLiteral("gl-taf:originatingDocumentStructure"));
            w.AddFact(o, QStringLiteral("originatingDocumentType"), {}, type);
            w.AddFact(o, QStringLiteral("originatingDocumentNumber"), {}, number);
        }
    }
}

// Writes one entry: the header facts first, then a detail per row. An entry without rows gives a
// header with no details.
void writeEntry(GlWriter& w, xmlNode* entries, const McdsRow& head, const TdmXBRL_IoT_Exp::EntryRows& rows,
                const EntryIds& ids, bool eInvoice) {
    xmlNode* header = w.element(entries, QStringLiteral("entryHeader"));
    // Example: "ID-EE-10000001-SQP_DRCG_3-42" for KANDE_NR 42. KANDE_NR is the only part that
    // differs between the entries of one document.
    w.attribute(header, QStringLiteral("id"),
                QStringLiteral("ID-") + ids.riik + u'-' + ids.regnr + u'-' + ids.sourceApp + u'-' +
                    text(head, "KANDE_NR"));
    if (const QString sj = sourceJournal(text(head, "DOK_TYYP").trimmed()); !sj.isEmpty())
        w.AddFact(header, QStringLiteral("sourceJournalID"), {}, sj);
    if (const QString nr = text(head, "DOK_TEG_NR"); !nr.isEmpty())
        w.AddFact(header, QStringLiteral("entryNumber"), {}, nr);
    w.AddFact(header, QStringLiteral("entryComment"), {}, text(head, "KANDE_SELGITUS"));
    // Worked out for the entry as a whole before any detail is written, because a row's role
    // depends on the other rows of its VAT code.
    const std::vector<TaxRole> roles = taxRoles(rows.rows);
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        writeDetail(w, header, head, rows.rows[i], roles[i], int(i) + 1, rows.lDokHead, eInvoice);
}

} // namespace

// Fills out for one entry; both transactions must be open, as they are dereferenced unchecked. The
// VAT subquery sorts periods that cover the entry date first and then the latest start first, so a
// code with no covering period still yields its most recent row. The left joins keep a journal row
// whose account, article or code is not found.
void TdmXBRL_IoT_Exp::loadEntry(const McdsRow& head, EntryRows& out) {
    const QVariantMap byHead{{QStringLiteral("HEAD_ID"), head.value(QStringLiteral("HEAD_ID"))}};
    // The tax rate of the row's VAT code valid on the entry date (the codes
    // keep one row per period); sub-account holders only for accounts that
    // keep partner (1) or person (7) sub-accounts.
    const auto reads = select(
        *trFirma,
        QStringLiteral(
            "select KR1.REA_ID, KR1.HEAD_ID, KR1.KANDE_KUUP, KR1.KONTO_NR, KP.KONTO_NIMI, KP.KT_KOOD, "
            "KP.AKG_ID, "
            "KR1.ALLKONTO_NR, KR1.VAL_KOOD, KR1.D_SUM, KR1.D_SUM_VAL, KR1.K_SUM, KR1.K_SUM_VAL, KR1.KM_KOOD, "
            "KR1.PVAL_KOOD, KR1.EMTAK_KOOD, KR1.CN8, KR1.ART_ID, A1.JOON_KOOD as ART_JOON_KOOD, "
            "A1.NIMI as ART_NIMI, A1.YHIK as ART_YHIK, KR1.D_KOGUS, KR1.K_KOGUS, KR1.ISTAT_TEH_LIIK_KOOD, "
            "KR1.KARVL2020AP_ID, KR1.TEENOV2020AP_ID, KM.KM_LIIK, KM.MAAR as KM_MAAR, "
            "case when KR1.ALLKONTO_NR > 0 and KP.AKG_ID = 1 then (select first 1 PAV.PART_ID from "
            "PART_AK_VAST PAV "
            "  where PAV.AKG_ID = KP.AKG_ID and PAV.ALLKONTO_NR = KR1.ALLKONTO_NR) end as PART_ID, "
            "case when KR1.ALLKONTO_NR > 0 and KP.AKG_ID = 7 then (select first 1 IAS.I_K_ID from "
            "ISIKU_AK_SEOS IAS "
            "  where IAS.AKG_ID = KP.AKG_ID and IAS.ALLKONTO_NR = KR1.ALLKONTO_NR) end as I_K_ID "
            "from KANDE_READ KR1 "
            "left join KONTOPLAAN KP on KP.KONTO_NR = KR1.KONTO_NR "
            "left join ARTIKKEL A1 on A1.ART_ID = KR1.ART_ID "
            "left join KM_MAARAD KM on KM.KM_ID = (select first 1 M.KM_ID from KM_MAARAD M where M.KOOD = "
            "KR1.KM_KOOD "
            "  order by case when (M.KASUTUSEL_ALATES is null or M.KASUTUSEL_ALATES <= KR1.KANDE_KUUP) and "
            "  (M.KASUTUSEL_KUNI is null or M.KASUTUSEL_KUNI >= KR1.KANDE_KUUP) then 0 else 1 end, "
            "  M.KASUTUSEL_ALATES desc nulls last) "
            "where KR1.HEAD_ID = :HEAD_ID order by KR1.REA_ID"),
        byHead);
    out.rows.clear();
    for (const McdsRow& r : reads) {
        EntryRows::Row row{.read = r};
        // The statement yields PART_ID only for AKG_ID 1 and I_K_ID only for AKG_ID 7, so a row
        // has at most one of them. An id whose partner or person no longer exists leaves the flag
        // false, and no counterparty is written.
        if (!isNull(r, "PART_ID")) {
            const auto p =
                select(*trFirma, QStringLiteral("select * from PARTNER P1 where P1.PART_ID = :PART_ID"),
                       {{QStringLiteral("PART_ID"), r.value(QStringLiteral("PART_ID"))}});
            row.hasPartner = !p.empty();
            if (row.hasPartner)
                row.partner = p.front();
        } else if (!isNull(r, "I_K_ID")) {
            // Takes the person card of the version that ISIKUTE_POHI names as current, and one
            // occupation code belonging to that same version.
            const auto p = select(
                *trFirma,
                QStringLiteral("select IK1.*, IP1.ISIK_KOGUNIMI, (select first 1 A.AK2008AP_AMET_ID from "
                               "ISIKU_K_AMETID A "
                               "  where A.I_K_ID = IK1.I_K_ID and A.VERSIOON = IK1.VERSIOON and "
                               "  A.AK2008AP_AMET_ID is not null) as AK2008AP_AMET_ID "
                               "from ISIKUTE_POHI IP1 join ISIKU_KAARDID IK1 on IK1.I_K_ID = IP1.I_K_ID and "
                               "IK1.VERSIOON = IP1.I_K_VERSIOON where IP1.I_K_ID = :I_K_ID"),
                {{QStringLiteral("I_K_ID"), r.value(QStringLiteral("I_K_ID"))}});
            row.hasPerson = !p.empty();
            if (row.hasPerson)
                row.person = p.front();
        }
        // The classification lives in the central database, hence trKesk here and trFirma
        // elsewhere in this method. With a blank KplaanId the query is skipped and klassif stays
        // empty.
        if (!KplaanId.trimmed().isEmpty()) {
            const auto k = select(
                *trKesk,
                QStringLiteral(
                    "select KP.CORE_ELEMENT_ID_GAAP_2020, CE.XBRL_NAME, KP.SUMMALIIK2017AP_DEK_SUM_LIIK_ID, "
                    "KP.TKL2017AP_TOOJOU_KULU_L_ID, KP.VALJAMLIIK2017AP_VALJAM_ID, KP.OMATOODANG2020AP_ID "
                    "from KONTOPLAAN KP left join CORE_ELEMENTS CE on CE.CORE_ELEMENT_ID = "
                    "KP.CORE_ELEMENT_ID_GAAP_2020 where KP.KPLAAN_ID = :KPLAAN_ID and KP.KONTO_NR = "
                    ":KONTO_NR"),
                {{QStringLiteral("KPLAAN_ID"), KplaanId.trimmed()},
                 {QStringLiteral("KONTO_NR"), r.value(QStringLiteral("KONTO_NR"))}});
            if (!k.empty())
                row.klassif = k.front();
        }
        out.rows.push_back(std::move(row));
    }
    // Reads the entry's stock documents with STATE 0 and, through the left join, the document each
    // is based on. Its number falls back from DOK_TEG_NR to DOK_NR.
    out.lDokHead = select(
        *trFirma,
        QStringLiteral(
            "select LH1.L_DOK_HEAD_ID, LH1.LAHTE_LADU, LH1.SIHT_LADU, LH2.L_DOK_HEAD_ID as A_L_DOK_HEAD_ID, "
            "LH2.DOK_TYYP_KOOD as A_DOK_TYYP_KOOD, LH2.DOK_NR as A_DOK_NR, "
            "coalesce(LH2.DOK_TEG_NR, LH2.DOK_NR) as A_DOK_TEG_NR, LH2.DOK_TEG_NIMI as A_DOK_TEG_NIMI "
            "from L_DOK_HEAD LH1 left join L_DOK_HEAD LH2 on LH1.ALUSDOK_KLASS = 2 and "
            "LH2.L_DOK_HEAD_ID = LH1.ALUSDOK_ID and LH2.STATE = 0 "
            "where LH1.KANDE_HEAD_ID = :HEAD_ID and LH1.STATE = 0 order by LH1.L_DOK_HEAD_ID"),
        byHead);
}

// Needs OpenData to have filled m_heads and opened the transactions. On false, document and
// reference are left untouched. queueId becomes part of the document's unique id, so it must be
// known before the document is built.
bool TdmXBRL_IoT_Exp::MakeJournalXml(int queueId, bool allEntries, QByteArray& document, QString* reference,
                                     int revisedQueueId, bool eInvoice) {
    if (!m_open || m_heads.empty())
        return false;
    const McdsRow& f = m_omaFirma;
    const QString regnr = text(f, "REGNR"), riik = text(f, "RIIGI_KOOD");
    const QString today = zq::ui::DateToXmlStr(QDate::currentDate());
    const QString sourceApp = QString::fromLatin1(SourceAppId);
    // Owns the whole tree until the method returns; the xmlNode pointers below are borrowed from
    // it.
    GlWriter w;
    xmlNode* root = w.root();

    xmlNode* schemaRef = w.element(root, QStringLiteral("xbrll:schemaRef"));
    w.attribute(schemaRef, QStringLiteral("xlink:href"),
                QStringLiteral("../plt/case-c-b-m-u-t/gl-plt-all-2015-03-25.xsd"));
    w.attribute(schemaRef, QStringLiteral("xlink:arcrole"),
                QStringLiteral("http://www.w3.org/1999/xlink/properties/linkbase"));
    w.attribute(schemaRef, QStringLiteral("xlink:type"), QStringLiteral("simple"));

    // The single context "now" is the one that AddFact names in each contextRef, so the id here
    // and the text there have to change together.
    xmlNode* context = w.element(root, QStringLiteral("context"));
    w.attribute(context, QStringLiteral("id"), QStringLiteral("now"));
    xmlNode* entity = w.element(context, QStringLiteral("entity"));
    xmlNode* identifier = w.element(entity, QStringLiteral("identifier"), &regnr);
    w.attribute(identifier, QStringLiteral("scheme"), EntitySchemeUri);
    xmlNode* period = w.element(context, QStringLiteral("period"));
    w.element(period, QStringLiteral("instant"), &today);
    // The two ids are the unitRef values used throughout: "eur" for money, "NotUsed" for counts,
    // quantities and rates.
    const std::pair<const char*, const char*> units[] = {{"eur", "iso4217:EUR"}, {"NotUsed", "pure"}};
    for (const auto& [id, measure] : units) {
        xmlNode* unit = w.element(root, QStringLiteral("unit"));
        w.attribute(unit, QStringLiteral("id"), QString::fromLatin1(id));
        const QString m = QString::fromLatin1(measure);
        w.element(unit, QStringLiteral("measure"), &m);
    }

    xmlNode* entries = w.element(root, QStringLiteral("gl-cor:accountingEntries"));
    xmlNode* info = w.element(entries, QStringLiteral("documentInfo"));
    // Example: country EE, register number 10000001 and queue id 17 give "EE_10000001_17". A
    // revised document is named with the same prefix, so its id matches the one it was given when
    // it was built.
    const QString uniquePrefix = riik + u'_' + regnr + u'_';
    const QString uniqueId = uniquePrefix + QString::number(queueId);
    w.AddFact(info, QStringLiteral("entriesType"), {}, QStringLiteral("entries"));
    w.AddFact(info, QStringLiteral("uniqueID"), {}, uniqueId);
    // Zero, the default, means the document replaces no earlier one.
    if (revisedQueueId > 0)
        w.AddFact(info, QStringLiteral("revisesUniqueID"), {},
                  uniquePrefix + QString::number(revisedQueueId));
    // ISO 639-1: Estonian is "et" ("ee" is Ewe).
    w.AddFact(info, QStringLiteral("language"), {}, QStringLiteral("et"));
    w.AddFact(info, QStringLiteral("creationDate"), {}, today);
    w.AddFact(info, QStringLiteral("gl-bus:creator"), {}, regnr + u'-' + sourceApp);
    w.AddFact(info, QStringLiteral("gl-bus:sourceApplication"), {}, QStringLiteral("Zivozev"));
    if (eInvoice)
        w.AddFact(info, QStringLiteral("gl-bus:targetApplication"), {},
                  QStringLiteral("e-invoicing_operator"));
    w.AddFact(info, QStringLiteral("gl-muc:defaultCurrency"), {}, QStringLiteral("iso4217:EUR"));

    xmlNode* entityInfo = w.element(entries, QStringLiteral("entityInformation"));
    // Opens a new organizationIdentifiers block per call, which keeps each id beside its own
    // description. It captures by reference and is valid only inside this method.
    auto orgId = [&](const QString& id, const QString& description) {
        xmlNode* o = w.element(entityInfo, QStringLiteral("gl-bus:organizationIdentifiers"));
        w.AddFact(o, QStringLiteral("organizationIdentifier"), {}, id);
        w.AddFact(o, QStringLiteral("organizationDescription"), {}, description);
    };
    orgId(regnr, QStringLiteral("business_reg_number"));
    orgId(text(f, "FIR_KOGUNIMI"), QStringLiteral("name"));
    if (!isNull(f, "KMREGNR"))
        orgId(text(f, "KMREGNR"), QStringLiteral("tax_registration"));
    if (eInvoice) {
        // Main accounts come first: normally only the main account goes in.
        const auto accounts =
            select(*trFirma,
                   QStringLiteral("select PK.PKONTO_ID, PK.IBAN, PK.POHIKONTO from PANGAKONTOD PK "
                                  "where PK.TRYKI_ARVEL = 1 and PK.PKONTO_AKTIIVNE > 0 "
                                  "order by PK.POHIKONTO desc nulls last, PK.PKONTO_ID"),
                   {});
        for (const McdsRow& a : accounts) {
            // An account without an IBAN is passed over and does not end the search, even if it is
            // a main account.
            const QString iban = zq::util::RemoveWhitespace(text(a, "IBAN"));
            if (iban.isEmpty())
                continue;
            orgId(iban, QStringLiteral("IBAN"));
            // Stops after the first main account that was written. If none has an IBAN, the loop
            // runs on and lists each other account that has one.
            if (a.value(QStringLiteral("POHIKONTO")).toInt() > 0)
                break;
        }
    }
    xmlNode* address = w.element(entityInfo, QStringLiteral("gl-bus:organizationAddress"));
    {
        QString street, city, county, zip;
        if (const QString aadr = text(f, "AADR"); !aadr.isEmpty())
            street = zq::util::SplitAddressText(aadr, &city, &county, &zip);
        // Same pattern as for the partner's address: empty parts are dropped, while the country is
        // written regardless.
        const std::pair<const char*, QString*> parts[] = {{"organizationAddressStreet", &street},
                                                          {"organizationAddressCity", &city},
                                                          {"organizationAddressStateOrProvince", &county},
                                                          {"organizationAddressZipOrPostalCode", &zip}};
        for (const auto& [name, value] : parts)
            if (!value->isEmpty())
                w.AddFact(address, QString::fromLatin1(name), {}, *value);
        w.AddFact(address, QStringLiteral("organizationAddressCountry"), {}, riik);
    }
    xmlNode* contact = w.element(entityInfo, QStringLiteral("gl-bus:contactInformation"));
    xmlNode* phone = w.element(contact, QStringLiteral("contactPhone"));
    w.AddFact(phone, QStringLiteral("contactPhoneNumber"), {}, text(f, "TELEFON"));

    // The half-open range covers all entries, or just the one at m_current: with m_current 2 it
    // runs from 2 to 3. m_current must be a valid index into m_heads, as it is not checked here.
    const size_t first = allEntries ? 0 : size_t(m_current);
    const size_t last = allEntries ? m_heads.size() : size_t(m_current) + 1;
    for (size_t i = first; i < last; ++i) {
        // Fresh for each entry, so rows and stock documents of one entry cannot leak into the
        // next.
        EntryRows rows;
        loadEntry(m_heads[i], rows);
        writeEntry(w, entries, m_heads[i], rows, EntryIds{regnr, riik, sourceApp}, eInvoice);
    }

    // Serialized after the last entry, since anything added to the tree later would be missing
    // from the bytes.
    document = w.dump();
    // The reference is the unique id with the source application in front, as in
    // "SQP_DRCG_3-EE_10000001_17".
    if (reference)
        *reference = sourceApp + u'-' + uniqueId;
    return true;
}

} // namespace zq::einvoice
