/*
 * Checks the stored byte form of report descriptions and the in-memory model behind it.
 * Descriptions are written to a buffer with a fixed date, read back into a new object, and
 * compared by member, by byte or against golden files. A hand-written legacy stream shows that the
 * older layout still reads, and patched or shortened streams show what is refused. The model tests
 * at the end cover formula names, group kinds and grid columns without any stream.
 */
#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "warehouse/reports/aruanne.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

// The date passed in is stored as Modified, so a fixed default makes the bytes the same on any
// day. Created comes from the object itself, and tests that compare with golden files set it on
// their own.
QByteArray written(AruanneCore& aru, const QDate& today = QDate(2026, 12, 27)) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    aru.WriteToStream(out, today);
    return bytes;
}

template <typename A> std::unique_ptr<A> readBack(const QByteArray& bytes) {
    auto aru = std::make_unique<A>();
    // QBuffer takes a pointer to a byte array that isn't const, hence the copy.
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    aru->ReadFromStream(in);
    // The reader must use up exactly what was written. Bytes left over mean that reader and writer
    // disagree on the layout, even if the members looked right.
    EXPECT_TRUE(in.atEnd()) << "bytes left after the description";
    return aru;
}

// A warehouse description with every member away from its default.
std::unique_ptr<LaoAruanne> filledLao() {
    // Two groups with three sums each. The changes go to group 1 and its last sum, so the records
    // before them must also be read at their right length for the values to come back.
    auto aru = LaoAruanne::newForEditing(2, 3);
    aru->Created = zq::util::dateToDays(QDate(2025, 3, 4));
    aru->Description = QStringLiteral("Laoseis õhtuti");
    aru->Report->Title = QStringLiteral("Laoseis");
    aru->Report->Name = QStringLiteral("LAOSEIS");
    aru->Report->DokTypes = QStringLiteral("MYA;OAR");
    aru->Report->TehLiigid = QStringLiteral("M1");
    aru->Report->Reserved1 = QStringLiteral("r1");
    aru->Report->Reserved2 = QStringLiteral("r2");
    // A single byte that isn't zero, away from the edges, shows that the reserved block is kept
    // and not just filled with zeros.
    aru->Report->ReservedBlock[3] = '\x7f';
    AruLaoGrupp* g = aru->group(1);
    g->GroupKind = 2;
    g->Title = QStringLiteral("Artiklid");
    g->ShowCode = false;
    g->CodeTitle = QStringLiteral("Kood1");
    g->NameTitle = QStringLiteral("Nimetus");
    g->ExtraField1 = QStringLiteral("ARTIKKEL.CN8");
    g->ExtraTitle1 = QStringLiteral("CN");
    // This field gets no title, so the title must come back empty and not take over the first
    // one's.
    g->ExtraField2 = QStringLiteral("YHIK");
    g->SortBy = QStringLiteral("3 DESC, HIND");
    g->HideZeroRows = false;
    g->SingleTransactions = true;
    g->ShowMode = 2;
    g->FirstCount = 7;
    g->DocsAsPrevious = false;
    g->NewPage = true;
    g->MuudabLadu = false;
    g->MuudabBronni = true;
    g->TahabTasumist = true;
    g->TahabLaekumist = true;
    g->ArtiklidMode = 0;
    AruSumDef* s = g->Sums.Get(2);
    s->Formula = QStringLiteral("KOGUS*2");
    s->Title = QStringLiteral("Kogus");
    s->HideZero = true;
    s->Total = false;
    s->Reserved2 = QStringLiteral("x");
    return aru;
}

} // namespace

TEST(AruanneStream, EmptyDescriptionIs136Bytes) {
    auto aru = std::make_unique<LaoAruanne>();
    // Pins the creation date, so the test doesn't depend on the day it runs.
    aru->Created = 0;
    const QByteArray bytes = written(*aru);
    ASSERT_EQ(bytes.size(), 136);
    // The tag opens the stream and the head record.
    EXPECT_EQ(bytes.mid(4, 14), QByteArray("VER$INF_LAOARU"));
    // The first tag fills bytes 4 to 17, after a four-byte length. The head record repeats it,
    // with its own length at 42 and its text at 46.
    EXPECT_EQ(bytes.mid(46, 14), QByteArray("VER$INF_LAOARU"));
    // With no groups, the stream ends in a zero 32-bit number.
    EXPECT_EQ(bytes.right(4), QByteArray(4, '\0'));
}

