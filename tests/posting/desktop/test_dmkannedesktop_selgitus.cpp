// The automatic explanation and the document number that follows the
// document type, on new entries of the demo company.

#include "tests/posting/desktop/desktop_fixture.h"

namespace zq::test {
namespace {

using zq::posting::TdmKanneDesktop;
using zq::posting::TSelgituseOsad;

// One case for the pure string functions. selgituseSilt turns vana and uus into the old and the
// new label, and uusSelgitus then exchanges one for the other in selgitus; name serves only the
// failure trace.
struct LabelCase {
    const char* name;
    TSelgituseOsad vana, uus;
    QString selgitus, expected;
};

TEST(SelgituseSilt, OldLabelReplacedAndNewLabelPutInFront) {
    // The parts are positional: type text, number, document name, partner. A non-empty name takes
    // the place of the type, so "Arve", "5", "Leping" gives "Leping 5." and not "Arve 5.".
    const TSelgituseOsad arve12{QStringLiteral("Arve"), QStringLiteral("12"), {}, QStringLiteral("Firma AS")};
    const TSelgituseOsad arve13{QStringLiteral("Arve"), QStringLiteral("13"), {}, QStringLiteral("Firma AS")};
    // Where the old label is found, the new one replaces it on the spot; where it is not, the new
    // one goes in front with a blank. The full stop belongs to the number and the partner, so the
    // label of a type alone is just "Memo", and cutting it from "Memo Kulud" leaves the blank
    // behind it.
    const LabelCase cases[] = {
        {"number changed", arve12, arve13, QStringLiteral("Arve 12. Firma AS."),
         QStringLiteral("Arve 13. Firma AS.")},
        {"old label absent", arve12, arve13, QStringLiteral("Müük"),
         QStringLiteral("Arve 13. Firma AS. Müük")},
        {"any case, every occurrence", arve12, arve13,
         QStringLiteral("ARVE 12. FIRMA AS. ja arve 12. firma as."),
         QStringLiteral("Arve 13. Firma AS. ja Arve 13. Firma AS.")},
        {"empty explanation", arve12, arve13, {}, QStringLiteral("Arve 13. Firma AS.")},
        {"name before type",
         {QStringLiteral("Arve"), QStringLiteral("5"), {}, {}},
         {QStringLiteral("Arve"), QStringLiteral("5"), QStringLiteral("Leping"), {}},
         QStringLiteral("Arve 5. Kulud"),
         QStringLiteral("Leping 5. Kulud")},
        {"partner changed",
         arve12,
         {QStringLiteral("Arve"), QStringLiteral("12"), {}, QStringLiteral("Uus OÜ")},
         QStringLiteral("Arve 12. Firma AS. Müük"),
         QStringLiteral("Arve 12. Uus OÜ. Müük")},
        {"blank new label only replaces",
         {QStringLiteral("Memo"), {}, {}, {}},
         {},
         QStringLiteral("Memo Kulud"),
         QStringLiteral(" Kulud")},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TdmKanneDesktop::uusSelgitus(c.selgitus, TdmKanneDesktop::selgituseSilt(c.vana),
                                               TdmKanneDesktop::selgituseSilt(c.uus)),
                  c.expected);
    }
    EXPECT_EQ(TdmKanneDesktop::selgituseSilt(arve12), QStringLiteral("Arve 12. Firma AS."));
    // QString compares null and empty as equal, so this proves only that a label without parts has
    // no text.
    EXPECT_EQ(TdmKanneDesktop::selgituseSilt({}), QString());
}

class DesktopSelgitus : public DesktopTest {
protected:
    // A new "MYA" entry with number 12 and partner Firma AS, set by the
    // program (no handlers), and the explanation given.
    void prepare(const QString& selgitus) {
        newEntry();
        setHead("DOK_TYYP", QStringLiteral("MYA"));
        setHead("DOK_TEG_NR", QStringLiteral("12"));
        setHead("PART_NIMI", QStringLiteral("Firma AS"));
        // Must stay last: a change of DOK_TYYP rewrites the explanation even when set by the
        // program, as TypeChangeRewritesTheTypeLabel relies on, and this line overwrites anything
        // it left there.
        setHead("KANDE_SELGITUS", selgitus);
    }
};

struct TypedCase {
    const char* field;
    QString typed, selgitus, expected;
};

TEST_F(DesktopSelgitus, TypedDocumentDataRewritesTheExplanation) {
    // The old label is the one prepare() sets up, "Arve 12. Firma AS.", with "Arve" coming from
    // the type "MYA". Clearing the number makes the new label "Arve Firma AS.", since the full
    // stop goes with the number.
    const TypedCase cases[] = {
        {"DOK_TEG_NR", QStringLiteral("13"), QStringLiteral("Arve 12. Firma AS."),
         QStringLiteral("Arve 13. Firma AS.")},
        {"DOK_TEG_NR", QStringLiteral("13"), QStringLiteral("Müük"),
         QStringLiteral("Arve 13. Firma AS. Müük")},
        {"DOK_TEG_NR", QString(), QStringLiteral("Arve 12. Firma AS. Müük"),
         QStringLiteral("Arve Firma AS. Müük")},
        {"DOK_TEG_NIMI", QStringLiteral("Leping"), QStringLiteral("arve 12. firma as."),
         QStringLiteral("Leping 12. Firma AS.")},
        {"PART_NIMI", QStringLiteral("Uus OÜ"), QStringLiteral("Arve 12. Firma AS. Müük"),
         QStringLiteral("Arve 12. Uus OÜ. Müük")},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString());
        prepare(c.selgitus);
        // Typing is what sets off the rewrite here; setHead on these same fields is how prepare()
        // fills them without one.
        typeHead(c.field, c.typed);
        EXPECT_EQ(headText("KANDE_SELGITUS"), c.expected);
        EXPECT_EQ(headText(c.field), c.typed);
        // A guard left raised would make the entry drop the next typed number or name, as
        // BatchAndGuardMakeNoExplanation shows.
        EXPECT_FALSE(kanne->RowTextGuard);
        head().post();
        // Reads the row back after the post, so the new text must have reached the table and not
        // just the dataset.
        EXPECT_EQ(inEntry(QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                          {{QStringLiteral("H"), kanne->HeadId()}})
                      .toString(),
                  c.expected);
        kanne->CancelKanne(true);
    }
}

