/*
 * Checks the holiday, classifier, number and date rules of the main data module from three sides.
 * The CalendarTest cases go through dm after a login, two of them with a company open, since the
 * holidays depend on that company's country. The MainDataStatic cases call static functions and
 * need no login. The FieldHandlerTest cases type text into fields of an in-memory dataset, which
 * hand it to a TdmMainData of their own, and then read back the stored value and the displayed
 * text.
 */
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

using CalendarTest = MainDataTest;

TEST_F(CalendarTest, HolidaysOfTheRegulatingCountry) {
    openDemo();
    // Starts at -1 so that the 3.0 below can only have been written by IsPyha. The hours are what
    // the holiday takes from the working day before it, as the NormHours cases show; a caller who
    // doesn't need them passes nullptr.
    double hours = -1;
    EXPECT_TRUE(dm->IsPyha(&hours, QDate(2025, 6, 23)));
    EXPECT_DOUBLE_EQ(hours, 3.0);
    EXPECT_TRUE(dm->IsPyha(nullptr, QDate(2025, 6, 24)));
    EXPECT_FALSE(dm->IsPyha(nullptr, QDate(2025, 6, 25)));
    EXPECT_TRUE(dm->calendar().IsPyha(nullptr, QDateTime(QDate(2025, 6, 24), QTime(0, 0))));
    EXPECT_FALSE(
        dm->calendar().IsPyha(nullptr, QDateTime(QDate(2025, 6, 24), QTime(12, 0)))); // a time never matches
    QList<QDate> days;
    // The range includes its first day: 1 January is both the start of the range and the first
    // holiday found.
    EXPECT_EQ(dm->calendar().GetPyhad(days, QDate(2025, 1, 1), QDate(2025, 12, 31)), 12);
    EXPECT_EQ(days.front(), QDate(2025, 1, 1));
    // The range is given with its later day first and still finds 24 February. The result counts
    // only the days added by this call, while the list keeps its earlier content: 12 + 1 = 13.
    EXPECT_EQ(dm->calendar().GetPyhadPerioodis(days, QDate(2026, 2, 28), QDate(2026, 2, 1)), 1);
    EXPECT_EQ(days.size(), 13);
    // Reversed bounds work here too; the three days are 24, 25 and 26 December.
    EXPECT_EQ(dm->calendar().getPyhaPaevadeArv(QDate(2025, 12, 31), QDate(2025, 12, 20)), 3);
    // The country is changed while the company is closed, and opening it again brings the new one
    // into use. With FI in the company's row, 24 June, a holiday a few lines above, is no longer
    // one.
    dm->CloseFirma();
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = 'FI' WHERE FIR_KOOD = 'DEMO'")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->IsPyha(nullptr, QDate(2025, 6, 24)));
}

// One period with its expected working hours: 8 for a weekday that is not a holiday, less the
// hours a holiday takes from the working day before it. February 2026 gives 19 * 8 - 3 = 149.
struct NormCase {
    QDate start, end;
    double hours;
};

TEST_F(CalendarTest, NormHours) {
    openDemo();
    const NormCase cases[] = {
        // 20 weekdays; 24.2 (Tue) is a holiday and shortens Monday by 3 hours.
        {QDate(2026, 2, 1), QDate(2026, 2, 28), 19 * 8 - 3},
        // 21 weekdays; 23.6 and 24.6 are holidays; Sunday 22.6 loses nothing.
        {QDate(2025, 6, 1), QDate(2025, 6, 30), 19 * 8},
        {QDate(2025, 7, 7), QDate(2025, 7, 13), 40},
        {QDate(2025, 7, 12), QDate(2025, 7, 13), 0},
        {QDate(2025, 7, 13), QDate(2025, 7, 12), 0},
    };
    // GetNormTunnid is called with the end first and the start second, so the fields of NormCase
    // are swapped here. The last case turns them round again, and a bare weekend gives 0 that way
    // as well.
    for (const NormCase& c : cases)
        EXPECT_DOUBLE_EQ(dm->calendar().GetNormTunnid(c.end, c.start), c.hours)
            << c.start.toString().toStdString();
}