TEST(AruanneStream, RoundTripKeepsEveryStoredMember) {
    auto aru = filledLao();
    const QByteArray bytes = written(*aru, QDate(2026, 5, 6));
    auto back = readBack<LaoAruanne>(bytes);
    EXPECT_EQ(back->ReadVersion, 3);
    EXPECT_EQ(back->Header, QStringLiteral("VER$INF_LAOARU"));
    EXPECT_EQ(back->Created, zq::util::dateToDays(QDate(2025, 3, 4)));
    // Modified comes from the date of writing, while Created above keeps the value set in
    // filledLao.
    EXPECT_EQ(back->Modified, zq::util::dateToDays(QDate(2026, 5, 6)));
    EXPECT_EQ(back->Description, QStringLiteral("Laoseis õhtuti"));
    EXPECT_EQ(back->Report->Title, QStringLiteral("Laoseis"));
    EXPECT_EQ(back->Report->Name, QStringLiteral("LAOSEIS"));
    EXPECT_EQ(back->Report->DokTypes, QStringLiteral("MYA;OAR"));
    EXPECT_EQ(back->Report->Reserved1, QStringLiteral("r1"));
    EXPECT_EQ(back->Report->Reserved2, QStringLiteral("r2"));
    EXPECT_EQ(back->Report->ReservedBlock, aru->Report->ReservedBlock);
    // The head carries as many sums as each group.
    EXPECT_EQ(back->Report->Sums.Count(), 3);
    ASSERT_EQ(back->Groups.Count(), 2);
    // filledLao never sets this name; it follows from the group's position, as SUM2 does for the
    // third sum below.
    EXPECT_EQ(back->group(0)->Name, QStringLiteral("GRUPP0"));
    const AruLaoGrupp* g = back->group(1);
    EXPECT_EQ(g->ReadVersion, 3);
    EXPECT_EQ(g->GroupKind, 2);
    EXPECT_FALSE(g->ShowCode);
    EXPECT_TRUE(g->ShowName);
    EXPECT_EQ(g->CodeTitle, QStringLiteral("Kood1"));
    EXPECT_EQ(g->NameTitle, QStringLiteral("Nimetus"));
    EXPECT_EQ(g->ExtraField1, QStringLiteral("ARTIKKEL.CN8"));
    EXPECT_EQ(g->ExtraTitle1, QStringLiteral("CN"));
    EXPECT_EQ(g->ExtraField2, QStringLiteral("YHIK"));
    EXPECT_EQ(g->ExtraTitle2, QString());
    EXPECT_EQ(g->SortBy, QStringLiteral("3 DESC, HIND"));
    EXPECT_FALSE(g->HideZeroRows);
    EXPECT_TRUE(g->SingleTransactions);
    EXPECT_EQ(g->ShowMode, 2);
    EXPECT_EQ(g->FirstCount, 7);
    EXPECT_FALSE(g->DocsAsPrevious);
    EXPECT_TRUE(g->NewPage);
    EXPECT_FALSE(g->MuudabLadu);
    EXPECT_TRUE(g->MuudabBronni);
    EXPECT_TRUE(g->TahabTasumist);
    EXPECT_TRUE(g->TahabLaekumist);
    EXPECT_EQ(g->ArtiklidMode, 0);
    const AruSumDef* s = g->Sums.Get(2);
    EXPECT_EQ(s->Name, QStringLiteral("SUM2"));
    EXPECT_EQ(s->Formula, QStringLiteral("KOGUS*2"));
    EXPECT_EQ(s->Title, QStringLiteral("Kogus"));
    EXPECT_TRUE(s->HideZero);
    EXPECT_FALSE(s->Total);
    EXPECT_EQ(s->Reserved2, QStringLiteral("x"));
    EXPECT_EQ(s->ReadVersion, 3);
    // Written again, the same bytes (the date of writing kept).
    EXPECT_EQ(written(*back, QDate(2026, 5, 6)), bytes);
}

// The extra columns close up when stored: a gap in the first place isn't kept, so field and title
// move there together. Code that relies on the second place being filled can't expect that after a
// round trip.
TEST(AruanneStream, SecondExtraColumnAloneComesBackFirst) {
    auto aru = LaoAruanne::newForEditing(1, 1);
    aru->group(0)->ExtraField2 = QStringLiteral("CN8");
    aru->group(0)->ExtraTitle2 = QStringLiteral("CN-kood");
    auto back = readBack<LaoAruanne>(written(*aru));
    EXPECT_EQ(back->group(0)->ExtraField1, QStringLiteral("CN8"));
    EXPECT_EQ(back->group(0)->ExtraTitle1, QStringLiteral("CN-kood"));
    EXPECT_TRUE(back->group(0)->ExtraField2.isEmpty());
}

