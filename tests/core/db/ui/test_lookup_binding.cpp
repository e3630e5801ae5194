// Look-up combos over a memory list dataset: bound to a key field, to a
// lookup field, and unbound.

#include "core/db/ui/lookupcombobinding.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>

using namespace zq::util;

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

// Drives LookupComboBinding between two memory datasets: the inherited one with the edited rows,
// and a currency list that supplies the items. The key in the current row selects the item to
// show, and a choice in the combo writes that item's key back, putting the dataset into edit. The
// binding listens to both datasets, so tests change either side and check the combo at once.
// Bindings are created inside the tests, after SetUp() has filled the list and shown the combo.
class LookupTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        currencies.addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3);
        currencies.addField(QStringLiteral("NIMI"), FieldType::VarChar, 60);
        currencies.open();
        addCurrency(QStringLiteral("EEK"), QStringLiteral("Eesti kroon"));
        addCurrency(QStringLiteral("EUR"), QStringLiteral("Euro"));
        addCurrency(QStringLiteral("USD"), QStringLiteral("USA dollar"));
        // Adding rows leaves the list on the last one. Going back to row 1 gives the tests a known
        // position to compare with after a choice.
        currencies.first();
        combo = add(new QComboBox);
        show();
    }

    // Each currency is posted, not left in insert state, so a combo already bound to the list
    // picks up the new row.
    void addCurrency(const QString& code, const QString& name) {
        currencies.append();
        currencies.setValue(QStringLiteral("VAL_KOOD"), code);
        currencies.setValue(QStringLiteral("NIMI"), name);
        currencies.post();
    }

    // Adds the lookup field VALUUTA (the currency's name by VAL_KOOD).
    void addLookupField() {
        // The dataset is closed while its set of fields changes, then opened and given one row
        // whose last value is the key "EUR". VAL_KOOD is named twice because the key has the same
        // name in both datasets; NIMI is the field to show.
        ds.close();
        ds.addField(QStringLiteral("VALUUTA"), FieldType::VarChar, 60, FieldKind::Lookup)
            .setLookup(&currencies, QStringLiteral("VAL_KOOD"), QStringLiteral("VAL_KOOD"),
                       QStringLiteral("NIMI"));
        ds.open();
        addRow({1, QStringLiteral("Alfa"), QVariant(), QVariant(), 1, true, QString(), QString(), 0,
                QString(), QStringLiteral("EUR")});
        ds.first();
    }

    QStringList items() const {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // The order matters: currencySource takes the address of this dataset, and being declared
    // later it is also destroyed first.
    MemDataSet currencies;
    DataSource currencySource{&currencies};
    QComboBox* combo = nullptr;
};

// The combo shows names but the field holds codes, so each check compares the text on one side
// with the key on the other.
TEST_F(LookupTest, ShowsTheListFieldOfTheKeyAndStoresTheChosenKey) {
    LookupComboBinding b(combo, &source, QStringLiteral("VAL_KOOD"), &currencySource,
                         QStringLiteral("VAL_KOOD"), QStringLiteral("NIMI"));
    QSignalSpy chosen(&b, &LookupComboBinding::keyValueChanged);
    EXPECT_EQ(items(), (QStringList{QStringLiteral("Eesti kroon"), QStringLiteral("Euro"),
                                    QStringLiteral("USA dollar")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));
    EXPECT_EQ(b.keyValue(), QVariant(QStringLiteral("EUR")));
    ds.next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Eesti kroon"));

    focus(combo);
    // End selects the last item, "USA dollar", and its key "USD" goes into the field at once,
    // without waiting for the focus to leave.
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")), QVariant(QStringLiteral("USD")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("USA dollar"));
    // The spy was attached before ds.next(), so a count of 1 also shows that following the rows
    // does not count as choosing.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(currencies.recNo(), 1) << "choosing does not move the list";

    // The field keeps a key that the list lacks; only the combo goes blank. A null key looks the
    // same in the combo.
    ds.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("SEK"));
    EXPECT_EQ(combo->currentIndex(), -1) << "a key the list lacks shows nothing";
    ds.setValue(QStringLiteral("VAL_KOOD"), QVariant());
    EXPECT_EQ(combo->currentIndex(), -1);
    b.setKeyValue(QStringLiteral("EEK"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Eesti kroon"));
}

TEST_F(LookupTest, ALookupFieldStoresItsKeyField) {
    addLookupField();
    // No list is passed here: the binding takes the list dataset, key and shown field from the
    // definition of the lookup field.
    LookupComboBinding b(combo, &source, QStringLiteral("VALUUTA"));
    EXPECT_EQ(b.listDataSet(), &currencies);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    // VALUUTA has no stored value of its own. The choice goes into VAL_KOOD, and the name is then
    // found from that key.
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")), QVariant(QStringLiteral("EEK")));
    EXPECT_EQ(ds.value(QStringLiteral("VALUUTA")), QVariant(QStringLiteral("Eesti kroon")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Eesti kroon"));
    ds.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("USD"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("USA dollar")) << "a change of the key field is followed";
    b.setKeyValue(QVariant());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("VAL_KOOD")).isNull()) << "clearing clears the key field";

    ds.fieldByName(QStringLiteral("VAL_KOOD")).setReadOnly(true);
    // The cleared key was never posted, so cancelling brings "EUR" back and returns the dataset to
    // Browse. The read-only check then starts from a known row.
    ds.cancel();
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "a read-only key field refuses the choice";
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));
    // A refused key press is quietly undone, but the same change asked for in code throws, so the
    // caller learns that nothing was stored.
    EXPECT_THROW(b.setKeyValue(QStringLiteral("EEK")), EZQError);
}

