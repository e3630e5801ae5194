// The entry search's statement (posting/desktop/kanneotsing): criteria typed
// into the search window turned into a statement whose values are bound.
//
// Input: one byte choosing the criterion (and the valid-only switch), then
// the typed text as UTF-8.
// Checks: only EZQError comes out; the statement holds no quote at all and,
// besides its parameter markers, the text casts and the valid-only
// condition, no digit: every typed value is a parameter; every parameter the
// statement names has a value and every value is named.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "posting/desktop/kanneotsing.h"

#include <QRegularExpression>

using namespace zq::posting;

namespace {

QString* criterion(TKanneOtsing& s, int which) {
    QString* fields[] = {&s.kuupaev,      &s.kandeNr,      &s.dokTegNr,  &s.dokNr,        &s.dokTyyp,
                         &s.impSess,      &s.konto,        &s.allkonto,  &s.viide,        &s.pvkKood,
                         &s.kmKood,       &s.moniSumma,    &s.deebet,    &s.kreedit,      &s.deebetVal,
                         &s.kreeditVal,   &s.valuuta,      &s.riigiKood, &s.rAllikasKood, &s.rTegevusalaKood,
                         &s.rTehPartKood, &s.rRahavooKood, &s.selgitus};
    return fields[which % std::size(fields)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t options = input.takeByte();
    const QString text = QString::fromUtf8(input.rest());
    TKanneOtsing s;
    s.ainultKehtivad = (options & 0x80) != 0;
    s.riigiRmtp = true;
    *criterion(s, options & 0x7f) = text;
    try {
        const TKanneOtsingSelect select = BuildKanneOtsingSelect(s);
        const QString sql = select.sql();
        zqfuzz::check(!sql.contains(u'\''), "a quote in the statement", text + u'\n' + sql);
        static const QRegularExpression marker(QStringLiteral(":S(\\d+)"));
        QSet<QString> named;
        for (auto it = marker.globalMatch(sql); it.hasNext();)
            named.insert(QStringLiteral("S") + it.next().captured(1));
        zqfuzz::check(named == QSet<QString>(select.params.keyBegin(), select.params.keyEnd()),
                      "parameters named and given differ", text + u'\n' + sql);
        QString rest = sql;
        rest.remove(marker);
        rest.remove(QRegularExpression(QStringLiteral("VARCHAR\\(\\d+\\)")));
        rest.remove(QStringLiteral(".STATE = 0"));
        for (const QChar c : rest)
            zqfuzz::check(!c.isDigit(), "a typed value in the statement's text", text + u'\n' + sql);
    } catch (const zq::util::EZQError&) {
        // Refused criteria: the expected answer to bad input.
    }
    return 0;
}