TEST(AruanneStream, CashGroupsKeepTheirDocumentFlags) {
    auto aru = KassaAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 2;
    // Clearing one flag of the pair would show the two being swapped, which two equal values would
    // hide.
    aru->group(0)->SularahaDok = false;
    auto back = readBack<KassaAruanne>(written(*aru));
    EXPECT_FALSE(back->group(0)->SularahaDok);
    EXPECT_TRUE(back->group(0)->YlekanderahaDok);
    EXPECT_EQ(back->group(0)->GroupKind, 2);
}

namespace {
// A legacy stream: the old header, records without prefix or version-3
// items.
QByteArray legacyStream(const QString& header) {
    using namespace zq::util;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // The header text is all that marks this layout; no version number follows it.
    WriteStrToStream(out, header);
    // Writes the part that the head and each group share. The fields carry no tags, so their order
    // and widths are the layout itself: a title, five strings, 40 reserved bytes, then the number
    // of sums and the sums.
    const auto baseRecord = [&](const QString& title, int sums) {
        WriteStrToStream(out, title);
        for (int i = 0; i < 5; ++i)
            WriteStrToStream(out, i == 0 ? QStringLiteral("NIMI") : QString());
        WriteBytes(out, QByteArray(40, '\0'));
        writeInt32ToStream(out, sums);
        for (int i = 0; i < sums; ++i) {
            WriteStrToStream(out, QStringLiteral("KOGUS_SISSE_PERIOODIL"));
            WriteStrToStream(out, QStringLiteral("Sisse"));
            writeFlag(out, false);
            WriteStrToStream(out, QString());
            WriteStrToStream(out, QString());
            WriteBytes(out, QByteArray(40, '\0'));
            // The sum's index is stored, but its name is not.
            writeInt32ToStream(out, i);
            writeFlag(out, true);
        }
    };
    // The head record has a title and no sums, so the group count follows its zero sum count
    // directly.
    baseRecord(QStringLiteral("Vana"), 0);
    writeInt32ToStream(out, 1); // one group
    for (int i = 0; i < 4; ++i)
        writeFlag(out, i == 0);
    writeInt32ToStream(out, 2);
    writeFlag(out, true);
    writeFlag(out, true);
    WriteStrToStream(out, QStringLiteral("Kood"));
    WriteStrToStream(out, QStringLiteral("Nimi"));
    WriteStrToStream(out, QString());
    writeFlag(out, true);
    writeFlag(out, false);
    writeInt32ToStream(out, 1);
    writeInt32ToStream(out, 0);
    writeFlag(out, true);
    // Comes back as GroupKind 6, the warehouse kind. The numbers around it differ, so reading the
    // wrong position would show.
    writeInt32ToStream(out, 6);
    writeFlag(out, false);
    // A group's own fields come first and its shared part last, with one sum here.
    baseRecord(QStringLiteral("Laod"), 1);
    return bytes;
}
} // namespace

TEST(AruanneStream, LegacyLayoutReads) {
    // The same bytes follow both headers. The known text gives version 1, and any other text, as
    // "Midagi" here, gives 0 but is still read as the old layout.
    for (const auto& [header, version] : {std::pair{QStringLiteral("KUJUNDATAV LAOARUANNE VER 1"), 1},
                                          std::pair{QStringLiteral("Midagi"), 0}}) {
        auto aru = readBack<LaoAruanne>(legacyStream(header));
        EXPECT_EQ(aru->ReadVersion, version) << header.toStdString();
        // The old layout stores no dates, so a fixed one stands for both.
        EXPECT_EQ(aru->Created, zq::util::dateToDays(QDate(1991, 1, 1)));
        EXPECT_EQ(aru->Modified, aru->Created);
        EXPECT_TRUE(aru->Description.isEmpty());
        EXPECT_EQ(aru->Report->Title, QStringLiteral("Vana"));
        // A record without its own version prefix reports -1, which keeps it apart from version 0
        // of the whole stream.
        EXPECT_EQ(aru->Report->ReadVersion, -1);
        ASSERT_EQ(aru->Groups.Count(), 1);
        const AruLaoGrupp* g = aru->group(0);
        EXPECT_EQ(g->ReadVersion, -1);
        EXPECT_EQ(g->GroupKind, 6);
        EXPECT_EQ(g->Title, QStringLiteral("Laod"));
        EXPECT_TRUE(g->ExtraField1.isEmpty());
        ASSERT_EQ(g->Sums.Count(), 1);
        EXPECT_EQ(g->Sums.Get(0)->ReadVersion, -1);
        // Made while reading, since the legacy bytes hold no such name.
        EXPECT_EQ(g->Sums.Get(0)->Name, QStringLiteral("SUM0"));
        EXPECT_EQ(g->Sums.Get(0)->Formula, QStringLiteral("KOGUS_SISSE_PERIOODIL"));
    }
}