TEST_F(CalendarTest, CountriesAndNames) {
    login();
    // The country code is matched without regard to case.
    EXPECT_TRUE(dm->IsRiikSepa(QStringLiteral("ee")));
    EXPECT_FALSE(dm->IsRiikSepa(QStringLiteral("US")));
    EXPECT_TRUE(dm->IsRiikIban(QStringLiteral("UA")));
    EXPECT_EQ(dm->GetRiikIsoKood3(QStringLiteral("FI")), QStringLiteral("FIN"));
    // An unknown code gives an empty text, not an error; the other lookups below that find nothing
    // do the same.
    EXPECT_EQ(dm->GetRiikIsoKood3(QStringLiteral("XX")), QString());
    // The flag picks the language of the name: false gives the English one, true the Estonian.
    EXPECT_EQ(dm->classifiers().GetIncotermNimi(QStringLiteral("EXW"), false), QStringLiteral("Ex Works"));
    EXPECT_EQ(dm->classifiers().GetIncotermNimi(QStringLiteral("EXW"), true), QStringLiteral("Tehasest"));
    EXPECT_EQ(dm->classifiers().GetIncotermKoht(QStringLiteral("FOB")), QStringLiteral("Lähtesadam"));
    EXPECT_EQ(dm->classifiers().GetIncotermKoht(QStringLiteral("POLE")), QString());
    EXPECT_EQ(dm->classifiers().GetTranspLiikNimi(4), QStringLiteral("Õhutransport"));
    EXPECT_EQ(dm->classifiers().GetIstatTehLiikNimi(QStringLiteral("21")),
              QStringLiteral("Kauba tagastamine"));
    EXPECT_EQ(dm->classifiers().GetCnMootyhik(QStringLiteral("p/st")), QStringLiteral("tk"));
    EXPECT_EQ(dm->classifiers().GetCnMootyhik(QString()), QString());
    EXPECT_EQ(dm->classifiers().GetSeotuseLiigiNimi(2), QStringLiteral("Tütarettevõte"));
    EXPECT_EQ(dm->classifiers().GetSeotuseLiikNimi(99), QString());
}

