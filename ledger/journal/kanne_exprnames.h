#pragma once

// The names the posting language reads from the journal entry it posts
// into, held by the journal module (TdmKanne), whose text and number
// variables (GetSpecialVar, GetTotalsVar) ask here for what a run and a
// formula graph name.

#include <QString>

#include <memory>

namespace zq::db {
class Field;
class QueryDataSet;
} // namespace zq::db

namespace zq::autopost {
class ContDesc;
class ContInpVar;
} // namespace zq::autopost

namespace zq::journal {
class TdmKanne;
}

namespace zq::journal::expr {

// A stored description is outside input: before a run writes anything, every
// row condition's number literals must pass the criteria converter's number
// check; a damaged or hostile condition raises, naming description and row.
void CheckRowConditions(const zq::autopost::ContDesc& desc);

class TKanneExprNames {
public:
    explicit TKanneExprNames(TdmKanne& kanne);
    ~TKanneExprNames();
    TKanneExprNames(const TKanneExprNames&) = delete;
    TKanneExprNames& operator=(const TKanneExprNames&) = delete;

    // The text names a posting run answers: its own "$" names, the compound
    // and property names, the input variables, the graph's nodes and the
    // totals (formatted); found false for any other name.
    QString RunTextName(const QString& name, bool& found, void* extra);
    // The number of the bound formula graph's node of the name (0 without a
    // value); found false when the graph has none.
    double FormulaNodeNumber(const QString& name, bool& found) const;
    // Reads the base document's row afresh (the document engine names it by
    // TdmKanne::GetAlusdokIdField and GetAlusdokKlassField); true when it is
    // there to be read by "ALUSDOKUMENT.<column>".
    bool OpenAlusdokAndmed();
    // The column of the base document's row read afresh; none without one.
    const zq::db::Field* AlusdokField(const QString& column);

private:
    QString inputVarProperty(zq::autopost::ContInpVar& var, const QString& property, bool& found);
    QString runSpecialName(const QString& name, bool& found);
    QString fixedCompoundName(const QString& varName, const QString& property, bool& found, bool& handled);
    QString companyName(const QString& property, bool& found);
    void lookUpVariable(zq::autopost::ContInpVar& var);

    TdmKanne& m_kanne;
    // The base document's row, and the kind it was prepared for.
    std::unique_ptr<zq::db::QueryDataSet> m_quAlusdok;
    int m_alusdokKlass = 0;
};

} // namespace zq::journal::expr
