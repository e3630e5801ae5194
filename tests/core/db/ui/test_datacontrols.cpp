// A form's set of bindings, on a memory dataset and on a query dataset over a
// real embedded database.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "tests/core/db/ui/binding_fixture.h"
#include "tests/support/db_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <memory>

using namespace zq::util;

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

// Binds Qt widgets to dataset fields through a DataControls set, then drives them with key events
// and dataset calls and compares shown text, enabled state and stored values. The first fixture
// adds two unbound line edits to the dataset and source inherited from BindingFixture. The second
// builds a small table in an embedded database, and its test runs a query dataset inside its own
// transaction. In both, a row's values reach the widgets when the dataset opens or moves, and
// typed text goes back when the focus leaves the widget or when the dataset or the set is told to
// write.
class DataControlsTest : public BindingFixture {
protected:
    // The base part has to be set up first, since add() and show() belong to it. The two edits are
    // left unbound, so each test chooses the fields itself.
    void SetUp() override {
        BindingFixture::SetUp();
        name = add(new QLineEdit);
        amount = add(new QLineEdit);
        show();
    }

    QLineEdit* name = nullptr;
    QLineEdit* amount = nullptr;
    // As a member of the derived class this is destroyed before the inherited dataset and source,
    // so the bindings it owns do not outlive them.
    DataControls controls;
};

// Takes seven widgets through the whole life of a binding: bound to an open row, emptied by
// close(), filled again after open(), rebound and unbound. Each kind of widget has its own form of
// bind call.
TEST_F(DataControlsTest, MakesOwnsAndFindsTheBindings) {
    auto* box = add(new QCheckBox);
    auto* combo = add(new QComboBox);
    auto* label = add(new QLabel);
    auto* memo = add(new QPlainTextEdit);
    auto* date = add(new QLineEdit);
    auto* group = add(new QGroupBox);
    // The buttons must be children of the group before it is bound, because bindRadioGroup() is
    // given the group alone. Their order gives the item index: "Muu" is 1.
    new QRadioButton(QStringLiteral("Töötaja"), group);
    new QRadioButton(QStringLiteral("Muu"), group);
    combo->addItems({QStringLiteral("ei"), QStringLiteral("Välis+Sise")});

    LineEditBinding& n = controls.bind(name, &source, QStringLiteral("NIMI"));
    controls.bind(box, &source, QStringLiteral("AKTIIVNE"));
    // Codes and items pair up by position: "0" stands for "ei" and "2" for "Välis+Sise". A field
    // holding "2" therefore shows item 1, so the code must not be mistaken for an index.
    controls.bind(combo, &source, QStringLiteral("KASUTA_PALK"), {QStringLiteral("0"), QStringLiteral("2")});
    controls.bind(label, &source, QStringLiteral("SUMMA"));
    controls.bind(memo, &source, QStringLiteral("MARKUS"));
    controls.bindDate(date, &source, QStringLiteral("KUUP"));
    controls.bindRadioGroup(group, &source, QStringLiteral("LIIK"));
    EXPECT_EQ(controls.bindings().size(), 7);
    EXPECT_EQ(controls.binding(name), &n);
    EXPECT_EQ(FieldBinding::of(name), &n);
    EXPECT_EQ(controls.binding(other), nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Alfa"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Välis+Sise"));
    // The label shows the number formatted, with grouped thousands and a decimal comma, and not as
    // the raw field value.
    EXPECT_EQ(label->text(), QStringLiteral("1 234,50"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("rida1"));
    EXPECT_EQ(date->text(), QStringLiteral("05.01.2024"));
    EXPECT_EQ(qobject_cast<RadioGroupBinding*>(controls.binding(group))->itemIndex(), 1);

    // Closing must both disable and empty the widgets, or the form would go on showing values of a
    // row that is no longer there. For the combo and the radio group, empty means index -1.
    ds.close();
    for (QWidget* w : std::initializer_list<QWidget*>{name, box, combo, label, memo, date, group})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_EQ(qobject_cast<RadioGroupBinding*>(controls.binding(group))->itemIndex(), -1);
    ds.open();
    // The added row becomes the current one, so the widgets follow it without being bound again.
    // Decimal(100, 2) is 100 hundredths, which shows as "1,00" once the name edit is rebound to
    // SUMMA.
    addRow({3, QStringLiteral("Gamma"), zq::Decimal(100, 2).toVariant()});
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->text(), QStringLiteral("Gamma"));

    // Binding again replaces the old binding.
    LineEditBinding& again = controls.bind(name, &source, QStringLiteral("SUMMA"));
    // The count stays at 7 because a widget has at most one binding in the set. The reference n
    // belongs to the replaced binding and is not used after this point.
    EXPECT_EQ(controls.bindings().size(), 7);
    EXPECT_EQ(controls.binding(name), &again);
    EXPECT_EQ(name->text(), QStringLiteral("1,00"));
    // Unbinding takes the binding out of the set and also out of the lookup by widget, so
    // FieldBinding::of() gives null again.
    controls.unbind(name);
    EXPECT_EQ(controls.bindings().size(), 6);
    EXPECT_EQ(FieldBinding::of(name), nullptr);
}