TEST(MainDataStatic, SmallRules) {
    // Spaces around the code are ignored, but what remains must be exactly two capital letters
    // from A to Z. The last text has two capitals and still fails, because they are not ASCII
    // letters.
    EXPECT_TRUE(TdmMainData::IsRiigiKoodText(QStringLiteral(" EE ")));
    EXPECT_FALSE(TdmMainData::IsRiigiKoodText(QStringLiteral("Ee")));
    EXPECT_FALSE(TdmMainData::IsRiigiKoodText(QStringLiteral("EST")));
    EXPECT_FALSE(TdmMainData::IsRiigiKoodText(QStringLiteral("ÕÜ")));
    // An empty country counts as EE and gives 0.
    EXPECT_EQ(TdmMainData::RiigiJurKood(QString()), 0);
    EXPECT_EQ(TdmMainData::RiigiJurKood(QStringLiteral("EE")), 0);
    EXPECT_EQ(TdmMainData::RiigiJurKood(QStringLiteral("FI")), 1);
    EXPECT_EQ(TdmMainData::RiigiJurKood(QStringLiteral("LV")), -1);
    EXPECT_TRUE(TCalendar::IsNadalavahetus(QDate(2025, 7, 12)));
    EXPECT_FALSE(TCalendar::IsNadalavahetus(QDate(2025, 7, 11)));
    // The argument changes the hours: 1, which RiigiJurKood gives for FI, starts this period at
    // 16:00 instead of 18:00, and the next one at 23:00 where -1 gives 22:00.
    EXPECT_EQ(TCalendar::GetOhtuAjaAlgus(1), QTime(16, 0));
    EXPECT_EQ(TCalendar::GetOhtuAjaAlgus(0), QTime(18, 0));
    EXPECT_EQ(TCalendar::GetOoAjaAlgus(1), QTime(23, 0));
    EXPECT_EQ(TCalendar::GetOoAjaAlgus(-1), QTime(22, 0));
    EXPECT_EQ(TCalendar::GetOoAjaLopp(1), QTime(6, 0));
    // The position in the array is the state number, so the order matters. Number 6, one past the
    // end, has no name and gives an empty text.
    const char* states[] = {"KEHTIV", "PARANDATUD", "KUSTUTATUD", "REDIGEERIMISEL", "PARANDAMISEL", "UUS"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TdmMainData::GetDokStateNimi(i), QString::fromLatin1(states[i]));
    EXPECT_EQ(TdmMainData::GetDokStateNimi(6), QString());
    {
        // The Estonian language file the programs load names the states a
        // user reads; without it the keys themselves show.
        struct Language {
            Language() {
                TtlkLanguageDispatcher::Instance().SetLanguageFile(
                    QStringLiteral(ZQ_TEST_SOURCE_DIR "/ui/framework/lang/zt5_eesti.lng"));
            }
            ~Language() { TtlkLanguageDispatcher::Instance().SetLanguageFile(QString()); }
        } estonian;
        const char* names[] = {"Kehtiv", "Parandatud", "Kustutatud", "Redigeerimisel", "Parandamisel", "Uus"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(TdmMainData::GetDokStateNimi(i), QString::fromLatin1(names[i]));
        // Only the first pair names its type: the type of the list is deduced from it, and bare
        // braces could not supply one.
        for (const auto& [key, name] : {std::pair{"STORNEERITUD", "Storneeritud"},
                                        {"KINNITATUD", "Kinnitatud"},
                                        {"TUNDMATU", "Tundmatu"}})
            EXPECT_EQ(_(key), QString::fromLatin1(name));
    }
    // The flags are ranked: the second and third together give 3, the second alone 2, the last
    // alone 1, and none of them an empty text.
    EXPECT_EQ(TdmMainData::GetKarvl2020apByArgs({}, true, true, false), QStringLiteral("3"));
    EXPECT_EQ(TdmMainData::GetKarvl2020apByArgs({}, true, false, false), QStringLiteral("2"));
    EXPECT_EQ(TdmMainData::GetKarvl2020apByArgs({}, false, false, true), QStringLiteral("1"));
    EXPECT_EQ(TdmMainData::GetKarvl2020apByArgs({}, false, false, false), QString());
    EXPECT_EQ(TdmMainData::GetKarvl2020apByDokTyyp(QStringLiteral("MYA")), QStringLiteral("3"));
    EXPECT_EQ(TdmMainData::GetKarvl2020apByDokTyyp(QStringLiteral("ARV")), QString());
}

TEST(MainDataStatic, NumberTexts) {
    // Spaces go, also those between thousands, the decimal point becomes a comma, and a number
    // that starts with its separator gets a zero before it, after the sign if there is one.
    EXPECT_EQ(TdmMainData::NormalizeNumberText(QStringLiteral(" 1 234.5 ")), QStringLiteral("1234,5"));
    EXPECT_EQ(TdmMainData::NormalizeNumberText(QStringLiteral(".5")), QStringLiteral("0,5"));
    EXPECT_EQ(TdmMainData::NormalizeNumberText(QStringLiteral("-,25")), QStringLiteral("-0,25"));
    // Sums are worked out with their brackets, and both comma and point are read as the decimal
    // separator. Text that is no number throws instead of counting as zero.
    EXPECT_DOUBLE_EQ(TdmMainData::EvalNumberText(QStringLiteral("12,5*2")), 25.0);
    EXPECT_DOUBLE_EQ(TdmMainData::EvalNumberText(QStringLiteral("(100+20)/2")), 60.0);
    EXPECT_DOUBLE_EQ(TdmMainData::EvalNumberText(QStringLiteral("1 000.25")), 1000.25);
    EXPECT_THROW(TdmMainData::EvalNumberText(QStringLiteral("abc")), EZQError);
}

// Gives every test one open dataset with a freshly appended row to type into. Three fields get the
// handlers of m; LIIK is left without, and the test that uses it sets its own.
class FieldHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addField(QStringLiteral("FLAG"), zq::db::FieldType::SmallInt);
        ds.addField(QStringLiteral("KUUP"), zq::db::FieldType::Date);
        ds.addField(QStringLiteral("SUMMA"), zq::db::FieldType::Numeric).setScale(2);
        ds.addField(QStringLiteral("LIIK"), zq::db::FieldType::SmallInt);
        ds.open();
        ds.append();
        m.bindBoolJahEi(ds.fieldByName(QStringLiteral("FLAG")));
        m.bindDateField(ds.fieldByName(QStringLiteral("KUUP")));
        m.bindNumericField(ds.fieldByName(QStringLiteral("SUMMA")));
    }
    // The order of these members matters: m takes the address of mainDataHost, so the host must be
    // built before it and destroyed after it.
    TestMainDataHost mainDataHost;
    TdmMainData m{nullptr, &mainDataHost};
    zq::db::MemDataSet ds;
};