TEST_F(DesktopSelgitus, TypedExplanationLosesTrailingBlanksAndLineBreaks) {
    prepare({});
    typeHead("KANDE_SELGITUS", QStringLiteral("  Müük\r\n kaupa \r\n  \n"));
    EXPECT_EQ(head().value(QStringLiteral("KANDE_SELGITUS")).toString(), QStringLiteral("  Müük\r\n kaupa"));
    // Blanks and line breaks alternate at the end, so stripping each kind once would not be
    // enough: taking off the last line break still leaves "Müük", a line break and a blank.
    typeHead("KANDE_SELGITUS", QStringLiteral("Müük\n \n"));
    EXPECT_EQ(head().value(QStringLiteral("KANDE_SELGITUS")).toString(), QStringLiteral("Müük"));
    typeHead("KANDE_SELGITUS", QStringLiteral(" \r\n"));
    // A text of nothing but blanks and line breaks is stored as NULL, not as an empty string.
    EXPECT_TRUE(head().value(QStringLiteral("KANDE_SELGITUS")).isNull());
}

TEST_F(DesktopSelgitus, PreferenceOffStoresTheTextAlone) {
    setPreference(QStringLiteral("cbAutoSelgitus"), QStringLiteral("false"));
    for (const char* field : {"DOK_TEG_NR", "DOK_TEG_NIMI", "PART_NIMI"}) {
        SCOPED_TRACE(field);
        // The explanation holds exactly the current label, so a rewrite would be visible: with the
        // preference on, typing the number "Muu" would give "Arve Muu. Firma AS.".
        prepare(QStringLiteral("Arve 12. Firma AS."));
        typeHead(field, QStringLiteral("Muu"));
        EXPECT_EQ(headText(field), QStringLiteral("Muu"));
        EXPECT_EQ(headText("KANDE_SELGITUS"), QStringLiteral("Arve 12. Firma AS."));
        kanne->CancelKanne(true);
    }
}

TEST_F(DesktopSelgitus, BatchAndGuardMakeNoExplanation) {
    // The document number and name typed meanwhile are dropped; the partner
    // the engine names is stored as given.
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "batch" : "guard");
        for (const char* field : {"DOK_TEG_NR", "DOK_TEG_NIMI", "PART_NIMI"}) {
            SCOPED_TRACE(field);
            prepare(QStringLiteral("Arve 12. Firma AS."));
            const bool partner = QLatin1String(field) == QLatin1String("PART_NIMI");
            // Read before the flag goes up, since the old value is what must survive: "12" for
            // DOK_TEG_NR. Only the partner is expected to change.
            const QString expected = partner ? QStringLiteral("Muu") : headText(field);
            (batch ? kanne->IsPosting : kanne->RowTextGuard) = true;
            if (partner)
                kanne->SetPartnerName(QStringLiteral("Muu"));
            else
                typeHead(field, QStringLiteral("Muu"));
            (batch ? kanne->IsPosting : kanne->RowTextGuard) = false;
            EXPECT_EQ(headText(field), expected);
            EXPECT_EQ(headText("KANDE_SELGITUS"), QStringLiteral("Arve 12. Firma AS."));
            kanne->CancelKanne(true);
        }
    }
}

