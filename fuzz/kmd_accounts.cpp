// The VAT return's stored account ranges (KONTO_ALG and KONTO_LOPP of
// KMD_INF_KONTOD, finance/tax/kmdinf) on their way into the annex's
// statements as account conditions.
//
// Input: lines of "role byte, from, TAB, to", split at newlines; the role is
// the byte modulo the number of roles.
// Checks: only EZQError comes out, and only when an end is no account
// number; an accepted condition holds nothing but the column, the keywords,
// parentheses, commas and quoted digits, and names every account stored
// for the asked roles.

#include "core/util/error.h"
#include "finance/tax/kmdinf.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>

using namespace zq::tax;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KmdKontoRoll kRollid[] = {
        KmdKontoRoll::Myygitulu, KmdKontoRoll::EriMyyk,  KmdKontoRoll::DeebetArvestamata,
        KmdKontoRoll::Nouded,    KmdKontoRoll::SisendKm, KmdKontoRoll::SisendKmErisus,
        KmdKontoRoll::Volad,     KmdKontoRoll::Kokku,    KmdKontoRoll::LisaKm,
        KmdKontoRoll::OstuErisus};
    zqfuzz::Input input(data, size);
    const QString text = QString::fromUtf8(input.rest());
    std::vector<KmdKontoVahemik> kontod;
    bool valid = true;
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty())
            continue;
        const KmdKontoRoll roll = kRollid[line.at(0).unicode() % std::size(kRollid)];
        const QString rest = line.mid(1);
        const qsizetype tab = rest.indexOf(u'\t');
        const QString alg = tab < 0 ? rest : rest.left(tab);
        const QString lopp = tab < 0 ? rest : rest.mid(tab + 1);
        kontod.push_back({roll, alg, lopp});
    }
    const std::initializer_list<KmdKontoRoll> asked{KmdKontoRoll::Myygitulu, KmdKontoRoll::EriMyyk};
    for (const KmdKontoVahemik& v : kontod)
        if ((v.roll == KmdKontoRoll::Myygitulu || v.roll == KmdKontoRoll::EriMyyk) &&
            (!kmdOnKontoNr(v.alg) || !kmdOnKontoNr(v.lopp)))
            valid = false;
    QString sql;
    try {
        sql = kmdKontoTingimus(QStringLiteral("KR.KONTO_NR"), kontod, asked);
    } catch (const zq::util::EZQError&) {
        zqfuzz::check(!valid, "account numbers refused", text);
        return 0;
    }
    zqfuzz::check(valid, "a range that is no account number accepted", text + u'\n' + sql);
    static const QRegularExpression shape(
        QStringLiteral("^(?:\\(1 = 0\\)|\\((?:KR\\.KONTO_NR BETWEEN '\\d+' AND '\\d+'|KR\\.KONTO_NR IN "
                       "\\('\\d+'(?:,'\\d+')*\\))"
                       "(?: OR (?:KR\\.KONTO_NR BETWEEN '\\d+' AND '\\d+'|KR\\.KONTO_NR IN "
                       "\\('\\d+'(?:,'\\d+')*\\)))*\\))$"));
    zqfuzz::check(shape.match(sql).hasMatch(), "the condition holds more than accounts", text + u'\n' + sql);
    for (const KmdKontoVahemik& v : kontod)
        if (v.roll == KmdKontoRoll::Myygitulu || v.roll == KmdKontoRoll::EriMyyk)
            zqfuzz::check(sql.contains(u'\'' + v.alg + u'\'') && sql.contains(u'\'' + v.lopp + u'\''),
                          "a stored account missing from the condition", text + u'\n' + sql);
    return 0;
}
