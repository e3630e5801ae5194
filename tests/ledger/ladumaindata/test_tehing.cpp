// Transaction processes over the demo company's sales process
// order -> 30 % prepayment invoice -> invoice (steps 1 MTE, 2 MYA, 3 MYA).
#include "core/db/querydataset.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;

namespace {

class LaduTehingTest : public LaduMainDataTest {
protected:
    TdmLaduMainData& openWithProcesses() {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 1 WHERE FIR_KOOD = 'DEMO'")});
        return openLadu();
    }
    // A second template: a purchase whose first step has no state name and
    // whose last type occurs nowhere else.
    void addPurchaseTemplate() {
        exec({QStringLiteral("INSERT INTO TEHING_T (TEHING_T_ID, NIMI, MYYK, OST) VALUES (2, 'Ost', 0, 1)"),
              QStringLiteral("INSERT INTO TEHING_T_READ (TEHING_T_READ_ID, TEHING_T_ID, TEHING_T_REA_NUM, "
                             "LUBATUD_TEH_LIIK, TEL_SEIS_NIMI) VALUES (10, 2, 1, 'OTE', NULL)"),
              QStringLiteral(
                  "INSERT INTO TEHING_T_READ (TEHING_T_READ_ID, TEHING_T_ID, TEHING_T_REA_NUM, "
                  "LUBATUD_TEH_LIIK, TEL_SEIS_NIMI, VASTU_DOK) VALUES (11, 2, 2, 'OSA', 'LAOS', 1)"),
              QStringLiteral("SET GENERATOR GEN_TEHING_T_ID TO 2"),
              QStringLiteral("SET GENERATOR GEN_TEHING_T_READ_ID TO 11")});
    }
    // A running deal of the demo process with its documents.
    void addDeal(int tehingId) {
        exec({QStringLiteral("INSERT INTO TEHING (TEHING_ID, TEHING_T_ID, PART_ID, PART_KOHT_ID, SEISUND) "
                             "VALUES (:ID, 1, 1, 7, 'UUS')")},
             {{QStringLiteral("ID"), tehingId}});
    }
    void addDok(int headId, const char* tehLiik, int state, int tehingId) {
        exec({QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                             "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, TEHING_ID) "
                             "VALUES (:ID, :ID, :T, 1, :S, :T, '2026-03-02', 1, 'EUR', :TEH)")},
             {{QStringLiteral("ID"), headId},
              {QStringLiteral("T"), QString::fromLatin1(tehLiik)},
              {QStringLiteral("S"), state},
              {QStringLiteral("TEH"), tehingId}});
    }
};

// What the pick list offered and which row the user took.
struct Offered {
    QStringList codes;
    QList<int> numbers;
};

