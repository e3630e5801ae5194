/*
 * Checks the binary stream format of posting descriptions, both reading and writing. Old and
 * expected streams are put together field by field with DescBytes, loadBytes reads such bytes into
 * an object and saveBytes turns an object into bytes. Older formats are reached either by a
 * hand-made stream or by setting Version or WriteVersion before a save. The description has its
 * own format version, and each variable and row record has another, so the two can be combined
 * freely. A save in the newest format stamps Modified in the saved object itself, so dates are
 * compared only after the save.
 */
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contdesc_io.h"
#include "tests/ledger/autopost/contdesc_bytes.h"
#include "tests/support/error_of.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zq::autopost;
using zq::test::DescBytes;
using zq::test::loadBytes;
using zq::test::saveBytes;

namespace {

// Days since 30.12.1899 of 02.01.2024 12:00 and of 01.01.1991 00:00.
constexpr double kDays2024 = 45293.5;
// The fraction is the part of the day, so .5 above is noon. 1 January 1900 is day 2, and the 91
// years up to 1991 hold 22 leap days: 91 * 365 + 22 + 2 = 33239.
constexpr double kDays1991 = 33239.0;

// An untagged variable record (the first format): thirteen fields.
DescBytes& untaggedVariable(DescBytes& b, const QString& name, const QString& label) {
    // The record stops after the check expression and three more texts. A version 2 record has
    // five texts at that place and a flag behind them, which are the later DefaultValue and
    // Hidden.
    return b.text(name)
        .text(label)
        .i32(2)
        .flag(true)
        .text({})
        .i32(1)
        .flag(false)
        .i32(-1)
        .text(QStringLiteral("KOGUS>0"))
        .texts(3);
}

// An untagged row record (the first format).
DescBytes& untaggedRow(DescBytes& b, const QString& name) {
    // The name is the third field, after the use and repeat conditions. The number after the five
    // empty texts is ViiteOtsing, and the two sum texts DSumma and KSumma close the record.
    return b.text(QStringLiteral("1"))
        .text({})
        .text(name)
        .text(QStringLiteral("Müük"))
        .text(QStringLiteral("4000"))
        .texts(5)
        .i32(0)
        .text(QStringLiteral("0"))
        .text(QStringLiteral("SUMMA"));
}

TEST(ContDescStream, EmptyDescriptionOfVersion3IsTheDocumentedBytes) {
    ContDesc desc;
    const QByteArray written = saveBytes(desc);

    DescBytes expected;
    expected.text(QStringLiteral("VER$INF")).i32(3).texts(3);
    // The offset where the two dates begin. They hold the time of the test run and cannot be
    // predicted, so the zeros below only keep their places: two dates of eight bytes each, the 16
    // skipped in the second comparison.
    const int datesAt = expected.size();
    // After the dates come the comment, the number of groups and the header. The last empty text
    // is the deal variable, which only version 3 has.
    expected.days(0).days(0).text({}).i32(0).emptyHeader().text({});
    // An assertion, because comparing the parts before and after the dates makes sense only if
    // both streams have the same length.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(written.left(datesAt), expected.bytes().left(datesAt));
    EXPECT_EQ(written.mid(datesAt + 16), expected.bytes().mid(datesAt + 16));

    // The two dates: Created of the Clear, Modified the time of the save.
    ContDesc back;
    loadBytes(back, written);
    EXPECT_EQ(back.LoadedVersion, 3);
    EXPECT_EQ(back.Created, desc.Created) << back.Created.toString().toStdString();
    EXPECT_EQ(back.Modified, desc.Modified);
    // Clear had set Modified to 1991, so this holds only because the save wrote the new time into
    // desc as well as into the stream.
    EXPECT_GE(desc.Modified, desc.Created);
}

TEST(ContDescStream, Version1StreamReadsWithDefaultDatesAndWritesAsVersion3) {
    DescBytes b;
    // In the first format the version is part of the tag text, so no number follows it. The three
    // names and the number of groups come directly after, with no dates and no comment between
    // them.
    b.text(QStringLiteral("AUTOMAATKONTEERING VER 1"))
        .text(QStringLiteral("Müügiarve"))
        .text(QStringLiteral("ARVE"))
        .text(QStringLiteral("MYYK"))
        .i32(1)
        .text(QStringLiteral("HEADER_GROUP"))
        .i32(1);
    untaggedVariable(b, QStringLiteral("SUMMA"), QStringLiteral("Summa"));
    // Within a group the counted variables come first, then the counted rows. The header follows
    // after the last group; its 1 and 2 land in ProjektiKasutus and ValKasutus.
    b.i32(1);
    untaggedRow(b, QStringLiteral("TULU"));
    b.text(QStringLiteral("KUUP"))
        .texts(4)
        .i32(1)
        .texts(2)
        .i32(2)
        .text(QStringLiteral("EUR"))
        .texts(3)
        .i32(0);

    ContDesc desc;
    // Both fields hold old text before the load, and neither is in a version 1 stream. Comment is
    // emptied by the load while TehingIdVar survives it, so loading into a used object does not
    // reset everything.
    desc.Header.TehingIdVar = QStringLiteral("enne");
    desc.Comment = QStringLiteral("enne");
    loadBytes(desc, b.bytes());

    EXPECT_EQ(desc.LoadedVersion, 1);
    EXPECT_EQ(desc.Name, QStringLiteral("Müügiarve"));
    EXPECT_EQ(desc.Name2, QStringLiteral("ARVE"));
    EXPECT_EQ(desc.Name3, QStringLiteral("MYYK"));
    EXPECT_EQ(desc.Created, QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    EXPECT_EQ(desc.Modified, QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(desc.Comment.isEmpty());
    EXPECT_EQ(desc.Header.KandeKuupVar, QStringLiteral("KUUP"));
    EXPECT_EQ(desc.Header.ProjektiKasutus, 1);
    EXPECT_EQ(desc.Header.ValKasutus, 2);
    EXPECT_EQ(desc.Header.DefVal, QStringLiteral("EUR"));
    // Not in a version-1 header: left as it was.
    EXPECT_EQ(desc.Header.TehingIdVar, QStringLiteral("enne"));

    ASSERT_EQ(desc.Groups.Count(), 1);
    const ContVarGroup& group = *desc.Groups.Get(0);
    EXPECT_EQ(group.Name, QStringLiteral("HEADER_GROUP"));
    ASSERT_EQ(group.Variables.Count(), 1);
    const ContVariableDesc& var = *group.Variables.Get(0);
    // The first text of a record is either the tag VER$INF or already its first field. Here it is
    // "SUMMA", so the record counts as untagged and the text becomes the name.
    EXPECT_EQ(var.ReadVersion, -1);
    EXPECT_EQ(var.VarName, QStringLiteral("SUMMA"));
    EXPECT_EQ(var.VarLabel, QStringLiteral("Summa"));
    EXPECT_EQ(var.DataType, 2);
    EXPECT_TRUE(var.Required);
    EXPECT_EQ(var.LookupSource, 1);
    EXPECT_EQ(var.AkOtsinguKonto, -1);
    EXPECT_EQ(var.CheckExpression, QStringLiteral("KOGUS>0"));
    EXPECT_TRUE(var.DefaultValue.isEmpty());
    EXPECT_FALSE(var.Hidden);
    ASSERT_EQ(group.Rows.Count(), 1);
    const TRowDesc& row = *group.Rows.Get(0);
    EXPECT_EQ(row.ReadVersion, -1);
    EXPECT_EQ(row.UseCond, QStringLiteral("1"));
    EXPECT_EQ(row.ReaNimi, QStringLiteral("TULU"));
    EXPECT_EQ(row.ReaString, QStringLiteral("Müük"));
    EXPECT_EQ(row.Konto, QStringLiteral("4000"));
    EXPECT_EQ(row.KSumma, QStringLiteral("SUMMA"));
    EXPECT_TRUE(row.RVKlass.isEmpty());

    // Written again: the newest formats, and the same content.
    const QByteArray again = saveBytes(desc);
    DescBytes head;
    // The format that was read does not carry over to the save: LoadedVersion is 1, but Version is
    // still 3 and decides.
    head.text(QStringLiteral("VER$INF")).i32(3);
    EXPECT_TRUE(again.startsWith(head.bytes()));
    ContDesc reread;
    loadBytes(reread, again);
    EXPECT_EQ(reread.LoadedVersion, 3);
    // True although the two objects differ in LoadedVersion, 3 against 1, and in the ReadVersion
    // of their records. Those tell where the content came from and are not part of the comparison.
    EXPECT_TRUE(reread.sameContent(desc));
    EXPECT_EQ(reread.Groups.Get(0)->Variables.Get(0)->ReadVersion, 2);
    EXPECT_EQ(reread.Groups.Get(0)->Rows.Get(0)->ReadVersion, 9);
}

TEST(ContDescStream, Version2StreamReadsDatesButNoDealVariable) {
    DescBytes b;
    b.text(QStringLiteral("VER$INF")).i32(2).text(QStringLiteral("Ost")).texts(2);
    // Created comes before Modified in the stream. The two values differ, so a swap would show.
    // The zero is the number of groups, and the header follows it at once.
    b.days(kDays2024).days(kDays1991).text(QStringLiteral("rida 1\r\nrida 2")).i32(0).emptyHeader();

    ContDesc desc;
    desc.Header.TehingIdVar = QStringLiteral("jääb");
    loadBytes(desc, b.bytes());
    EXPECT_EQ(desc.LoadedVersion, 2);
    EXPECT_EQ(desc.Created, QDateTime(QDate(2024, 1, 2), QTime(12, 0)));
    EXPECT_EQ(desc.Modified, QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    EXPECT_EQ(desc.Comment, QStringLiteral("rida 1\r\nrida 2"));
    EXPECT_EQ(desc.Header.TehingIdVar, QStringLiteral("jääb"));
}

TEST(ContDescStream, NewerFormatIsRefusedChangingOnlyTheLoadedVersion) {
    ContDesc desc;
    desc.Name = QStringLiteral("Vana");
    DescBytes b;
    // The stream breaks off after the names. That does not matter, because the version is refused
    // before they are read, and a later refusal would show as a changed Name or as a read error.
    b.text(QStringLiteral("VER$INF")).i32(4).text(QStringLiteral("Uus")).texts(2);
    EXPECT_EQ(zq::test::ErrorOf([&] { loadBytes(desc, b.bytes()); }),
              "Konteeringukirjelduse formaat on uuem kui kasutatav programm");
    EXPECT_THROW(loadBytes(desc, b.bytes()), EContDescNewerFormat);
    // The version is stored before it is checked, so a caller that catches the error can still ask
    // which format the stream had.
    EXPECT_EQ(desc.LoadedVersion, 4);
    EXPECT_EQ(desc.Name, QStringLiteral("Vana"));
}

TEST(ContDescStream, TaggedRecordsOfOlderVersionsLeaveTheLaterFieldsEmpty) {
    ContVarGroup group;
    DescBytes b;
    b.text(QStringLiteral("G")).i32(1);
    // A variable tagged with version 1 reads like an untagged one.
    b.text(QStringLiteral("VER$INF")).i32(1);
    untaggedVariable(b, QStringLiteral("V"), QStringLiteral("L"));
    b.i32(1).text(QStringLiteral("VER$INF")).i32(5);
    // A tagged row begins with the same fields as an untagged one, and each later version appends
    // its own behind them. The numbers beside the next lines name the version that added the
    // texts.
    b.text(QStringLiteral("1")).text({}).text(QStringLiteral("R")).texts(7).i32(3).texts(2);
    b.text(QStringLiteral("RV"));     // 2
    b.texts(6, QStringLiteral("v3")); // 3
    b.text(QStringLiteral("PV"));     // 4
    b.text(QStringLiteral("OK"))
        .text(QStringLiteral("OB"))
        .text(QStringLiteral("TA"))
        .text(QStringLiteral("EM"));
    // One text more than a version 5 row has. The reader must stop before it; if it went on to the
    // next version's fields, this text would turn up in one of them.
    b.text(QStringLiteral("jääb lugemata"));
    loadBytes(group, b.bytes());

    const ContVariableDesc& var = *group.Variables.Get(0);
    EXPECT_EQ(var.ReadVersion, 1);
    EXPECT_EQ(var.VarName, QStringLiteral("V"));
    EXPECT_TRUE(var.DefaultValue.isEmpty());
    const TRowDesc& row = *group.Rows.Get(0);
    EXPECT_EQ(row.ReadVersion, 5);
    EXPECT_EQ(row.ViiteOtsing, static_cast<qint32>(TViiteOtsing::CreditBalance));
    EXPECT_EQ(row.RVKlass, QStringLiteral("RV"));
    EXPECT_EQ(row.RRmtpTehPart, QStringLiteral("v3"));
    EXPECT_EQ(row.PVKlass, QStringLiteral("PV"));
    EXPECT_EQ(row.FirEMTAK, QStringLiteral("EM"));
    EXPECT_TRUE(row.MyygiMaksuLiik.isEmpty());
    EXPECT_TRUE(row.OmaRiik.isEmpty());
}

TEST(ContDescStream, VariableRecordOfVersion2WithEmptyTextsTakes62Bytes) {
    ContVariableDesc var;
    // The default of -1 would be written as such, while the expected bytes below hold a zero in
    // this place.
    var.AkOtsinguKonto = 0;
    const QByteArray bytes = saveBytes(var);
    // The sum is nine texts with a four-byte length each, 36, the seven letters of the tag, four
    // numbers of four bytes, 16, and three flags of one byte: 36 + 7 + 16 + 3 = 62.
    EXPECT_EQ(bytes.size(), 62);
    DescBytes expected;
    expected.text(QStringLiteral("VER$INF"))
        .i32(2)
        .texts(2)
        .i32(0)
        .flag(false)
        .text({})
        .i32(0)
        .flag(false)
        .i32(0)
        .texts(5)
        .flag(false);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST(ContDescStream, FixedAssetRowsOfVersion8StayReadable) {
    TRowDesc row;
    row.ReaNimi = QStringLiteral("PV");
    row.KKogus = QStringLiteral("1");
    row.OmaRiik = QStringLiteral("EE");
    // WriteVersion picks the older row format for this save. OmaRiik has no place in it and is
    // lost, while KKogus is still written.
    row.WriteVersion = 8;
    TRowDesc back;
    // A leftover value, to show that a row load empties the fields its version lacks. The header
    // behaves otherwise: there TehingIdVar keeps its old text.
    back.OmaRiik = QStringLiteral("vana");
    loadBytes(back, saveBytes(row));
    EXPECT_EQ(back.ReadVersion, 8);
    EXPECT_EQ(back.KKogus, QStringLiteral("1"));
    EXPECT_TRUE(back.OmaRiik.isEmpty());
}

// Every field set to a text of its own, so that a field written in the wrong
// place or left out shows.
void fillDescription(ContDesc& desc) {
    desc.Name = QStringLiteral("Müük 24%");
    desc.Name2 = QStringLiteral("ARVE");
    desc.Name3 = QStringLiteral("MYYK");
    desc.Created = QDateTime(QDate(2023, 5, 17), QTime(8, 30, 15, 250));
    desc.Comment = QStringLiteral("Käibemaks eraldi real\r\nTeine rida");
    const int g = desc.NewGroup();
    ContVarGroup& group = *desc.Groups.Get(g);
    group.Name = QStringLiteral("HEADER_GROUP");
    ContVariableDesc& var = *group.Variables.Get(group.NewVariable());
    // Puts the generated name and label back to their defaults. It assigns to the element in the
    // list, so the reference and the list stay valid.
    var = ContVariableDesc();
    var.VarName = QStringLiteral("PARTNER");
    var.VarLabel = QStringLiteral("Partner");
    var.DataType = 4;
    var.Required = true;
    var.BaseDate = QStringLiteral("KUUP");
    var.LookupSource = 3;
    var.LookupForced = true;
    var.AkOtsinguKonto = 1210;
    var.CheckExpression = QStringLiteral("PARTNER<>''");
    var.CheckFailedMess = QStringLiteral("Partner puudub");
    var.WarnExpression = QStringLiteral("1=1");
    var.WarnMess = QStringLiteral("Hoiatus");
    var.DefaultValue = QStringLiteral("'ÕÄÖÜ'");
    var.Hidden = true;
    TRowDesc& row = *group.Rows.Get(group.NewRow(-1));
    int n = 0;
    // The texts run from "f1" to "f36" in the order of this list, so OmaRiik, the last one, gets
    // the "f36" the copy test looks for. Adding or moving an entry changes those numbers. ReaNimi
    // is not in the list and keeps its generated name.
    for (QString* field : {&row.UseCond,      &row.RepeatCond,    &row.ReaString,    &row.Konto,
                           &row.Allkonto,     &row.ValVar,        &row.LepingVar,    &row.ProjektVar,
                           &row.ViideVar,     &row.DSumma,        &row.KSumma,       &row.RVKlass,
                           &row.KMMaar,       &row.Riik,          &row.RRmtpAllikas, &row.RRmtpRvKood,
                           &row.RRmtpTegAla,  &row.RRmtpTehPart,  &row.PVKlass,      &row.OmaKapitaliKlass,
                           &row.ObjKlass,     &row.FirTegevusAla, &row.FirEMTAK,     &row.MyygiMaksuLiik,
                           &row.TehingId,     &row.ObjKlass2,     &row.ObjKlass3,    &row.DimFunction,
                           &row.CN8,          &row.ArtId,         &row.IStatTehLiik, &row.KARVL2020AP,
                           &row.TEENOV2020AP, &row.DKogus,        &row.KKogus,       &row.OmaRiik})
        *field = QStringLiteral("f%1").arg(++n);
    row.ViiteOtsing = static_cast<qint32>(TViiteOtsing::MakeNew);
    // A second group without variables or rows, so that zero counts are also read with more
    // content behind them.
    desc.NewGroup();
    TransHeaderDesc& h = desc.Header;
    h.KandeKuupVar = QStringLiteral("h1");
    h.DokKuupVar = QStringLiteral("h2");
    h.MakseKuupVar = QStringLiteral("h3");
    h.KandeSelgitus = QStringLiteral("Arve <#DOK_NR#>");
    h.ProjektVar = QStringLiteral("h5");
    h.ProjektiKasutus = 1;
    h.DefProjekt = QStringLiteral("h6");
    h.ValVar = QStringLiteral("h7");
    h.ValKasutus = 2;
    h.DefVal = QStringLiteral("EUR");
    h.DokTegNrVar = QStringLiteral("h9");
    h.DokTegNimiVar = QStringLiteral("h10");
    h.PartNimiVar = QStringLiteral("h11");
    h.PartNimiKasutus = 2;
    h.TehingIdVar = QStringLiteral("h12");
}

TEST(ContDescStream, CopyThroughAMemoryStreamEqualsItsSourceButForModified) {
    ContDesc source;
    fillDescription(source);
    // The save has to come before the comparison of Modified below, since it stamps the source
    // with the same time it writes.
    const QByteArray bytes = saveBytes(source);
    ContDesc copy;
    loadBytes(copy, bytes);
    EXPECT_TRUE(copy.sameContent(source));
    EXPECT_EQ(copy.Modified, source.Modified);
    EXPECT_EQ(copy.Groups.Get(0)->Rows.Get(0)->OmaRiik, QStringLiteral("f36"));
    EXPECT_EQ(copy.Header.TehingIdVar, QStringLiteral("h12"));

    // A change of any stored field shows.
    copy.Groups.Get(0)->Rows.Get(0)->CN8 = QStringLiteral("x");
    EXPECT_FALSE(copy.sameContent(source));

    // Written as version 2, the header loses the deal variable only.
    source.Version = 2;
    ContDesc v2;
    loadBytes(v2, saveBytes(source));
    EXPECT_EQ(v2.LoadedVersion, 2);
    EXPECT_TRUE(v2.Header.TehingIdVar.isEmpty());
    // Put back by hand, so that one comparison can show that nothing else was lost in version 2.
    v2.Header.TehingIdVar = source.Header.TehingIdVar;
    EXPECT_TRUE(v2.sameContent(source));

    // As version 1 the dates and the comment go too.
    source.Version = 1;
    const QDateTime modified = source.Modified;
    ContDesc v1;
    loadBytes(v1, saveBytes(source));
    EXPECT_EQ(source.Modified, modified) << "a version-1 save does not stamp the time";
    EXPECT_EQ(v1.LoadedVersion, 1);
    EXPECT_TRUE(v1.Comment.isEmpty());
    // The version of the description does not govern its records: inside a version 1 stream the
    // row is still written in its own newest format, so even its latest field survives.
    EXPECT_EQ(v1.Groups.Get(0)->Rows.Get(0)->OmaRiik, QStringLiteral("f36"));
}

TEST(ContDescStream, SavingEmptiesTheStreamFirst) {
    ContDesc desc;
    // Longer than the saved description. Without the emptying, the rest of the x bytes would stay
    // behind the new content and the size would remain 500.
    QByteArray bytes(500, 'x');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    desc.SaveToStream(buffer);
    buffer.close();
    ContDesc back;
    loadBytes(back, bytes);
    // Only the sizes are compared, because this second save stamps a new time. Dates have a fixed
    // width, so the length does not depend on them.
    EXPECT_EQ(bytes.size(), saveBytes(desc).size());
}

} // namespace