TEST_F(DesktopSelgitus, TypeChangeRewritesTheTypeLabel) {
    const struct {
        QString tyyp, expected;
    } cases[] = {{QStringLiteral("KSO"), QStringLiteral("Kassaorder 12. Firma AS. Müük")},
                 {QStringLiteral("SMK"), QStringLiteral("Maksekorraldus 12. Firma AS. Müük")},
                 {QStringLiteral("MA"), QStringLiteral("Müügiarve 12. Firma AS. Müük")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tyyp.toStdString());
        prepare(QStringLiteral("Arve 12. Firma AS. Müük"));
        setHead("DOK_TYYP", c.tyyp);
        EXPECT_EQ(headText("KANDE_SELGITUS"), c.expected);
        // The remembered type moves along with the change, so the next change is compared with
        // this type and not with the one the entry started with.
        EXPECT_EQ(kanne->DokTyypAtOpen(), c.tyyp);
        kanne->CancelKanne(true);
    }
}

TEST_F(DesktopSelgitus, TypeChangeKeepsOrRenewsTheDocumentNumber) {
    auto lastId = [this](const char* tyyp) {
        return inEntry(QStringLiteral("SELECT LAST_ID FROM DOK_TYYP_NUMBRID WHERE DOK_TYYP_KOOD = :T"),
                       {{QStringLiteral("T"), QString::fromLatin1(tyyp)}})
            .toInt();
    };
    newEntry();
    // Nothing remembered yet: any type takes a new number.
    setHead("DOK_TYYP", QStringLiteral("MA"));
    const int ma = head().value(QStringLiteral("DOK_NR")).toInt();
    EXPECT_GT(ma, 0);
    // The number handed out is also the type's stored counter, which lets the later steps tell a
    // new number from a reused one.
    EXPECT_EQ(ma, lastId("MA"));
    EXPECT_EQ(kanne->DokNrAtOpen(), ma);
    // The remembered type again: its number comes back.
    setHead("DOK_NR", 999);
    // The trailing blank must not make this a different type. 999 gives way to the remembered
    // number, and the counter checked below does not move.
    setHead("DOK_TYYP", QStringLiteral("MA "));
    EXPECT_EQ(head().value(QStringLiteral("DOK_NR")).toInt(), ma);
    EXPECT_EQ(lastId("MA"), ma);
    // Another type: a number of that type.
    setHead("DOK_TYYP", QStringLiteral("OA"));
    const int oa = head().value(QStringLiteral("DOK_NR")).toInt();
    EXPECT_EQ(oa, lastId("OA"));
    // Back to the first: the remembered type is now OA, so MA numbers anew.
    setHead("DOK_TYYP", QStringLiteral("MA"));
    // The counter of MA still stands at ma, so a fresh number is ma + 1; getting ma again would
    // mean the earlier number was reused.
    EXPECT_EQ(head().value(QStringLiteral("DOK_NR")).toInt(), ma + 1);
    head().post();
    ASSERT_EQ(kanne->CloseKanne(true), 0);

    // An entry opened with a type but no number: the same type numbers anew.
    const int id = newEntry();
    setHead("DOK_TYYP", QStringLiteral("OA"));
    // Has to follow the type, because setting the type fills DOK_NR. That number is used up all
    // the same, which is why the OA counter is above oa further down.
    setHead("DOK_NR", QVariant());
    head().post();
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    // An empty DOK_NR is remembered as 0, which counts as no number to give back. Without this
    // state the last check would test the reuse case instead.
    ASSERT_EQ(kanne->DokNrAtOpen(), 0);
    const int before = lastId("OA");
    EXPECT_GT(before, oa);
    setHead("DOK_TYYP", QStringLiteral("OA"));
    // Same type as remembered, yet the counter moves on by one, because there is no number to
    // restore.
    EXPECT_EQ(head().value(QStringLiteral("DOK_NR")).toInt(), before + 1);
}

} // namespace
} // namespace zq::test
