#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// One line of a supervisory report type with the formula in effect for the
// open company: its own when that is not blank, else the general one.
struct TFiAruRida {
    QString ROW_SYMBOL;
    QString SELGITUS;
    QString FORMULA_STRING;
};

// The formula a dropped statement-row link gives ("Yld12:R5:Sum1",
// "Oma3:R2:Sum1") for a formula of the company firKood. Fails (EZQError)
// with "Ei ole sobiv lingi tekst", "Ei ole sobiv link" or "Teise firma
// aruandele ei saa linkida".
QString FiValemLingist(const QString& text, const QString& firKood);

// The supervisory report definitions of the central database: the report
// types, their lines and the open company's own formulas for them. The
// company formulas are written in a transaction of the module's own, so that
// saving or discarding them in the editor commits or rolls back nothing
// else of the program's central work.
class TdmFI_Aru_Yld : public QObject {
    Q_OBJECT
public:
    explicit TdmFI_Aru_Yld(zq::ledger::TdmZQMainData& mainData, QObject* owner = nullptr);
    ~TdmFI_Aru_Yld() override;

    zq::db::QueryDataSet& quFI_AruTyyp() { return *m_quTyyp; }
    zq::db::QueryDataSet& quFI_AruMain() { return *m_quMain; }
    zq::db::QueryDataSet& quFI_AruMain_Fir() { return *m_quMainFir; }
    zq::db::QueryDataSet& quFI_AruMainFirMuut() { return *m_quFirMuut; }
    zq::db::DataSource& dsFI_AruTyyp() { return *m_dsTyyp; }
    zq::db::DataSource& dsFI_AruMainFirMuut() { return *m_dsFirMuut; }
    zq::db::Transaction& transaction() { return *m_tr; }

    // The opening every user makes: the type list closed and opened again
    // (its details follow it).
    void Ava();
    // The editor's list of the current type's lines with the company's own
    // formulas, opened for the open company.
    void AvaFirmaValemid();

    // The type with the code that applies to the date (whole days; empty
    // bounds are open), and its lines in symbol order with the formula in
    // effect for the open company.
    std::optional<int> LeiaTyyp(const QString& kood, const QDate& kuup);
    std::vector<TFiAruRida> Read(int tyypId);

    bool CanDropOnField(const zq::db::Field* field) const;
    // Writes the formula of a dropped link into the company formula of the
    // current line and saves the line (not yet committed). A failure is
    // shown as an error and answers false; nothing changes.
    bool HandleDropTxtLink(zq::db::Field& target, const QString& text);

    bool Modified() const { return m_modified; }
    // Saves a pending edit and commits the company formulas (the
    // transaction stays open).
    void Salvesta();
    // Drops a pending edit and rolls the company formulas back.
    void Loobu();
    bool isActive() const;

private:
    void createDataSets();
    void quFI_AruMainFirMuutBeforePost(zq::db::DataSet& ds);
    void quFI_AruMainFirMuutAfterDelete(zq::db::DataSet& ds);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_quTyyp, m_quMain, m_quMainFir, m_quFirMuut;
    std::unique_ptr<zq::db::DataSource> m_dsTyyp, m_dsMain;
    std::unique_ptr<zq::db::DataSource> m_dsFirMuut;
    bool m_modified = false;
    int m_deletedKey = 0;
};

} // namespace zq::tax
