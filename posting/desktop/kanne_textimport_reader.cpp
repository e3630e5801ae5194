/*
 * Turns an entry text file into lines the import can use. The constructor looks up every column
 * once and keeps the indexes; next() then reads row by row through the borrowed reader, which must
 * outlive this object. An entry is recognised by comparing its number with that of the line
 * before, so the rows of one entry have to stand together in the file.
 */
#include "posting/desktop/kanne_textimport_reader.h"

#include "core/util/error.h"
#include "core/util/rounding.h"
#include "ui/framework/ehtextfileimp.h"

namespace zq::posting {

namespace {

// The row dimensions given as codes: column, row field.
struct CodeColumnName {
    const char* column;
    const char* field;
};
// The order of these tables is the order of the codes in each line.
constexpr CodeColumnName kPlainCodes[] = {
    {"KM kood", "KM_KOOD"},    {"Riik", "RIIGI_KOOD"},      {"PV klass", "PVK_KOOD"},
    {"Okkl", "OMAKAPIT_KOOD"}, {"Obkl", "OBJKL_KOOD"},      {"Obkl2", "OBJKL_KOOD_2"},
    {"Obkl3", "OBJKL_KOOD_3"}, {"Takl", "TEGEVUSALA_KOOD"}, {"EMTAK", "EMTAK_KOOD"},
    {"Mmkl", "MM_KOOD"},
};
constexpr CodeColumnName kStateAccountingCodes[] = {
    {"TP", "R_TEH_PART_KOOD"},
    {"TT", "R_TEGEVUSALA_KOOD"},
    {"A", "R_ALLIKAS_KOOD"},
    {"R", "R_RAHAVOO_KOOD"},
};

} // namespace

// A missing column is known by the EZQError of the lookup; errors of other types pass through even
// for an optional column.
int TKanneTextImportReader::columnIndex(const zq::ui::TEHTextFileImp& reader, const QString& name,
                                        bool required) {
    try {
        return reader.GetColIndex(name);
    } catch (const zq::util::EZQError&) {
        if (required)
            throw;
        return -1;
    }
}

TKanneTextImportReader::TKanneTextImportReader(zq::ui::TEHTextFileImp& reader, bool stateAccounting,
                                               bool pvKlass)
    : m_reader(reader) {
    auto col = [&reader](const char* name, bool required) {
        return columnIndex(reader, QString::fromUtf8(name), required);
    };
    // In the order of the column table: a required column missing is
    // refused here, before the import writes anything.
    m_kandeNr = col("Kande nr", true);
    m_reaNr = col("Rea nr", true);
    m_kandeKp = col("Kande kp", true);
    m_konto = col("Konto nr", true);
    m_allkonto = col("Allkonto nr", true);
    m_summa = col("Kontosumma", true);
    m_debKre = col("DebKre", true);
    m_selgitus = col("Selgitus", true);
    m_dokTyyp = col("Doktuup", true);
    m_dokNr = col("Doknr", true);
    m_dokKp = col("Dokkp", true);
    m_projekt = col("Proj nr", false);
    m_reaSisu = col("Reasisu", false);
    m_dokNimi = col("DokNimi", false);
    m_makseKp = col("Makse kp", false);
    m_viide = col("Viide", false);
    m_leping = col("Leping", false);
    m_rvKlass = col("RV klass", false);
    m_valuuta = col("Valuuta", false);
    for (const CodeColumnName& c : kPlainCodes) {
        // A switched-off column keeps its place in the list with index -1, so it is treated as
        // missing even when the file has it.
        const bool switchedOff = !pvKlass && QLatin1String(c.field) == QLatin1String("PVK_KOOD");
        m_codes.append({switchedOff ? -1 : col(c.column, false), QString::fromLatin1(c.field)});
    }
    for (const CodeColumnName& c : kStateAccountingCodes)
        m_codes.append({stateAccounting ? col(c.column, false) : -1, QString::fromLatin1(c.field)});
}

// Moves on one row and fills line afresh. Errors in a number or date come from the reader and
// leave line partly filled.
bool TKanneTextImportReader::next(TKanneTextImportLine& line) {
    const bool more = m_started ? m_reader.NextRow() : m_reader.FirstRow(true);
    m_started = true;
    if (!more)
        return false;
    const zq::ui::TEHTextFileImp& r = m_reader;
    // Clears what the caller's object held from the previous row; otherwise old codes, header
    // values and optional numbers would stay.
    line = TKanneTextImportLine();
    line.kandeNr = r.GetColInt(m_kandeNr);
    // m_any is needed because m_previousNr begins at 0, which may also be the first entry's
    // number. Numbers 5, 5, 7, 5 start entries at the first, third and fourth line: a number that
    // returns opens a new entry.
    line.startsEntry = !m_any || line.kandeNr != m_previousNr;
    m_any = true;
    m_previousNr = line.kandeNr;
    // Later lines of an entry leave these fields empty, and differing header values on them are
    // ignored.
    if (line.startsEntry) {
        line.kandeKuup = m_reader.GetColDate(m_kandeKp);
        if (!r.GetColText(m_dokKp).trimmed().isEmpty())
            line.dokKuup = m_reader.GetColDate(m_dokKp);
        line.selgitus = r.GetColText(m_selgitus);
        line.dokNr = r.GetColText(m_dokNr);
        // Tested by index so that a missing column (no value) differs from a blank cell (empty
        // text).
        if (m_dokNimi >= 0)
            line.dokNimi = r.GetColText(m_dokNimi);
        line.dokTyyp = r.GetColText(m_dokTyyp);
        // The optional columns here and below are read without testing for -1; the code counts on
        // blank text for a missing one.
        if (!r.GetColText(m_makseKp).trimmed().isEmpty())
            line.makseKuup = m_reader.GetColDate(m_makseKp);
    }
    // Half a cent goes to the even cent: 0.125 becomes 0.12.
    line.summa = zq::util::RoundBank(r.GetColFloat(m_summa));
    // Whatever is not "D" counts as credit, a blank cell included.
    line.deebet = r.GetColText(m_debKre).trimmed().toUpper() == QLatin1String("D");
    line.konto = r.GetColText(m_konto).trimmed();
    line.allkonto = r.GetColText(m_allkonto);
    line.valuuta = r.GetColText(m_valuuta).trimmed();
    line.reaSisu = r.GetColText(m_reaSisu);
    line.viide = r.GetColText(m_viide).trimmed();
    line.projektText = r.GetColText(m_projekt).trimmed();
    // The number is read only from a non-blank cell, so a blank one leaves projektId without a
    // value instead of 0.
    if (!line.projektText.isEmpty())
        line.projektId = r.GetColInt(m_projekt);
    line.lepingText = r.GetColText(m_leping).trimmed();
    if (!line.lepingText.isEmpty())
        line.lepingId = r.GetColInt(m_leping);
    line.rvKlass = r.GetColText(m_rvKlass).trimmed();
    // Blank codes are left out, so the list holds only dimensions the line really gives.
    for (const CodeColumn& c : m_codes)
        if (const QString code = r.GetColText(c.index).trimmed(); !code.isEmpty())
            line.codes.append({c.field, code});
    return true;
}

} // namespace zq::posting
