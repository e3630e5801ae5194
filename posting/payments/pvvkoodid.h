#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The transaction codes of bank statement imports: which mapping row of an
// import definition a statement transaction falls under, the default types
// for transactions no row recognises, and the warning that tells the user
// which transactions get an incomplete entry and which must be typed by hand.

namespace zq::posting {

// True when "_" occurs after the first character: the plug-in's own code.
bool IsProprietaryPattern(const QString& code);
// True when code begins with "!/!/!"; isDebit for exactly "!/!/!/D",
// isCredit for exactly "!/!/!/C", neither for any other such code.
bool IsDirectionOnlyPattern(const QString& code, bool& isDebit, bool& isCredit);
// An empty code matches; a proprietary code equals tehinguTyyp; any other
// code is a bank transaction code pattern "domain/family/sub-family/D-C"
// whose parts match when empty, "*" or equal (case counts; "!" only when
// lenient).
bool MatchBankTxCode(const QString& code, const QString& tehinguTyyp, const QString& domain,
                     const QString& family, const QString& subFamily, const QString& debKre,
                     bool lenient = false);

// A pattern's four parts: blanks dropped, parts split at "/", anything after
// the fourth "/" ignored, missing parts empty.
struct TImpCodePattern {
    QString parts[4];
    static TImpCodePattern parse(const QString& code);
};

// A transaction type with the sub-ledger option that comes with it.
struct TPvvTehLiik {
    QString tehLiikKood;
    int resOpt = 0;
    bool isEmpty() const { return tehLiikKood.isEmpty(); }
};

// One mapping row of an import definition (IMP_TEHINGUD joined to TEH_LIIK).
struct TImpMapping {
    QString sysNimi;     // trimmed
    QString tehLiikKood; // trimmed
    int resOpt = 0;
};

// The code values of one statement transaction.
struct TPvvTehingKoodid {
    QString operatsioon, tehinguTyyp, domain, family, subFamily, debKre;
};

// The code check of one import run: built over the definition's mapping, it
// knows which code forms exist and the two default types, classifies the
// transactions it is shown and keeps the run's counters.
class TPvvKoodiKontroll {
public:
    explicit TPvvKoodiKontroll(const std::vector<TImpMapping>& mapping);

    bool codesExist() const { return m_codesExist; }
    bool hasOperationCodes() const { return m_operationCodes; }
    bool hasPatterns() const { return m_patterns; }
    const TPvvTehLiik& debitDefault() const { return m_debit; }
    const TPvvTehLiik& creditDefault() const { return m_credit; }
    // The default a transaction of the mark gets: debit for exactly "D".
    const TPvvTehLiik& defaultFor(const QString& debKre) const;

    // Whether a mapping row recognises the transaction (strict mode). Without
    // codes every transaction counts as recognised.
    bool isRecognised(const TPvvTehingKoodid& t);
    // Records an unrecognised transaction at its 1-based position: its code
    // text, and either an incomplete entry (a default of its side exists) or
    // a skipped one.
    void addUnrecognised(const TPvvTehingKoodid& t, int position);

    int incompleteCount() const { return m_incomplete; }
    int skippedCount() const { return m_skipped; }
    const QList<int>& incompletePositions() const { return m_positions; }
    QStringList codeTexts() const;
    bool hasUnrecognised() const { return !m_codeKeys.isEmpty(); }
    // The count line for the two counters; empty when both are 0.
    static QString countLine(int incomplete, int skipped);
    // "Tundmatu pangaoperatsiooni tähis (tehinguliik):", the code texts, the
    // count line and whom to call; empty without unrecognised transactions.
    QString message() const;

private:
    std::vector<TImpMapping> m_mapping;
    bool m_codesExist = false, m_operationCodes = false, m_patterns = false;
    TPvvTehLiik m_debit, m_credit;
    int m_lastMatch = -1;
    int m_incomplete = 0, m_skipped = 0;
    QList<int> m_positions;
    QStringList m_codeKeys;   // in the order first seen
    QStringList m_codeValues; // the text shown for each key
};

} // namespace zq::posting
