// The mapping rule chosen for a received invoice and its row: every
// condition that is set must hold, the most specific rule wins and of one
// score the oldest.
#include "tests/posting/einvoice_imp/earve_imp_fixture.h"

#include "posting/einvoice/e_invoice_xml_binding_sums.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace zq::einvoice_imp;
using zq::test::EArveImpTest;
using zq::test::execAsOwner;

namespace {

// Stored option numbers of the rules register: 0 contains, 1 starts with,
// 2 equals, 3 pattern.
enum : int { Contains = 0, Starts = 1, Equals = 2, Pattern = 3, NoOption = -1 };

// Checks which stored mapping rule the import module picks for an invoice or one of its rows. Each
// case stores its rules with rising ids and a different cost account for each, builds a small
// invoice in XML and points the module at it. The winner is then recognised by the account that
// FindImportRule leaves in VasteKulukonto. The kept answer is checked too, by deleting the rules
// and asking again before and after ClearImportRuleMatch.
struct Rule {
    bool partner = false;
    QString contract, reference, itemCode, text;
    int option = Contains;
};

// One case: the rules in the register, the invoice values they are held against, and the expected
// winner. The winner is a position in rules, not a database id; position 1 is stored with id 101.
struct RuleCase {
    const char* name;
    std::vector<Rule> rules; // stored in this order (ids rising)
    QString contract, reference, itemCode;
    // An absent description differs from an empty one: it leaves the module without a current row,
    // so the rule is sought for the invoice as a whole.
    std::optional<QString> description; // none: invoice level
    int winner;                         // index of the winning rule, -1 none
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// The least specific rule used here, with the partner as its single condition. It serves as the
// fallback that more specific rules must outrank.
Rule partnerOnly() {
    Rule r;
    r.partner = true;
    return r;
}
// The partner condition is on by default, so a text rule made this way scores higher than
// partnerOnly whenever its text matches.
Rule text(const char* t, int option, bool partner = true) {
    Rule r;
    r.partner = partner;
    r.text = QString::fromUtf8(t);
    r.option = option;
    return r;
}
// Adds a contract number to the partner condition. Its option stays Contains, but without a rule
// text there is nothing for that option to compare.
Rule contract(const char* c) {
    Rule r;
    r.partner = true;
    r.contract = QString::fromUtf8(c);
    return r;
}

// Reading a case: with partnerOnly first and an equal-text rule second, the row "Transport" meets
// both and the second wins with its two conditions, while "Kütus" meets just the first, so
// position 0 wins. Where "rent" and "kontor" both occur in "kontori rent", the scores are equal
// and the lower id, 100 against 101, decides. Comparisons ignore letter case.
const RuleCase kRuleCases[] = {
    {"contains, other case", {text("rent", Contains)}, {}, {}, {}, QStringLiteral("Kontori RENT jaanuar"), 0},
    {"contains, inside a word", {text("rent", Contains)}, {}, {}, {}, QStringLiteral("Parent"), 0},
    {"starts with", {text("Renditasu", Starts)}, {}, {}, {}, QStringLiteral("RENDITASU jaanuar"), 0},
    {"starts with, not in the middle",
     {text("Renditasu", Starts)},
     {},
     {},
     {},
     QStringLiteral("Kuu renditasu"),
     -1},
    {"equals", {text("Transport", Equals)}, {}, {}, {}, QStringLiteral("TRANSPORT"), 0},
    {"equals, not a longer text", {text("Transport", Equals)}, {}, {}, {}, QStringLiteral("Transport 2"), -1},
    {"pattern", {text("KUU%[0-9]+", Pattern)}, {}, {}, {}, QStringLiteral("kuu 12"), 0},
    {"a text rule without option never matches",
     {text("rent", NoOption)},
     {},
     {},
     {},
     QStringLiteral("rent"),
     -1},
    {"partner and equal text outrank the partner",
     {partnerOnly(), text("Transport", Equals)},
     {},
     {},
     {},
     QStringLiteral("Transport"),
     1},
    {"the partner rule for other rows",
     {partnerOnly(), text("Transport", Equals)},
     {},
     {},
     {},
     QStringLiteral("Kütus"),
     0},
    {"of one score the oldest",
     {text("rent", Contains), text("kontor", Contains), partnerOnly()},
     {},
     {},
     {},
     QStringLiteral("kontori rent"),
     0},
    {"invoice level: no row conditions",
     {text("rent", Contains), partnerOnly()},
     {},
     {},
     {},
     std::nullopt,
     1},
    {"no contract on the invoice: a contract rule still matches",
     {partnerOnly(), contract("L-1")},
     {},
     {},
     {},
     QStringLiteral("x"),
     1},
    {"another contract on the invoice",
     {partnerOnly(), contract("L-1")},
     QStringLiteral("L-2"),
     {},
     {},
     QStringLiteral("x"),
     0},
    {"a row without item code only matches rules without one",
     {[] {
         // The item code is treated more strictly than the contract number: a contract rule still
         // matches an invoice that has no contract, but a rule with an item code does not match a
         // row that has none.
         Rule r = partnerOnly();
         r.itemCode = QStringLiteral("ART-9");
         return r;
     }()},
     {},
     {},
     {},
     QStringLiteral("x"),
     -1},
    {"apostrophes in the row text", {text("O'Brien", Equals)}, {}, {}, {}, QStringLiteral("o'brien"), 0},
};

class RuleTable : public EArveImpTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // Supplies real account numbers from the chart of accounts, in a fixed order so that a
    // position means the same account in store and in the final check. They are trimmed because
    // the result is compared as plain text.
    QStringList accounts() {
        // A read-only transaction of its own, which ends with this method and so holds nothing
        // open while the rules are written.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT FIRST 8 KONTO_NR FROM KONTOPLAAN ORDER BY KONTO_NR"));
        q.open();
        QStringList list;
        while (q.next())
            list << q.value(0).toString().trimmed();
        return list;
    }
    // Writes the rules with ids 100, 101 and so on, in the order of the case, so that "oldest"
    // means the first in the list. Rule i gets account i, which makes the winner visible from the
    // account alone; the account list must therefore be at least as long as the rules.
    void store(const std::vector<Rule>& rules, int partnerId, const QStringList& account) {
        for (size_t i = 0; i < rules.size(); ++i) {
            const Rule& r = rules[i];
            // A condition that is not set has to reach the table as NULL, because an empty text
            // would be stored as a value.
            auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
            execAsOwner(sysFirma,
                        {QStringLiteral(
                            "INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, "
                            "PART_ID, LEPINGU_NR, OSTU_VIIDE, PART_ART_ID, REA_SELGITUS_STR, "
                            "REA_SELGITUS_OPT, KULUKONTO) VALUES (:ID, 'reegel', :P, :L, :V, :A, :T, "
                            ":O, :K)")},
                        {{QStringLiteral("ID"), int(100 + i)},
                         {QStringLiteral("P"), r.partner ? QVariant(partnerId) : QVariant()},
                         {QStringLiteral("L"), orNull(r.contract)},
                         {QStringLiteral("V"), orNull(r.reference)},
                         {QStringLiteral("A"), orNull(r.itemCode)},
                         {QStringLiteral("T"), orNull(r.text)},
                         // A text rule stored without option: an option
                         // number no register writes.
                         {QStringLiteral("O"), r.option == NoOption ? 9 : r.option},
                         {QStringLiteral("K"), account[int(i)]}});
        }
    }
};

TEST_P(RuleTable, TheMostSpecificMatchingRuleWins) {
    const RuleCase& c = GetParam();
    // Must come before store: the case without a valid option writes the number 9, and the check
    // constraint on the option column is removed to let such a row in.
    execAsOwner(sysFirma,
                {QStringLiteral("ALTER TABLE E_ARVE_IMP_VASTED DROP CONSTRAINT CHK_E_ARVE_IMP_VASTED_OPT")});
    const int partnerId = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    const QStringList account = accounts();
    // The longest case has three rules, so four accounts cover every position used; stopping here
    // avoids indexing past the end of the list.
    ASSERT_GE(account.size(), 4);
    store(c.rules, partnerId, account);

    // The four values are put in by one arg call, so a percent sign in a description is not taken
    // for another placeholder. The description is escaped because it is free text inside XML. A
    // case without contract, reference or item code yields an empty element, not a missing one.
    const QString xml =
        QStringLiteral("<Invoice invoiceId=\"1\"><InvoiceInformation><ContractNumber>%1</ContractNumber>"
                       "<PaymentReferenceNumber>%2</PaymentReferenceNumber></InvoiceInformation><InvoiceItem>"
                       "<InvoiceItemGroup><ItemEntry><SellerProductId>%3</SellerProductId><Description>%4"
                       "</Description></ItemEntry></InvoiceItemGroup></InvoiceItem></Invoice>")
            .arg(c.contract, c.reference, c.itemCode, c.description.value_or(QString()).toHtmlEscaped());
    const auto doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
    doc->SetReadView(true);
    auto invoice = doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    TdmEArveImp& m = module();
    // The invoice, the partner and the row are set by hand, standing in for the state that an
    // import run would have reached when it looks for a rule.
    m.CurrentInvoice = invoice;
    m.SellerPartId = partnerId;
    // The XML holds an item even at invoice level; what makes the difference is that
    // CurrentGroupItem is not set, so rules with a row text cannot match.
    if (c.description)
        m.CurrentGroupItem =
            invoice->InvoiceItem()->InvoiceItemGroup()->Items(0)->ItemEntry()->Items(0)->nativeNode();
    // Drops any answer kept earlier; otherwise the first search could return a match for another
    // row.
    m.ClearImportRuleMatch();
    EXPECT_EQ(m.FindImportRule(), c.winner >= 0);
    // Example: winner 1 expects account[1], the account stored with rule id 101. Without a winner
    // the field must be empty.
    EXPECT_EQ(m.VasteKulukonto, c.winner >= 0 ? account[c.winner] : QString());
    // The answer is kept for the row: the rules are not read again.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM E_ARVE_IMP_VASTED")});
    // With the table now empty, a match can come only from the kept answer. A case without a
    // winner must keep saying so as well.
    EXPECT_EQ(m.FindImportRule(), c.winner >= 0);
    m.ClearImportRuleMatch();
    // Once the kept answer is cleared the empty table is read, so even the cases that had a winner
    // find nothing.
    EXPECT_FALSE(m.FindImportRule());
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleTable, ::testing::ValuesIn(kRuleCases));

} // namespace