// Changes the list under a live binding: a row added, a row renamed, the list closed and opened
// again. The edited row keeps its key "EUR" throughout.
TEST_F(LookupTest, TheListIsFollowedAndAClosedListDisablesTheCombo) {
    LookupComboBinding b(combo, &source, QStringLiteral("VAL_KOOD"), &currencySource,
                         QStringLiteral("VAL_KOOD"), QStringLiteral("NIMI"));
    addCurrency(QStringLiteral("SEK"), QStringLiteral("Rootsi kroon"));
    EXPECT_EQ(combo->count(), 4);
    currencies.first();
    currencies.edit();
    currencies.setValue(QStringLiteral("NIMI"), QStringLiteral("Kroon"));
    currencies.post();
    // Renaming the first currency must refresh its item without disturbing the selected one.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Kroon"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));

    // Without its list the combo has nothing to offer, so it is disabled and emptied although the
    // edited dataset is still open.
    currencies.close();
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(combo->count(), 0);
    currencies.open();
    // As soon as the list has the key again, the combo finds its item from the key still held by
    // the field.
    addCurrency(QStringLiteral("EUR"), QStringLiteral("Euro"));
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));

    ds.close();
    EXPECT_FALSE(combo->isEnabled()) << "a closed dataset disables the combo as well";
}

TEST_F(LookupTest, SeveralListFieldsAreColumnsAndTheIndexPicksTheShownOne) {
    LookupComboBinding b(combo, &source, QStringLiteral("VAL_KOOD"), &currencySource,
                         QStringLiteral("VAL_KOOD"), QStringLiteral("VAL_KOOD;NIMI"));
    EXPECT_EQ(combo->model()->columnCount(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("EUR"));
    // The index counts from 0 over the names separated by ";", so 1 is NIMI. The shown text
    // changes at once, while the key stays the same.
    b.setListFieldIndex(1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Euro"));
}

// With no data source there is no dataset state to follow, so the combo is enabled from the start
// and its key lives in the binding.
TEST_F(LookupTest, AnUnboundComboHoldsItsKey) {
    LookupComboBinding b(combo, nullptr, QString(), &currencySource, QStringLiteral("VAL_KOOD"),
                         QStringLiteral("NIMI"));
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(b.keyValue().isValid());
    EXPECT_EQ(combo->currentIndex(), -1);
    b.setKeyValue(QStringLiteral("USD"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("USA dollar"));
    // Attached after setKeyValue(), so the count of 1 belongs to the key press alone.
    QSignalSpy chosen(&b, &LookupComboBinding::keyValueChanged);
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(b.keyValue(), QVariant(QStringLiteral("EEK")));
    EXPECT_EQ(chosen.count(), 1);
    b.setReadOnly(true);
    // The key press must change neither the held key nor the shown text; otherwise the two would
    // disagree.
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(b.keyValue(), QVariant(QStringLiteral("EEK")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Eesti kroon"));
}

TEST_F(LookupTest, OpeningTheListAsksForFurtherRowsFirst) {
    LookupComboBinding b(combo, &source, QStringLiteral("VAL_KOOD"), &currencySource,
                         QStringLiteral("VAL_KOOD"), QStringLiteral("NIMI"));
    int asked = 0;
    // The handler adds a row while the signal is being sent, as a form does that reads further
    // rows on demand. The binding is also the context object, so the connection ends with it.
    QObject::connect(&b, &LookupComboBinding::dropDown, &b, [&] {
        ++asked;
        addCurrency(QStringLiteral("NOK"), QStringLiteral("Norra kroon"));
    });
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
    // Three currencies come from SetUp() and one from the handler. Had the signal come after the
    // list was filled, the new row would be missing.
    EXPECT_EQ(combo->count(), 4) << "the rows read meanwhile are in the open list";
    EXPECT_TRUE(combo->view()->isVisible());
    // The popup has to be closed before the click, so that the click opens the list again. The
    // handler then adds another row, which is why the count is not compared a second time.
    combo->hidePopup();
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    combo->hidePopup();
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "opening the list changes nothing";
}

} // namespace