TEST_F(FieldHandlerTest, YesNoFlags) {
    zq::db::Field& f = ds.fieldByName(QStringLiteral("FLAG"));
    // A flag nobody has set is null and shows as empty, not as "Ei".
    EXPECT_EQ(f.displayText(), QString());
    for (const char* yes : {"jah", " Y", "t", "1", "+"}) {
        f.setText(QString::fromLatin1(yes));
        EXPECT_EQ(f.asInteger(), 1) << yes;
        EXPECT_EQ(f.displayText(), QStringLiteral("Jah"));
    }
    f.setText(QStringLiteral("ei"));
    EXPECT_EQ(f.asInteger(), 0);
    EXPECT_EQ(f.displayText(), QStringLiteral("Ei"));
    // text() gives the stored number, while displayText() gives the word shown to the user.
    EXPECT_EQ(f.text(), QStringLiteral("0"));
    f.setText(QStringLiteral("  "));
    EXPECT_TRUE(f.isNull());
}

TEST_F(FieldHandlerTest, TypedDatesAndNumbers) {
    zq::db::Field& d = ds.fieldByName(QStringLiteral("KUUP"));
    d.setText(QStringLiteral("24-06-2025"));
    EXPECT_EQ(d.asDate(), QDate(2025, 6, 24));
    d.setText(QStringLiteral("24062025"));
    EXPECT_EQ(d.asDate(), QDate(2025, 6, 24));
    d.setText(QStringLiteral("2406"));
    // A day and month without a year take the current year, so the expected date is built from
    // today's.
    EXPECT_EQ(d.asDate(), QDate(QDate::currentDate().year(), 6, 24));
    d.setText(QString());
    EXPECT_TRUE(d.isNull());
    EXPECT_THROW(d.setText(QStringLiteral("32.13.2025")), EZQError);
    zq::db::Field& s = ds.fieldByName(QStringLiteral("SUMMA"));
    s.setText(QStringLiteral("10,5*3"));
    // Decimal takes the digits and the number of decimals: 10,5 * 3 = 31,50 is 3150 with 2.
    EXPECT_EQ(s.asDecimal(), zq::Decimal(3150, 2));
    s.setText(QString());
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(m.NormalizeDateText(QStringLiteral("1/2/2025")), QStringLiteral("01.02.2025"));
    // Text that is no date comes back unchanged, so the refusal is left to the field, which throws
    // as shown above for 32.13.2025.
    EXPECT_EQ(m.NormalizeDateText(QStringLiteral("tere")), QStringLiteral("tere"));
}

