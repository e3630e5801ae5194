// The entry procedures of the company database as one state machine: every
// situation an entry version can be in, each procedure run on it, the result
// code and the states afterwards.

#include "tests/ledger/journal/kanne_fixture.h"

namespace zq::test {
namespace {

// The situations a version is put in before a procedure runs on it.
enum class Situation { Valid, BeingCorrected, EditVersion, New, Deleted, Corrected, Reversed, Unknown };

// The procedures are called here by plain SQL, past the journal module, so the result codes are
// the database's own. make brings an entry into a situation by running those same procedures, and
// the tests then read the header states: 0 valid, 1 corrected, 2 deleted, 3 edit version, 4 being
// corrected, 5 new. Each call commits before it returns, so the next one sees its work.
class KanneProcedures : public KanneTest {
protected:
    // Returns the first column of the first row, or a null variant when the statement has no
    // cursor or no row. An error leaves before the commit.
    QVariant call(const QString& sql, int headId) {
        zq::db::Transaction tr(sysFirma);
        zq::db::Query q(tr, sql);
        // Statements without :H are allowed and their callers pass 0, so the parameter is set only
        // where the text has it.
        if (q.hasParam(QStringLiteral("H")))
            q.setParam(QStringLiteral("H"), headId);
        QVariant result;
        // A procedure read by SELECT has a cursor and does its work while the row is fetched, so
        // next() is needed even when the caller ignores the result. EXECUTE PROCEDURE without
        // output has no cursor and is run by execute().
        if (q.hasCursor()) {
            q.open();
            if (q.next())
                result = q.value(0);
            q.close();
        } else {
            q.execute();
        }
        tr.commit();
        return result;
    }
    // Makes a balanced entry, 10 in debit on 1200 and 10 in credit on 4000, and leaves it in state
    // 5. Tests that count rows rely on there being exactly two.
    int newEntry() {
        const int id = call(QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(0)"), 0).toInt();
        exec({QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
                             "VALUES (:H, '1200', 10, 10, 'EUR')"),
              QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
                             "VALUES (:H, '4000', 10, 10, 'EUR')")},
             {{QStringLiteral("H"), id}});
        return id;
    }
    // POST_KANNE answers no code; it refuses by an error, which call lets through to the test.
    void post(int id) { call(QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:H)"), id); }
    // Gives the id of the new version, or a negative code when the entry cannot be edited. The old
    // version keeps its own id.
    int edit(int id) { return call(QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE(:H)"), id).toInt(); }
    int validEntry() {
        const int id = newEntry();
        post(id);
        return id;
    }
    // Returns the version that is in the situation, which is not always the newest one. For
    // BeingCorrected and Corrected it is the original, while EditVersion gives the id that edit
    // answered.
    int make(Situation s) {
        switch (s) {
        case Situation::Valid:
            return validEntry();
        case Situation::BeingCorrected: {
            const int id = validEntry();
            edit(id);
            return id;
        }
        case Situation::EditVersion:
            return edit(validEntry());
        case Situation::New:
            return newEntry();
        case Situation::Deleted: {
            const int id = validEntry();
            call(QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)"), id);
            return id;
        }
        // Posting the edit version is what turns the original from being corrected (4) into
        // corrected (1).
        case Situation::Corrected: {
            const int id = validEntry();
            post(edit(id));
            return id;
        }
        // The source stays in state 0; it counts as reversed only once the reversal is posted, so
        // creating the copy would not be enough.
        case Situation::Reversed: {
            const int id = validEntry();
            post(call(QStringLiteral("SELECT NEW_HEAD_ID FROM STORNO_KOOPIA(:H)"), id).toInt());
            return id;
        }
        case Situation::Unknown:
            return 987654;
        }
        return 0;
    }
    int rowCount(int id) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), id}})
            .toInt();
    }
};

// Ids cannot be known in advance, so 1 stands for any positive answer. It cannot be mistaken for a
// code, because the codes are 0 or negative.
struct ProcCase {
    const char* name;
    Situation situation;
    const char* sql;
    int result;     // the code read back; 1 means "an id above 0"
    int stateAfter; // of the version the procedure ran on; -1: gone
    int newState;   // of the version whose id was answered; -1: none
};