// Shows the two ways a typed value reaches the record: by leaving the edit, or by updateRecord()
// while the edit still holds it. reset() is the opposite and drops what was typed.
TEST_F(DataControlsTest, WritesAndDropsThePendingChangesOfTheForm) {
    controls.bind(name, &source, QStringLiteral("NIMI"));
    controls.bind(amount, &source, QStringLiteral("SUMMA"));
    retype(name, QStringLiteral("Delta"));
    retype(amount, QStringLiteral("7"));
    EXPECT_TRUE(controls.isModified());
    EXPECT_EQ(nimi(), QStringLiteral("Delta")) << "leaving the name for the amount wrote it";
    // The amount has not been left, so its text is still pending here. updateRecord() writes it:
    // "7" becomes 7.00, that is 700 with two decimals.
    controls.updateRecord();
    EXPECT_FALSE(controls.isModified());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SUMMA")).asDecimal(), zq::Decimal(700, 2));

    retype(amount, QStringLiteral("8"));
    // The "8" never reached the field, so the edit goes back to the 7 written before.
    controls.reset();
    EXPECT_EQ(amount->text(), QStringLiteral("7"));
    controls.setReadOnly(true);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(amount->isReadOnly());
}

TEST_F(DataControlsTest, AWidgetDestroyedFirstLeavesAnIdleBinding) {
    LineEditBinding& b = controls.bind(name, &source, QStringLiteral("NIMI"));
    // The binding outlives its widget here, against the usual order. The pointer is set to null so
    // that nothing uses the deleted edit later.
    delete name;
    name = nullptr;
    EXPECT_EQ(b.widget(), nullptr);
    // Moving, closing and opening each notify the binding, which now has no widget to update. It
    // must ignore them and stays in the set until it is unbound.
    ds.next();
    ds.close();
    ds.open();
    EXPECT_EQ(controls.bindings().size(), 1);
}

// --- a query dataset on a real database ----------------------------------------

class QueryBindingTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        db = zq::test::createEmbedded(folder);
        // The CHECK needs a name of at least two characters, which gives the test a value that
        // only the database refuses. The 40 of VARCHAR(40) is expected back as the edit's maximum
        // length.
        exec("CREATE TABLE PARTNER (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40) NOT NULL, "
             "AKTIIVNE SMALLINT DEFAULT 1 NOT NULL, CHECK (CHAR_LENGTH(NIMI) > 1))");
        exec("INSERT INTO PARTNER (ID, NIMI, AKTIIVNE) VALUES (1, 'Alfa', 1)");
        exec("INSERT INTO PARTNER (ID, NIMI, AKTIIVNE) VALUES (2, 'Beeta', 0)");
    }

    void exec(const char* sql) { zq::test::execCommitted(db, sql); }

    // Reads one column through a transaction of its own, so a change made in the test's
    // transaction has to be committed before it is seen here. The column name is put into the text
    // because a parameter can stand only for a value. Without a matching row the result is an
    // invalid QVariant.
    QVariant stored(const char* column, int id) {
        Transaction tr(db);
        Query q(tr, QStringLiteral("SELECT %1 FROM PARTNER WHERE ID = :ID").arg(QString::fromUtf8(column)));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        return q.next() ? q.value(0) : QVariant();
    }

    // Declared before db and so destroyed after it: the database object is gone before its folder
    // is.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryBindingTest, EditsThroughTheControlsArePostedToTheDatabase) {
    // The locals are declared in order of dependence: transaction, dataset, source, controls. They
    // are destroyed in reverse, so nothing loses what it refers to while still alive.
    Transaction tr(db);
    QueryDataSet partners;
    partners.setTransaction(&tr);
    partners.setSql(QStringLiteral("SELECT ID, NIMI, AKTIIVNE FROM PARTNER ORDER BY ID"));
    // Only the UPDATE is given, since the test edits existing rows and neither inserts nor
    // deletes.
    partners.setUpdateSql(
        {QString(), QString(),
         QStringLiteral("UPDATE PARTNER SET NIMI = :NIMI, AKTIIVNE = :AKTIIVNE WHERE ID = :OLD_ID"),
         QString()});
    DataSource partnerSource(&partners);
    auto* name = add(new QLineEdit);
    auto* active = add(new QCheckBox);
    show();
    DataControls controls;
    controls.bind(name, &partnerSource, QStringLiteral("NIMI"));
    controls.bind(active, &partnerSource, QStringLiteral("AKTIIVNE"));
    EXPECT_FALSE(name->isEnabled()) << "closed until opened";
    partners.open();
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->text(), QStringLiteral("Alfa"));
    // 32767 is the default of QLineEdit. The column's limit is applied only when the edit gets the
    // focus, so the check is made before and after.
    EXPECT_EQ(name->maxLength(), 32767);
    focus(name);
    EXPECT_EQ(name->maxLength(), 40) << "the column's size";

    retype(name, QStringLiteral("Alfa AS"));
    // Moving the focus writes the name into the record. Space then toggles the box from 1 to 0, so
    // a single post carries both changes.
    focus(active);
    QTest::keyClick(active, Qt::Key_Space);
    partners.post();
    // The commit makes the update visible to stored(), and retaining the transaction keeps the
    // dataset open for the next() below.
    tr.commitRetaining();
    EXPECT_EQ(stored("NIMI", 1), QVariant(QStringLiteral("Alfa AS")));
    EXPECT_EQ(stored("AKTIIVNE", 1).toInt(), 0);

    partners.next();
    EXPECT_EQ(name->text(), QStringLiteral("Beeta"));
    EXPECT_FALSE(active->isChecked());

    // The database refuses a one-letter name: the post fails, the row stays in edit.
    retype(name, QStringLiteral("B"));
    // Nothing moves the focus or calls updateRecord() before this, so the refusal also shows that
    // post() collects the pending text first.
    EXPECT_THROW(partners.post(), EZQError);
    EXPECT_EQ(partners.state(), DataSetState::Edit);
    EXPECT_EQ(name->text(), QStringLiteral("B"));
    // Cancelling drops the refused value from both the record and the edit, which shows the stored
    // name again.
    partners.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("Beeta"));

    tr.rollback();
    EXPECT_FALSE(partners.isActive()) << "the dataset ends with its transaction";
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
}

} // namespace