TEST_F(LaduTehingTest, NextStepOffersTheStepsAfterTheCurrentType) {
    TdmLaduMainData& m = openWithProcesses();
    addPurchaseTemplate();
    Offered offered;
    QString caption;
    bool take = true;
    m.LihtValikHook = [&](zq::db::DataSet& rows, const QString& cap, const QString& keyField, const QString&,
                          const QVariant&) -> std::optional<QVariant> {
        caption = cap;
        offered = {};
        for (rows.first(); !rows.eof(); rows.next()) {
            offered.codes << rows.value(keyField).toString().trimmed();
            offered.numbers << rows.value(QStringLiteral("TEHING_T_REA_NUM")).toInt();
        }
        rows.first();
        if (!take || rows.isEmpty())
            return std::nullopt;
        return rows.value(keyField);
    };
    const struct {
        int template_;
        const char* current;
        bool take;
        QStringList codes;
        QString chosen;
        int reaNum, vastuDok;
        const char* seisund;
    } cases[] = {
        // The first step: the current type is in no step.
        {1, "", true, {QStringLiteral("MTE")}, QStringLiteral("MTE"), 1, 0, "UUS"},
        {1, "ZZZ", true, {QStringLiteral("MTE")}, QStringLiteral("MTE"), 1, 0, "UUS"},
        // After the order the 30 % prepayment invoice, after it the invoice;
        // an invoice type that lies in two steps answers from the lower one.
        {1, "MTE", true, {QStringLiteral("MYA")}, QStringLiteral("MYA"), 2, 1, "ETTEMAKS"},
        {1, "MYA", true, {QStringLiteral("MYA")}, QStringLiteral("MYA"), 3, 1, "ARVE"},
        // A step without a state name gives "UUS".
        {2, "", true, {QStringLiteral("OTE")}, QStringLiteral("OTE"), 1, 0, "UUS"},
        {2, "OTE", true, {QStringLiteral("OSA")}, QStringLiteral("OSA"), 2, 1, "LAOS"},
        // A finished process offers nothing; a cancelled choice writes nothing.
        {2, "OSA", true, {}, QString(), -7, -7, "-"},
        {1, "MTE", false, {QStringLiteral("MYA")}, QString(), -7, -7, "-"},
        // A template without steps.
        {99, "MTE", true, {}, QString(), -7, -7, "-"},
    };
    for (const auto& c : cases) {
        take = c.take;
        offered = {};
        int reaNum = -7, vastuDok = -7;
        QString seisund = QStringLiteral("-");
        const QString chosen =
            m.ChooseNextTehLiik(c.template_, QString::fromLatin1(c.current), &reaNum, &vastuDok, &seisund);
        const QString where = QString::number(c.template_) + u' ' + QString::fromLatin1(c.current);
        EXPECT_EQ(offered.codes, c.codes) << where.toStdString();
        EXPECT_EQ(chosen, c.chosen) << where.toStdString();
        EXPECT_EQ(reaNum, c.reaNum) << where.toStdString();
        EXPECT_EQ(vastuDok, c.vastuDok) << where.toStdString();
        EXPECT_EQ(seisund, QString::fromLatin1(c.seisund)) << where.toStdString();
        EXPECT_FALSE(m.qTehingTJargmineTehLiik().isActive());
    }
    EXPECT_EQ(caption, QStringLiteral("Tehinguliigi valik"));
    // The out values are optional.
    EXPECT_EQ(m.ChooseNextTehLiik(1, QStringLiteral("MTE")), QStringLiteral("MYA"));
    // Without a pick list the user cannot choose.
    m.LihtValikHook = nullptr;
    EXPECT_EQ(m.ChooseNextTehLiik(1, QStringLiteral("MTE")), QString());
}

