// The scheme-1 work-unit import against the demo company: time sheets the
// tests write are read into done work units of the chosen period, per
// person or per day, holiday hours also to the holiday unit; any unmatched
// person, kind or total writes nothing and keeps the earlier rows.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/palkimport1.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "ui/framework/ehtextfileimp.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using zq::payroll::TdmPalkImport1;
using zq::payroll::TImpordiPeriood;

// Answers the run's questions as the test says and records them.
class ScriptedValikud : public zq::payroll::TPalkImportValikud {
public:
    std::optional<TImpordiPeriood> periood;
    QString fail;
    bool seadista = true;
    QString pealkiri;
    char eraldaja = 0;

    std::optional<TImpordiPeriood> ValiPeriood(int) override { return periood; }
    QString ValiFail(const QString& title, const QString&, const QString&) override {
        pealkiri = title;
        return fail;
    }
    bool SeadistaImportija(zq::ui::TEHTextFileImp& imp) override {
        eraldaja = imp.FieldSeparator().toLatin1();
        return seadista;
    }
};

// One employee's row: the time of each kind on each day, and totals.
struct SheetRow {
    QString code;
    QString name;
    std::map<QString, std::map<int, QString>> days; // kind -> day -> "h:mm"
    std::map<QString, QString> totals;              // kind -> "h:mm"
};

QString sheet(int days, const std::vector<SheetRow>& rows, bool withTotal = true, bool withName = true,
              const QString& dropColumn = {}) {
    QStringList head{QStringLiteral("3LC")};
    if (withName)
        head << QStringLiteral("Employee");
    if (withTotal)
        head << QStringLiteral("Total-BLH");
    for (const QString& kind : TdmPalkImport1::Liigid())
        for (int d = 1; d <= days; ++d)
            head << QString::number(d) + u'-' + kind;
    head.removeAll(dropColumn);
    QString text = head.join(u';') + QStringLiteral("\r\n");
    for (const SheetRow& r : rows) {
        QStringList cells;
        for (const QString& h : head) {
            if (h == QLatin1String("3LC"))
                cells << r.code;
            else if (h == QLatin1String("Employee"))
                cells << r.name;
            else if (h.startsWith(QLatin1String("Total-"))) {
                const auto t = r.totals.find(h.mid(6));
                cells << (t == r.totals.end() ? QString() : t->second);
            } else {
                const int d = h.section(u'-', 0, 0).toInt();
                const QString kind = h.section(u'-', 1);
                const auto k = r.days.find(kind);
                QString cell;
                if (k != r.days.end())
                    if (const auto c = k->second.find(d); c != k->second.end())
                        cell = c->second;
                cells << cell;
            }
        }
        text += cells.join(u';') + QStringLiteral("\r\n");
    }
    return text;
}

// Mari's December: 8:00 on the 1st to the 21st and on Christmas Eve.
SheetRow mariDecember() {
    SheetRow r{QStringLiteral("MMA"), QStringLiteral("Mari Maasikas"), {}, {}};
    for (int d = 1; d <= 21; ++d)
        r.days[QStringLiteral("BLH")][d] = QStringLiteral("8:00");
    r.days[QStringLiteral("BLH")][24] = QStringLiteral("8:00");
    r.totals[QStringLiteral("BLH")] = QStringLiteral("176:00");
    return r;
}

class PalkImportTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        exec(
            {QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                            "P_PER_LOPETATUD) VALUES (9490, '2031-02-01', '2031-02-28', 'Veebruar 2031', 0)"),
             // A row typed by hand stays through every import.
             QStringLiteral(
                 "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS) "
                 "VALUES (9491, 1, 2, 'BLH', 1)")});
        openPalk();
    }
    bool run(const QString& text, int perId = 2, bool perDay = false) {
        exec({QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_INT_VALUE = :V WHERE PARAM_NAME = "
                             "'PALK_TOOYHIKUTE_IMP_PAEVAKAUPA'")},
             {{QStringLiteral("V"), perDay ? 1 : 0}});
        const QString path = dir.filePath(QStringLiteral("tabel.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        valikud.fail = path;
        valikud.periood =
            TImpordiPeriood{perId, perId == 2 ? QStringLiteral("Detsember 2026") : QStringLiteral("x"),
                            perId == 2 ? QDate(2026, 12, 1) : QDate(2031, 2, 1),
                            perId == 2 ? QDate(2026, 12, 31) : QDate(2031, 2, 28)};
        TdmPalkImport1 import(*palk, valikud, lastPerId);
        return import.Impordi();
    }
    // The period's imported rows as "unit=hours[@day]".
    QStringList imported(int perId = 2) {
        QStringList rows;
        zq::db::Transaction tr(zq().GetFirmaBaas());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT TRIM(TOO_YHIK_KOOD), CAST(TTY_KOGUS AS DOUBLE PRECISION), "
                                           "P_PER_ALGUS_ERI, P_PER_LOPP_ERI, "
                                           "I_K_ID, ISIK_ID FROM TEHTUD_TOOYHIKUID WHERE P_PER_ID = :P AND "
                                           "IMP_SESS_ID = 1 ORDER BY P_PER_ALGUS_ERI, TOO_YHIK_KOOD"));
        q.setParam(QStringLiteral("P"), perId);
        q.open();
        while (q.next()) {
            QString row = q.value(0).toString() + u'=' + QString::number(q.value(1).toDouble());
            if (!q.isNull(2)) {
                EXPECT_EQ(q.value(2).toDate(), q.value(3).toDate());
                row += u'@' + QString::number(q.value(2).toDate().day());
            }
            EXPECT_FALSE(q.isNull(5)) << "the register row follows the card";
            rows << row;
        }
        return rows;
    }
    int handRows() {
        return value(QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOYHIKUID WHERE TTY_ID = 9491")).toInt();
    }

    QTemporaryDir dir;
    ScriptedValikud valikud;
    int lastPerId = 0;
};