TEST_F(KanneProcedures, EachProcedureOnEachState) {
    const char* editSql = "SELECT NEW_HEAD_ID FROM EDIT_KANNE(:H)";
    const char* emptySql = "SELECT NEW_HEAD_ID FROM EDIT_KANNE_EMPTY(:H)";
    const char* cancelSql = "SELECT PREV_HEAD_ID FROM CANCEL_KANNE(:H)";
    const char* deleteSql = "SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)";
    const char* restoreSql = "SELECT TAASTA_RESULT FROM TAASTA_KANNE(:H)";
    const char* copySql = "SELECT NEW_HEAD_ID FROM UUS_KOOPIA(:H)";
    const char* stornoSql = "SELECT NEW_HEAD_ID FROM STORNO_KOOPIA(:H)";
    // The refusals follow one scheme: -5 no such entry, -6 deleted, -7 corrected, -8 reversed, -4
    // being corrected and -2 any other unsuitable state. A refused call leaves the state as it
    // was. Copying is less strict than reversing: a deleted entry can be copied but gives -6 when
    // reversed. Cancelling an edit version removes it and answers the id of the original, which is
    // back in state 0.
    const ProcCase cases[] = {
        {"edit valid", Situation::Valid, editSql, 1, 4, 3},
        {"edit being corrected", Situation::BeingCorrected, editSql, -4, 4, -1},
        {"edit an edit version", Situation::EditVersion, editSql, -2, 3, -1},
        {"edit new", Situation::New, editSql, -2, 5, -1},
        {"edit deleted", Situation::Deleted, editSql, -6, 2, -1},
        {"edit corrected", Situation::Corrected, editSql, -7, 1, -1},
        {"edit reversed", Situation::Reversed, editSql, -8, 0, -1},
        {"edit unknown", Situation::Unknown, editSql, -5, -1, -1},
        {"edit empty valid", Situation::Valid, emptySql, 1, 4, 3},
        {"edit empty deleted", Situation::Deleted, emptySql, -6, 2, -1},
        {"cancel new", Situation::New, cancelSql, 0, -1, -1},
        {"cancel edit version", Situation::EditVersion, cancelSql, 1, -1, 0},
        {"cancel valid", Situation::Valid, cancelSql, -2, 0, -1},
        {"cancel unknown", Situation::Unknown, cancelSql, -5, -1, -1},
        {"delete valid", Situation::Valid, deleteSql, 0, 2, -1},
        {"delete deleted", Situation::Deleted, deleteSql, -6, 2, -1},
        {"delete being corrected", Situation::BeingCorrected, deleteSql, -4, 4, -1},
        {"delete corrected", Situation::Corrected, deleteSql, -7, 1, -1},
        {"delete reversed", Situation::Reversed, deleteSql, -8, 0, -1},
        {"delete new", Situation::New, deleteSql, -2, 5, -1},
        {"delete unknown", Situation::Unknown, deleteSql, -5, -1, -1},
        {"restore deleted", Situation::Deleted, restoreSql, 0, 0, -1},
        {"restore valid", Situation::Valid, restoreSql, -2, 0, -1},
        {"restore corrected", Situation::Corrected, restoreSql, -7, 1, -1},
        {"restore unknown", Situation::Unknown, restoreSql, -5, -1, -1},
        {"copy valid", Situation::Valid, copySql, 1, 0, 5},
        {"copy deleted", Situation::Deleted, copySql, 1, 2, 5},
        {"copy unknown", Situation::Unknown, copySql, -5, -1, -1},
        {"reverse valid", Situation::Valid, stornoSql, 1, 0, 5},
        {"reverse reversed", Situation::Reversed, stornoSql, -8, 0, -1},
        {"reverse deleted", Situation::Deleted, stornoSql, -6, 2, -1},
        {"reverse new", Situation::New, stornoSql, -2, 5, -1},
    };
    for (const ProcCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an entry of its own, so no procedure meets what an earlier case left
        // behind.
        const int id = make(c.situation);
        const int result = call(QString::fromLatin1(c.sql), id).toInt();
        if (c.result == 1)
            EXPECT_GT(result, 0);
        else
            EXPECT_EQ(result, c.result);
        // A header that was removed or never existed gives a null value, which is compared as -1.
        // This keeps it apart from state 0, a valid entry.
        const QVariant after = value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                                     {{QStringLiteral("H"), id}});
        EXPECT_EQ(after.isNull() ? -1 : after.toInt(), c.stateAfter);
        if (c.newState >= 0) {
            // The answer is used as an id from here on, so a code in its place must stop the test
            // first.
            ASSERT_GT(result, 0);
            EXPECT_EQ(state(result), c.newState);
            // The rows follow their header's state.
            EXPECT_EQ(
                value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND STATE <> :S"),
                      {{QStringLiteral("H"), result}, {QStringLiteral("S"), c.newState}})
                    .toInt(),
                0);
        }
    }
}