TEST_F(LaduTehingTest, BasisOfAStepIsTheLatestLiveDocumentBeforeIt) {
    TdmLaduMainData& m = openLadu();
    addDeal(100);
    addDok(9001, "MTE", 5, 100); // the order, step 1 (same side as nothing: reverse flag 0)
    addDok(9002, "MYA", 5, 100); // the prepayment invoice, steps 2 and 3 (reverse flag 1)
    addDeal(101);
    addDok(9011, "MTE", 2, 101); // a deleted order
    addDok(9012, "MTE", 1, 101); // a corrected one
    const struct {
        int tehingId, vastuDok, reaNum;
        int headId, side, partId, partKohtId;
    } cases[] = {
        // The prepayment invoice's basis: only the order of the other side
        // lies before it.
        {100, 1, 2, 9001, 1, 1, 7},
        // The invoice's basis: the prepayment invoice of its own side.
        {100, 1, 3, 9002, 0, 1, 7},
        // Seen from the other side the order comes first.
        {100, 0, 3, 9001, 0, 1, 7},
        // Nothing lies before the first step.
        {100, 1, 1, 0, 0, 0, 0},
        // Deleted and corrected documents are never a basis.
        {101, 0, 3, 0, 0, 0, 0},
        {999, 0, 3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int vastuDok = c.vastuDok, partId = -1, partKohtId = -1;
        EXPECT_EQ(m.FindViimaneSamaPooleDok(c.tehingId, vastuDok, c.reaNum, &partId, &partKohtId), c.headId)
            << c.tehingId << ' ' << c.reaNum;
        EXPECT_EQ(vastuDok, c.side) << c.tehingId << ' ' << c.reaNum;
        EXPECT_EQ(partId, c.partId) << c.tehingId << ' ' << c.reaNum;
        EXPECT_EQ(partKohtId, c.partKohtId) << c.tehingId << ' ' << c.reaNum;
    }
    // The prepayment invoice deleted: the invoice falls back to the order.
    exec({QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 2 WHERE L_DOK_HEAD_ID = 9002")});
    int vastuDok = 1;
    EXPECT_EQ(m.FindViimaneSamaPooleDok(100, vastuDok, 3), 9001);
    EXPECT_EQ(vastuDok, 1);
}

TEST_F(LaduTehingTest, DocumentIsPaidWhenNoDebtOrPrepaymentIsOpen) {
    TdmLaduMainData& m = openLadu();
    const struct {
        int headId;
        int resOpt;
        const char* katmata;
        const char* ettemOotus;
        int alusdokLiik;
        bool makstud;
    } cases[] = {
        {501, 2, "0", "0", 2, true},    // paid
        {502, 2, "50", "0", 2, false},  // partly paid
        {503, 2, "120", "0", 2, false}, // unpaid
        {504, 6, "0", "30", 2, false},  // debt covered, prepayment still expected
        {505, 6, "0", "0", 2, true},    // prepayment received
        {506, 1, "80", "0", 2, true},   // a payable is no debt of the customer
        {507, 2, "80", "0", 1, true},   // a cash document's row of the same id
    };
    int id = 1000;
    for (const auto& c : cases)
        exec({QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, DOK_SUMMA, "
                             "ETTEM_OOTUS_SUMMA, ALUSDOK_ID, ALUSDOK_LIIK) "
                             "VALUES (:ID, 1, :OPT, '2026-03-02', :K, :E, :DOK, :LIIK)")},
             {{QStringLiteral("ID"), ++id},
              {QStringLiteral("OPT"), c.resOpt},
              {QStringLiteral("K"), QString::fromLatin1(c.katmata)},
              {QStringLiteral("E"), QString::fromLatin1(c.ettemOotus)},
              {QStringLiteral("DOK"), c.headId},
              {QStringLiteral("LIIK"), c.alusdokLiik}});
    for (const auto& c : cases)
        EXPECT_EQ(m.IsDokMakstud(c.headId), c.makstud) << c.headId;
    // A document with no sub-ledger rows leaves nothing open.
    EXPECT_TRUE(m.IsDokMakstud(599));
}

TEST_F(LaduTehingTest, TemplatesAndTheirStepsFollowTheCompanySetting) {
    {
        // A company without transaction processes (the demo company runs them).
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 0 WHERE FIR_KOOD = 'DEMO'")});
        TdmLaduMainData& m = openLadu();
        ASSERT_FALSE(zq().MakseTEttemTehing());
        m.quTehingT().open();
        EXPECT_EQ(m.quTehingT().recordCount(), 1);
        EXPECT_FALSE(m.quTehingTRead().isActive());
        m.quTehingT().close();
        ladu.reset();
        partners.reset();
        zq().CloseFirma();
    }
    TdmLaduMainData& m = openWithProcesses();
    addPurchaseTemplate();
    m.quTehingT().open();
    ASSERT_TRUE(m.quTehingTRead().isActive());
    EXPECT_EQ(m.quTehingTRead().recordCount(), 3);
    EXPECT_EQ(m.quTehingT().fieldByName(QStringLiteral("TEHING_T_ID")).displayLabel(), QStringLiteral("ID"));
    // The steps follow the template.
    ASSERT_TRUE(m.quTehingT().locate(QStringLiteral("TEHING_T_ID"), 2));
    EXPECT_EQ(m.quTehingTRead().recordCount(), 2);
    // A new step posts its new template first and takes the next number.
    m.quTehingT().append();
    EXPECT_EQ(m.quTehingT().value(QStringLiteral("MYYK")).toInt(), 0);
    EXPECT_EQ(m.quTehingT().value(QStringLiteral("OST")).toInt(), 0);
    m.quTehingT().fieldByName(QStringLiteral("NIMI")).setAsString(QStringLiteral("Laenutus"));
    const int newId = m.quTehingT().value(QStringLiteral("TEHING_T_ID")).toInt();
    m.quTehingTRead().append();
    EXPECT_FALSE(m.quTehingT().isEditing());
    EXPECT_EQ(m.quTehingTRead().value(QStringLiteral("TEHING_T_ID")).toInt(), newId);
    EXPECT_EQ(m.quTehingTRead().value(QStringLiteral("TEHING_T_REA_NUM")).toInt(), 1);
    m.quTehingTRead().fieldByName(QStringLiteral("LUBATUD_TEH_LIIK")).setText(QStringLiteral(" mte "));
    m.quTehingTRead().post();
    EXPECT_EQ(m.quTehingTRead().value(QStringLiteral("LUBATUD_TEH_LIIK")).toString(), QStringLiteral("MTE"));
    m.quTehingT().close();
    EXPECT_FALSE(m.quTehingTRead().isActive());

    // The new-transaction dialog's look-ups.
    EXPECT_EQ(m.GetFirstTehingTId(true, false), 1);
    EXPECT_EQ(m.GetFirstTehingTId(false, true), 2);
    EXPECT_EQ(m.GetFirstTehingTId(true, true), 0);
    EXPECT_EQ(m.GetTehingTNimi(1), QStringLiteral("Tellimus ettemaksuga"));
    EXPECT_EQ(m.GetTehingTNimi(99), QString());
    EXPECT_EQ(m.GetEsimeneTehLiik(1), QStringLiteral("MTE"));
    EXPECT_EQ(m.GetEsimeneTehLiik(2), QString()); // no step starts the purchase
}

TEST_F(LaduTehingTest, PaymentTermStatesAddTheStepsStateNamesOnRequest) {
    TdmLaduMainData& m = openLadu();
    exec({QStringLiteral("INSERT INTO MAKSE_T_SEISUNDID (SEISUND_ID, SEISUND_NIMI) VALUES (5, 'OOTEL')")});
    zq::db::QueryDataSet& ds = m.quMakseTSeisund();
    auto names = [&ds] {
        QStringList list;
        for (ds.first(); !ds.eof(); ds.next())
            list << ds.value(QStringLiteral("SEISUND_ID")).toString() + u' ' +
                        ds.value(QStringLiteral("SEISUND_NIMI")).toString().trimmed();
        list.sort();
        return list;
    };
    ds.open();
    EXPECT_EQ(names(), QStringList{QStringLiteral("5 OOTEL")});
    ds.close();
    ds.setParam(QStringLiteral("TEHING_T_READ_LUBATUD"), 1);
    ds.open();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1 ARVE"), QStringLiteral("1 ETTEMAKS"),
                                    QStringLiteral("1 UUS"), QStringLiteral("5 OOTEL")}));
    // A new state is written to the states' own table.
    ds.append();
    ds.fieldByName(QStringLiteral("SEISUND_NIMI")).setAsString(QStringLiteral("TARNITUD"));
    ds.post();
    m.trBaasAndmed().commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MAKSE_T_SEISUNDID WHERE SEISUND_NIMI = 'TARNITUD'")),
              1);
}