// The holiday hour counts for the kind's unit and for its holiday unit.
TEST_F(PalkImportTest, AMonthIsWrittenPerPersonOrPerDay) {
    const QString text = sheet(31, {mariDecember()});
    EXPECT_TRUE(run(text));
    EXPECT_EQ(imported(), (QStringList{QStringLiteral("BLH=176"), QStringLiteral("PYHATUND=8")}));
    EXPECT_EQ(lastPerId, 2);
    EXPECT_EQ(valikud.pealkiri, QStringLiteral("Tööühikute import: Detsember 2026"));
    EXPECT_EQ(valikud.eraldaja, ';');

    // The same file again replaces the first run's rows; per day now.
    EXPECT_TRUE(run(text, 2, true));
    const QStringList rows = imported();
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^BLH=8@"))).size(), 22);
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^PYHATUND=8@24$"))).size(), 1);
    EXPECT_EQ(rows.size(), 23);
    // Once more per person: one set of rows, the typed row kept.
    EXPECT_TRUE(run(text));
    EXPECT_EQ(imported().size(), 2);
    EXPECT_EQ(handRows(), 1);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(PalkImportTest, AFebruarySheetNeedsItsTwentyEightDaysOnly) {
    SheetRow r{QStringLiteral("MMA"), QString(), {}, {}};
    r.days[QStringLiteral("NightDuty")][3] = QStringLiteral("7:30");
    r.days[QStringLiteral("NightDuty")][28] = QStringLiteral("0:45:59");
    // A 29th day would not count even when the file has it.
    QString text = sheet(28, {r}, false);
    EXPECT_TRUE(run(text, 9490));
    EXPECT_EQ(imported(9490), QStringList{QStringLiteral("OOVAHETUS=8.25")});
    // A missing day column stops with the importer's error and writes nothing.
    EXPECT_THROW(run(sheet(28, {r}, false, true, QStringLiteral("28-RES")), 9490), zq::util::EZQError);
    EXPECT_EQ(imported(9490), QStringList{QStringLiteral("OOVAHETUS=8.25")});
}

// Every problem of the file is listed at once; nothing is written and the
// earlier imported rows stay.
TEST_F(PalkImportTest, ProblemsAreListedTogetherAndNothingIsWritten) {
    ASSERT_TRUE(run(sheet(31, {mariDecember()})));
    exec({QStringLiteral("UPDATE TOO_YHIKUD SET EXT_TOO_YHIK_KOOD = NULL WHERE TOO_YHIK_KOOD = 'RESERV'"),
          QStringLiteral("UPDATE TOO_YHIKUD SET TOO_YHIK_KOOD_RP = NULL WHERE TOO_YHIK_KOOD = 'VALVE'")});
    struct Case {
        std::vector<SheetRow> rows;
        const char* lines;
    };
    SheetRow short30 = mariDecember();
    short30.days[QStringLiteral("BLH")][24] = QStringLiteral("7:30");
    short30.totals[QStringLiteral("BLH")] = QStringLiteral("160:00");
    SheetRow reserv{QStringLiteral("MMA"), QStringLiteral("Mari"), {}, {}};
    reserv.days[QStringLiteral("RES")][2] = QStringLiteral("1:00");
    reserv.days[QStringLiteral("STBY")][25] = QStringLiteral("2:00");
    const std::vector<Case> cases = {
        {{short30}, "\r\n* MMA, Mari Maasikas: kokku-summa ei klapi (BLH)"},
        {{SheetRow{QStringLiteral("XX1"), QStringLiteral("Tundmatu Üks"), {}, {}},
          SheetRow{QStringLiteral("XX2"), QStringLiteral("Tundmatu Kaks"), {}, {}}},
         "\r\n* XX1, Tundmatu Üks: ei leia isiku vastet\r\n* XX2, Tundmatu Kaks: ei leia isiku vastet"},
        {{reserv, reserv}, "\r\n* STBY: ei leia riigipüha tööühiku vastet\r\n* RES: ei leia tööühiku vastet"},
    };
    for (const Case& c : cases) {
        const qsizetype before = dialogs.Messages().size();
        EXPECT_FALSE(run(sheet(31, c.rows)));
        EXPECT_EQ(dialogs.Messages().mid(before),
                  QStringList{QStringLiteral("Tekkisid vead:") + QString::fromUtf8(c.lines)});
        EXPECT_EQ(imported(), (QStringList{QStringLiteral("BLH=176"), QStringLiteral("PYHATUND=8")}));
    }
}

// Only a valid card (state 0) matches its outside code.
TEST_F(PalkImportTest, ACardNotInStateZeroIsNotMatched) {
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET EXT_I_K_ID = 'VANA' WHERE I_K_ID = 2 AND STATE <> 0"),
          QStringLiteral(
              "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EXT_I_K_ID) SELECT I_K_ID, 99, 1, "
              "'VANA' FROM ISIKU_KAARDID WHERE I_K_ID = 2 AND STATE = 0")});
    SheetRow r{QStringLiteral("VANA"), QString(), {}, {}};
    r.days[QStringLiteral("BLH")][2] = QStringLiteral("1:00");
    EXPECT_FALSE(run(sheet(31, {r}, false, false)));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Tekkisid vead:\r\n* VANA: ei leia isiku vastet")});
    EXPECT_EQ(imported(), QStringList());
}

// The demo company's December sheet among the demo files: both persons, all
// four kinds and the Christmas holidays.
TEST_F(PalkImportTest, TheDemoSheetOfDecemberImports) {
    QFile demo(qEnvironmentVariable("ZQ_SOURCE_DIR") +
               QStringLiteral("/schema/demo/company/tooyhikute_import/detsember_2026.csv"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(run(QString::fromUtf8(demo.readAll())));
    EXPECT_EQ(imported(), (QStringList{QStringLiteral("BLH=184"), QStringLiteral("OOVAHETUS=30"),
                                       QStringLiteral("PYHATUND=16"), QStringLiteral("PYHATUND=7.5"),
                                       QStringLiteral("RESERV=2.5"), QStringLiteral("VALVE=16")}));
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST(PalkImportHours, WholeHoursAndMinutesWithoutSeconds) {
    EXPECT_DOUBLE_EQ(zq::payroll::tundideks(22 * 8.0 / 24), 176.0);
    EXPECT_DOUBLE_EQ(zq::payroll::tundideks((7.5 + 0.75 + 59.0 / 3600) / 24), 8.25);
    EXPECT_DOUBLE_EQ(zq::payroll::tundideks(0), 0.0);
}

} // namespace
} // namespace zq::test
