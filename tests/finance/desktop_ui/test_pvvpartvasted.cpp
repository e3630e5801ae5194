// The payer mappings of Demo OÜ ("Pangaväljavõtte partnerid"): the search by
// a contained company name (bound, whatever is typed) and by sub-account,
// and a mapping added, changed and deleted through its edit form.

#include "core/db/querydataset.h"
#include "finance/desktop_ui/fmpvvpartvasted.h"
#include "posting/desktop/pvvpartvast_select.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zq::test {
namespace {

using zq::finance::TfmPvvPartVasted;
using zq::util::DialogAnswer;

// The fixture opens the mapping list on the company's data with one mapping added by SetUp. The
// tests type into the list's search edits or press its buttons, then read the outcome back through
// shown() or straight from the table by SQL. Mapping 3830, which the tests also expect, is not
// inserted here.
class PvvPartVastedTest : public KanneWindowTest {
protected:
    void SetUp() override {
        KanneWindowTest::SetUp();
        // The doubled quote is SQL's escape, so the stored name is O'Brien Trade OÜ. The
        // apostrophe matters: a search text pasted into the statement unbound would end the
        // literal early. The row has to exist before the list is first queried.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, "
                                    "ALLKONTO_NR, KASUTATUD) VALUES (3838, 'O''Brien Trade OÜ', 2, 1, 4)")});
        list = std::make_unique<TfmPvvPartVasted>(set.services, zq(), nullptr, &zq().trBaasAndmed(), true, 0);
        list->AfterConstruction();
        // Comes after AfterConstruction, so that a test starts without any search condition the
        // form may have set up.
        list->ClearSearch();
    }
    void TearDown() override {
        // The list was built on set.services and zq(), so it has to go before the base fixture
        // takes those down.
        list.reset();
        KanneWindowTest::TearDown();
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(list.get(), QLatin1String(name)); }
    // The listed mappings by id, each with its sub-account's name.
    QStringList shown() {
        // Queries anew with whatever the search edits hold now, so a test sets the edits first and
        // then calls shown().
        list->RunQuery(false);
        QStringList out;
        zq::db::DataSet* ds = list->GetDataSet();
        // A query that did not open gives an empty list, which looks the same as a search without
        // matches.
        if (!ds->isActive())
            return out;
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("PVV_PART_V_ID")).toString() + u':' +
                       ds->value(QStringLiteral("ALLKONTO_NIMI")).toString();
        return out;
    }
    std::unique_ptr<TfmPvvPartVasted> list;
};

TEST_F(PvvPartVastedTest, SearchByContainedNameAndBySubAccount) {
    const QString saare = QStringLiteral("3830:Saare Kala OÜ");
    const QString obrien = QStringLiteral("3838:Lõuna Logistika AS");
    const struct {
        const char* partner;
        const char* allkonto;
        // Compared in listed order as well as content: with no condition 3838 stands before 3830,
        // so the list is not sorted by ascending id.
        QStringList rows;
    } cases[] = {
        {"", "", {obrien, saare}},  {"saare kala", "", {saare}}, {"o'brien", "", {obrien}},
        {"') = 1 OR (1=1", "", {}}, {"", "2", {saare}},          {"", " 1 ", {obrien}},
        {"saare", "1", {}},
    };
    // An empty edit sets no condition, letter case is ignored and blanks around the number are
    // dropped. Both conditions must hold together: "saare" finds 3830 on sub-account 2, so "saare"
    // with sub-account 1 finds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + c.allkonto);
        // Both edits are set in each round, so nothing is carried over from the case before.
        edit("edPartnerNimi")->setText(QString::fromUtf8(c.partner));
        edit("edAllkontoNr")->setText(QString::fromUtf8(c.allkonto));
        EXPECT_EQ(shown(), c.rows);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // A sub-account that is no number is the list's conversion error.
    edit("edPartnerNimi")->clear();
    // No shown() follows: changing the text is enough to bring up the message.
    edit("edAllkontoNr")->setText(QStringLiteral("2x"));
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("'2x' ei ole korrektne täisarv"));
    // The statement builder refuses a non-numeric sub-account by itself, without the form in front
    // of it.
    EXPECT_THROW(zq::posting::BuildPvvPartVastSelect(QString(), QStringLiteral("1 OR 1=1")),
                 zq::util::EZQError);
}

