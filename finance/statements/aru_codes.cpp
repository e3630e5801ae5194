/*
 * Turns the numeric codes of statement descriptions into designer texts, ledger columns and
 * formula tokens, using constant tables indexed by the code. Nothing here keeps state, and each
 * lookup checks its range before it indexes. Filters and tokens outside their range raise
 * EZQError, while groupings and drill-downs give empty results. The order of the table entries is
 * therefore as binding as their content.
 */
#include "finance/statements/aru_codes.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <array>

using zq::util::_;
using zq::util::EZQError;

namespace zq::statements {

namespace {

// Entry n must stand at position n - 1, because filterInfo indexes by position and does not search
// the number field.
constexpr std::array<FilterInfo, 20> kFilters{{
    {1, "Konto:", "KONTO_NR", false, 1},
    {2, "Allkonto:", "ALLKONTO_NR", true, 1},
    {3, "Isik:", "ISIK_ID", true, 1},
    {4, "Leping:", "LEPING_ID", true, 1},
    {5, "Projekt:", "PROJEKT_ID", true, 1},
    {6, "Valuuta:", "VAL_KOOD", false, 1},
    {7, "Tekst:", "REA_SELGITUS", false, 1},
    {8, "R. voog:", "RVK_ID", false, 2},
    {9, "Peida kui:", "", false, 2},
    {10, "Km.kood:", "KM_KOOD", false, 3},
    {11, "Riik:", "RIIGI_KOOD", false, 3},
    {12, "TP:", "R_TEH_PART_KOOD", false, 3},
    {13, "TT:", "R_TEGEVUSALA_KOOD", false, 3},
    {14, "A:", "R_ALLIKAS_KOOD", false, 3},
    {15, "R:", "R_RAHAVOO_KOOD", false, 3},
    {16, "Põhivara:", "PVK_KOOD", false, 4},
    {17, "Okkl:", "OMAKAPIT_KOOD", false, 5},
    {18, "Obkl:", "OBJKL_KOOD", false, 5},
    {19, "Takl:", "TEGEVUSALA_KOOD", false, 5},
    {20, "EMTAK:", "EMTAK_KOOD", false, 5},
}};

struct GroupingInfo {
    const char* text;
    const char* columns; // ";"-separated
};

// In the order of the Grouping values. The array size is fixed by kGroupingCount, so a list that
// is too short still compiles and ends in null texts.
constexpr std::array<GroupingInfo, kGroupingCount> kGroupings{{
    {"Ei grupeeri", ""},
    {"Konto", "KONTO_NR"},
    {"Allkonto", "ALLKONTO_NR"},
    {"Isik", "ISIK_ID"},
    {"Leping", "LEPING_ID"},
    {"Projekt", "PROJEKT_ID"},
    {"Valuuta", "VAL_KOOD"},
    {"Konto + Allkonto", "KONTO_NR;ALLKONTO_NR"},
    {"Rahavoog", "RVK_ID"},
    {"KM kood", "KM_KOOD"},
    {"Riik", "RIIGI_KOOD"},
    {"Põhivara kl", "PVK_KOOD"},
    {"Tehingupartner (riigi rmtp)", "R_TEH_PART_KOOD"},
    {"Tegevusala (riigi rmtp)", "R_TEGEVUSALA_KOOD"},
    {"Allikas (riigi rmtp)", "R_ALLIKAS_KOOD"},
    {"Rahavoo kood (riigi rmtp)", "R_RAHAVOO_KOOD"},
    {"Omakapitali kl", "OMAKAPIT_KOOD"},
    {"Objekti kl", "OBJKL_KOOD"},
    {"Tegevusala kl", "TEGEVUSALA_KOOD"},
    {"EMTAK kl", "EMTAK_KOOD"},
}};

// In the order of the DrillDown values; the texts hold non-ASCII letters and are decoded as UTF-8.
constexpr std::array<const char*, kDrillDownCount> kDrillDowns{
    {"Puudub", "Käibeandmik", "Päevaraamat", "Pearaamat", "Reskontra", "Ostureskontra", "Müügireskontra"}};

// Codes 16..57: the ledger values, in code order.
constexpr std::array<const char*, kLastLedgerToken - kFirstLedgerToken + 1> kLedgerTokens{{
    "AlgsaldoBPK",   "MuutBPK",    "LoppsaldoBPK",   "AlgsaldoTPK",   "MuutTPK",    "LoppsaldoTPK",
    "VPAlgSaldoBPK", "VPMuutBPK",  "VPLoppSaldoBPK", "VPAlgSaldoTPK", "VPMuutTPK",  "VPLoppSaldoTPK",
    "AlgsaldoVal",   "MuutVal",    "LoppsaldoVal",   "VPAlgSaldoVal", "VPMuutVal",  "VPLoppSaldoVal",
    "DEnneBPK",      "KEnneBPK",   "DPerBPK",        "KPerBPK",       "DEnneTPK",   "KEnneTPK",
    "DPerTPK",       "KPerTPK",    "DEnneVal",       "KEnneVal",      "DPerVal",    "KPerVal",
    "DEnneVPBPK",    "KEnneVPBPK", "DVPerBPK",       "KVPerBPK",      "DEnneVPTPK", "KEnneVPTPK",
    "DVPerTPK",      "KVPerTPK",   "DEnneVPVal",     "KEnneVPVal",    "DVPerVal",   "KVPerVal",
}};

// Codes 58..69: the period tags and the company figures.
constexpr std::array<const char*, kLastToken - kLastLedgerToken> kOtherTokens{{
    "<#PER_ALG#>",
    "<#PER_LOPP#>",
    "<#V_PER_ALG#>",
    "<#V_PER_LOPP#>",
    "KeskmTootajaidPer",
    "KeskmTootajaidVPer",
    "PvArveleAlampiirPer",
    "PvArveleAlampiirVPer",
    "AutodeArv100ePer",
    "AutodeArv100eVPer",
    "AutodeArvEmePer",
    "AutodeArvEmeVPer",
}};

} // namespace

const FilterInfo& filterInfo(int number) {
    if (number < 1 || number > static_cast<int>(kFilters.size()))
        throw EZQError(_("Tundmatu filtri number %1").arg(number));
    return kFilters[static_cast<size_t>(number - 1)];
}

QString groupingText(Grouping code) {
    // The enum can hold any qint32, not just its named values, so the range is checked before the
    // cast to an index.
    const auto i = static_cast<qint32>(code);
    return i >= 0 && i < kGroupingCount ? QString::fromUtf8(kGroupings[static_cast<size_t>(i)].text)
                                        : QString();
}

QStringList groupingColumns(Grouping code) {
    const auto i = static_cast<qint32>(code);
    if (i < 0 || i >= kGroupingCount)
        return {};
    // Skipping empty parts makes EiGrupeeri give an empty list instead of one blank column name;
    // KontoAllkonto gives KONTO_NR and ALLKONTO_NR.
    return QString::fromLatin1(kGroupings[static_cast<size_t>(i)].columns).split(u';', Qt::SkipEmptyParts);
}

QString drillDownText(DrillDown code) {
    const auto i = static_cast<qint32>(code);
    return i >= 0 && i < kDrillDownCount ? QString::fromUtf8(kDrillDowns[static_cast<size_t>(i)]) : QString();
}

// The code ranges adjoin, and each table is indexed from the start of its own range. Code 20 gives
// index 20 - 16 = 4, "MuutTPK"; code 58 gives index 58 - 57 - 1 = 0, "<#PER_ALG#>"; 0 and 70
// throw.
QString AruTokenText(int code) {
    if (code >= 1 && code <= 15)
        return QStringLiteral("Sum") + QString::number(code);
    if (code >= kFirstLedgerToken && code <= kLastLedgerToken)
        return QString::fromLatin1(kLedgerTokens[static_cast<size_t>(code - kFirstLedgerToken)]);
    if (code > kLastLedgerToken && code <= kLastToken)
        return QString::fromLatin1(kOtherTokens[static_cast<size_t>(code - kLastLedgerToken - 1)]);
    throw EZQError(_("Tundmatu TAG"), QStringLiteral("token code %1").arg(code));
}

QString lineRefPrefix(qint32 reaNr) {
    return QStringLiteral("R") + QString::number(reaNr) + QStringLiteral(":");
}

} // namespace zq::statements

namespace zq::statements {

bool isCalculatedFormula(const QString& formula) {
    // Trimming comes first, so a text cell is recognised even with blanks before its apostrophe.
    const QString text = formula.trimmed();
    return !text.isEmpty() && !text.startsWith(u'\'');
}

} // namespace zq::statements
