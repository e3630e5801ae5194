// The procurement choice of "Hangi artiklit": a new order or an addition to
// the open document of the detail row, which is possible only while such a
// row is current.
#include "core/db/memdataset.h"
#include "registers/fmarthankevalik.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmArtHankeValik;

class ArtHankeValik : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        types.addField(QStringLiteral("TEH_LIIK_KOOD"), zq::db::FieldType::VarChar, 20);
        types.addField(QStringLiteral("TEH_LIIK_NIMI"), zq::db::FieldType::VarChar, 80);
        types.open();
        for (const auto& [kood, nimi] :
             {std::pair{"OT", "Ostutellimus"}, std::pair{"TOOT", "Tootmine"}, std::pair{"", "Koodita"}}) {
            types.append();
            types.setValue(QStringLiteral("TEH_LIIK_KOOD"),
                           kood[0] ? QVariant(QString::fromLatin1(kood)) : QVariant());
            types.setValue(QStringLiteral("TEH_LIIK_NIMI"), QString::fromLatin1(nimi));
            types.post();
        }
        docs.addField(QStringLiteral("PART_NIMI"), zq::db::FieldType::VarChar, 80);
        docs.addField(QStringLiteral("L_DOK_HEAD_ID"), zq::db::FieldType::Integer);
        docs.open();
        for (const QVariant& head : {QVariant(), QVariant(4711)}) {
            docs.append();
            docs.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Tarnija"));
            docs.setValue(QStringLiteral("L_DOK_HEAD_ID"), head);
            docs.post();
        }
    }
    zq::db::MemDataSet types, docs;
};

TEST_F(ArtHankeValik, AddingToAnOrderNeedsAnOpenDocumentRow) {
    TfmArtHankeValik list(set.services, nullptr, QStringLiteral("Artikli tarnijad"), &docs,
                          QStringLiteral("ART_HANKE_VALIK"), false, QString(),
                          QStringLiteral("TEH_LIIK_NIMI"), QStringLiteral("TEH_LIIK_KOOD"),
                          QStringLiteral("Tehinguliigi valik"), &types);
    showWindow(list);
    auto* lisa = child<QPushButton>(list, QStringLiteral("btLisaTell"));
    EXPECT_EQ(lisa->text(), QStringLiteral("&Lisa tellimusele"));
    EXPECT_EQ(child<QPushButton>(list, QStringLiteral("btOk"))->text(), QStringLiteral("&Uus tellimus"));
    EXPECT_TRUE(lisa->isDefault());
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btPrint"))->isVisible());

    // The detail rows as the user moves: a row without a document keeps the
    // button off.
    docs.first();
    EXPECT_FALSE(lisa->isEnabled());
    docs.next();
    EXPECT_TRUE(lisa->isEnabled());
    docs.first();
    EXPECT_FALSE(lisa->isEnabled());
    docs.next();

    // A type without a key ends silently; a type with one closes with the
    // addition's answer and its key.
    types.last();
    list.btLisaTellClick();
    EXPECT_TRUE(list.isVisible());
    types.first();
    lisa->click();
    EXPECT_EQ(list.result(), TfmArtHankeValik::mrYes);
    EXPECT_EQ(list.ResultKey, QStringLiteral("OT"));
}

} // namespace
} // namespace zq::test