TEST_F(LaduTehingTest, TypeCodesComeFromTheDescriptionsOfTheClass) {
    TdmLaduMainData& m = openLadu();
    // Outside the warehouse program the sets are never loaded.
    EXPECT_EQ(m.GetDokTyypKood(QStringLiteral("MYA"), 2), QString());
    m.TehLiikDescLookup = [](const QString& code, int klass) -> std::optional<TdmLaduMainData::TTehLiikDesc> {
        if (klass == 2 && code == QStringLiteral("MYA"))
            return TdmLaduMainData::TTehLiikDesc{QStringLiteral("ARVE"), true, QStringLiteral("11")};
        if (klass == 2 && code == QStringLiteral("MTE"))
            return TdmLaduMainData::TTehLiikDesc{QStringLiteral("MTE"), false, QStringLiteral("11")};
        if (klass == 1 && code == QStringLiteral("SIS"))
            return TdmLaduMainData::TTehLiikDesc{QStringLiteral("KASSA"), false, {}};
        return std::nullopt;
    };
    const struct {
        const char* code;
        int klass;
        const char* dokTyyp;
        const char* istat;
    } cases[] = {
        {"MYA", 2, "ARVE", "11"}, {" MYA ", 2, "ARVE", "11"}, {"MTE", 2, "MTE", ""}, {"SIS", 1, "KASSA", ""},
        {"MYA", 3, "", ""},       {"XYZ", 2, "", ""},         {"MYA", 1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetDokTyypKood(QString::fromLatin1(c.code), c.klass), QString::fromLatin1(c.dokTyyp))
            << c.code << c.klass;
        EXPECT_EQ(m.GetIstatTehLiikKood(QString::fromLatin1(c.code), c.klass), QString::fromLatin1(c.istat))
            << c.code << c.klass;
    }
}

} // namespace
