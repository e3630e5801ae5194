#pragma once

#include <QString>

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

namespace zq::payroll {
class TdmTooPalkFirma;
}

namespace zq::payroll::peatumised {

// Absences and the contract suspensions they produce: the rules of the
// payroll module's suspension, actual-vacation and certificate-row
// datasets, which it wires when the module makes it. The database writes a
// vacation's and a certificate row's suspension in the same statement as
// the source (so both are saved or refused together); this part keeps the
// derived suspensions from being changed directly, checks typed dates
// against the confirmed payroll periods (through the module) and refreshes
// what the database filled in.
class TPeatumised {
public:
    explicit TPeatumised(TdmTooPalkFirma& palk);
    TPeatumised(const TPeatumised&) = delete;
    TPeatumised& operator=(const TPeatumised&) = delete;

    // Marks (1) or unmarks (0) the employment-register entry of the current
    // suspension, also on one that follows its vacation or certificate,
    // since the mark is not part of the source; no row, nothing. Refused
    // with "TÖR kanne pole vajalik" when its kind has no register code. A
    // row that was not being edited is put into edit and posted, and its
    // edit given up when that fails.
    void SeaToorKanneTehtud(int flag);
    // The field texts the part gives the datasets' fields when they open.
    // 0 "Esmane", 1 "Järg"; typed text by the start of either word.
    void quHaigusLehedESMANE_JARGGetText(zq::db::Field& field, QString& text, bool displayText);
    void quHaigusLehedESMANE_JARGSetText(zq::db::Field& field, const QString& text);
    // Start and end dates of absences: a move into, out of or inside a
    // confirmed payroll period is refused with a message and the field keeps
    // its value. A failed read of the periods refuses as well (it raises).
    void OnAlgusKuupCheckSetText(zq::db::Field& field, const QString& text);
    void OnLopuKuupCheckSetText(zq::db::Field& field, const QString& text);

private:
    void wireSuspensions();
    // A suspension made from a vacation or a certificate row is changed only
    // through its source: the message names the source and the edit or
    // delete is abandoned.
    void quTLPeatumisedBeforeEdit(zq::db::DataSet& ds);
    void quTLPeatumisedAfterPost(zq::db::DataSet& ds);
    void quTegelikPuhkusAfterPost(zq::db::DataSet& ds);
    void quHLReadAfterPost(zq::db::DataSet& ds);
    void quHLReadAfterDelete(zq::db::DataSet& ds);
    // "+" for a suspension whose register entry is made, "TEGEMATA" when its
    // kind needs one that is not made, nothing for a kind that needs none.
    void quTLPeatumisedTL_P_TOR_KANNE_OKGetText(zq::db::Field& field, QString& text, bool displayText);

    TdmTooPalkFirma& m_palk;
    // Set while this part itself changes a derived suspension (the
    // employment-register mark), which the guard then lets through.
    bool m_sisemineMuutus = false;
};

} // namespace zq::payroll::peatumised