// The original is corrected twice. Version 2 takes over its two rows and, once posted, puts the
// original into state 1; version 3 comes from EDIT_KANNE_EMPTY and has no rows.
TEST_F(KanneProcedures, VersionsShareTheNumberAndOnlyOneIsValid) {
    const int id = make(Situation::Valid);
    const int nr = headInt(id, QStringLiteral("KANDE_NR"));
    const int v2 = edit(id);
    EXPECT_EQ(headInt(v2, QStringLiteral("KANDE_NR")), nr);
    EXPECT_EQ(headInt(v2, QStringLiteral("VERSIOON")), 2);
    EXPECT_EQ(rowCount(v2), 2);
    post(v2);
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(state(v2), 0);
    const int v3 = call(QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE_EMPTY(:H)"), v2).toInt();
    EXPECT_EQ(headInt(v3, QStringLiteral("VERSIOON")), 3);
    EXPECT_EQ(rowCount(v3), 0);
    // While version 3 is open, no version of the number is valid: the first is corrected and the
    // second is being corrected.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_NR = :N AND STATE = 0"),
                    {{QStringLiteral("N"), nr}})
                  .toInt(),
              0);
    // Posting a version that is not new or being edited is refused.
    EXPECT_THROW(post(id), zq::util::EZQError);
    EXPECT_THROW(post(v2), zq::util::EZQError);
    // Cancelling answers the version before it, v2 and not the original, and v2 goes from 4 back
    // to 0.
    EXPECT_EQ(call(QStringLiteral("SELECT PREV_HEAD_ID FROM CANCEL_KANNE(:H)"), v3).toInt(), v2);
    EXPECT_EQ(state(v2), 0);
}

// A reversal is an entry with a number of its own, unlike a new version. It points to its source
// from the start, but the source points back only after the reversal is posted.
TEST_F(KanneProcedures, ReversalCancelsTheRowsAndRefersBothWays) {
    const int id = make(Situation::Valid);
    const int storno = call(QStringLiteral("SELECT NEW_HEAD_ID FROM STORNO_KOOPIA(:H)"), id).toInt();
    EXPECT_EQ(headInt(storno, QStringLiteral("PARANDUS_KANDELE")), id);
    EXPECT_EQ(headInt(id, QStringLiteral("PARANDATUD_KANDEGA")), 0);
    EXPECT_NE(headInt(storno, QStringLiteral("KANDE_NR")), headInt(id, QStringLiteral("KANDE_NR")));
    // The source has 10 in credit on 4000 and the reversal has 10 in debit there: the sides are
    // swapped and the sign is kept. The cast to text compares the sum with its four decimals
    // exactly.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SUM(D_SUM) AS VARCHAR(20)) FROM KANDE_READ WHERE HEAD_ID = "
                                   ":H AND KONTO_NR = '4000'"),
                    {{QStringLiteral("H"), storno}})
                  .toString(),
              QStringLiteral("10.0000"));
    post(storno);
    EXPECT_EQ(headInt(id, QStringLiteral("PARANDATUD_KANDEGA")), storno);
    // Deleting the reversal gives the source back its valid state; restoring
    // it reverses the source again.
    EXPECT_EQ(call(QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)"), storno).toInt(), 0);
    EXPECT_EQ(headInt(id, QStringLiteral("PARANDATUD_KANDEGA")), 0);
    EXPECT_EQ(call(QStringLiteral("SELECT TAASTA_RESULT FROM TAASTA_KANNE(:H)"), storno).toInt(), 0);
    EXPECT_EQ(headInt(id, QStringLiteral("PARANDATUD_KANDEGA")), storno);
}