TEST(AruanneStream, NewerVersionIsRefusedOlderRead) {
    auto aru = std::make_unique<LaoAruanne>();
    QByteArray bytes = written(*aru);
    // Version 3 is the newest one read: 4 is refused, and 2 passes with the same bytes.
    for (const auto& [version, refused] : {std::pair{4, true}, std::pair{3, false}, std::pair{2, false}}) {
        QByteArray v = bytes;
        // The version follows the four-byte length and the 14 characters of the tag, so it starts
        // at 4 + 14 = 18. The versions of the inner records are left as they were.
        v[18] = char(version);
        auto target = std::make_unique<LaoAruanne>();
        QBuffer in(&v);
        in.open(QIODevice::ReadOnly);
        if (refused) {
            // Caught by hand because the message text is compared too, which EXPECT_THROW can't
            // do.
            try {
                target->ReadFromStream(in);
                ADD_FAILURE() << "version " << version << " was read";
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("Aruandekirjelduse formaat on uuem kui kasutatav programm"));
            }
        } else {
            EXPECT_NO_THROW(target->ReadFromStream(in)) << version;
            EXPECT_EQ(target->ReadVersion, version);
        }
    }
}

TEST(AruanneStream, TruncatedStreamRaises) {
    const QByteArray bytes = written(*filledLao());
    // The cuts fall inside the opening tag, in the middle, and one byte before the end. Even a
    // single missing byte must raise and not be filled with a default.
    for (qsizetype cut : {qsizetype(10), bytes.size() / 2, bytes.size() - 1}) {
        QByteArray part = bytes.left(cut);
        LaoAruanne aru;
        QBuffer in(&part);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(aru.ReadFromStream(in), zq::util::EZQError) << cut;
    }
}

TEST(AruanneModel, FormulaNamesAndSumIndexes) {
    AruLaoGrupp g(3);
    // The names are split at operators and blanks and put in upper case, but the colon stays
    // inside a name. The number 2 is listed as well, so code that reads UsedNames must expect
    // entries that aren't variables.
    g.Sums.Get(0)->Formula = QStringLiteral(" GRUPP0:KOKKU*2 + hind ");
    g.Sums.Get(2)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL");
    g.CollectFormulaNames();
    EXPECT_EQ(g.UsedNames, (QStringList{QStringLiteral("GRUPP0:KOKKU"), QStringLiteral("2"),
                                        QStringLiteral("HIND"), QStringLiteral("KOGUS_SISSE_PERIOODIL")}));
    // The blank sum 1 in between doesn't stop the search: the result is the last index that has a
    // formula.
    EXPECT_EQ(g.GetLastSumIndex(), 2);
    EXPECT_EQ(g.GetMaxSumIndex(), 2);
    AruLaoGrupp blank(2);
    // Two sums exist, but neither has a formula.
    EXPECT_EQ(blank.GetLastSumIndex(), -1);
    EXPECT_EQ(AruLaoGrupp().GetMaxSumIndex(), -1);
}

TEST(AruanneModel, GroupKindTables) {
    AruLaoGrupp lao;
    AruKassaGrupp kassa;
    // Kinds are indexes into this table, so 33 entries allow 0 to 32, and asking for 33 below must
    // raise.
    EXPECT_EQ(lao.GetGroupKinds().size(), 33u);
    EXPECT_EQ(kassa.GetGroupKinds().size(), 7u);
    QStringList captions;
    lao.ListGroupKindCaptions(captions);
    // A caption's position in the list is its kind number, so 7 here is the kind found for
    // DOK_PARTNER below.
    EXPECT_EQ(captions.value(7), QStringLiteral("Partner"));
    EXPECT_EQ(captions.value(31), QStringLiteral("Partn.tegevuskoht tollitsoon"));
    EXPECT_EQ(lao.FindGroupKindByTable(QStringLiteral("DOK_PARTNER")), 7);
    // Kind 26 is a store kind as well, but the lookup by this table must give 6.
    EXPECT_EQ(lao.FindGroupKindByTable(QStringLiteral("OMA_LADU")), 6);
    EXPECT_EQ(lao.FindGroupKindByTable(QStringLiteral("EI_OLE")), -1);
    EXPECT_TRUE(lao.KeyWithoutNullSubstitute(30));
    EXPECT_FALSE(lao.KeyWithoutNullSubstitute(6));
    EXPECT_FALSE(kassa.KeyWithoutNullSubstitute(2));
    EXPECT_THROW(lao.GetGroupKindDef(33), zq::util::EZQError);
    lao.GroupKind = 26;
    EXPECT_TRUE(lao.IsStoreGroup());
    kassa.GroupKind = 2;
    EXPECT_TRUE(kassa.IsStoreGroup());
}

