// Statement rewriting of the dataset filter (ui/framework/sql_clauses): the
// designed statements of lists and the conditions and sorts put into them.
//
// Input: the designed statement as UTF-8.
// Checks: for a well-formed statement (literals, names and comments closed,
// parentheses balanced) the new condition stands right after the statement's
// top-level WHERE, the designed condition is closed inside its own
// parentheses and everything after it is unchanged; the new ORDER BY is the
// statement's top-level ORDER BY; the rewritten statements are well-formed.

#include "fuzz/fuzz_support.h"
#include "ui/framework/sql_clauses.h"

namespace sql = zq::ui::sql;

namespace {

const QString kCondition = QStringLiteral("ZQ_FUZZ_COND = 1");

QStringView text(const QString& s, const sql::Token& t) {
    return QStringView(s).mid(t.begin, t.end - t.begin);
}

void checkCondition(const QString& designed) {
    const QString out = sql::addCondition(designed, kCondition);
    bool wellFormed = false;
    const std::vector<sql::Token> t = sql::tokenize(out, &wellFormed);
    zqfuzz::check(wellFormed, "the rewritten statement is not well-formed", out);
    const int where = sql::findTopLevel(out, t, {QStringLiteral("WHERE")});
    zqfuzz::check(where >= 0, "no top-level WHERE after the rewrite", out);
    size_t i = size_t(where) + 1;
    const bool wrapped = i < t.size() && text(out, t[i]) == u"(";
    if (wrapped)
        ++i;
    zqfuzz::check(i < t.size() && text(out, t[i]) == u"ZQ_FUZZ_COND" && t[i].depth == (wrapped ? 1 : 0),
                  "the new condition is not the WHERE's first", out);
    if (!wrapped)
        return;
    i += 3;
    zqfuzz::check(i < t.size() && text(out, t[i]) == u")", "the new condition is not closed", out);
    // ") AND (" then the designed condition, closed before the next top-level
    // token; a WHERE without a condition of its own keeps only the new one.
    if (i + 2 < t.size() && text(out, t[i + 1]) == u"AND" && text(out, t[i + 2]) == u"(" &&
        t[i + 1].depth == 0) {
        for (i += 3; i < t.size() && t[i].depth > 0; ++i) {
        }
    }
    zqfuzz::check(i < t.size() && text(out, t[i]) == u")", "the designed condition escapes its parentheses",
                  out);
    const QString rest = out.mid(t[i].end);
    zqfuzz::check(designed.endsWith(rest), "the rewrite changed what follows the condition", out);
}

void checkOrderBy(const QString& designed) {
    const QString out = sql::replaceOrderBy(designed, {QStringLiteral("ZQ_FUZZ_SORT DESC")});
    bool wellFormed = false;
    const std::vector<sql::Token> t = sql::tokenize(out, &wellFormed);
    zqfuzz::check(wellFormed, "the sorted statement is not well-formed", out);
    const int order = sql::findTopLevel(out, t, {QStringLiteral("ORDER"), QStringLiteral("BY")});
    zqfuzz::check(order >= 0 && size_t(order) + 2 < t.size() &&
                      text(out, t[size_t(order) + 2]) == u"ZQ_FUZZ_SORT",
                  "the new ORDER BY is not the statement's", out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString designed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    bool wellFormed = false;
    sql::tokenize(designed, &wellFormed);
    for (const QString& item : {designed, designed.left(40)})
        sql::isSortItem(item);
    if (!wellFormed)
        return 0;
    checkCondition(designed);
    checkOrderBy(designed);
    return 0;
}