TEST_F(KanneProcedures, RowsCarryTheirHeadersValues) {
    const int id = make(Situation::New);
    // Only the header is updated; the rows have to take over the date and the document's type and
    // numbers without a statement of their own.
    exec({QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = '2026-03-04', DOK_TYYP = 'MA', DOK_NR = 7, "
                         "DOK_TEG_NR = 'A-7' WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND KANDE_KUUP = "
                             "'2026-03-04' AND TRIM(DOK_TYYP) = 'MA' AND DOK_NR = 7 AND DOK_TEG_NR = 'A-7' "
                             "AND KANDE_NR = :N AND STATE = 5"),
              {{QStringLiteral("H"), id}, {QStringLiteral("N"), headInt(id, QStringLiteral("KANDE_NR"))}})
            .toInt(),
        2);
    // A row cannot be given other copies than its header's.
    exec({QStringLiteral("UPDATE KANDE_READ SET KANDE_NR = -1, STATE = 0 WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND STATE = 5 AND KANDE_NR > 0"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              2);
}

TEST_F(KanneProcedures, CopiesRowsNumbersDocumentsAndFindsReferences) {
    const int src = make(Situation::Valid);
    const int dst = make(Situation::New);
    // The copied rows are added to those the target already has, 2 + 2 = 4, and the source keeps
    // its 2.
    exec({QStringLiteral("EXECUTE PROCEDURE KOPEERI_KANNE(:H, :D)")},
         {{QStringLiteral("H"), src}, {QStringLiteral("D"), dst}});
    EXPECT_EQ(rowCount(dst), 4);
    EXPECT_EQ(rowCount(src), 2);

    exec({QStringLiteral("UPDATE KANDE_HEAD SET DOK_TYYP = 'OA', DOK_NR = 41 WHERE HEAD_ID = :H")},
         {{QStringLiteral("H"), src}});
    // Numbering goes on from the highest number of the type, 41. The second call gives 43 although
    // no document 42 was written, so a number given out is not given again. A type without
    // documents starts at 1.
    EXPECT_EQ(call(QStringLiteral("SELECT NEW_ID FROM MAKE_DOK_ID('OA')"), 0).toInt(), 42);
    EXPECT_EQ(call(QStringLiteral("SELECT NEW_ID FROM MAKE_DOK_ID('OA')"), 0).toInt(), 43);
    EXPECT_EQ(call(QStringLiteral("SELECT NEW_ID FROM MAKE_DOK_ID('KO')"), 0).toInt(), 1);

    // The first call gives the text an id. The second finds the same one, since spaces around the
    // text do not count. An empty text is refused by an error, not a code.
    const int viide = call(QStringLiteral("SELECT ARVE_ID FROM LEIA_LISA_VIIDE('Arve 2026/15')"), 0).toInt();
    EXPECT_GT(viide, 0);
    EXPECT_EQ(call(QStringLiteral("SELECT ARVE_ID FROM LEIA_LISA_VIIDE('  Arve 2026/15 ')"), 0).toInt(),
              viide);
    EXPECT_THROW(call(QStringLiteral("SELECT ARVE_ID FROM LEIA_LISA_VIIDE('')"), 0), zq::util::EZQError);
}

// Each update points both rows at a value that does not exist in the referred table. Renaming a
// constraint in the database would break code that recognises the error by that name.
TEST_F(KanneProcedures, ForeignKeysCarryTheNamesTheRepairsLookFor) {
    const int id = make(Situation::New);
    const struct {
        const char* column;
        const char* value;
        const char* constraint;
    } cases[] = {
        {"KONTO_NR", "'9999'", "KONTO_NR_CON"},
        {"RVK_ID", "'ZZ'", "RV_KLASS_ID_CON"},
        {"KM_KOOD", "'ZZ'", "KANDE_READ_KM_KOOD_FK"},
        {"ALLKONTO_NR", "999", "FK_KANDE_READ_ALLKONTO_ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            // A column name cannot be a query parameter, so name and value are put into the text.
            // That is why the text values in the table bring their own quotes.
            exec({QStringLiteral("UPDATE KANDE_READ SET %1 = %2 WHERE HEAD_ID = :H")
                      .arg(QLatin1String(c.column), QLatin1String(c.value))},
                 {{QStringLiteral("H"), id}});
            ADD_FAILURE() << "no violation";
        } catch (const zq::util::EZQError& e) {
            // The constraint's name may stand in the message or in the detail of the error, so
            // either will do.
            EXPECT_TRUE(e.message().contains(QLatin1String(c.constraint)) ||
                        e.detail().contains(QLatin1String(c.constraint)))
                << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace zq::test
