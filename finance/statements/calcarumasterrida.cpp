/*
 * Serves the display side of one statement line: its cells, the layout of its detail grid and the
 * captions of its detail rows. Cell texts come from the line's formulas and calculated values,
 * while periods and flags are read from the owning TCalcAruanne, which must outlive the line. The
 * detail grid is described by tokens, and its column count and titles follow the same layout.
 * LoadGroupCaptions fills only rows that already exist, so it has to run after the detail rows
 * have been fetched.
 */
#include "finance/statements/calcarumasterrida.h"

#include "core/db/query.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/calcarurida.h"

namespace zq::statements {

namespace {

// The caption query of a grouping code: table, key column and the
// selected text; code 7 has two keys.
struct CaptionQuery {
    int code;
    const char* table;
    const char* key;
    // An SQL expression. A NULL in a part joined with || makes the whole text NULL, and
    // LoadGroupCaptions then falls back to the key.
    const char* text;
};

// Code 10 has no entry because country names come from the main data. LoadGroupCaptions binds an
// integer key for codes 2 to 5 and 7 and a text key for the others, so a new entry with an integer
// key needs a change there too.
constexpr CaptionQuery kCaptionQueries[] = {
    {1, "KONTOPLAAN", "KONTO_NR", "KONTO_NR || ' : ' || KONTO_NIMI"},
    {2, "ALLKONTOD", "ALLKONTO_NR", "ALLKONTO_NR || ' : ' || ALLKONTO_NIMI"},
    // ISIK keeps the name in two columns.
    {3, "ISIK", "ISIK_ID", "TRIM(COALESCE(EESNIMI || ' ', '') || PERENIMI)"},
    {4, "LEPING", "LEPING_ID", "NIMI"},
    {5, "PROJEKT", "PROJEKT_ID", "NIMI"},
    {6, "VALUUTAD", "VAL_KOOD", "VAL_KOOD || ' : ' || NIMI"},
    {7, "ALLKONTOD", "ALLKONTO_NR", "ALLKONTO_NR || ' : ' || ALLKONTO_NIMI"},
    {8, "RV_KLASS", "RVK_ID", "RVK_ID || ' : ' || NIMI"},
    {9, "KM_MAARAD", "KOOD", "KOOD || ' : ' || NIMI"},
    {11, "PV_KLASS", "PVK_KOOD", "PVK_KOOD || ' : ' || PVK_NIMI"},
    {12, "R_TEH_PARTNERID", "R_TEH_PART_KOOD", "R_TEH_PART_KOOD || ' : ' || R_TEH_PART_NIMI"},
    {13, "R_TEGEVUSALAD", "R_TEGEVUSALA_KOOD", "R_TEGEVUSALA_KOOD || ' : ' || R_TEGEVUSALA_NIMI"},
    {14, "R_ALLIKAD", "R_ALLIKAS_KOOD", "R_ALLIKAS_KOOD || ' : ' || R_ALLIKAS_NIMI"},
    {15, "R_RAHAVOO_KOODID", "R_RAHAVOO_KOOD", "R_RAHAVOO_KOOD || ' : ' || R_RAHAVOO_NIMI"},
    {16, "OMAKAPIT_KLASS", "OMAKAPIT_KOOD", "OMAKAPIT_KOOD || ' : ' || OMAKAPIT_NIMI"},
    {17, "OBJ_KLASS", "OBJKL_KOOD", "OBJKL_KOOD || ' : ' || OBJKL_NIMI"},
    {18, "TEGEVUSALAD", "TEGEVUSALA_KOOD", "TEGEVUSALA_KOOD || ' : ' || TEGEVUSALA_NIMI"},
    {19, "EMTAKID", "EMTAK_KOOD", "EMTAK_KOOD || ' : ' || EMTAK_NIMI"},
};

// Code 4 gives SELECT NIMI AS STRING FROM LEPING WHERE LEPING_ID = :GR_PARAM; a code not in the
// table gives an empty text.
QString captionSql(int code) {
    for (const CaptionQuery& q : kCaptionQueries) {
        if (q.code != code)
            continue;
        QString sql = QStringLiteral("SELECT ") + QLatin1String(q.text) + QStringLiteral(" AS STRING FROM ") +
                      QLatin1String(q.table) + QStringLiteral(" WHERE ") + QLatin1String(q.key) +
                      QStringLiteral(" = :GR_PARAM");
        if (code == 7)
            sql += QStringLiteral(" AND KONTO_NR = :KONTO_NR");
        return sql;
    }
    return {};
}

// Detail-grid layouts: the tokens after the number and the caption.
constexpr int kBase[] = {1, 2, 3, 4, 5, 6};
constexpr int kCurrency[] = {13, 14, 15};
constexpr int kComparison[] = {7, 8, 9, 10, 11, 12};
// Used only when both currency and comparison columns are on. GetDetailColumnCount repeats the
// sizes of these four arrays as numbers, so change them together.
constexpr int kComparisonCurrency[] = {16, 17, 18};

} // namespace

TCalcAruMasterRida::TCalcAruMasterRida(TCalcAruanne* owner)
    : TAruMasterRida(owner)
    , m_calc(owner) {}

// The cast relies on the rows having been made by NewDetailRow.
TCalcAruRida* TCalcAruMasterRida::detailRow(int index) const {
    return static_cast<TCalcAruRida*>(Peek(index));
}

QString TCalcAruMasterRida::GetColumnText(int index) const {
    if (index == 0)
        return QString::number(ReaNr);
    if (index == 1)
        return ReaString;
    if (index < 2 || index > 16)
        return {};
    const int column = index - 1;
    // Index 2 is Sum column 1 and index 16 is Sum column 15. A column without a formula stays
    // blank instead of showing zero.
    const QString formula = GetSumFormula(column);
    if (formula.isEmpty())
        return {};
    // A leading apostrophe marks text. It stays in the result here; the statement's GetTitleString
    // strips it for titles.
    if (formula.startsWith(u'\'')) {
        QString text = formula;
        text.replace(QStringLiteral("<#PER_ALG#>"), m_calc->GetAlgusKuupStr());
        text.replace(QStringLiteral("<#PER_LOPP#>"), m_calc->GetLopuKuupStr());
        text.replace(QStringLiteral("<#V_PER_ALG#>"), m_calc->GetVPAlgusKuupStr());
        text.replace(QStringLiteral("<#V_PER_LOPP#>"), m_calc->GetVPLopuKuupStr());
        return text;
    }
    return values.GetText(column);
}

// The row takes the line's grouping code when it is made, so GrAlus has to be set before.
TAruRida* TCalcAruMasterRida::NewDetailRow() {
    auto* row = new TCalcAruRida(this);
    row->values.SetRounding(0);
    row->values.displayFormat = 0;
    row->values.groupingBasis = static_cast<int>(GrAlus);
    return row;
}

// Joins the active groups in the order base, currency, comparison, comparison currency, so the
// token at a position depends on the flags. Position 6 is token 13 with currency columns, 7 with
// comparison columns alone and 0 with neither.
int TCalcAruMasterRida::detailToken(int pos) const {
    const bool currency = m_calc->params().detValuutaVeerud;
    const bool comparison = m_calc->params().detVordlusVeerud;
    std::vector<int> layout(std::begin(kBase), std::end(kBase));
    if (currency)
        layout.insert(layout.end(), std::begin(kCurrency), std::end(kCurrency));
    if (comparison) {
        layout.insert(layout.end(), std::begin(kComparison), std::end(kComparison));
        if (currency)
            layout.insert(layout.end(), std::begin(kComparisonCurrency), std::end(kComparisonCurrency));
    }
    return pos >= 0 && pos < static_cast<int>(layout.size()) ? layout[static_cast<size_t>(pos)] : 0;
}

// The 8 stands for the number, the caption and six base tokens. Currency makes it 11, comparison
// 14, both 20.
int TCalcAruMasterRida::GetDetailColumnCount() const {
    const bool currency = m_calc->params().detValuutaVeerud;
    int n = 8 + (currency ? 3 : 0);
    if (m_calc->params().detVordlusVeerud)
        n += currency ? 9 : 6;
    return n;
}

QString TCalcAruMasterRida::GetDetailColumnTitle(int index, bool displayForm) const {
    if (index == 0)
        return {};
    if (index == 1)
        return ReaString;
    const int token = detailToken(index - 2);
    if (token == 0)
        return {};
    return displayForm ? calcTokenDisplayName(token) : calcTokenName(token);
}

void TCalcAruMasterRida::LoadGroupCaptions(zq::db::Query& query) {
    const int code = static_cast<int>(GrAlus);
    // Code 0 leaves without setting the flag, so captionsLoaded() stays false for such a line.
    if (m_captionsLoaded || code == 0)
        return;
    if (code == 10) {
        // The country grouping runs no caption query: the names come from
        // the company's country register through the main data.
        CalcMainData* nimed = m_calc ? m_calc->mainData() : nullptr;
        for (int i = 0; i < Count(); ++i) {
            TCalcContainer& v = detailRow(i)->values;
            // Rows without a country have no caption, as rows without a
            // person or project have none in the other groupings.
            if (v.textKey.isEmpty())
                v.caption.clear();
            else
                v.caption =
                    v.textKey + QStringLiteral(" : ") + (nimed ? nimed->GetRiigiNimi(v.textKey) : QString());
        }
        m_captionsLoaded = true;
        return;
    }
    const QString sql = captionSql(code);
    if (sql.isEmpty()) {
        m_captionsLoaded = true;
        return;
    }
    // When the query already holds this grouping's SQL, for example from another line, it is not
    // prepared again.
    if (query.sql() != sql) {
        query.setSql(sql);
        query.prepare();
    }
    const bool integerKey = code >= 2 && code <= 5;
    for (int i = 0; i < Count(); ++i) {
        TCalcContainer& v = detailRow(i)->values;
        if (code == 7) {
            query.setParam(QStringLiteral("KONTO_NR"), v.textKey);
            query.setParam(QStringLiteral("GR_PARAM"), v.intKey);
        } else
            query.setParam(QStringLiteral("GR_PARAM"), integerKey ? QVariant(v.intKey) : QVariant(v.textKey));
        query.open();
        QString caption;
        // A missing or NULL text falls back to the row's key, where an integer key of 0 gives an
        // empty caption.
        if (query.next() && !query.isNull(0))
            caption = query.value(0).toString();
        else if (code == 7 || integerKey)
            caption = v.intKey == 0 ? QString() : QString::number(v.intKey);
        else
            caption = v.textKey;
        query.close();
        // With textKey 1010 and intKey 3, a found name gives "1010 : 3 : name" and a missing one
        // "1010 : 3".
        if (code == 7)
            caption = v.textKey + QStringLiteral(" : ") + caption;
        v.caption = caption;
    }
    if (query.isOpen())
        query.close();
    // Set last, so an exception from the query leaves the flag false and the next call starts
    // over.
    m_captionsLoaded = true;
}

QString TCalcAruMasterRida::GetPeriood() const {
    return m_calc->GetPeriood();
}
QString TCalcAruMasterRida::GetVPeriood() const {
    // Needs two flags: detVordlusVeerud here, and vordlus in the statement's GetVPeriood, which is
    // empty without it.
    return m_calc->params().detVordlusVeerud ? m_calc->GetVPeriood() : QString();
}
QString TCalcAruMasterRida::GetProjekt() const {
    return m_calc->GetProjekt();
}
QString TCalcAruMasterRida::GetLeping() const {
    return m_calc->GetLeping();
}
QString TCalcAruMasterRida::GetObjekt() const {
    return m_calc->GetObjekt();
}
QString TCalcAruMasterRida::GetAruTitle() const {
    return m_calc->GetAruTitle();
}
QString TCalcAruMasterRida::GetEsitusValuuta() const {
    return m_calc->GetEsitusValuuta();
}
QString TCalcAruMasterRida::GetEsitusValuutaStr() const {
    return m_calc->GetEsitusValuutaStr();
}
QString TCalcAruMasterRida::GetAlgusKuupStr() const {
    return m_calc->GetAlgusKuupStr();
}
QString TCalcAruMasterRida::GetLopuKuupStr() const {
    return m_calc->GetLopuKuupStr();
}
QString TCalcAruMasterRida::GetVPAlgusKuupStr() const {
    return m_calc->GetVPAlgusKuupStr();
}
QString TCalcAruMasterRida::GetVPLopuKuupStr() const {
    return m_calc->GetVPLopuKuupStr();
}
QString TCalcAruMasterRida::GetDetRidadeExpSummad() const {
    return m_calc->GetDetRidadeExpSummad();
}

} // namespace zq::statements