// A number field refuses a text it cannot read with the same message whether
// the main data module reads its typing or the dataset does, naming the
// field as the user sees it, and keeps its value.
TEST_F(FieldHandlerTest, AnUnreadableNumberIsRefusedByTheFieldsCaption) {
    // The new field is added while the dataset is closed; after reopening, a row has to be
    // appended again before anything can be typed.
    ds.close();
    ds.addField(QStringLiteral("KOGUS"), zq::db::FieldType::Numeric).setScale(4);
    ds.open();
    ds.append();
    zq::db::Field& bound = ds.fieldByName(QStringLiteral("SUMMA"));
    zq::db::Field& plain = ds.fieldByName(QStringLiteral("KOGUS"));
    bound.setDisplayLabel(QStringLiteral("Lõppseis"));
    plain.setDisplayLabel(QStringLiteral("Kogus"));
    for (zq::db::Field* f : {&bound, &plain}) {
        f->setText(QStringLiteral("12,5"));
        // The last two texts begin like a number or a sum, which shows that a readable beginning
        // is not enough.
        for (const char* bad : {"abc", "12x", "1+a"}) {
            SCOPED_TRACE(f->fieldName().toStdString() + ' ' + bad);
            try {
                f->setText(QString::fromLatin1(bad));
                // Reached only if setText didn't throw.
                ADD_FAILURE() << "accepted";
            } catch (const EZQError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("'%1' ei ole sobiv väärtus väljale '%2'")
                                           .arg(QString::fromLatin1(bad), f->displayLabel()));
            }
            EXPECT_EQ(f->asDecimal(), zq::Decimal(125, 1));
        }
    }
}

TEST_F(FieldHandlerTest, TaxFreeMinimumKinds) {
    zq::db::Field& f = ds.fieldByName(QStringLiteral("LIIK"));
    f.onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
        m.taxLists().TaiendavTmvMinLiikGetText(x, t, disp);
    };
    f.onSetText = [this](zq::db::Field& x, const QString& t) {
        m.taxLists().TaiendavTmvMinLiikSetText(x, t);
    };
    const char* names[] = {"(ei ole)", "Tööõnnet.kutsehaigushüvit.", "Täiend.kogum.pens.fond",
                           "Pensioniväljamakse"};
    // Goes both ways for each kind: the number must show as its name, and the name typed back must
    // give the same number. A number without a name, such as 7 below, shows as a question mark.
    for (int i = 0; i < 4; ++i) {
        f.setValue(i);
        EXPECT_EQ(f.displayText(), QString::fromUtf8(names[i]));
        f.setText(QString::fromUtf8(names[i]));
        EXPECT_EQ(f.asInteger(), i);
    }
    f.setValue(7);
    EXPECT_EQ(f.displayText(), QStringLiteral("?"));
}

TEST_F(FieldHandlerTest, CalendarPickingNeedsTheDialog) {
    QString text = QStringLiteral("5.3.2025");
    // No calendar has been supplied to the host yet, so nothing can be picked and the result is
    // false.
    EXPECT_FALSE(m.selectDateForText(text));
    QDate shown;
    // Stands in for the dialog: it receives the date read from the text, moves it one day on and
    // returns true for a choice made. So 5.3.2025 comes back as 06.03.2025, and the field's 31
    // December 2025 becomes 1 January 2026.
    mainDataHost.showCalendar = [&](QDate& date) {
        shown = date;
        date = date.addDays(1);
        return true;
    };
    EXPECT_TRUE(m.selectDateForText(text));
    EXPECT_EQ(shown, QDate(2025, 3, 5));
    EXPECT_EQ(text, QStringLiteral("06.03.2025"));
    zq::db::Field& d = ds.fieldByName(QStringLiteral("KUUP"));
    d.setValue(QDate(2025, 12, 31));
    EXPECT_TRUE(m.SelectDateForField(d));
    EXPECT_EQ(d.asDate(), QDate(2026, 1, 1));
    // A field that holds no date is turned down even though the calendar is available.
    EXPECT_FALSE(m.SelectDateForField(ds.fieldByName(QStringLiteral("SUMMA"))));
}

} // namespace
