#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace zq::ui {
class TEHTextFileImp;
}

namespace zq::posting {

// One line of an entry text file as the import uses it: the entry it
// belongs to, the entry's header values when the line starts an entry, and
// the row's values. Texts are as the cells hold them (quotes around a whole
// cell removed by the reader) unless a field says it is trimmed.
struct TKanneTextImportLine {
    int kandeNr = 0;
    // The first data line, or its entry number differs from the line before.
    bool startsEntry = false;

    // --- the header, read from the first line of an entry only ---------------
    QDate kandeKuup;
    std::optional<QDate> dokKuup;   // "Dokkp" when not blank
    std::optional<QDate> makseKuup; // "Makse kp" when not blank
    QString selgitus, dokTyyp, dokNr;
    std::optional<QString> dokNimi; // only when the file has the column

    // --- the row ----------------------------------------------------------------
    // "Kontosumma" rounded to cents, half to even; 0 skips the row.
    double summa = 0;
    bool deebet = false;          // "DebKre" is "D" (trimmed, any case)
    QString konto;                // trimmed
    QString allkonto;             // as in the cell: a cell of blanks is not empty
    QString valuuta;              // trimmed
    QString reaSisu;              // as in the cell
    QString viide;                // trimmed
    std::optional<int> projektId; // a non-blank "Proj nr" read as a whole number
    QString projektText;          // that cell, trimmed
    std::optional<int> lepingId;
    QString lepingText;
    QString rvKlass; // trimmed
    // The other row dimensions given on the line: (row field, trimmed code),
    // in the column table's order.
    QList<QPair<QString, QString>> codes;
};

// The columns and formats of the entry text file over the import reader
// (tab separated, a header row naming the columns in any order, letter case
// ignored; decimal comma; day.month.year dates). Required columns missing
// from the header are refused when the reader is made, before anything is
// written; a number or date that does not read raises the reader's error.
// Only outside bytes pass here: the fuzz target drives it alone.
class TKanneTextImportReader {
public:
    // stateAccounting: the company keeps state-accounting codes (columns
    // "TP", "TT", "A", "R"); pvKlass: the fixed-asset class switch ("PV
    // klass"). Without them those columns count as missing.
    TKanneTextImportReader(zq::ui::TEHTextFileImp& reader, bool stateAccounting, bool pvKlass);

    // The next data line; false at the end of the file.
    bool next(TKanneTextImportLine& line);

    // The column index of a column name; -1 for a missing optional one, the
    // reader's "Field '<name>' not found" raised again for a required one.
    static int columnIndex(const zq::ui::TEHTextFileImp& reader, const QString& name, bool required);

private:
    struct CodeColumn {
        int index;
        QString field;
    };

    zq::ui::TEHTextFileImp& m_reader;
    int m_kandeNr, m_reaNr, m_kandeKp, m_konto, m_allkonto, m_summa, m_debKre, m_selgitus, m_dokTyyp, m_dokNr,
        m_dokKp, m_projekt, m_reaSisu, m_dokNimi, m_makseKp, m_viide, m_leping, m_rvKlass, m_valuuta;
    QList<CodeColumn> m_codes;
    bool m_started = false;
    bool m_any = false;
    int m_previousNr = 0;
};

} // namespace zq::posting