TEST(AruanneModel, GridColumns) {
    AruLaoGrupp g(3);
    g.GroupKind = 2;
    // No title is set, so the column takes the bare field name, without its table, for both field
    // and title.
    g.ExtraField1 = QStringLiteral("ARTIKKEL.CN8");
    g.Sums.Get(0)->Formula = QStringLiteral("KOGUS");
    g.Sums.Get(0)->Title = QStringLiteral("Kogus");
    g.Sums.Get(2)->Formula = QStringLiteral("KOKKU");
    QList<AruGridColumn> cols;
    g.SetupGridColumns(cols, nullptr);
    QStringList fields, titles;
    for (const AruGridColumn& c : cols) {
        fields << c.FieldName;
        titles << c.Title;
    }
    // The kind adds YHIK by itself between the name and the extra column. The blank sum 1 keeps
    // its column, so the field numbers still match the sum indexes.
    EXPECT_EQ(fields, (QStringList{"KOOD", "NIMI", "YHIK", "CN8", "SUM0", "SUM1", "SUM2"}));
    EXPECT_EQ(titles, (QStringList{"Kood", "Nimi", "Ühik", "CN8", "Kogus", "", ""}));
    // Index 4 is the first sum, after the code, the name, the unit and the extra column.
    EXPECT_EQ(cols[4].Alignment, Qt::AlignRight);
}

namespace {
// Byte-exact golden files: written with ZQ_UPDATE_GOLDEN set, compared
// otherwise.
void expectGoldenBytes(const QString& name, const QByteArray& actual) {
    // The macro must be a string literal, since it is joined with "/" while compiling.
    const QString path = QStringLiteral(ZQ_REPORTS_GOLDEN_DIR "/") + name;
    QFile f(path);
    // In update mode the file is written and nothing is compared, so a second run without the
    // variable is needed to check it.
    if (qEnvironmentVariableIsSet("ZQ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual);
        return;
    }
    // A missing golden file is a failure and is not created silently. ASSERT leaves just this
    // helper, and the calling test goes on with its next file.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    // Compared as hex, so a failure prints readable text for binary data.
    EXPECT_EQ(f.readAll().toHex().toStdString(), actual.toHex().toStdString()) << path.toStdString();
}
} // namespace

TEST(AruanneStream, GoldenBytesOfBothLayouts) {
    auto empty = std::make_unique<LaoAruanne>();
    empty->Created = 0;
    expectGoldenBytes(QStringLiteral("empty_v3.laf"), written(*empty));
    auto filled = filledLao();
    expectGoldenBytes(QStringLiteral("lao_v3.laf"), written(*filled));
    auto kassa = KassaAruanne::newForEditing(2, 2);
    kassa->Created = zq::util::dateToDays(QDate(2024, 2, 29));
    kassa->group(0)->GroupKind = 2;
    kassa->group(0)->Sums.Get(0)->Formula = QStringLiteral("SUMMA_SISSE_PERIOODIL-SUMMA_VALJA_PERIOODIL");
    expectGoldenBytes(QStringLiteral("kassa_v3.laf"), written(*kassa));
    // These bytes come from the helper above and not from the writer, so the golden file guards
    // the helper against accidental change.
    const QByteArray legacy = legacyStream(QStringLiteral("KUJUNDATAV LAOARUANNE VER 1"));
    expectGoldenBytes(QStringLiteral("legacy_v1.laf"), legacy);
    // The legacy file reads and writes as version 3.
    auto read = readBack<LaoAruanne>(legacy);
    auto again = readBack<LaoAruanne>(written(*read));
    EXPECT_EQ(again->ReadVersion, 3);
    EXPECT_EQ(again->group(0)->GroupKind, 6);
}