TEST_F(PvvPartVastedTest, AMappingIsAddedChangedAndDeleted) {
    ASSERT_EQ(shown().size(), 2);
    // Returns the handler that fills in the edit form. It runs later, inside the modal dialog, so
    // the texts are captured by value.
    const auto fill = [](const QString& partner, const QString& allkonto) {
        return [partner, allkonto](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Pangaväljavõtte partner"));
            // Typed, as the user does.
            const auto type = [w](const char* name, const QString& text) {
                auto* e = child<QLineEdit>(w, QLatin1String(name));
                // Selecting first makes the typed text replace the old value instead of being
                // added to it.
                e->selectAll();
                QTest::keyClicks(e, text);
            };
            // A null name means "leave the name as it is", which the change step below uses.
            if (!partner.isNull())
                type("DBEdit1", partner);
            type("edAllkontoNr", allkonto);
            EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("DBEdit2"))->isReadOnly());
            child<QPushButton>(w, QStringLiteral("BitBtn1"))->click();
        };
    };
    // Has to be set up before the click, because the click returns only when the modal form has
    // closed.
    whenModal(fill(QStringLiteral("Kontoriabi"), QStringLiteral("3")));
    child<QPushButton>(list.get(), QStringLiteral("btLias"))->click();
    const QVariant id =
        value(QStringLiteral("SELECT PVV_PART_V_ID FROM PVV_PART_VAST WHERE PVV_PARTNER = 'Kontoriabi'"));
    ASSERT_FALSE(id.isNull());
    // Account group 1, the typed sub-account 3 and a use count of 1. Neither the group nor the
    // count was typed, so these are what a new mapping starts with.
    EXPECT_EQ(
        value(QStringLiteral("SELECT AKG_ID || '/' || ALLKONTO_NR || '/' || KASUTATUD FROM PVV_PART_VAST "
                             "WHERE PVV_PART_V_ID = %1")
                  .arg(id.toInt()))
            .toString(),
        QStringLiteral("1/3/1"));

    // Narrows the list to the new row, so that the change and delete buttons below act on it and
    // not on 3830 or 3838.
    edit("edPartnerNimi")->setText(QStringLiteral("kontoriabi"));
    ASSERT_EQ(shown(), QStringList{id.toString() + QStringLiteral(":Pärnu Ehitus AS")});
    whenModal(fill(QString(), QStringLiteral("1")));
    child<QPushButton>(list.get(), QStringLiteral("btMuuda"))->click();
    EXPECT_EQ(
        value(
            QStringLiteral("SELECT ALLKONTO_NR FROM PVV_PART_VAST WHERE PVV_PART_V_ID = %1").arg(id.toInt()))
            .toInt(),
        1);

    // The answer is queued before the click that asks the question.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kirjet kustutada?"));
    child<QPushButton>(list.get(), QStringLiteral("btKustuta"))->click();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM PVV_PART_VAST WHERE PVV_PART_V_ID = %1").arg(id.toInt()))
            .toInt(),
        0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The edit form relabels the code dialog's two labels with its longer
// captions and moves the edits right of them; cancelling adds nothing.
TEST_F(PvvPartVastedTest, TheEditFormRelabelsTheCodeDialogsLabels) {
    ASSERT_EQ(shown().size(), 2);
    // Without this flag the test would pass even if the form never opened, since the checks sit
    // inside the handler.
    bool seen = false;
    whenModal([&seen](QWidget* w) {
        seen = true;
        const struct {
            const char* label;
            const char* edit;
            QString text;
        } rows[] = {{"lblKood", "DBEdit2", QStringLiteral("ID:")},
                    {"lblNimi", "DBEdit1", QStringLiteral("PVV partneri nimi:")}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.label);
            auto* label = child<QLabel>(w, QLatin1String(r.label));
            EXPECT_EQ(label->text(), r.text);
            EXPECT_EQ(label->width(), 110);
            // Strictly less: the label's last pixel column must lie left of the edit, so the
            // longer caption is not covered.
            EXPECT_LT(label->geometry().right(), child<QLineEdit>(w, QLatin1String(r.edit))->x());
        }
        child<QPushButton>(w, QStringLiteral("BitBtn2"))->click();
    });
    child<QPushButton>(list.get(), QStringLiteral("btLias"))->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(shown().size(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
