/*
 * Turns short hand-written line lists into statement descriptions, supplies a small company
 * journal to calculate them over, and renders a calculated statement as text that a test can
 * compare. A list passes through addLines into a model, and descriptionBytes streams that model to
 * bytes, which storeOwn can put into the journal's database. renderStatement works at the other
 * end, on a calculation that has already been run.
 */
#pragma once

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "finance/statements/aruanne.h"
#include "finance/statements/calcaruanne.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <QBuffer>

#include <initializer_list>
#include <utility>

namespace zq::test {

// One line of a small description written by hand.
struct LineSpec {
    // Specs are written as positional brace lists, so the order of these members is part of the
    // notation. Trailing members may be left out and then take the defaults below.
    qint32 nr = 0;
    const char* text = "";
    // An initializer_list refers to its pairs without owning them, and copying a LineSpec does not
    // copy them. Use a spec within the call that writes it, or keep it as a named constant.
    std::initializer_list<std::pair<int, const char*>> sums;    // (column, formula)
    std::initializer_list<std::pair<int, const char*>> filters; // (filter number, text)
    zq::statements::Grouping grouping = zq::statements::Grouping::EiGrupeeri;
    zq::statements::SignFilter sign = zq::statements::SignFilter::Koik;
    bool showZeros = true;
    bool columnTitle = false;
};

// Adds the lines to any description class (the stored model or a calculation).
inline void addLines(zq::statements::TAruanne& aru, std::initializer_list<LineSpec> lines) {
    for (const LineSpec& spec : lines) {
        // The cast is unchecked: the description class passed in must create lines that are
        // TAruMasterRida or derived from it.
        auto* line = static_cast<zq::statements::TAruMasterRida*>(aru.NewRida());
        line->ReaNr = spec.nr;
        line->ReaString = QString::fromUtf8(spec.text);
        // Numbers in a spec count from 1 and the arrays from 0, so {2, "-MuutBPK"} lands in Sum[1]
        // and the filter {10, "24"} in Filter[9]. Zero is not a valid number, since nothing checks
        // it before the subtraction. If a number is repeated, the later pair wins.
        for (const auto& [c, f] : spec.sums)
            line->Sum[static_cast<size_t>(c - 1)] = QString::fromUtf8(f);
        for (const auto& [n, f] : spec.filters)
            line->Filter[static_cast<size_t>(n - 1)] = QString::fromUtf8(f);
        line->GrAlus = spec.grouping;
        line->iEelmiselt = spec.sign;
        line->NaitaNullid = spec.showZeros;
        line->OnVeerutiitel = spec.columnTitle;
        aru.Insert(line);
    }
}

// The name serves as both the statement's name and its title; other header fields keep the
// defaults of a new TAruanne.
inline QByteArray descriptionBytes(const QString& name, std::initializer_list<LineSpec> lines) {
    zq::statements::TAruanne aru;
    aru.AruNimi = name;
    aru.AruTiitel = name;
    addLines(aru, lines);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aru.SaveToStream(buffer);
    return bytes;
}

// A small journal of 2025 and 2026 in euros and dollars (1 USD = 0.9 EUR):
//   2025-06-10  1200/4000  1000 EUR, sub-account 1, contract 12
//   2026-02-01  1200/4000  100 USD, sub-account 2
//   2026-03-05  1210/4000  500 EUR, explanation "O'Brien arve"
//   2026-04-01  1020/1250  200 EUR (1250 ends with a credit balance)
class StatementJournal {
public:
    // Accounts, sub-accounts, currencies and the contract stand ahead of the entries in one list,
    // so the rows an entry names are written before it.
    explicit StatementJournal(const QString& fileName) {
        db = databaseFromSchema(folder, {QStringLiteral("company")}, fileName);
        QStringList sql{
            QStringLiteral(
                "INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', 'USA dollar', 0.9)"),
            QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('EUR', 'Euro')"),
            QStringLiteral(
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('1200', 'Ostjad', 'A')"),
            QStringLiteral(
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('1210', 'Muud', 'A')"),
            QStringLiteral(
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('1250', 'Ettem', 'A')"),
            QStringLiteral(
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('1020', 'Pank', 'A')"),
            QStringLiteral(
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('4000', 'Müük', 'T')"),
            QStringLiteral(
                "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 1, 'Esimene')"),
            QStringLiteral(
                "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 2, 'Teine')"),
            QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (12, 'Rendileping')"),
        };
        entry(sql, 1, "2025-06-10", "1200", 1, "EUR", 1000, 1000, "Arve", "12");
        entry(sql, 2, "2026-02-01", "1200", 2, "USD", 100, 100, "Dollariarve", "NULL");
        // The text is spliced into an SQL literal, hence the doubled apostrophe; the stored
        // explanation is "O'Brien arve".
        entry(sql, 3, "2026-03-05", "1210", 0, "EUR", 500, 500, "O''Brien arve", "NULL");
        entry(sql, 4, "2026-04-01", "1020", 0, "EUR", 200, 200, "Ettemaks", "NULL", "1250");
        execAsOwner(db, sql);
        // Created after the journal has been written through execAsOwner, for tests to read with.
        tr = std::make_unique<zq::db::Transaction>(db);
    }

    void storeOwn(int aruId, const QByteArray& bytes) {
        // The bytes are bound as a parameter because binary content cannot be spliced into the SQL
        // text. The stored name comes from the id, "Aruanne 960" for 960, and is independent of
        // the name inside the bytes.
        execAsOwner(
            db, {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_BIN) VALUES (:ID, :N, :B)")},
            {{QStringLiteral("ID"), aruId},
             {QStringLiteral("N"), QStringLiteral("Aruanne %1").arg(aruId)},
             {QStringLiteral("B"), bytes}});
    }

    // Members are destroyed in reverse order: the transaction goes before its database, and the
    // database before the folder it was created in. Keep this order.
    TempFolder folder;
    zq::db::Database db;
    std::unique_ptr<zq::db::Transaction> tr;

private:
    static void entry(QStringList& sql, int id, const char* date, const char* debit, int ak, const char* val,
                      int sum, int sumVal, const char* text, const char* leping,
                      const char* credit = "4000") {
        // Ids are derived from the entry number: entry 2 gets HEAD_ID 1002 and rows 20 and 21, so
        // entries do not collide.
        const QString head = QString::number(1000 + id);
        sql << QStringLiteral(
                   "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, VAL_KOOD, PVAL_KOOD) "
                   "VALUES (%1, %2, 0, '%3', '%4', '%4')")
                   .arg(head)
                   .arg(id)
                   .arg(QLatin1String(date), QLatin1String(val));
        const QString akText = ak > 0 ? QString::number(ak) : QStringLiteral("NULL");
        // The explanation goes in with the last arg call, so a percent sign followed by a digit in
        // it is not taken for a placeholder. The contract is spliced without quotes, which lets
        // the caller pass either a number or the word NULL.
        sql << QStringLiteral(
                   "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, LEPING_ID, D_SUM, K_SUM, "
                   "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES "
                   "(%1, %2, '%3', %4, %5, %6, 0, %7, 0, '%8', '%8', '%9')")
                   .arg(QString::number(id * 10), head, QLatin1String(debit), akText, QLatin1String(leping))
                   .arg(sum)
                   .arg(sumVal)
                   .arg(QLatin1String(val), QString::fromUtf8(text));
        // The counter row repeats the amounts on the credit side and carries neither sub-account
        // nor contract.
        sql << QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                              "K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES "
                              "(%1, %2, '%3', 0, %4, 0, %5, '%6', '%6', '%7')")
                   .arg(QString::number(id * 10 + 1), head, QLatin1String(credit))
                   .arg(sum)
                   .arg(sumVal)
                   .arg(QLatin1String(val), QString::fromUtf8(text));
    }
};

// The visible lines of a calculated statement as "nr|text|col2|col3|...".
inline QStringList renderStatement(zq::statements::TCalcAruanne& calc, int columns) {
    QStringList out;
    for (int i = 0; i < calc.Count(); ++i) {
        // Hidden lines are left out, so a position in the result need not equal the line's index
        // in the calculation.
        if (!calc.IsVisible(i))
            continue;
        QStringList cells;
        // The count includes the number and text columns: 3 gives "nr|text|col2".
        for (int c = 0; c < columns; ++c)
            cells << calc.calcLine(i)->GetColumnText(c);
        out << cells.join(u'|');
    }
    return out;
}

} // namespace zq::test
